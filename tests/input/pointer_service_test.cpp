// Services 6, 7, 10, 18 and 19 on both drivers, with the tick handler driven by scheduled input.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "input/pointer_scene.h"
#include "platform/bios.h"
#include "resident/driver.h"
#include "support/driver_fixture.h"

namespace sixtyfour {
namespace {

using testing::BothAdapters;
using testing::ColoursOf;
using testing::DriverFixture;
using testing::PaintBackground;
using testing::WaitTicks;
using testing::WithPointer;

// The BIOS timer interrupt calls this vector on each tick, and the driver hooks it to run the
// pointer.
constexpr std::uint8_t kTickVector = 0x1C;

// A driver on which service 1 has already run, so the tick is hooked and the pointer stands at
// (160, 100). HookRemovalTest uses the bare fixture instead, because it needs the tick vector as
// it was before that call.
class Session {
 public:
  explicit Session(Adapter adapter, MousePresence mouse = MousePresence::kPresent) : driver_(adapter, mouse) {
    driver_.Call(1);
  }

  DriverFixture& driver() { return driver_; }
  Machine& machine() { return driver_.machine(); }

  // Input a millisecond from now, before the next tick.
  void Soon(InputEvent event) { machine().ScheduleInput(machine().scheduler().Now() + kMillisecond, event); }
  // Schedules the change without advancing time. Two presses with no wait between them fall on the
  // same moment and are seen by the same tick.
  void Press(MouseButton button, bool down) { Soon(MouseButtonChange{button, down}); }

  // Service 10 answers with two little-endian words, x then y: the bytes 0x28, 0x01 give 296. The
  // cast to 16 bits keeps a negative coordinate negative.
  std::pair<int, int> Position() {
    driver_.Call(10);
    auto out = driver_.Result(4);
    return {static_cast<std::int16_t>(out[0] | out[1] << 8), static_cast<std::int16_t>(out[2] | out[3] << 8)};
  }
  std::uint8_t KeyByte() {
    driver_.Call(18);
    return driver_.Result(1)[0];
  }
  PixelBytes Visible() { return driver_.Inspect(ProgramBuffer::kPage0); }

 private:
  DriverFixture driver_;
};

// The image over a painted background, after the pointer was shown and moved.
struct Move {
  const char* name;
  int dx, dy;  // mouse counts in one tick
  int x, y;    // where the pointer ends
};

class PointerImageTest : public ::testing::TestWithParam<std::tuple<Adapter, bool, Move>> {};

TEST_P(PointerImageTest, HandIsDrawnInTheAdaptersColoursAndTheBackgroundComesBack) {
  const auto [adapter, colour_flag, move] = GetParam();
  Session session(adapter);
  PaintBackground(session.machine(), adapter);
  const PixelBytes background = session.Visible();
  testing::ServiceArgs show;
  // Bit 7 of BX carries the colour flag.
  show.bx = colour_flag ? 0x80 : 0;
  session.driver().Call(6, show);
  // Service 6 makes the next two ticks draw. Letting both pass means that the later change on
  // screen comes from the motion alone.
  WaitTicks(session.machine(), 2);
  const auto colours = ColoursOf(adapter, colour_flag);
  ASSERT_EQ(session.Visible(), WithPointer(background, 160, 100, colours));

  if (move.dx || move.dy) {
    session.Soon(MouseMotion{move.dx, move.dy});
    WaitTicks(session.machine(), 1);
  }
  EXPECT_EQ(session.Position(), std::make_pair(move.x, move.y));
  // Comparing the whole screen checks two things at once: the hand is at its new place, and the
  // old place shows the background again.
  EXPECT_EQ(session.Visible(), WithPointer(background, move.x, move.y, colours));
}

// One count moves one pixel. 85 and -41 end at (245, 59), where x is no multiple of 8 or 4, so the
// image starts inside a byte on both adapters. 700 and 500 would reach (860, 600) and stop at
// (296, 183); -300 and -300 would reach (-140, -200) and stop at (1, 8).
INSTANTIATE_TEST_SUITE_P(
    Input, PointerImageTest,
    ::testing::Combine(::testing::Values(Adapter::kEga, Adapter::kCga), ::testing::Bool(),
                       ::testing::Values(Move{"Start", 0, 0, 160, 100}, Move{"ByAFewPixels", 3, 1, 163, 101},
                                         Move{"AwayAndShifted", 85, -41, 245, 59},
                                         Move{"FarRightDown", 700, 500, 296, 183},
                                         Move{"FarLeftUp", -300, -300, 1, 8})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param) == Adapter::kEga ? "Ega" : "Cga") +
             (std::get<1>(info.param) ? "ColourFlag" : "Plain") + std::get<2>(info.param).name;
    });

