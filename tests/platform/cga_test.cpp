// The CGA card in mode 04h as the driver uses it, driven through the memory window and the port bus.
#include "platform/cga.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/memory.h"
#include "platform/ports.h"
#include "platform/scheduler.h"

namespace sixtyfour {
namespace {

constexpr std::uint16_t kScreen = 0xB800;

class CgaTest : public testing::Test {
 protected:
  CgaTest() {
    cga_->AttachPorts(ports_);
    memory_->MapVideo(cga_.get());
    cga_->SetMode(0x04, false);
  }

  // The CRTC has one index port and one data port, so the register must be selected before its
  // value is written. The selection stays in force afterwards.
  void Crtc(std::uint8_t index, std::uint8_t value) {
    ports_.Out(0x3D4, index);
    ports_.Out(0x3D5, value);
  }
  std::uint8_t CrtcRead(std::uint8_t index) {
    ports_.Out(0x3D4, index);
    return ports_.In(0x3D5);
  }
  // Each scan writes into the same frame, so a reference from an earlier call shows the newer
  // picture.
  const Frame& Scan() {
    cga_->Scan(*frame_);
    return *frame_;
  }
  // Counts rows from the top until the leftmost pixel is kNothing, then expects every pixel from
  // there down to be kNothing too. A picture with a gap, or one that starts lower down, therefore
  // fails instead of giving a misleading count.
  int RowsShown() {
    const Frame& frame = Scan();
    int rows = 0;
    while (rows < Frame::kHeight && frame.IndexAt(0, rows) != Frame::kNothing) ++rows;
    for (int y = rows; y < Frame::kHeight; ++y) {
      for (int x = 0; x < Frame::kWidth; ++x) EXPECT_EQ(frame.IndexAt(x, y), Frame::kNothing);
    }
    return rows;
  }

