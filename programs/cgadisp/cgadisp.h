// cgadisp: the driver bound to the CGA back-end (mode 04h, 4 colours, a hidden page in memory).
#pragma once

#include "resident/display_program.h"
#include "video/picture_paths.h"

namespace sixtyfour {

class CgaDisplayProgram final : public DisplayProgram {
 public:
  // The files it reads, under GRAPHICS.
  static constexpr PicturePaths kPicturePaths{.title = "GRAPHICS\\ctitle.lbm",
                                              .font = "GRAPHICS\\Cchset.dat",
                                              .interface = "GRAPHICS\\CBits.lbm",
                                              .piece_set = "GRAPHICS\\cset1.lbm "};

  CgaDisplayProgram() : DisplayProgram(kCgaImage) {}
  std::string_view Name() const override { return "cgadisp"; }
  std::optional<PixelBytes> Inspect(ProgramBuffer buffer, Machine& machine) const override;

 private:
  Backend MakeBackend(Cpu& cpu, const ResidentLayout& layout) override;
};

}  // namespace sixtyfour
