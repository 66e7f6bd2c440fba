// cgadisp: the driver bound to the CGA back-end (mode 04h, 4 colours, a hidden page in memory).
#pragma once

#include "resident/display_program.h"

namespace sixtyfour {

class CgaDisplayProgram final : public DisplayProgram {
 public:
  CgaDisplayProgram() : DisplayProgram(kCgaImage) {}
  std::string_view Name() const override { return "cgadisp"; }
  std::optional<PixelBytes> Inspect(ProgramBuffer buffer, Machine& machine) const override;

 private:
  Backend MakeBackend(Cpu& cpu, const ResidentLayout& layout) override;
};

}  // namespace sixtyfour
