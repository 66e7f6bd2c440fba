#include "adapters/cga/cga_rotation.h"

namespace sixtyfour {

void CgaRotation::ShowToggledOutline() {
  // Each iteration is an interrupt point, so a tick falls between two of them as it falls due.
  for (std::uint16_t i = 0; i < kDelayIterations; ++i) cpu_.Spend(kIterationCost);
}

}  // namespace sixtyfour
