// The live session: pictures on the virtual clock, pacing against a stand-in wall clock, and the
// quit that unwinds out of a blocking wait but never out of an interrupt handler.
#include "frontends/live_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/bios.h"
#include "platform/machine.h"

namespace sixtyfour {
namespace {

using std::chrono::nanoseconds;

// A wall clock that moves only when the session sleeps, plus any jumps the test injects.
class FakeRealTime final : public RealTime {
 public:
  nanoseconds Now() override {
    ++reads_;
    if (reads_ == jump_at_read_) now_ += jump_;
    return now_;
  }
  void SleepFor(nanoseconds duration) override {
    sleeps_.push_back(duration);
    now_ += duration;
  }

  // The n-th reading of the clock finds it `jump` later (a stall).
  void JumpAt(int read, nanoseconds jump) {
    jump_at_read_ = read;
    jump_ = jump;
  }
  const std::vector<nanoseconds>& sleeps() const { return sleeps_; }
  nanoseconds slept() const {
    nanoseconds total{0};
    for (nanoseconds s : sleeps_) total += s;
    return total;
  }

 private:
  nanoseconds now_{1'000'000'000'000};
  int reads_ = 0;
  int jump_at_read_ = -1;
  nanoseconds jump_{0};
  std::vector<nanoseconds> sleeps_;
};

class FakeView final : public LiveView {
 public:
  void Present(const Frame&) override { ++presented; }
  bool PollEvents(Machine& machine) override {
    presented_at.push_back(machine.cpu().Now());
    return !quit_when(machine);
  }

  int presented = 0;
  std::vector<Nanoseconds> presented_at;
  std::function<bool(Machine&)> quit_when = [](Machine&) { return false; };
};

class LiveSessionTest : public testing::Test {
 protected:
  LiveSessionTest() : machine_(MachineConfig{}) {
    machine_.dos().CreateHostProcess(0x1000);
    machine_.cpu().Sti();
  }

  Machine machine_;
  FakeView view_;
  FakeRealTime real_time_;
};

TEST_F(LiveSessionTest, PresentsOnAFrameGridAndSleepsSoThatVirtualTimeTracksTheWallClock) {
  const Nanoseconds start = machine_.cpu().Now();
  LiveSession session(machine_, view_, real_time_);
  machine_.cpu().Idle(kSecond);

  // Frames 0..60 of the grid lie within the second.
  EXPECT_EQ(session.frames(), 61u);
  EXPECT_EQ(view_.presented, 61);
  ASSERT_EQ(view_.presented_at.size(), 61u);
  for (std::size_t n = 0; n < view_.presented_at.size(); ++n) {
    EXPECT_EQ(view_.presented_at[n], start + n * LiveSession::kFramePeriod) << "frame " << n;
  }
  // The wall clock moved by sleeps alone, each as long as the virtual time in between.
  EXPECT_EQ(real_time_.slept(), nanoseconds(60 * LiveSession::kFramePeriod));
}

TEST_F(LiveSessionTest, AClockThatJumpsOverFramesGetsOnePictureNotABurst) {
  LiveSession session(machine_, view_, real_time_);
  machine_.cpu().Idle(kMillisecond);
  ASSERT_EQ(session.frames(), 1u);
  machine_.cpu().Spend(10 * LiveSession::kFramePeriod);  // one long operation
  EXPECT_EQ(session.frames(), 2u);
  machine_.cpu().Idle(LiveSession::kFramePeriod);
  EXPECT_EQ(session.frames(), 3u);
}

TEST_F(LiveSessionTest, AfterAStallThePacingStartsAfreshInsteadOfRacing) {
  real_time_.JumpAt(5, std::chrono::seconds(10));
  LiveSession session(machine_, view_, real_time_);
  machine_.cpu().Idle(kSecond);
  // Every frame sleeps but the first and the one that found the stall; had the session raced to
  // make up the 10 s, none after the stall would have.
  EXPECT_EQ(real_time_.sleeps().size(), 61u - 2u);
}

TEST_F(LiveSessionTest, QuitUnwindsOutOfABlockingWaitAndStopsTheSession) {
  view_.quit_when = [this](Machine&) { return view_.presented == 3; };
  const Nanoseconds start = machine_.cpu().Now();
  auto session = std::make_unique<LiveSession>(machine_, view_, real_time_);
  EXPECT_THROW(machine_.cpu().Idle(10 * kSecond), SessionClosed);
  EXPECT_TRUE(session->closed());
  EXPECT_EQ(machine_.cpu().Now(), start + 2 * LiveSession::kFramePeriod);

  // Nothing more is shown and nothing throws while the host winds down.
  machine_.cpu().Idle(kSecond);
  EXPECT_EQ(view_.presented, 3);
  session.reset();
  machine_.cpu().Idle(kSecond);
}

TEST_F(LiveSessionTest, QuitWaitsUntilNoInterruptHandlerIsRunning) {
  // A timer handler that runs for 100 ms before its end of interrupt.
  constexpr FarPtr kSlowHandler{0xD000, 0x0000};
  bool handler_done = false;
  machine_.cpu().RegisterCode(kSlowHandler, [&] {
    machine_.cpu().Idle(100 * kMillisecond);
    machine_.cpu().Out8(Pic::kCommandPort, Pic::kEndOfInterrupt);
    handler_done = true;
  });
  SetVector(machine_.memory(), 0x08, kSlowHandler);
  view_.quit_when = [](Machine& machine) { return machine.pic().InService(0); };

  LiveSession session(machine_, view_, real_time_);
  try {
    machine_.cpu().Idle(10 * kSecond);
    ADD_FAILURE() << "the session did not close";
  } catch (const SessionClosed&) {
    EXPECT_TRUE(handler_done);
    EXPECT_FALSE(machine_.pic().InService(0));
  }
}

}  // namespace
}  // namespace sixtyfour
