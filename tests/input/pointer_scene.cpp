/*
 * Builds the starting screen and the expected picture for the pointer tests without going through
 * the driver. Painting computes a colour for each pixel and packs it into display memory in the
 * adapter's own layout, four bit planes on EGA and two interleaved banks on CGA. The expected
 * frame is made separately, by laying a 16 by 16 hand over a copy of a captured background. A test
 * therefore paints and captures the screen before it shows the pointer and compares.
 */
#include "input/pointer_scene.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace sixtyfour::testing {

namespace {

// The hand as drawn in the table: X shape, o outline, . transparent.
constexpr std::array<std::string_view, 16> kHand{
    ".....oXo........", "....oXXXo.......", ".....oXXXo......", "......oXXXo.....",
    "....oXXooXXo....", "..oXoXXXXoXXo...", "..oXXoXXXXooXo..", "oXXoXXooXXXXXXo.",
    "oXXXoXXXoXXXXXo.", ".oXXXoooXXXXXXXo", "..oXXoXXXXoXXXXo", "....oXXXXXoXXXXX",
    "...oXXXXXXXoXXXX", "....oXXXXXXXXXXo", ".....oXXXXXXXo..", ".......oXXo....."};

// Colours change every three pixels, or every five on EGA page 1, and shift from row to row, so
// misplaced pixels tend to show. The EGA pages differ to expose a mix-up between them: at x 10, y
// 3 page 0 gives 3 + 1 * 5 = 8 and page 1 gives (2 + 9 + 7) % 16 = 2.
std::uint8_t PatternColour(Adapter adapter, int page, int x, int y) {
  if (adapter == Adapter::kCga) return static_cast<std::uint8_t>((x / 3 + y) % 4);
  return static_cast<std::uint8_t>(page == 0 ? (x / 3 + y / 2 * 5) % 16 : (x / 5 + y * 3 + 7) % 16);
}

void PaintEgaPage(Machine& machine, std::uint16_t page_offset, int page, int rows) {
  Cpu& cpu = machine.cpu();
  for (int plane = 0; plane < 4; ++plane) {
    cpu.Out8(0x3C4, 0x02);  // sequencer map mask
    cpu.Out8(0x3C5, static_cast<std::uint8_t>(1 << plane));
    for (int y = 0; y < rows; ++y) {
      for (int column = 0; column < 40; ++column) {
        std::uint8_t bits = 0;
        for (int i = 0; i < 8; ++i) {
          if (PatternColour(Adapter::kEga, page, column * 8 + i, y) & (1 << plane)) bits |= static_cast<std::uint8_t>(0x80 >> i);
        }
        machine.memory().Write8(FarPtr{0xA000, static_cast<std::uint16_t>(page_offset + y * 40 + column)}, bits);
      }
    }
  }
  // Opens all four planes again, as the loop ended with plane 3 alone; the sequencer index still
  // selects the map mask.
  cpu.Out8(0x3C5, 0x0F);
}

void PaintCgaScreen(Machine& machine, int rows) {
  for (int y = 0; y < rows; ++y) {
    for (int column = 0; column < 80; ++column) {
      std::uint8_t bits = 0;
      for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint8_t>(PatternColour(Adapter::kCga, 0, column * 4 + i, y) << (6 - 2 * i));
      // Odd rows live in the second bank at 0x2000, with 80 bytes to a row: y 3 starts at 0x2000 +
      // 80.
      const int offset = (y % 2) * 0x2000 + (y / 2) * 80 + column;
      machine.memory().Write8(FarPtr{0xB800, static_cast<std::uint16_t>(offset)}, bits);
    }
  }
}

}  // namespace

PointerColours ColoursOf(Adapter adapter, bool colour_flag) {
  if (adapter == Adapter::kCga) return PointerColours{0, static_cast<std::uint8_t>(colour_flag ? 1 : 2)};
  return PointerColours{13, static_cast<std::uint8_t>(colour_flag ? 7 : 12)};
}

void PaintBackground(Machine& machine, Adapter adapter, int rows) {
  if (adapter == Adapter::kCga) {
    PaintCgaScreen(machine, rows);
    return;
  }
  PaintEgaPage(machine, 0x0000, 0, rows);
  PaintEgaPage(machine, 0x2000, 1, rows);
}

bool RowsAreBlank(Machine& machine, Adapter adapter, int rows) {
  const VideoCard& card = machine.card();
  auto zero = [](std::span<const std::uint8_t> bytes) { return std::all_of(bytes.begin(), bytes.end(), [](auto b) { return b == 0; }); };
  if (adapter == Adapter::kEga) {
    for (int plane = 0; plane < 4; ++plane) {
      if (!zero(card.Plane(plane).first(rows * 40))) return false;
    }
    return true;
  }
  for (int y = 0; y < rows; ++y) {
    if (!zero(card.Plane(0).subspan((y % 2) * 0x2000 + (y / 2) * 80, 80))) return false;
  }
  return true;
}

// Nothing is clipped, so the whole image must fit: x at most 304, and y at most 184 on 200 rows.
// At (160, 100) the first outline pixel goes to 100 * 320 + 160 + 5 = 32165.
PixelBytes WithPointer(const PixelBytes& background, int x, int y, PointerColours colours) {
  PixelBytes frame = background;
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 16; ++column) {
      const char pixel = kHand[row][column];
      if (pixel == '.') continue;
      frame[(y + row) * 320 + x + column] = pixel == 'X' ? colours.shape : colours.outline;
    }
  }
  return frame;
}

// The loop ends when the tick count has advanced by `n`, so the timer must be running.
void WaitTicks(Machine& machine, int n) {
  const std::uint64_t until = machine.timer().ticks() + n;
  while (machine.timer().ticks() < until) machine.cpu().Idle(kMillisecond);
}

}  // namespace sixtyfour::testing
