/*
 * Applies mouse events to a machine and checks what interrupt 33h then reports, and covers a
 * machine with no mouse and one whose vector is null.
 */
#include "platform/mouse.h"

#include <gtest/gtest.h>

#include "platform/bios.h"
#include "platform/machine.h"

namespace sixtyfour {
namespace {


TEST(MouseTest, DriverReportsButtonsAndMotionSinceTheLastRead) {
  Machine machine(MachineConfig{});
  machine.dos().CreateHostProcess(0x1000);
  Registers r;
  machine.cpu().Int86(0x33, r);
  EXPECT_EQ(r.ax, 0xFFFF);

  machine.Apply(MouseMotion{300, -4});
  machine.Apply(MouseButtonChange{MouseButton::kRight, true});
  r.ax = 0x000B;
  machine.cpu().Int86(0x33, r);
  EXPECT_EQ(r.cx, 300);
  // Motion is signed 16-bit: -4 reads back as FFFCh.
  EXPECT_EQ(r.dx, 0xFFFC);
  // AX still holds 0Bh, so this reads motion again and finds the counts cleared by the first read.
  machine.cpu().Int86(0x33, r);
  EXPECT_EQ(r.cx, 0);
  r.ax = 0x0003;
  machine.cpu().Int86(0x33, r);
  // The right button is bit 1.
  EXPECT_EQ(r.bx, 2);

  r.ax = 0x0007;
  r.cx = 0;
  r.dx = 319;
  machine.cpu().Int86(0x33, r);
  r.ax = 0x0003;
  machine.cpu().Int86(0x33, r);
  EXPECT_EQ(r.cx, 319);  // the position moved 300 right of 320 and is held in the new range
  // One reset, two motion reads, two status reads and one range call.
  EXPECT_EQ(machine.mouse().calls(), 6u);
}

TEST(MouseTest, AbsentMouseLeavesResetAtZero) {
  Machine machine(MachineConfig{.mouse = MousePresence::kAbsent});
  machine.dos().CreateHostProcess(0x1000);
  Registers r;
  machine.cpu().Int86(0x33, r);
  EXPECT_EQ(r.ax, 0);
  EXPECT_EQ(machine.mouse().calls(), 0u);
}

TEST(MouseTest, NullVectorIsVisibleToItsCaller) {
  Machine machine(MachineConfig{.mouse = MousePresence::kNoVector});
  EXPECT_EQ(GetVector(machine.memory(), 0x33), FarPtr{});
}

}  // namespace
}  // namespace sixtyfour
