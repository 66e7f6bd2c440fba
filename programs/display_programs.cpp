/*
 * Picks the program for an adapter: kCga gets the CGA one, any other value the EGA one.
 */
#include "programs/display_programs.h"

#include "programs/cgadisp/cgadisp.h"
#include "programs/egadisp/egadisp.h"

namespace sixtyfour {

std::unique_ptr<Program> MakeDisplayProgram(Adapter adapter) {
  if (adapter == Adapter::kCga) return std::make_unique<CgaDisplayProgram>();
  return std::make_unique<EgaDisplayProgram>();
}

}  // namespace sixtyfour
