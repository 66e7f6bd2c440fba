// egadisp: the driver bound to the EGA back-end (mode 0Dh, 16 colours, two pages).
#pragma once

#include "resident/display_program.h"

namespace sixtyfour {

class EgaDisplayProgram final : public DisplayProgram {
 public:
  EgaDisplayProgram() : DisplayProgram(kEgaImage) {}
  std::string_view Name() const override { return "egadisp"; }
  std::optional<PixelBytes> Inspect(ProgramBuffer buffer, Machine& machine) const override;

 private:
  Backend MakeBackend(Cpu& cpu, const ResidentLayout& layout) override;
};

}  // namespace sixtyfour
