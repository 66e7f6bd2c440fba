// The captures and checks of a session script (screenshot, dump, expect pixel, expect pick) on a
// machine and the display program whose buffers they read, for every host that runs such lines.
#pragma once

#include "hosts/script/script_parser.h"
#include "platform/machine.h"
#include "platform/program.h"

namespace sixtyfour {

// Each throws std::runtime_error with one line saying what differs or is missing; `program` is
// the display program started last, nullptr when none has been.
void CheckPixel(Machine& machine, const ExpectPixel& expect);
void CheckPick(Machine& machine, const Program* program, const ExpectPick& expect);
void TakeScreenshot(Machine& machine, const Screenshot& shot, int scale);
void TakeDump(Machine& machine, const Program* program, const Dump& dump);

}  // namespace sixtyfour
