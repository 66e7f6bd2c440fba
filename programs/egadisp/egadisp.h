// egadisp: the driver bound to the EGA back-end (mode 0Dh, 16 colours, two pages).
#pragma once

#include "resident/display_program.h"
#include "video/picture_paths.h"

namespace sixtyfour {

class EgaDisplayProgram final : public DisplayProgram {
 public:
  // The files it reads, under GRAPHICS.
  static constexpr PicturePaths kPicturePaths{.title = "GRAPHICS\\Etitle.lbm",
                                              .font = "GRAPHICS\\Echset.dat",
                                              .interface = "GRAPHICS\\EBits.lbm",
                                              .piece_set = "GRAPHICS\\Eset1.lbm "};

  EgaDisplayProgram() : DisplayProgram(kEgaImage) {}
  std::string_view Name() const override { return "egadisp"; }
  std::optional<PixelBytes> Inspect(ProgramBuffer buffer, Machine& machine) const override;

 private:
  Backend MakeBackend(Cpu& cpu, const ResidentLayout& layout) override;
};

}  // namespace sixtyfour
