// The pointer's background rows are moved, and its image rows read and drawn, in plain bytes where
// nothing can happen before each is done: the same bytes, clock and ticks as the accesses one by
// one (which they take while a write watch is set), on both adapters, wherever a tick falls.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "adapters/cga/cga_pointer.h"
#include "adapters/cga/cga_screen.h"
#include "adapters/ega/ega_pointer.h"
#include "adapters/ega/ega_screen.h"
#include "input/pointer_drawing.h"
#include "platform/machine.h"
#include "tests/support/plain_paths.h"

namespace sixtyfour {
namespace {

constexpr std::uint16_t kData = 0x3000, kOffscreen = 0x4000, kSave = 0x7000;
constexpr FarPtr kImage{kData, 0x1000};

// Every display byte from a pattern, so that a background put back in the wrong place shows.
void PaintDisplay(Machine& machine) {
  for (std::uint32_t i = 0; i < 0x4000; ++i) machine.memory().Write8(FarPtr{0xB800, 0} + int(i), static_cast<std::uint8_t>(i * 37 + 5));
  for (int plane = 0; plane < 4; ++plane) {
    machine.cpu().OutWithInterruptsOff(std::array<PortWrite, 2>{{{0x3C4, 0x02}, {0x3C5, static_cast<std::uint8_t>(1 << plane)}}});
    for (std::uint32_t i = 0; i < 0x4000; ++i) {
      machine.memory().Write8(FarPtr{0xA000, 0} + int(i), static_cast<std::uint8_t>(i * 29 + plane * 71));
    }
  }
}

// The adapter's pointer: its image loaded, then drawn at several places and in both colours, taken
// off, drawn again.
template <typename AdapterPointer, typename AdapterScreen>
void DrawMix(Machine& machine, AdapterScreen& screen) {
  PointerDrawing pointer(machine.cpu(), screen, AdapterPointer::kLayout, std::make_unique<AdapterPointer>(screen), kImage, kSave);
  pointer.LoadImage();
  pointer.Redraw(PointerPlacement{100, 50, 0});
  pointer.Redraw(PointerPlacement{3, 181, 1});
  pointer.Redraw(PointerPlacement{307, 0, 0});
  pointer.RestoreBackgrounds();
  pointer.Redraw(PointerPlacement{161, 99, 1});
}

TEST(PointerPlainPathsTest, EgaPointerMatchesTheAccessesOneByOne) {
  testing::ExpectScreenDrawingMatches(
      Adapter::kEga, [](Machine& machine) { return EgaScreen(machine.cpu(), kData, kOffscreen); }, PaintDisplay,
      [](Machine& machine, EgaScreen& screen) { DrawMix<EgaPointer>(machine, screen); });
}

TEST(PointerPlainPathsTest, CgaPointerMatchesTheAccessesOneByOne) {
  testing::ExpectScreenDrawingMatches(
      Adapter::kCga, [](Machine& machine) { return CgaScreen(machine.cpu(), CgaSegments{kData, 0x5000, kOffscreen, 0x6000}); },
      PaintDisplay, [](Machine& machine, CgaScreen& screen) { DrawMix<CgaPointer>(machine, screen); });
}

}  // namespace
}  // namespace sixtyfour