class PointerServiceTest : public BothAdapters {};

TEST_P(PointerServiceTest, HideRestoresOnceAndShowPutsNoOldBackgroundBack) {
  Session session(GetParam());
  PaintBackground(session.machine(), GetParam());
  const PixelBytes background = session.Visible();
  session.driver().Call(6);
  WaitTicks(session.machine(), 2);
  // Up to the status line, which service 4 rewrites under the pointer's old place.
  session.Soon(MouseMotion{0, -95});
  // 100 - 95 = 5 is below the minimum, so the pointer stops at y 8; the later motion of 60 takes
  // it to 68.
  WaitTicks(session.machine(), 1);
  session.driver().Call(7);
  EXPECT_EQ(session.Visible(), background);

  session.driver().Call(4);
  const PixelBytes cleared = session.Visible();
  // The pointer is already hidden. Putting its saved pixels back a second time would spoil what
  // service 4 has just rewritten.
  session.driver().Call(7);
  EXPECT_EQ(session.Visible(), cleared);

  // Shown again, the pointer saves what it now covers and gives that back when it moves on.
  session.driver().Call(6);
  WaitTicks(session.machine(), 2);
  session.Soon(MouseMotion{0, 60});
  WaitTicks(session.machine(), 1);
  EXPECT_EQ(session.Visible(), WithPointer(cleared, 160, 68, ColoursOf(GetParam(), false)));
  session.driver().Call(7);
  EXPECT_EQ(session.Visible(), cleared);
}

TEST_P(PointerServiceTest, BothButtonsHeldReadAsTheRightButton) {
  Session session(GetParam());
  session.Press(MouseButton::kLeft, true);
  session.Press(MouseButton::kRight, true);
  WaitTicks(session.machine(), 1);
  EXPECT_EQ(session.KeyByte(), 0xF6);
}

TEST_P(PointerServiceTest, RightLetGoWhileLeftHeldReadsNothingThenTheLeftButton) {
  Session session(GetParam());
  session.Press(MouseButton::kLeft, true);
  session.Press(MouseButton::kRight, true);
  WaitTicks(session.machine(), 1);
  session.Press(MouseButton::kRight, false);
  // Waiting exactly one tick matters: the tick that sees the release reports nothing, and the next
  // one already writes the left button's 0xF7.
  WaitTicks(session.machine(), 1);
  EXPECT_EQ(session.KeyByte(), 0x00);
  WaitTicks(session.machine(), 1);
  EXPECT_EQ(session.KeyByte(), 0xF7);
  session.Press(MouseButton::kLeft, false);
  WaitTicks(session.machine(), 1);
  EXPECT_EQ(session.KeyByte(), 0x00);
}

TEST_P(PointerServiceTest, TickServesWhileAServiceRuns) {
  Session session(GetParam());
  session.driver().Call(6);
  // The motion and the tick both fall inside service 4.
  const Nanoseconds now = session.machine().scheduler().Now();
  // The motion comes 20 microseconds before the timer line is raised by hand, so that tick finds
  // it. No wait follows service 4, so the move from (160, 100) to (164, 102) has to come from a
  // tick served during the call.
  session.machine().ScheduleInput(now + 20 * kMicrosecond, MouseMotion{4, 2});
  session.machine().scheduler().At(now + 40 * kMicrosecond, [&] { session.machine().pic().Raise(0); });
  session.driver().Call(4);
  EXPECT_EQ(session.Position(), std::make_pair(164, 102));
}

