// Helpers for the pointer tests: a patterned background painted straight into display memory, the
// pointer image drawn over it as the table gives it, and waiting for timer ticks.
#pragma once

#include <cstdint>

#include "platform/machine.h"
#include "platform/program.h"

namespace sixtyfour::testing {

struct PointerColours {
  std::uint8_t outline, shape;
};

// The colours of the table: EGA outline 13, shape 7 (colour flag set) or 12; CGA outline 0,
// shape 1 or 2.
PointerColours ColoursOf(Adapter adapter, bool colour_flag);

// Fills rows 0..rows - 1 of the screen (EGA: page 0, and page 1 with another pattern) with
// colours that differ from pixel to pixel, writing display memory without the driver.
void PaintBackground(Machine& machine, Adapter adapter, int rows = 200);

// Whether rows 0..rows - 1 of the screen (EGA: page 0) are colour 0 in display memory.
bool RowsAreBlank(Machine& machine, Adapter adapter, int rows);

// `background` with the pointer image of the table at (x, y).
PixelBytes WithPointer(const PixelBytes& background, int x, int y, PointerColours colours);

// Idles the host until `n` more timer ticks have been served.
void WaitTicks(Machine& machine, int n);

}  // namespace sixtyfour::testing
