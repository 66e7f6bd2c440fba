// When the pointer is drawn: the redraw rule of the tick, show, hide and the lock, over a back-end
// that records what it is asked to do.
#include "input/pointer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/machine.h"

namespace sixtyfour {
namespace {

// Counts calls and keeps the placements, so a test can tell how often the pointer was drawn and
// where. Both ways of taking the pointer off share one counter, so a whole frame over a shown
// pointer adds 2.
class RecordingOps final : public PointerOps {
 public:
  void LoadImage() override {}
  void EnterTick() override { ++entered; }
  void LeaveTick() override { ++left; }
  void Redraw(const PointerPlacement& placement) override { redraws.push_back(placement); }
  void RestoreBackgrounds() override { ++restores; }
  void ForgetBackgrounds() override { ++forgets; }
  void TakeOffBeforeFrameDrawn() override { ++taken_off; }
  void TakeOffBeforeFrameShown() override { ++taken_off; }

  int entered = 0, left = 0, restores = 0, forgets = 0, taken_off = 0;
  std::vector<PointerPlacement> redraws;
};

class PointerRuleTest : public ::testing::Test {
 protected:
  void Still() { pointer.Tick(MouseReading{}, 3); }
  void Moved(std::int16_t dx, std::int16_t dy) { pointer.Tick(MouseReading{0, dx, dy}, 3); }

  // Declaration order matters: the machine and the back-end must be built before the pointer that
  // is constructed from them.
  Machine machine{MachineConfig{}};
  RecordingOps ops;
  Pointer pointer{machine.cpu(), ops};
};

TEST_F(PointerRuleTest, HiddenPointerMovesWithoutDrawing) {
  pointer.SetPosition(160, 100);
  Moved(5, -3);
  EXPECT_EQ(pointer.record().x, 165);
  EXPECT_EQ(pointer.record().y, 97);
  EXPECT_EQ(pointer.record().delta_x, 5);
  EXPECT_EQ(pointer.record().delta_y, -3);
  EXPECT_TRUE(ops.redraws.empty());
  EXPECT_EQ(ops.entered, 0);
}

TEST_F(PointerRuleTest, ShowDrawsOnTheNextTwoTicksThenOnlyOnMotion) {
  pointer.SetPosition(160, 100);
  pointer.SetColourFlag(1);
  pointer.Show();
  pointer.Show();  // changes nothing: still two forced redraws
  EXPECT_EQ(ops.forgets, 1);
  EXPECT_TRUE(machine.cpu().InterruptsEnabled());
  // Two of the four ticks use up the forced redraws and the other two draw nothing, so the redraw
  // after the motion is the third. Enter and leave also end at 3, so a tick without drawing does
  // not call them.
  for (int tick = 0; tick < 4; ++tick) Still();
  ASSERT_EQ(ops.redraws.size(), 2u);
  EXPECT_EQ(ops.redraws[0].x, 160);
  EXPECT_EQ(ops.redraws[0].colour_flag, 1);
  Moved(0, 1);
  ASSERT_EQ(ops.redraws.size(), 3u);
  EXPECT_EQ(ops.redraws[2].y, 101);
  EXPECT_EQ(ops.entered, 3);
  EXPECT_EQ(ops.left, 3);
}

TEST_F(PointerRuleTest, LockKeepsTheForcedRedrawsForLater) {
  pointer.SetPosition(160, 100);
  pointer.Show();
  pointer.SetLock();
  Still();
  Moved(1, 0);
  EXPECT_TRUE(ops.redraws.empty());
  // The drawing state is still taken and put back on a locked tick that would have drawn.
  EXPECT_EQ(ops.entered, 2);
  EXPECT_EQ(ops.left, 2);
  EXPECT_EQ(pointer.record().x, 161);
  pointer.ClearLock();
  // Neither locked tick spent a forced redraw. The third tick is there to show that no more than
  // two were kept.
  for (int tick = 0; tick < 3; ++tick) Still();
  EXPECT_EQ(ops.redraws.size(), 2u);
}

TEST_F(PointerRuleTest, HideRestoresOnceAndLocks) {
  pointer.Show();
  pointer.Hide();
  // A second hide must not restore again: the saved pixels are already back, and the screen may
  // have changed since.
  pointer.Hide();
  EXPECT_EQ(ops.restores, 1);
  EXPECT_EQ(pointer.record().visible, 0);
  EXPECT_EQ(pointer.record().lock, 1);
  // Clearing the lock does not show a hidden pointer.
  pointer.ClearLock();
  Moved(3, 3);
  EXPECT_TRUE(ops.redraws.empty());
}

TEST_F(PointerRuleTest, FrameTakesTheShownPointerOffAndRedrawsItAtItsNewPlace) {
  pointer.SetPosition(160, 100);
  pointer.Show();
  // These two ticks use up the forced redraws, so the third redraw below has to come from
  // EndFrame.
  Still();
  Still();
  pointer.BeginFrame();
  Moved(4, 0);  // the tick draws nothing over a frame
  pointer.BeforeFrameShown();
  EXPECT_EQ(ops.redraws.size(), 2u);
  pointer.EndFrame();
  EXPECT_EQ(ops.taken_off, 2);
  ASSERT_EQ(ops.redraws.size(), 3u);
  EXPECT_EQ(ops.redraws[2].x, 164);
  EXPECT_EQ(pointer.record().lock, 0);
  // A hidden or locked pointer is left to itself.
  pointer.SetLock();
  // This lock was set by the caller, so it must still be 1 after EndFrame, whereas the frame above
  // ended with 0.
  pointer.BeginFrame();
  pointer.BeforeFrameShown();
  pointer.EndFrame();
  EXPECT_EQ(pointer.record().lock, 1);
  pointer.Hide();
  pointer.BeginFrame();
  pointer.BeforeFrameShown();
  pointer.EndFrame();
  EXPECT_EQ(ops.taken_off, 2);
  EXPECT_EQ(ops.redraws.size(), 3u);
}

TEST_F(PointerRuleTest, LargeMotionStopsAtTheLimitAndStillRedraws) {
  pointer.SetPosition(160, 100);
  pointer.Show();
  Still();
  Still();
  // 160 + 700 = 860 is cut to 296, and 100 - 32768 = -32668 is raised to 8; both sums still fit in
  // 16 bits. The redraw gets the clamped place.
  Moved(700, -32768);
  EXPECT_EQ(pointer.record().x, 296);
  EXPECT_EQ(pointer.record().y, 8);
  ASSERT_EQ(ops.redraws.size(), 3u);
  EXPECT_EQ(ops.redraws[2].x, 296);
}

TEST_F(PointerRuleTest, NoMouseLeavesKeyStateAndDeltasAlone) {
  pointer.SetPosition(200, 50);
  pointer.Tick(std::nullopt, 3);
  EXPECT_EQ(pointer.record().x, 200);
  EXPECT_EQ(pointer.record().y, 50);
  EXPECT_EQ(pointer.record().delta_x, 0);
  EXPECT_EQ(pointer.record().key_byte, 0);
}

TEST_F(PointerRuleTest, DraggingUsesTheViewKindsRanges) {
  pointer.SetPosition(100, 20);
  pointer.SetDragging(true);
  pointer.Tick(MouseReading{0, 0, 300}, 2);
  EXPECT_EQ(pointer.record().y, 199);
  // There is no motion here: the clamp runs on this tick too, so the change of view kind from 2 to
  // 3 alone pulls y from 199 to 191.
  pointer.Tick(MouseReading{}, 3);
  EXPECT_EQ(pointer.record().y, 191);
}

}  // namespace
}  // namespace sixtyfour
