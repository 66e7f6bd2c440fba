/*
 * Checks the EGA screen on an emulated machine: pixel addresses, copies and flips between its two
 * pages, the palette, and the record it keeps of the plane registers. Tests fill pages through the
 * CPU, then look at the card's planes directly or at the monitor's captured frame. The last test
 * interrupts plane changes with timer ticks to compare the registers with the record.
 */
#include "adapters/ega/ega_screen.h"

#include <gtest/gtest.h>

#include "platform/bios.h"
#include "platform/machine.h"

namespace sixtyfour {
namespace {

constexpr std::uint16_t kData = 0x3000;
constexpr std::uint16_t kOffscreen = 0x4000;

class EgaScreenTest : public ::testing::Test {
 protected:
  EgaScreenTest() : machine_(MachineConfig{}), screen_(machine_.cpu(), kData, kOffscreen) {
    machine_.dos().CreateHostProcess(0x1000);
    screen_.SetVideoMode();
    screen_.BuildScanlineTables();
  }
  std::uint8_t PlaneByte(int plane, std::uint16_t offset) { return machine_.card().Plane(plane)[offset]; }
  // Every byte of one page in all four planes := value.
  void FillPage(std::uint16_t page, std::uint8_t value) {
    // With all four planes enabled for writing, one store through the video segment reaches each
    // of them.
    screen_.SetPlaneMask(0x0F, 0);
    machine_.cpu().StosB(FarPtr{EgaScreen::kVideoSegment, page}, value, EgaScreen::kPlaneBytes);
  }
  Machine machine_;
  EgaScreen screen_;
};

// A row is 40 bytes, so the last pixel is in byte 199 * 40 + 39 = 7999, and 319 % 8 = 7.
TEST_F(EgaScreenTest, PixelAddressUsesTheScanlineTable) {
  PixelAddress last = screen_.AddressOf(319, 199);
  EXPECT_EQ(last.offset, 7999);
  EXPECT_EQ(last.bit, 7);  // the bit of value 01h
  EXPECT_EQ(screen_.HiddenPageOffset() + screen_.AddressOf(0, 0).offset, 0x2000);
}

// With page 1 visible, page 0 is the hidden source. The bytes checked are the last of row 10, the
// first of row 11, the last of row 191 and the first of row 192.
TEST_F(EgaScreenTest, ShowHiddenPlayAreaCopiesRows11To191Only) {
  FillPage(0, 0xAA);
  FillPage(EgaScreen::kPage1, 0x11);
  screen_.SetVisiblePageOffset(EgaScreen::kPage1);
  screen_.ShowHiddenPlayArea();
  for (int plane = 0; plane < 4; ++plane) {
    EXPECT_EQ(PlaneByte(plane, 0x2000 + 10 * 40 + 39), 0x11);
    EXPECT_EQ(PlaneByte(plane, 0x2000 + 11 * 40), 0xAA);
    EXPECT_EQ(PlaneByte(plane, 0x2000 + 191 * 40 + 39), 0xAA);
    EXPECT_EQ(PlaneByte(plane, 0x2000 + 192 * 40), 0x11);
  }
}

TEST_F(EgaScreenTest, PageFlipsMoveTheStartAddress) {
  FillPage(EgaScreen::kPage1, 0xFF);
  screen_.PageFlip();
  EXPECT_EQ(machine_.monitor().Capture().IndexAt(0, 0), 15);
  screen_.PageFlip();
  EXPECT_EQ(screen_.VisiblePageOffset(), 0);
  EXPECT_EQ(machine_.monitor().Capture().IndexAt(0, 0), 0);
  // 0x20 is the high byte of the start address 0x2000. Taken as a plain offset it would put this
  // pixel at byte 0x1F5F, still in the empty page 0.
  screen_.SetStartAddressConfirmed(0x20);
  EXPECT_EQ(machine_.monitor().Capture().IndexAt(319, 199), 15);
}

TEST_F(EgaScreenTest, StandardPaletteShowsIndex13BlackAndIndex0Blue) {
  screen_.SetPalette(EgaScreen::kBlackPalette);
  screen_.SetStandardPalette();
  screen_.SetPlaneMask(0x0D, 0);  // colour 13 in the first byte
  machine_.cpu().Write8(FarPtr{EgaScreen::kVideoSegment, 0}, 0xFF);
  const Frame& frame = machine_.monitor().Capture();
  EXPECT_EQ(frame.IndexAt(0, 0), 13);
  EXPECT_EQ(frame.rgbi[0], 0x0);   // palette register 13 holds 00h
  EXPECT_EQ(frame.rgbi[8], 0x1);   // register 0 holds 01h: blue
}

TEST_F(EgaScreenTest, ClearStatusLineClearsPage0Only) {
  FillPage(0, 0xFF);
  FillPage(EgaScreen::kPage1, 0xFF);
  screen_.SetVisiblePageOffset(EgaScreen::kPage1);
  screen_.SetStartAddressConfirmed(0x20);
  screen_.ClearStatusLine();
  const Frame& frame = machine_.monitor().Capture();
  EXPECT_EQ(frame.IndexAt(0, 0), 15);
  EXPECT_EQ(PlaneByte(3, 10 * 40 + 39), 0);
  EXPECT_EQ(PlaneByte(3, 11 * 40), 0xFF);
}

TEST_F(EgaScreenTest, TickNeverSeesThePlaneRegistersDisagreeWithTheRecord) {
  // Ticks at short intervals (just longer than a tick takes), each reading the two registers back
  // through their ports; the interval is no multiple of an operation, so they land everywhere.
  int checks = 0, disagreements = 0;
  const FarPtr hook{0x2000, 0};
  Cpu& cpu = machine_.cpu();
  cpu.RegisterCode(hook, [&] {
    cpu.Out8(0x3C4, 0x02);
    std::uint8_t mask = cpu.In8(0x3C5);
    cpu.Out8(0x3CE, 0x04);
    std::uint8_t read = cpu.In8(0x3CF);
    ++checks;
    if (PlaneState{mask, read} != screen_.RecordedPlaneState()) ++disagreements;
  });
  // The BIOS timer interrupt calls vector 1Ch on each tick, so raising IRQ 0 runs the hook.
  SetVector(machine_.memory(), 0x1C, hook);
  // Schedules itself again by reference, so it must stay alive for as long as the scheduler may
  // run it.
  std::function<void()> raise = [&] {
    machine_.pic().Raise(0);
    machine_.scheduler().At(cpu.Now() + 31 * kMicrosecond + 100, raise);
  };
  raise();
  for (int i = 0; i < 4000; ++i) {
    screen_.PlaneSelect(static_cast<std::uint8_t>(i % 4));
    screen_.SetPlaneMask(static_cast<std::uint8_t>(i % 16), static_cast<std::uint8_t>((i / 4) % 4));
  }
  // Without enough ticks, zero disagreements would prove nothing.
  EXPECT_GT(checks, 500);
  EXPECT_EQ(disagreements, 0);
}

}  // namespace
}  // namespace sixtyfour
