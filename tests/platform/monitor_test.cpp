// The colour monitor: RGBI to RGB, and what it shows of each card.
#include "platform/monitor.h"

#include <gtest/gtest.h>

#include "platform/cga.h"
#include "platform/ega.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "platform/scheduler.h"

namespace sixtyfour {
namespace {

// One four-bit colour and the RGB it must become: bit 0 is blue, 1 green, 2 red, and bit 3 raises
// all three. A set colour bit gives AAh and intensity adds 55h, so 0Bh (1011b) becomes 55h, FFh,
// FFh.
struct ColourCase {
  std::uint8_t rgbi;
  Rgb rgb;
};

class RgbiTest : public testing::TestWithParam<ColourCase> {};

TEST_P(RgbiTest, ShowsTheStandardColour) { EXPECT_EQ(RgbiToRgb(GetParam().rgbi), GetParam().rgb); }

INSTANTIATE_TEST_SUITE_P(Colours, RgbiTest,
                         testing::Values(ColourCase{0x00, {0x00, 0x00, 0x00}}, ColourCase{0x01, {0x00, 0x00, 0xAA}},
                                         ColourCase{0x06, {0xAA, 0x55, 0x00}},  // brown, not dark yellow
                                         ColourCase{0x07, {0xAA, 0xAA, 0xAA}}, ColourCase{0x08, {0x55, 0x55, 0x55}},
                                         ColourCase{0x0B, {0x55, 0xFF, 0xFF}}, ColourCase{0x0E, {0xFF, 0xFF, 0x55}},
                                         ColourCase{0x0F, {0xFF, 0xFF, 0xFF}},
                                         ColourCase{0xF6, {0xAA, 0x55, 0x00}}));  // high bits ignored

TEST(MonitorTest, ShowsEgaPaletteValue06hBrown) {
  Scheduler clock;
  auto memory = std::make_unique<Memory>();
  Ega ega(clock);
  memory->MapVideo(&ega);
  ASSERT_TRUE(ega.SetMode(0x0D, false));
  // Colour 6 at pixel 0: planes 1 and 2 (the mode set leaves all four enabled, so mask first).
  PortBus ports;
  ega.AttachPorts(ports);
  ports.Out(0x3C4, 0x02);
  ports.Out(0x3C5, 0x06);
  // Bit 7 is the leftmost pixel of the byte, so pixel 0 gets bits 1 and 2, which is 2 + 4 = 6, and
  // pixel 1 stays colour 0.
  memory->Write8(0xA0000, 0x80);

  Monitor monitor(ega);
  const std::vector<Rgb> rgb = ToRgb(monitor.Capture());
  EXPECT_EQ(rgb[0], (Rgb{0xAA, 0x55, 0x00}));
  EXPECT_EQ(rgb[1], (Rgb{0x00, 0x00, 0x00}));
}

TEST(MonitorTest, ShowsTheCgaBiosPaletteAndBlackWhereNothingShows) {
  Scheduler clock;
  auto memory = std::make_unique<Memory>();
  Cga cga(clock);
  memory->MapVideo(&cga);
  Monitor monitor(cga);
  EXPECT_EQ(ToRgb(monitor.Capture())[0], (Rgb{0x00, 0x00, 0x00}));
  // Colour 0 comes out black as well, so only the index tells a screen showing nothing from one
  // showing black.
  EXPECT_EQ(monitor.Capture().index[0], Frame::kNothing);

  ASSERT_TRUE(cga.SetMode(0x04, false));
  // Two bits a pixel, the leftmost in the top bits: pixels 0 to 3 get colours 0, 1, 2 and 3,
  // expected below as black, light cyan, light magenta and white.
  memory->Write8(0xB8000, 0b00'01'10'11);
  const Frame& frame = monitor.Capture();
  EXPECT_EQ(frame.IndexAt(1, 0), 1);
  const std::vector<Rgb> rgb = ToRgb(frame);
  EXPECT_EQ(rgb[0], (Rgb{0x00, 0x00, 0x00}));
  EXPECT_EQ(rgb[1], (Rgb{0x55, 0xFF, 0xFF}));
  EXPECT_EQ(rgb[2], (Rgb{0xFF, 0x55, 0xFF}));
  EXPECT_EQ(rgb[3], (Rgb{0xFF, 0xFF, 0xFF}));
}

}  // namespace
}  // namespace sixtyfour
