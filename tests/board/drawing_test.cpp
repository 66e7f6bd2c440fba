// The board drawing: the line stepper, the squares' colours and pick ids in both views, the flat
// frame, the edge strips and labels, and service 31, on both adapters.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "board/board_array.h"
#include "board/corner_projection.h"
#include "board/edge_plan.h"
#include "board/line_stepper.h"
#include "board_scene.h"

namespace sixtyfour {
namespace {

using testing::BoardScene;
using testing::BoxFontRoot;
using testing::ViewRecord;

std::vector<Point> WalkLine(Point from, Point to) {
  LineStepper stepper;
  stepper.SetUp(from, to);
  std::vector<Point> points{stepper.Current()};
  while (stepper.Step()) points.push_back(stepper.Current());
  return points;
}

TEST(LineStepperTest, VisitsBothEndsAndOnePixelPerMajorStep) {
  const std::vector<Point> x_major = WalkLine(Point{10, 5}, Point{2, 8});
  EXPECT_EQ(x_major.size(), 9u);
  EXPECT_EQ(x_major.front(), (Point{10, 5}));
  EXPECT_EQ(x_major.back(), (Point{2, 8}));
  const std::vector<Point> y_major = WalkLine(Point{0, 0}, Point{3, 10});
  EXPECT_EQ(y_major.size(), 11u);
  EXPECT_EQ(y_major.back(), (Point{3, 10}));
  for (std::size_t i = 1; i < y_major.size(); ++i) EXPECT_EQ(y_major[i].y, y_major[i - 1].y + 1);
  EXPECT_EQ(WalkLine(Point{4, 4}, Point{4, 4}).size(), 1u);
}

// Runs along a row taken at once, between single steps, visit the pixels the single steps visit:
// each run every step that keeps the row and no more, on lines of every slope and direction, the
// two-pixel level line (whose one step changes y) and lines as long as the screen.
TEST(LineStepperTest, StepsAlongARowAtOnceAsTheSingleStepsGo) {
  std::vector<std::pair<Point, Point>> lines;
  for (std::int16_t x = -13; x <= 13; ++x) {
    for (std::int16_t y = -9; y <= 9; ++y) lines.push_back({Point{0, 0}, Point{x, y}});
  }
  lines.push_back({Point{5, 5}, Point{6, 5}});
  lines.push_back({Point{-40, 3}, Point{330, 20}});
  lines.push_back({Point{319, 199}, Point{0, 180}});
  for (const auto& [from, to] : lines) {
    const std::vector<Point> single = WalkLine(from, to);
    LineStepper stepper;
    stepper.SetUp(from, to);
    std::size_t at = 0;
    while (true) {
      const LineStepper::RowSteps along = stepper.StepAlongRow();
      if (along.count > 0) {
        ASSERT_LT(at + along.count, single.size());
        EXPECT_EQ(along.first_x, single[at + 1].x);
        for (std::size_t k = 1; k <= along.count; ++k) EXPECT_EQ(single[at + k].y, single[at].y);
        at += along.count;
        EXPECT_EQ(stepper.Current(), single[at]);
      }
      if (!stepper.Step()) break;
      ++at;
      ASSERT_LT(at, single.size());
      EXPECT_EQ(stepper.Current(), single[at]);
      // A run takes every step along the row: the one after it leaves the row.
      EXPECT_NE(single[at].y, single[at - 1].y) << from.x << "," << from.y << " -> " << to.x << "," << to.y;
    }
    EXPECT_EQ(at + 1, single.size());
  }
}

TEST(EdgePlanTest, ShowsTheSideEdgesTheTurnShows) {
  const EdgePlan turned = PlanEdges(ProjectCorners(8, 40), false);
  EXPECT_EQ(turned.right, (EdgeParts{.strip = true, .labels = true}));
  EXPECT_EQ(turned.left, (EdgeParts{.strip = false, .labels = false}));
  EXPECT_EQ(turned.bottom, (EdgeParts{.strip = true, .labels = true}));
  const EdgePlan straight = PlanEdges(ProjectCorners(0, 40), false);
  EXPECT_EQ(straight.right, (EdgeParts{.strip = false, .labels = true}));
  EXPECT_EQ(straight.left, (EdgeParts{.strip = false, .labels = true}));
  EXPECT_EQ(straight.bottom, (EdgeParts{.strip = true, .labels = true}));
  const EdgePlan flat = PlanEdges(FlatCorners(19, 179), true);
  EXPECT_EQ(flat, (EdgePlan{.left = {false, true}, .bottom = {false, true}, .right = {false, true}}));
}

class BoardDrawingTest : public testing::BothAdapters {};

TEST_P(BoardDrawingTest, FlatSquareElevenIsLightWithItsPickIdWhereNoNeighbourOverwritesIt) {
  BoardScene scene(GetParam());
  scene.Build({.view_kind = 2});
  const PixelBytes pick = scene.PickBuffer();
  const PixelBytes colours = scene.OffscreenCopy();
  const int top = scene.FlatTop();
  for (int y = top; y <= top + 19; ++y) {
    for (int x = 64; x <= 86; ++x) {
      ASSERT_EQ(pick[y * 320 + x], 139) << x << " " << y;
      ASSERT_EQ(colours[y * 320 + x], scene.LightColour()) << x << " " << y;
    }
  }
  EXPECT_EQ(pick[top * 320 + 87], 140);         // square 12 overwrites column 87
  EXPECT_EQ(pick[(top + 20) * 320 + 64], 149);  // square 21 overwrites the next row
  EXPECT_EQ(colours[top * 320 + 87], scene.DarkColour());
}

TEST_P(BoardDrawingTest, FlatFrameCarriesTheEdgeIdAroundTheSquares) {
  BoardScene scene(GetParam());
  scene.Build({.view_kind = 2});
  const bool ega = GetParam() == Adapter::kEga;
  const int top = ega ? 16 : 17;
  const int bottom = ega ? 181 : 182;
  const std::uint8_t frame = ega ? 6 : 2;
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{61, top}, {258, bottom}, {63, 100}, {257, 100}, {160, top + 2}}) {
    EXPECT_EQ(scene.Pick(x, y), 1) << x << " " << y;
    EXPECT_EQ(scene.Offscreen(x, y), frame) << x << " " << y;
  }
  EXPECT_EQ(scene.Pick(60, 100), 0);
  EXPECT_EQ(scene.Pick(259, 100), 0);
  EXPECT_EQ(scene.Pick(160, top - 1), 0);
  EXPECT_EQ(scene.Pick(160, bottom + 1), 0);
}