// Vectors 06h and 1Ch after a sequence of services, against what they held before start.
struct Removal {
  const char* name;
  std::vector<std::uint16_t> services;
};

class HookRemovalTest : public ::testing::TestWithParam<std::tuple<Adapter, Removal>> {};

TEST_P(HookRemovalTest, BothVectorsAreGivenBack) {
  const auto [adapter, removal] = GetParam();
  DriverFixture driver(adapter);
  Memory& memory = driver.machine().memory();
  // Both vectors are read before any service runs. The tick vector is the value that has to come
  // back. The service vector already points away from the IRET, as the EXPECT_NE below confirms;
  // otherwise finding the IRET afterwards would prove nothing.
  const FarPtr tick_before = GetVector(memory, kTickVector);
  const FarPtr service_vector = GetVector(memory, Driver::kServiceVector);
  for (std::uint16_t service : removal.services) driver.Call(service);
  EXPECT_EQ(GetVector(memory, kTickVector), tick_before);
  EXPECT_EQ(GetVector(memory, Driver::kServiceVector), Bios::kIret);
  EXPECT_NE(service_vector, Bios::kIret);
  // Ticks go on without reaching the released memory.
  WaitTicks(driver.machine(), 3);
}

// Each list ends with service 0, which has to unhook the tick by itself when service 19 did not
// run. Service 19 before service 1 finds no hook to remove. A second service 1 must not save the
// driver's own hook as the old vector, or removal would leave the tick pointing at it.
INSTANTIATE_TEST_SUITE_P(
    Input, HookRemovalTest,
    ::testing::Combine(::testing::Values(Adapter::kEga, Adapter::kCga),
                       ::testing::Values(Removal{"HooksThenDriver", {1, 19, 0}}, Removal{"DriverAlone", {1, 0}},
                                         Removal{"HooksBeforeInitialise", {19, 0}},
                                         Removal{"InitialisedTwice", {1, 1, 19, 0}},
                                         Removal{"HooksRemovedTwice", {1, 19, 19, 0}})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param) == Adapter::kEga ? "Ega" : "Cga") + std::get<1>(info.param).name;
    });

TEST_P(PointerServiceTest, HooksPointTheTickAtTheDriverAndServiceNineteenStopsIt) {
  Session session(GetParam());
  const FarPtr hook = GetVector(session.machine().memory(), kTickVector);
  EXPECT_TRUE(session.machine().cpu().HasCode(hook));
  EXPECT_NE(hook, Bios::kIret);
  session.driver().Call(19);
  // Service 10 still answers after service 19, but with the hook gone no tick applies this motion,
  // so the position stays at its starting value.
  session.Soon(MouseMotion{20, 20});
  WaitTicks(session.machine(), 2);
  EXPECT_EQ(session.Position(), std::make_pair(160, 100));
}

SIXTYFOUR_ON_BOTH_ADAPTERS(PointerServiceTest);

class NoMouseTest : public ::testing::TestWithParam<std::tuple<Adapter, MousePresence>> {};

TEST_P(NoMouseTest, PointerStaysWhereServicesPutItAndNoButtonIsSeen) {
  const auto [adapter, presence] = GetParam();
  Session session(adapter, presence);
  session.driver().Call(6);
  session.Soon(MouseMotion{30, 30});
  session.Press(MouseButton::kLeft, true);
  WaitTicks(session.machine(), 3);
  EXPECT_EQ(session.Position(), std::make_pair(160, 100));
  EXPECT_EQ(session.KeyByte(), 0);
  // Both removal services run before the count is checked, so the zero covers starting, ticking
  // and removal alike.
  session.driver().Call(19);
  session.driver().Call(0);
  EXPECT_EQ(session.machine().mouse().calls(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Input, NoMouseTest,
                         ::testing::Combine(::testing::Values(Adapter::kEga, Adapter::kCga),
                                            ::testing::Values(MousePresence::kAbsent, MousePresence::kNoVector)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == Adapter::kEga ? "Ega" : "Cga") +
                                  (std::get<1>(info.param) == MousePresence::kAbsent ? "Absent" : "NoVector");
                         });

}  // namespace
}  // namespace sixtyfour
