// Opaque text goes into plain bytes where nothing can happen before a byte is drawn: the same
// bytes, clock and ticks as the accesses one by one (which it takes while a write watch is set),
// on both adapters, wherever a tick falls.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "adapters/cga/cga_screen.h"
#include "adapters/cga/cga_text.h"
#include "adapters/ega/ega_screen.h"
#include "adapters/ega/ega_text.h"
#include "memory_map/data_segment.h"
#include "platform/machine.h"
#include "tests/support/plain_paths.h"
#include "text/text_drawing.h"

namespace sixtyfour {
namespace {

constexpr std::uint16_t kData = 0x3000, kOffscreen = 0x4000, kString = 0x6000;

// Strings of every colour word's passes, with line feeds among them, at several places.
void TextMix(TextDrawing& text) {
  for (std::uint16_t i = 0; i < 12; ++i) {
    text.OpaqueText(static_cast<std::uint16_t>(kString + i * 3), static_cast<std::uint16_t>(i * 331),
                    static_cast<std::uint16_t>(i * 0x1357), static_cast<std::uint16_t>(1 + i % 8));
  }
}

// The font area and the strings: every byte from a pattern, a line feed every few characters.
void FillData(Machine& machine) {
  for (std::uint32_t i = 0; i < 0x10000; ++i) {
    const auto byte = static_cast<std::uint8_t>(i % 11 == 5 ? 0x0A : 0x20 + (i * 7 + (i >> 5)) % 0x60);
    machine.memory().Write8(FarPtr{kData, 0} + int(i), i >= kString && i < kString + 40 ? byte : static_cast<std::uint8_t>(i * 13));
  }
  machine.memory().Write8(FarPtr{kData, kString + 40}, 0);
}

template <typename MakeScreen, typename MakeLayout>
void ExpectTextMatches(Adapter adapter, MakeScreen make_screen, MakeLayout make_layout) {
  testing::ExpectPlainPathsMatch(
      adapter,
      [&](Machine& machine) {
        FillData(machine);
        auto screen = make_screen(machine);
        screen.SetVideoMode();
        screen.BuildScanlineTables();
      },
      [&](Machine& machine) {
        auto screen = make_screen(machine);
        TextDrawing text(machine.cpu(), screen, kData, make_layout(screen));
        TextMix(text);
      },
      testing::DisplayBytes);
}

TEST(TextPlainPathsTest, EgaOpaqueTextMatchesTheAccessesOneByOne) {
  ExpectTextMatches(
      Adapter::kEga, [](Machine& machine) { return EgaScreen(machine.cpu(), kData, kOffscreen); },
      [](EgaScreen& screen) { return std::make_unique<EgaText>(screen); });
}

TEST(TextPlainPathsTest, CgaOpaqueTextMatchesTheAccessesOneByOne) {
  ExpectTextMatches(
      Adapter::kCga, [](Machine& machine) { return CgaScreen(machine.cpu(), CgaSegments{kData, 0x5000, kOffscreen, 0x6000}); },
      [](CgaScreen& screen) { return std::make_unique<CgaText>(screen); });
}

}  // namespace
}  // namespace sixtyfour
