// Menu fills go a row at a time in plain bytes where nothing can happen before the row is done:
// the same bytes, clock and ticks as the accesses one by one (which they take while a write watch
// is set), on both adapters, wherever a tick falls.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "adapters/cga/cga_menus.h"
#include "adapters/cga/cga_text.h"
#include "adapters/ega/ega_menus.h"
#include "adapters/ega/ega_text.h"
#include "platform/machine.h"
#include "tests/support/plain_paths.h"
#include "text/text_drawing.h"

namespace sixtyfour {
namespace {

constexpr std::uint16_t kData = 0x3000, kOffscreen = 0x4000, kScratch = 0x7000;

// Boxes from one pixel to the whole screen, from and to every place in a byte, cut at the edges.
void FillMix(MenuDrawing& menus) {
  for (int i = 0; i < 16; ++i) {
    const int left = i * 19 - 8, top = i * 11 - 4;
    menus.Fill(left, top, left + 1 + i * i * 3, top + 1 + i * 3, static_cast<std::uint8_t>(i));
  }
  menus.Fill(300, 190, 640, 220, 0x0A);
}

// Every display byte from a pattern.
void PaintDisplay(Machine& machine) {
  for (std::uint32_t i = 0; i < 0x4000; ++i) machine.memory().Write8(FarPtr{0xB800, 0} + int(i), static_cast<std::uint8_t>(i * 5));
}

TEST(MenuFillTest, EgaFillsMatchTheAccessesOneByOne) {
  testing::ExpectScreenDrawingMatches(
      Adapter::kEga, [](Machine& machine) { return EgaScreen(machine.cpu(), kData, kOffscreen); }, PaintDisplay,
      [](Machine& machine, EgaScreen& screen) {
        TextDrawing text(machine.cpu(), screen, kData, std::make_unique<EgaText>(screen));
        MenuDrawing menus(machine.cpu(), screen, text, kData, kScratch, kEgaMenuForm,
                          std::make_unique<EgaMenuBackground>(machine.cpu(), screen));
        FillMix(menus);
      });
}

TEST(MenuFillTest, CgaFillsMatchTheAccessesOneByOne) {
  const auto segments = CgaSegments{kData, 0x5000, kOffscreen, 0x6000};
  testing::ExpectScreenDrawingMatches(
      Adapter::kCga, [&](Machine& machine) { return CgaScreen(machine.cpu(), segments); }, PaintDisplay,
      [](Machine& machine, CgaScreen& screen) {
        TextDrawing text(machine.cpu(), screen, kData, std::make_unique<CgaText>(screen));
        MenuDrawing menus(machine.cpu(), screen, text, kData, kScratch, kCgaMenuForm,
                          std::make_unique<CgaMenuBackground>(machine.cpu(), screen, CgaMenuSegments{0x5000, 0x6000}));
        FillMix(menus);
      });
}

}  // namespace
}  // namespace sixtyfour
