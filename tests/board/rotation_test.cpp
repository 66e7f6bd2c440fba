// Service 29, the board turn: the limits of the turn angle and the tilt divisor, what ends the
// turn, the outline shown over the old board while it runs, and the board built at its end, on
// both adapters with scheduled mouse input.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "board/corner_projection.h"
#include "board/rotation_outline.h"
#include "board_scene.h"

namespace sixtyfour {
namespace {

using testing::BoardScene;
using testing::DriverFixture;
using testing::ViewRecord;

constexpr int kMaxEga = 16;
constexpr int kMaxCga = 13;

void ScheduleAt(DriverFixture& driver, int ms, InputEvent event) {
  Machine& machine = driver.machine();
  machine.ScheduleInput(machine.scheduler().Now() + static_cast<Nanoseconds>(ms) * kMillisecond, event);
}

// A click of `button` that the tick sees as a press at `ms` and a release one tick later.
void ScheduleClick(DriverFixture& driver, MouseButton button, int ms) {
  ScheduleAt(driver, ms, MouseButtonChange{button, true});
  ScheduleAt(driver, ms + 100, MouseButtonChange{button, false});
}

struct TurnAndTilt {
  std::int16_t turn_angle = 0;
  std::uint16_t tilt_divisor = 0;
  bool operator==(const TurnAndTilt&) const = default;
};

TurnAndTilt ReadTurnAndTilt(BoardScene& scene) {
  const std::vector<std::uint8_t> record = scene.ReadRecord();
  return {static_cast<std::int16_t>(record[0] | record[1] << 8), static_cast<std::uint16_t>(record[2] | record[3] << 8)};
}

struct LimitCase {
  const char* name;
  ViewRecord start;
  int dx = 0, dy = 0;
  int turn_angle = 0;  // kMaxEga stands for the adapter's upper limit
  int tilt_divisor = 0;
};

const LimitCase kLimitCases[] = {
    {"FarRight", {}, 500, 0, -15, 40},
    {"FarLeft", {}, -500, 0, kMaxEga, 40},
    {"FarUp", {}, 0, -500, 8, 45},
    {"FarDown", {}, 0, 500, 8, 22},
    {"NoMotion", {}, 0, 0, 8, 40},
    // Values stored beyond the limits are clamped at the first motion, whichever way it goes.
    {"StoredBeyondTheLimits", {.turn_angle = 40, .tilt_divisor = 300}, -1, -1, kMaxEga, 45},
    {"StoredBelowTheLimits", {.turn_angle = -30, .tilt_divisor = 0}, 1, 1, -15, 22},
};

class TurnLimitTest : public ::testing::TestWithParam<std::tuple<Adapter, LimitCase>> {};

TEST_P(TurnLimitTest, TheMotionMovesTheValuesUpToTheirLimits) {
  const auto& [adapter, c] = GetParam();
  BoardScene scene(adapter);
  scene.Build({});
  scene.driver().Call(22, {.input = c.start.Bytes()});
  if (c.dx != 0 || c.dy != 0) ScheduleAt(scene.driver(), 100, MouseMotion{c.dx, c.dy});
  ScheduleClick(scene.driver(), MouseButton::kRight, 400);
  scene.driver().Call(29);

  const int max = adapter == Adapter::kEga ? kMaxEga : kMaxCga;
  const TurnAndTilt expected{static_cast<std::int16_t>(c.turn_angle == kMaxEga ? max : c.turn_angle),
                             static_cast<std::uint16_t>(c.tilt_divisor)};
  EXPECT_EQ(ReadTurnAndTilt(scene), expected);
  // The board is built with the values chosen.
  EXPECT_EQ(scene.Corner(0), ProjectCorners(expected.turn_angle, expected.tilt_divisor)[0]);
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnLimitTest,
                         ::testing::Combine(::testing::Values(Adapter::kEga, Adapter::kCga), ::testing::ValuesIn(kLimitCases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == Adapter::kEga ? "Ega" : "Cga") + std::get<1>(info.param).name;
                         });

class BoardTurnTest : public testing::BothAdapters {};

TEST_P(BoardTurnTest, ARightReleaseWithoutMotionRebuildsWithTheStoredValues) {
  BoardScene scene(GetParam());
  scene.Build({});
  // Service 22 alone changes no geometry; the turn's build takes the stored values.
  scene.driver().Call(22, {.input = ViewRecord{.turn_angle = 0, .tilt_divisor = 30}.Bytes()});
  ScheduleClick(scene.driver(), MouseButton::kRight, 200);
  scene.driver().Call(29);
  EXPECT_EQ(ReadTurnAndTilt(scene), (TurnAndTilt{0, 30}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(scene.Corner(i), ProjectCorners(0, 30)[static_cast<std::size_t>(i)]) << i;
}

TEST_P(BoardTurnTest, ALeftReleaseDoesNotEndTheTurn) {
  BoardScene scene(GetParam());
  scene.Build({});
  ScheduleClick(scene.driver(), MouseButton::kLeft, 100);
  ScheduleClick(scene.driver(), MouseButton::kRight, 1000);
  const Nanoseconds right_release = scene.driver().machine().scheduler().Now() + 1100 * kMillisecond;
  scene.driver().Call(29);
  EXPECT_GE(scene.driver().machine().scheduler().Now(), right_release);
}

TEST_P(BoardTurnTest, InTheFlatViewTheFinalBuildDrawsTheFlatBoardAgain) {
  BoardScene scene(GetParam());
  scene.Build({});
  scene.driver().Call(22, {.input = ViewRecord{.view_kind = 2}.Bytes()});
  ScheduleAt(scene.driver(), 100, MouseMotion{3, 0});
  ScheduleClick(scene.driver(), MouseButton::kRight, 400);
  scene.driver().Call(29);

  EXPECT_LT(ReadTurnAndTilt(scene).turn_angle, 8);
  const int top = scene.FlatTop();
  EXPECT_EQ(scene.Corner(0), (Point{64, static_cast<std::int16_t>(top)}));
  EXPECT_EQ(scene.Pick(70, top + 5), 139);
  const PixelBytes shown = scene.driver().Inspect(ProgramBuffer::kPage0);
  EXPECT_EQ(shown[(top + 5) * 320 + 70], scene.LightColour());
}

// The outline of the corners for (turn, tilt) toggled over `board`: a pixel listed an odd number
// of times changes, one listed twice (a corner) does not.
PixelBytes WithOutline(PixelBytes board, std::int16_t turn, std::uint16_t tilt, std::uint8_t toggle) {
  RotationOutline outline;
  outline.Trace(ProjectCorners(turn, tilt));
  std::map<int, int> times;
  for (const OutlinePixel& p : outline.Pixels()) ++times[p.y * 320 + p.x];
  for (const auto& [at, n] : times) {
    if (n % 2) board[static_cast<std::size_t>(at)] ^= toggle;
  }
  return board;
}

TEST_P(BoardTurnTest, WhileTheTurnRunsTheOutlineShowsOverTheOldBoard) {
  BoardScene scene(GetParam());
  scene.Build({});
  const PixelBytes before = scene.driver().Inspect(ProgramBuffer::kPage0);
  Machine& machine = scene.driver().machine();
  PixelBytes during{};
  machine.scheduler().At(machine.scheduler().Now() + 300 * kMillisecond,
                         [&] { during = scene.driver().Inspect(ProgramBuffer::kPage0); });
  ScheduleClick(scene.driver(), MouseButton::kRight, 500);
  scene.driver().Call(29);

  const std::uint8_t toggle = GetParam() == Adapter::kEga ? 2 : 3;
  const PixelBytes expected = WithOutline(before, 8, 40, toggle);
  ASSERT_NE(expected, before);
  EXPECT_EQ(during, expected);
  // The outline is gone once the board is built again.
  EXPECT_EQ(scene.driver().Inspect(ProgramBuffer::kPage0), before);
}

TEST_P(BoardTurnTest, EachMotionMovesTheOutline) {
  BoardScene scene(GetParam());
  scene.Build({});
  const PixelBytes before = scene.driver().Inspect(ProgramBuffer::kPage0);
  Machine& machine = scene.driver().machine();
  ScheduleAt(scene.driver(), 100, MouseMotion{500, 500});  // to -15 and 22 at the first pass
  PixelBytes during{};
  machine.scheduler().At(machine.scheduler().Now() + 400 * kMillisecond,
                         [&] { during = scene.driver().Inspect(ProgramBuffer::kPage0); });
  ScheduleClick(scene.driver(), MouseButton::kRight, 600);
  scene.driver().Call(29);
  EXPECT_EQ(during, WithOutline(before, -15, 22, GetParam() == Adapter::kEga ? 2 : 3));
}

TEST_P(BoardTurnTest, WithoutAMouseTheBoardIsBuiltAtOnce) {
  DriverFixture driver(GetParam(), MousePresence::kAbsent);
  driver.Call(1);
  driver.Call(22, {.input = ViewRecord{.turn_angle = -4, .tilt_divisor = 30}.Bytes()});
  const Nanoseconds start = driver.machine().scheduler().Now();
  driver.Call(29);
  EXPECT_LT(driver.machine().scheduler().Now() - start, 500 * kMillisecond);
  driver.Call(21);
  EXPECT_EQ(driver.Result(4), (std::vector<std::uint8_t>{0xFC, 0xFF, 30, 0}));
  // The floor of the board built with those values carries square ids.
  const PixelBytes pick = driver.Inspect(ProgramBuffer::kPick);
  const Corners corners = ProjectCorners(-4, 30);
  const int x = (corners[0].x + corners[2].x) / 2;
  const int y = (corners[0].y + corners[2].y) / 2;
  EXPECT_GE(pick[static_cast<std::size_t>(y * 320 + x)], 139);
}

SIXTYFOUR_ON_BOTH_ADAPTERS(BoardTurnTest);

}  // namespace
}  // namespace sixtyfour