// Every pixel's pick id says what was drawn there and the off-screen copy shows its colour: the
// square's colour over a floor id, a strip colour or the frame's over id 1, colour 0 over nothing.
TEST_P(BoardDrawingTest, EveryPixelShowsTheColourOfWhatItsPickIdNames) {
  const std::vector<ViewRecord> views{
      {.view_kind = 2},
      {.view_kind = 2, .orientation = 1},
      {},
      {.turn_angle = 0, .orientation = 2},
      {.turn_angle = -20, .tilt_divisor = 22, .orientation = 3},
      {.turn_angle = 19, .tilt_divisor = 45, .orientation = 1},
      {.turn_angle = -7, .tilt_divisor = 30},
      {.turn_angle = 13, .tilt_divisor = 22, .view_kind = 5},
  };
  BoardScene scene(GetParam());
  for (const ViewRecord& view : views) {
    SCOPED_TRACE(::testing::Message() << "turn " << view.turn_angle << " tilt " << view.tilt_divisor << " kind " << int(view.view_kind)
                                      << " orientation " << int(view.orientation));
    scene.Build(view);
    const PixelBytes pick = scene.PickBuffer();
    const PixelBytes colours = scene.OffscreenCopy();
    std::set<int> floors;
    const bool flat = view.view_kind == 2;
    const std::uint8_t frame = GetParam() == Adapter::kEga ? 6 : 2;
    for (int i = 0; i < 64000; ++i) {
      const std::uint8_t id = pick[i];
      if (id == 0) {
        ASSERT_EQ(colours[i], 0) << "pixel " << i % 320 << " " << i / 320;
      } else if (id == 1) {
        const std::set<std::uint8_t> edge = flat ? std::set<std::uint8_t>{frame}
                                                 : std::set<std::uint8_t>{scene.StripColour(true), scene.StripColour(false)};
        ASSERT_TRUE(edge.contains(colours[i])) << "pixel " << i % 320 << " " << i / 320;
      } else {
        const int square = id - 128;
        ASSERT_TRUE(id >= 128 && IsPlayableSquare(square)) << "id " << int(id) << " at " << i % 320 << " " << i / 320;
        floors.insert(square);
        const bool light = (square / 10 + square % 10 + view.orientation) % 2 == 0;
        ASSERT_EQ(colours[i], light ? scene.LightColour() : scene.DarkColour()) << "pixel " << i % 320 << " " << i / 320;
      }
    }
    EXPECT_EQ(floors.size(), 64u);
    EXPECT_EQ(pick[63998], 0);
    EXPECT_EQ(pick[63999], 0);
    const bool any_strip = std::find(pick.begin(), pick.end(), 1) != pick.end();
    EXPECT_EQ(any_strip, view.view_kind == 2 || view.view_kind == 3);
  }
}