  // Declared before the card because members are initialised in declaration order and the card's
  // constructor takes the clock.
  Scheduler clock_;
  // Held apart from the fixture, whose base classes must stay close together.
  std::unique_ptr<Memory> memory_ = std::make_unique<Memory>();
  PortBus ports_;
  std::unique_ptr<Cga> cga_ = std::make_unique<Cga>(clock_);
  std::unique_ptr<Frame> frame_ = std::make_unique<Frame>();
};

struct RowCase {
  int y;
  std::uint16_t offset;  // where the row starts in display memory
};

class InterleaveTest : public CgaTest, public testing::WithParamInterface<RowCase> {};

// Pixels 20..23 of the row packed in one byte, leftmost in bits 7..6.
TEST_P(InterleaveTest, RowComesFromItsBankAndPacksFourPixelsAByte) {
  // At four pixels a byte, pixel 20 starts byte 5 of the row.
  memory_->Write8(FarPtr{kScreen, static_cast<std::uint16_t>(GetParam().offset + 5)}, 0b11'10'01'00);
  const Frame& frame = Scan();
  for (int y = 0; y < Frame::kHeight; ++y) {
    for (int x = 0; x < Frame::kWidth; ++x) {
      const bool marked = y == GetParam().y && x >= 20 && x < 24;
      // The marked pixels run 3, 2, 1, 0 from left to right, so a reversed bit order would show.
      // All other pixels must stay 0, which also catches a byte that appears in a second row.
      EXPECT_EQ(frame.IndexAt(x, y), marked ? 3 - (x - 20) : 0) << x << "," << y;
    }
  }
}

// Even rows lie in the first bank and odd rows 2000h higher, 80 bytes apart within a bank. Row 199
// is 99 * 80 = 1EF0h into the odd bank, which gives 3EF0h.
INSTANTIATE_TEST_SUITE_P(Rows, InterleaveTest,
                         testing::Values(RowCase{0, 0x0000}, RowCase{1, 0x2000}, RowCase{2, 0x0050},
                                         RowCase{3, 0x2050}, RowCase{4, 0x00A0}, RowCase{198, 0x1EF0},
                                         RowCase{199, 0x3EF0}));

// The 16 KB of display memory appears twice in the window, 4000h bytes apart, so BC00:0010 and
// B800:0010 are the same byte.
TEST_F(CgaTest, MemoryIsMirroredAtBC00) {
  memory_->Write8(FarPtr{0xBC00, 0x0010}, 0x42);
  EXPECT_EQ(memory_->Read8(FarPtr{kScreen, 0x0010}), 0x42);
  EXPECT_EQ(cga_->Plane(0)[0x0010], 0x42);
  EXPECT_EQ(cga_->Plane(0).size(), 0x4000u);
  // This address is one byte below the window. The write must be dropped, not wrapped round to the
  // last byte of display memory, which is checked below.
  memory_->Write8(0xB7FFF, 0x42);
  EXPECT_EQ(memory_->Read8(0xB7FFF), 0xFF);
  EXPECT_EQ(memory_->Read8(0xA0000), 0xFF);
  EXPECT_EQ(cga_->Plane(0)[0x3FFF], 0x00);
}

// Registers 0Ch and 0Dh hold the high and low bytes of the start address. 0028h is 40 words, or 80
// bytes, so the byte at 0050h moves to the top left corner, where C0h gives index 3.
TEST_F(CgaTest, StartAddressCountsInWords) {
  memory_->Write8(FarPtr{kScreen, 0x0050}, 0xC0);
  Crtc(0x0C, 0x00);
  Crtc(0x0D, 0x28);
  EXPECT_EQ(Scan().IndexAt(0, 0), 3);
}

TEST_F(CgaTest, CrtcRegistersReadBack) {
  EXPECT_EQ(CrtcRead(0x06), 0x64);
  // All registers are written before the first is read back, so two that shared storage would be
  // found out.
  for (std::uint8_t i = 0; i < 0x12; ++i) Crtc(i, static_cast<std::uint8_t>(0x40 + i));
  for (std::uint8_t i = 0; i < 0x12; ++i) EXPECT_EQ(CrtcRead(i), 0x40 + i) << "R" << int{i};
  Crtc(0x12, 0x33);
  EXPECT_EQ(CrtcRead(0x12), 0xFF);
}

struct DisplayedCase {
  std::uint8_t vertical_displayed;
  int rows_shown;
};

class VerticalDisplayedTest : public CgaTest, public testing::WithParamInterface<DisplayedCase> {};

// The register counts character rows of two scan lines: 32h is 50 rows, or 100 lines. 7Fh would be
// 254 lines, but the frame ends at 200. Putting 64h back must bring the old pixels into view
// again.
TEST_P(VerticalDisplayedTest, LimitsTheRowsShownWithoutTouchingMemory) {
  memory_->Write8(FarPtr{kScreen, 0x0000}, 0x55);
  Crtc(0x06, GetParam().vertical_displayed);
  EXPECT_EQ(RowsShown(), GetParam().rows_shown);
  Crtc(0x06, 0x64);
  EXPECT_EQ(RowsShown(), 200);
  EXPECT_EQ(cga_->Plane(0)[0], 0x55);
  EXPECT_EQ(Scan().IndexAt(0, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, VerticalDisplayedTest,
                         testing::Values(DisplayedCase{0x64, 200}, DisplayedCase{0x32, 100}, DisplayedCase{0x01, 2},
                                         DisplayedCase{0x00, 0}, DisplayedCase{0x7F, 200}));

// A picture needs bit 3 (video on) and bit 1 (graphics) set and bit 4 (640 pixels) clear. 0Ah
// meets this, while each of the other values breaks one condition. The port is write-only, so
// reading it gives FFh.
TEST_F(CgaTest, ModeControlChoosesWhetherAPictureShows) {
  ports_.Out(0x3D8, 0x02);  // video disabled
  EXPECT_EQ(RowsShown(), 0);
  ports_.Out(0x3D8, 0x1A);  // 640-pixel graphics
  EXPECT_EQ(RowsShown(), 0);
  ports_.Out(0x3D8, 0x29);  // text
  EXPECT_EQ(RowsShown(), 0);
  ports_.Out(0x3D8, 0x0A);
  EXPECT_EQ(RowsShown(), 200);
  EXPECT_EQ(ports_.In(0x3D8), 0xFF);
}

// The low four bits of the register are the colour of index 0, bit 4 makes the other three bright,
// and bit 5 picks their palette. So 20h gives 3, 5, 7 and 10h gives 0Ah, 0Ch, 0Eh.
struct ColourCase {
  std::uint8_t color_select;
  std::array<std::uint8_t, 4> rgbi;  // for indexes 0..3
};

class ColourSelectTest : public CgaTest, public testing::WithParamInterface<ColourCase> {};

TEST_P(ColourSelectTest, GivesTheColoursOfTheFourIndexes) {
  // The 30h case checks what the mode set left, without writing the register.
  if (GetParam().color_select != 0x30) ports_.Out(0x3D9, GetParam().color_select);
  // Pixels 0 to 3 hold indexes 0 to 3 in order, so x in the loop is also the index being checked.
  memory_->Write8(FarPtr{kScreen, 0x0000}, 0b00'01'10'11);
  const Frame& frame = Scan();
  for (int x = 0; x < 4; ++x) EXPECT_EQ(frame.rgbi[static_cast<std::size_t>(x)], GetParam().rgbi[x]) << "index " << x;
}

// 30h is what the mode set leaves: black, light cyan, light magenta, white.
INSTANTIATE_TEST_SUITE_P(Palettes, ColourSelectTest,
                         testing::Values(ColourCase{0x30, {0x00, 0x0B, 0x0D, 0x0F}},
                                         ColourCase{0x20, {0x00, 0x03, 0x05, 0x07}},
                                         ColourCase{0x10, {0x00, 0x0A, 0x0C, 0x0E}},
                                         ColourCase{0x00, {0x00, 0x02, 0x04, 0x06}},
                                         ColourCase{0x31, {0x01, 0x0B, 0x0D, 0x0F}},
                                         ColourCase{0x0F, {0x0F, 0x02, 0x04, 0x06}}));

}  // namespace
}  // namespace sixtyfour
