/*
 * Checks BIOS interrupts and the BIOS data area on a complete machine, calling INT 10h and INT 16h
 * with a register block and moving virtual time on with Idle or a waiting key read.
 */
#include "platform/bios.h"

#include <gtest/gtest.h>

#include "platform/bios_data_area.h"
#include "platform/machine.h"

namespace sixtyfour {
namespace {

class BiosTest : public ::testing::Test {
 protected:
  BiosTest() : machine_(MachineConfig{}) { machine_.dos().CreateHostProcess(0x1000); }
  std::uint32_t Ticks() {
    return machine_.memory().Read16(bda::kTickCount) | machine_.memory().Read16(bda::kTickCount + 2) << 16;
  }
  Machine machine_;
};

TEST_F(BiosTest, TickCountFollowsTheTimer) {
  machine_.cpu().Idle(10 * kSecond);
  EXPECT_EQ(Ticks(), 182u);  // 1193182 / 65536 = 18.2 Hz
  EXPECT_EQ(machine_.timer().ticks(), 182u);
}

TEST_F(BiosTest, KeyboardCheckSetsZeroFlagAndReadWaitsForTheKey) {
  // AH=01h looks for a key without waiting; AH=00h waits, so the key has to be scheduled before
  // that call.
  Registers r;
  r.ax = 0x0100;
  machine_.cpu().Int86(0x16, r);
  EXPECT_TRUE(r.Flag(flag::kZero));

  machine_.ScheduleInput(machine_.cpu().Now() + 300 * kMillisecond, KeyTyped{'3'});
  r.ax = 0x0000;
  machine_.cpu().Int86(0x16, r);
  // AH holds the scan code and AL the character: 04h and 33h for '3'.
  EXPECT_EQ(r.ax, 0x0433);
  EXPECT_GE(machine_.cpu().Now(), 300 * kMillisecond);

  machine_.keyboard().Type('a');
  r.ax = 0x0100;
  machine_.cpu().Int86(0x16, r);
  EXPECT_FALSE(r.Flag(flag::kZero));
  EXPECT_EQ(r.ax, 0x1E61);
}

TEST_F(BiosTest, ModeSetFillsTheDataArea) {
  Registers r;
  // Mode 0Dh is a colour mode, hence the CRTC at 3D4h rather than 3B4h.
  r.ax = 0x000D;
  machine_.cpu().Int86(0x10, r);
  EXPECT_EQ(machine_.memory().Read8(bda::kVideoMode), 0x0D);
  EXPECT_EQ(machine_.memory().Read16(bda::kCrtcBase), 0x3D4);
}

}  // namespace
}  // namespace sixtyfour