TEST_P(BoardDrawingTest, StripsRunBesideTheEdgesTheTurnShows) {
  BoardScene scene(GetParam());
  auto strip_pixels = [&scene](int from_x, int to_x) {
    const PixelBytes pick = scene.PickBuffer();
    int n = 0;
    for (int i = 0; i < 64000; ++i) n += pick[i] == 1 && i % 320 >= from_x && i % 320 <= to_x;
    return n;
  };
  scene.Build({});  // corners (76, 76) (278, 81) (262, 156) (24, 151)
  EXPECT_GT(strip_pixels(263, 319), 0);
  EXPECT_EQ(strip_pixels(0, 23), 0);
  scene.Build({.turn_angle = 0});  // corners (60, 78) (260, 78) (280, 154) (40, 154)
  EXPECT_EQ(strip_pixels(0, 39), 0);
  EXPECT_EQ(strip_pixels(281, 319), 0);
  EXPECT_GT(strip_pixels(40, 280), 0);
  // The bottom strip's first segment lies beside the dark square 81, its second beside 82.
  const Point p1 = scene.ColumnPoint(1, 8);
  EXPECT_EQ(scene.Offscreen(p1.x - 3, p1.y + 2), scene.StripColour(false));
  EXPECT_EQ(scene.Offscreen(p1.x + 3, p1.y + 2), scene.StripColour(true));
}

// Labels drawn with a font whose letters and digits are solid boxes.
class BoardLabelTest : public testing::BothAdapters {
 protected:
  // Label pixels: drawn in the off-screen copy where no pick id was written.
  static int LabelPixels(BoardScene& scene, int from_x, int to_x, int from_y = 0, int to_y = 199) {
    const PixelBytes pick = scene.PickBuffer();
    const PixelBytes colours = scene.OffscreenCopy();
    int n = 0;
    for (int y = from_y; y <= to_y; ++y) {
      for (int x = from_x; x <= to_x; ++x) n += pick[y * 320 + x] == 0 && colours[y * 320 + x] != 0;
    }
    return n;
  }
  BoxFontRoot root_;
};

TEST_P(BoardLabelTest, FlatChessLabelsStandBesideTheirSquares) {
  BoardScene scene(GetParam(), root_.path());
  scene.Build({.view_kind = 2, .label_switch = 1});
  const int top = scene.FlatTop();
  // "a" below the first column: its top-left pixel at (87 - 16, bottom + 4).
  const int ay = top + 160 + 4;
  for (int y = ay; y < ay + 8; ++y) {
    for (int x = 71; x < 79; ++x) ASSERT_EQ(scene.Offscreen(x, y), scene.LabelColour()) << x << " " << y;
  }
  EXPECT_NE(scene.Offscreen(70, ay), scene.LabelColour());
  EXPECT_NE(scene.Offscreen(79, ay), scene.LabelColour());
  EXPECT_EQ(LabelPixels(scene, 71, 78, ay - 1, ay - 1), 0);
  // "8" left of row 1 at (64 - 23 + 8, 39 - 12), "8" right of it at (255 + 7, 39 - 12).
  EXPECT_EQ(LabelPixels(scene, 49, 56, top + 8, top + 15), 64);
  EXPECT_EQ(LabelPixels(scene, 48, 48, top + 8, top + 15), 0);
  EXPECT_EQ(LabelPixels(scene, 262, 269, top + 8, top + 15), 64);
  // Eight one-character labels on each of the three edges.
  EXPECT_EQ(LabelPixels(scene, 0, 319), 3 * 8 * 64);
}

