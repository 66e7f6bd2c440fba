/*
 * Checks the CGA screen on an emulated machine: the row and pixel addresses it works out, its
 * copies between hidden page, offscreen buffer and display, and blanking. Results are read as
 * bytes from memory or as pixels from the monitor's captured frame. The fixture sets the video
 * mode and builds the scanline tables before each test.
 */
#include "adapters/cga/cga_screen.h"

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "video/scanline_tables.h"

namespace sixtyfour {
namespace {

constexpr CgaSegments kSegments{.data = 0x3000, .hidden_page = 0x4000, .offscreen = 0x5000, .scratch = 0x6000};

class CgaScreenTest : public ::testing::Test {
 protected:
  CgaScreenTest() : machine_(MachineConfig{.adapter = Adapter::kCga}), screen_(machine_.cpu(), kSegments) {
    machine_.dos().CreateHostProcess(0x1000);
    screen_.SetVideoMode();
    screen_.BuildScanlineTables();
  }
  std::uint16_t TableEntry(int y) {
    return machine_.memory().Read16(FarPtr{kSegments.data, static_cast<std::uint16_t>(scanline::kScanlineTable + 2 * y)});
  }
  std::uint8_t Byte(std::uint16_t segment, std::uint16_t offset) { return machine_.memory().Read8(FarPtr{segment, offset}); }
  void Fill(std::uint16_t segment, std::uint8_t value) { machine_.cpu().StosB(FarPtr{segment, 0}, value, 0x4000); }

  // Declared before the screen, which is built from its CPU.
  Machine machine_;
  CgaScreen screen_;
};

// Even rows start at y / 2 * 0x50 and odd rows 0x2000 further: row 199 is at 99 * 0x50 + 0x2000 =
// 0x3EF0. Entry 200 goes one past the last row.
TEST_F(CgaScreenTest, InterleavedTableFollowsTheRows) {
  const std::uint16_t expected[] = {0x0000, 0x2000, 0x0050, 0x2050, 0x00A0, 0x20A0};
  for (int y = 0; y < 6; ++y) EXPECT_EQ(TableEntry(y), expected[y]) << y;
  EXPECT_EQ(TableEntry(199), 0x3EF0);
  EXPECT_EQ(TableEntry(200), 0x1F40);
}

// An even row steps on by 0x2000; an odd one goes back 0x2000 and on 0x50, so 0x3EF0 gives 0x1F40.
TEST_F(CgaScreenTest, NextRowAtTheEndsOfTheBanks) {
  EXPECT_EQ(CgaScreen::kGeometry.NextRow(0x1F40), 0x3F40);
  EXPECT_EQ(CgaScreen::kGeometry.NextRow(0x3EF0), 0x1F40);
}

// With four pixels to a byte, x = 319 is pixel 3 of byte 79: 0x3EF0 + 0x4F = 0x3F3F.
TEST_F(CgaScreenTest, LastPixelAddresses) {
  CgaPixelAddress interleaved = screen_.InterleavedAddressOf(319, 199);
  EXPECT_EQ(interleaved.offset, 0x3F3F);
  EXPECT_EQ(interleaved.pixel, 3);
  EXPECT_EQ(screen_.LinearAddressOf(319, 199).offset, 15999);
}

TEST_F(CgaScreenTest, ShowHiddenPlayAreaLeavesTheRowsAroundIt) {
  Fill(kSegments.hidden_page, 0xFF);
  screen_.ShowHiddenPlayArea();
  const Frame& frame = machine_.monitor().Capture();
  EXPECT_EQ(frame.IndexAt(0, 11), 0);
  EXPECT_EQ(frame.IndexAt(0, 12), 3);
  EXPECT_EQ(frame.IndexAt(319, 191), 3);
  EXPECT_EQ(frame.IndexAt(319, 192), 0);
}

TEST_F(CgaScreenTest, RestoreHiddenPageLeavesRow199) {
  Fill(kSegments.offscreen, 0x55);
  Fill(kSegments.hidden_page, 0x00);
  screen_.RestoreHiddenPage();
  EXPECT_EQ(Byte(kSegments.hidden_page, 0x3EF0 - 0x50), 0x55);  // row 197
  EXPECT_EQ(Byte(kSegments.hidden_page, 0x1EF0), 0x55);         // row 198
  EXPECT_EQ(Byte(kSegments.hidden_page, 0x3EF0), 0x00);         // row 199
}

TEST_F(CgaScreenTest, BlankDisplayShowsNothingUntilShowDisplay) {
  Fill(CgaScreen::kVideoSegment, 0xFF);
  screen_.BlankDisplay();
  EXPECT_EQ(machine_.monitor().Capture().IndexAt(100, 100), Frame::kNothing);
  EXPECT_EQ(Byte(CgaScreen::kVideoSegment, 0), 0xFF);
  screen_.ShowDisplay();
  EXPECT_EQ(machine_.monitor().Capture().IndexAt(100, 100), 3);
}

}  // namespace
}  // namespace sixtyfour