TEST_P(BoardLabelTest, FlatDraughtsLabelsNumberEveryOtherSquare) {
  BoardScene scene(GetParam(), root_.path());
  scene.Build({.view_kind = 2, .game_kind = 1, .label_switch = 1});
  const int below = scene.FlatTop() + 164;
  EXPECT_EQ(LabelPixels(scene, 71, 78, below, below + 7), 64);    // "4" under column 1
  EXPECT_EQ(LabelPixels(scene, 95, 110, below, below + 7), 0);    // " " under column 2
  // Four numbers an edge; "28" "20" "12" on the left and "29" "21" "13" on the right have two digits.
  EXPECT_EQ(LabelPixels(scene, 0, 319), (12 + 6) * 64);
  scene.Build({.view_kind = 2, .game_kind = 1, .label_switch = 0});
  EXPECT_EQ(LabelPixels(scene, 0, 319), 0);
}

TEST_P(BoardLabelTest, PerspectiveLabelsFollowTheEdgePlan) {
  BoardScene scene(GetParam(), root_.path());
  scene.Build({.label_switch = 1});  // right and bottom labels
  EXPECT_EQ(LabelPixels(scene, 0, 319, 0, 199), 16 * 64);
  EXPECT_GT(LabelPixels(scene, 279, 319), 0);
  EXPECT_EQ(LabelPixels(scene, 0, 30), 0);
  scene.Build({.turn_angle = 0, .label_switch = 1});  // labels on all three edges
  EXPECT_EQ(LabelPixels(scene, 0, 319), 24 * 64);
  scene.Build({.turn_angle = 0, .label_switch = 0});
  EXPECT_EQ(LabelPixels(scene, 0, 319), 0);
}

TEST_P(BoardDrawingTest, RedrawBoardWithDl2LeavesTheVisiblePageAlone) {
  BoardScene scene(GetParam());
  scene.Build({});
  const PixelBytes shown = scene.driver().Inspect(ProgramBuffer::kPage0);
  const PixelBytes offscreen = scene.OffscreenCopy();
  scene.driver().Call(22, {.input = ViewRecord{.orientation = 1}.Bytes()});
  scene.driver().Call(31, {.dx = 2, .input = {}});
  EXPECT_EQ(scene.driver().Inspect(ProgramBuffer::kPage0), shown);
  EXPECT_NE(scene.OffscreenCopy(), offscreen) << "the redraw uses the new orientation's colour phase";
  const PixelBytes hidden = scene.driver().Inspect(ProgramBuffer::kPage1);
  scene.driver().Call(31, {.dx = 0, .input = {}});
  const PixelBytes now = scene.driver().Inspect(ProgramBuffer::kPage0);
  EXPECT_NE(now, shown);
  for (int y = 20; y < 190; ++y) {
    for (int x = 0; x < 320; ++x) ASSERT_EQ(now[y * 320 + x], hidden[y * 320 + x]) << x << " " << y;
  }
}

TEST_P(BoardDrawingTest, ClearBoardShowsTheBuiltBoard) {
  BoardScene scene(GetParam());
  scene.Build({.view_kind = 2});
  const PixelBytes shown = scene.driver().Inspect(ProgramBuffer::kPage0);
  const PixelBytes offscreen = scene.OffscreenCopy();
  for (int y = 20; y < 190; ++y) {
    for (int x = 0; x < 320; ++x) ASSERT_EQ(shown[y * 320 + x], offscreen[y * 320 + x]) << x << " " << y;
  }
}

SIXTYFOUR_ON_BOTH_ADAPTERS(BoardDrawingTest);
SIXTYFOUR_ON_BOTH_ADAPTERS(BoardLabelTest);

}  // namespace
}  // namespace sixtyfour
