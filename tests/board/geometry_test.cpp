// The board geometry: the fold and the corner projection, the edge sampler over the whole design
// range, the flat grid, the piece anchor offsets and service 26.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "board/board_area.h"
#include "board/board_geometry.h"
#include "board/corner_projection.h"
#include "board/edge_sampler.h"
#include "board/sine_table.h"
#include "board_scene.h"
#include "platform/machine.h"
#include "tests/support/plain_paths.h"
#include "video/board_ops.h"

namespace sixtyfour {
namespace {

using testing::BoardScene;
using testing::ViewRecord;

struct FoldCase {
  std::int32_t degrees;
  FoldedAngle folded;
};

class FoldTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldTest, BringsTheAngleIntoTheFirstQuadrantWithTheSineSign) {
  const FoldedAngle folded = Fold(GetParam().degrees);
  EXPECT_EQ(folded.index, GetParam().folded.index);
  EXPECT_EQ(folded.positive, GetParam().folded.positive);
}

// Both sides of each quadrant border are listed. 91 mirrors to 180 - 91 = 89 and stays positive,
// 181 gives 1 and turns negative, and 271 gives 360 - 271 = 89. Whole turns drop out first, so 725
// becomes 5, and -30 counts as 330, hence 30 with a negative sign. At 0, 180 and 360 the sine is
// zero and the sign is reported as positive.
INSTANTIATE_TEST_SUITE_P(Angles, FoldTest,
                         ::testing::Values(FoldCase{0, {0, true}}, FoldCase{90, {90, true}}, FoldCase{91, {89, true}},
                                           FoldCase{180, {0, true}}, FoldCase{181, {1, false}}, FoldCase{270, {90, false}},
                                           FoldCase{271, {89, false}}, FoldCase{359, {1, false}}, FoldCase{360, {0, true}},
                                           FoldCase{725, {5, true}}, FoldCase{-30, {30, false}}));

// The scale makes 90 degrees exactly 16384. One degree gives 285.94, stored as 286, so entries are
// rounded and not cut off.
TEST(SineTableTest, HoldsTheNearestIntegersOf16384TimesTheSine) {
  EXPECT_EQ(kSineTable[0], 0);
  EXPECT_EQ(kSineTable[1], 286);
  EXPECT_EQ(kSineTable[30], 8192);
  EXPECT_EQ(kSineTable[45], 11585);
  EXPECT_EQ(kSineTable[90], 16384);
}

// The corners run clockwise from the far left: far left, far right, near right, near left. At turn
// 0 the far edge is 200 pixels wide and the near edge 240.
TEST(CornerProjectionTest, PutsTheCornersOnTheTurnedEllipse) {
  EXPECT_EQ(ProjectCorners(8, 40), (Corners{Point{76, 76}, Point{278, 81}, Point{262, 156}, Point{24, 151}}));
  EXPECT_EQ(ProjectCorners(0, 40), (Corners{Point{60, 78}, Point{260, 78}, Point{280, 154}, Point{40, 154}}));
}

// Rows grow downwards, so a smaller y is further up. Corner 0 is compared with 3 and corner 1 with
// 2, the two ends of each side edge, at every pairing of the extreme turns and tilts.
TEST(CornerProjectionTest, KeepsTheFarEdgeAtTheTopAtTheTurnLimits) {
  for (std::int16_t turn : {16, -15}) {
    for (std::uint16_t tilt : {22, 45}) {
      const Corners c = ProjectCorners(turn, tilt);
      EXPECT_LT(c[0].y, c[3].y) << turn << " " << tilt;
      EXPECT_LT(c[1].y, c[2].y) << turn << " " << tilt;
    }
  }
}

// 192 pixels give an interval of 240, and the counter falls by 10 a pixel. The first point leaves
// it at 230, so the second comes after 23 pixels at x = 87 and the later ones 24 apart. The walk
// stops one column short of 256, which makes the ninth point 255.
TEST(EdgeSamplerTest, DividesTheFlatTopEdgeIntoEightParts) {
  const SampledLine line = SampleEdge(Point{64, 19}, Point{256, 19}, 0);
  ASSERT_EQ(line.count, 9);
  const std::vector<std::int16_t> xs{64, 87, 111, 135, 159, 183, 207, 231, 255};
  for (int j = 0; j < 9; ++j) EXPECT_EQ(line.points[j], (Point{xs[j], 19})) << j;
}

// Here the interval is 250: the second point comes 24 pixels after the first, the others 25 apart,
// ending at 259.
TEST(EdgeSamplerTest, DividesThePerspectiveTopEdge) {
  const SampledLine line = SampleEdge(Point{60, 78}, Point{260, 78}, 0);
  ASSERT_EQ(line.count, 9);
  const std::vector<std::int16_t> xs{60, 84, 109, 134, 159, 184, 209, 234, 259};
  for (int j = 0; j < 9; ++j) EXPECT_EQ(line.points[j], (Point{xs[j], 78})) << j;
}

TEST(EdgeSamplerTest, KeepsNoMoreThanItsSlotsOnAnyLine) {
  // A point line never longer than 10 points, even for a walk with no sampling interval.
  EXPECT_EQ(SampleEdge(Point{5, 5}, Point{5, 5}, 0).count, 1);
  EXPECT_LE(SampleEdge(Point{0, 0}, Point{319, 3}, 10).count, SampledLine::kSlots);
  EXPECT_LE(SampleEdge(Point{300, 190}, Point{-300, -190}, 0).count, SampledLine::kSlots);
}

// The walk pixel by pixel, keeping every n-th pixel, as the sampler's runs must come out.
SampledLine SampleOneByOne(Point a, Point b, std::int16_t counter_start) {
  const std::int32_t dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
  // Ten times an eighth of the longer axis, rounded down, to match a counter that loses 10 per
  // pixel. When the longer axis is under 8 pixels the interval is below 10, and every visited
  // pixel is kept until the slots are full.
  const std::int32_t interval = 10 * std::max(dx, dy) / 8;
  const std::int16_t sx = b.x > a.x ? 1 : -1, sy = b.y > a.y ? 1 : -1;
  // The sign of the error picks the axis. A level line starts at -1 and stays there, since dy adds
  // nothing, so it never leaves its row. Any other line starts at 0 and moves in y first.
  std::int32_t error = dy > 0 ? 0 : -1, counter = counter_start;
  Point at = a;
  SampledLine line;
  // Each pass moves at least one pixel along an axis, so this bound ends the walk even if the end
  // test below is never met.
  for (std::int32_t visits = 0; visits <= dx + dy + 1; ++visits) {
    counter -= 10;
    if (counter < 10) {
      if (line.count < SampledLine::kSlots) line.points[line.count++] = at;
      counter += interval;
    }
    // The test comes after the sampling, so the last pixel can still be kept and a line of zero
    // length yields one point. One column short of the end counts as arrived, but the row must
    // match.
    if (std::abs(at.x - b.x) <= 1 && at.y == b.y) break;
    bool y_step = error >= 0;
    if (error < 0) {
      at.x = static_cast<std::int16_t>(at.x + sx);
      error += dy;
      // The error is looked at again after the x step, so one pass can move diagonally and count
      // as a single pixel. On steep lines it stays at or above zero for several passes, which then
      // move in y alone.
      y_step = error >= 0;
    }
    if (y_step) {
      at.y = static_cast<std::int16_t>(at.y + sy);
      error -= dx;
    }
  }
  return line;
}

// Lines of every slope and direction from short to longer than the screen, both counter starts, and
// lines whose walk runs to the edge of 16-bit coordinates.
TEST(EdgeSamplerTest, KeepsThePointsOfThePixelByPixelWalk) {
  std::vector<std::pair<Point, Point>> lines;
  // The steps pass through zero on both axes, so level, upright and zero-length lines are among
  // these.
  for (std::int16_t x = -30; x <= 30; x += 3) {
    for (std::int16_t y = -30; y <= 30; y += 2) {
      lines.push_back({Point{7, -4}, Point{static_cast<std::int16_t>(7 + x), static_cast<std::int16_t>(y - 4)}});
    }
  }
  // On lines this short the one-column tolerance of the end test decides much of the result: from
  // (0, 0) to (1, 0) the walk ends on its first pixel.
  for (std::int16_t x = -2; x <= 2; ++x) {
    for (std::int16_t y = -2; y <= 2; ++y) lines.push_back({Point{0, 0}, Point{x, y}});
  }
  lines.push_back({Point{60, 78}, Point{260, 78}});
  lines.push_back({Point{-400, 10}, Point{420, 250}});
  lines.push_back({Point{150, -60}, Point{171, 230}});
  lines.push_back({Point{32700, 5}, Point{32767, 90}});
  lines.push_back({Point{-32700, 32760}, Point{-32768, 32700}});
  lines.push_back({Point{-32768, -32768}, Point{32767, 32767}});
  for (const auto& [a, b] : lines) {
    for (const std::int16_t counter_start : {0, 10}) {
      const SampledLine runs = SampleEdge(a, b, counter_start), one_by_one = SampleOneByOne(a, b, counter_start);
      // The counts must agree before the points are compared, because the loop below runs to the
      // count of one side and indexes both.
      ASSERT_EQ(runs.count, one_by_one.count) << a.x << "," << a.y << " -> " << b.x << "," << b.y << " from " << counter_start;
      for (std::uint8_t j = 0; j < runs.count; ++j) {
        EXPECT_EQ(runs.points[j], one_by_one.points[j]) << a.x << "," << a.y << " -> " << b.x << "," << b.y << " point " << int(j);
      }
    }
  }
}

// The geometry built on a bare machine, for every designed view.
class GeometryRangeTest : public ::testing::Test {
 protected:
  static constexpr std::uint16_t kData = 0x2000;
  // Members are initialised in the order they are declared: the machine and the form must stay
  // above the geometry, whose constructor takes both.
  Machine machine_{MachineConfig{}};
  BoardForm form_{.flat_top_y = 19, .flat_bottom_y = 179};
  BoardGeometry geometry_{machine_.cpu(), kData, form_};
};

TEST_F(GeometryRangeTest, EveryLineHoldsNinePointsAndTheBottomRowMeetsTheColumns) {
  // The tests that ask for a reference point or a piece anchor load the square references into the
  // geometry's own data segment first. This may also follow Build, as in the plain paths test.
  SquareReferences(machine_.cpu(), kData).Load();
  for (std::int16_t turn = DesignView::kMinTurnAngle; turn <= DesignView::kMaxTurnAngle; ++turn) {
    for (std::uint16_t tilt = DesignView::kMinTiltDivisor; tilt <= DesignView::kMaxTiltDivisor; ++tilt) {
      geometry_.Build(DesignView{.turn_angle = turn, .tilt_divisor = tilt, .view_kind = 3});
      for (std::uint8_t edge = 0; edge < 4; ++edge) {
        ASSERT_EQ(geometry_.PointCount(GridLine::Edge(static_cast<EdgeList>(edge))), 9) << turn << " " << tilt << " edge " << int(edge);
      }
      for (std::uint8_t k = 0; k < 9; ++k) {
        ASSERT_EQ(geometry_.PointCount(GridLine::Column(k)), 9) << turn << " " << tilt << " column " << int(k);
        ASSERT_EQ(geometry_.PointCount(GridLine::Row(k)), 9) << turn << " " << tilt << " row " << int(k);
        // The near end of column k and point k of the last row are the same grid crossing, so the
        // two lists must agree to the pixel.
        ASSERT_EQ(geometry_.PointOf(GridLine::Row(8), k), geometry_.PointOf(GridLine::Column(k), 8));
      }
      const Corners corners = geometry_.BuiltCorners();
      EXPECT_EQ(geometry_.PointOf(GridLine::Edge(EdgeList::kTop), 0), corners[0]);
      EXPECT_EQ(geometry_.ReferencePoint(11), corners[0]);
    }
  }
}

TEST_F(GeometryRangeTest, PieceAnchorsStandOnTheirSquares) {
  SquareReferences(machine_.cpu(), kData).Load();
  geometry_.Build(DesignView{.view_kind = 2});
  // The flat piece image, rows anchor y - 11 .. anchor y + 8, covers square 11's rows 19..38.
  EXPECT_EQ(geometry_.PieceAnchor(11), (Point{64, 30}));
  // Square 88 is seven squares right and down from 11: x is the eighth sampled column, 231, and y
  // is 19 + 7 * 20 + 11 = 170.
  EXPECT_EQ(geometry_.PieceAnchor(88), (Point{231, 170}));
  EXPECT_EQ(geometry_.PieceAnchor(10), std::nullopt);
  EXPECT_EQ(geometry_.PieceAnchor(99), std::nullopt);
  geometry_.Build(DesignView{.turn_angle = 8, .tilt_divisor = 40, .view_kind = 3});
  const Point reference = *geometry_.ReferencePoint(45);
  EXPECT_EQ(geometry_.PieceAnchor(45), (Point{reference.x, static_cast<std::int16_t>(reference.y + 9)}));
  // The scan for the first square whose anchor a test takes finds what asking square by square finds.
  for (const std::int16_t y : {0, 100, 160, 199, 300}) {
    std::optional<std::uint16_t> first;
    for (std::uint16_t square = 0; square < kSquareCount && !first; ++square) {
      // Numbers without an anchor, such as 10, are skipped before the anchor is read, and the loop
      // ends at the lowest square that matches.
      if (const auto anchor = geometry_.PieceAnchor(square); anchor && anchor->y >= y && anchor->x > 120) first = square;
    }
    EXPECT_EQ(geometry_.FirstSquareWhoseAnchor([&](Point anchor) { return anchor.y >= y && anchor.x > 120; }), first) << y;
  }
}

struct AnchorCase {
  std::int16_t turn_angle;
  std::uint16_t tilt_divisor;
  std::uint8_t view_kind;
  PieceAnchorOffsets offsets;
};

// The fixture is already a Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class AnchorOffsetTest : public GeometryRangeTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorOffsetTest, FollowTheTurnAngleAndTheTilt) {
  const AnchorCase& c = GetParam();
  geometry_.Build(DesignView{.turn_angle = c.turn_angle, .tilt_divisor = c.tilt_divisor, .view_kind = c.view_kind});
  EXPECT_EQ(geometry_.AnchorOffsets().x, c.offsets.x);
  EXPECT_EQ(geometry_.AnchorOffsets().y, c.offsets.y);
}

// The cases sit on both sides of each step. The x offset falls from 6 to 1 as the turn angle
// rises, changing for example between -16 and -15; the y offset drops from 2 to 1 between tilt 29
// and 30 and to 0 between 37 and 38. In the last case view kind 2 gives x = 1 despite the turn of
// -20, while y still follows the tilt.
INSTANTIATE_TEST_SUITE_P(Views, AnchorOffsetTest,
                         ::testing::Values(AnchorCase{-20, 22, 3, {6, 2}}, AnchorCase{-16, 29, 3, {6, 2}},
                                           AnchorCase{-15, 30, 3, {5, 1}}, AnchorCase{-8, 37, 3, {5, 1}},
                                           AnchorCase{-7, 38, 3, {4, 0}}, AnchorCase{-2, 45, 3, {4, 0}},
                                           AnchorCase{-1, 40, 3, {3, 0}}, AnchorCase{0, 40, 3, {2, 0}},
                                           AnchorCase{5, 40, 7, {2, 0}}, AnchorCase{6, 40, 3, {1, 0}},
                                           AnchorCase{19, 22, 3, {1, 2}}, AnchorCase{-20, 22, 2, {1, 2}}));

// The points written and read, each access in one go on plain bytes where it can: the same bytes,
// clock and ticks as the accesses one by one (which they take while a write watch is set), wherever
// a tick falls. The points read are kept beside the geometry, so that a wrong read shows too.
TEST(GeometryPlainPathsTest, BuildsAndReadsWhatTheAccessesOneByOneDoWhereverTheTickFalls) {
  constexpr std::uint16_t kData = 0x3000;
  // This lies in the data segment, so the dump of all 64 KB at the end takes in the points read as
  // well as those written.
  constexpr FarPtr kReadBack{kData, 0xF000};
  const BoardForm form{.flat_top_y = 19, .flat_bottom_y = 179};
  testing::ExpectPlainPathsMatch(
      Adapter::kEga, [](Machine&) {},
      [&](Machine& machine) {
        BoardGeometry geometry(machine.cpu(), kData, form);
        geometry.Build(DesignView{.turn_angle = -7, .tilt_divisor = 31, .view_kind = 3});
        std::vector<Point> read;
        for (const Point& corner : geometry.BuiltCorners()) read.push_back(corner);
        // Neighbouring points are read in pairs, and the loop stops one early so that `next` stays
        // on the line.
        for (std::uint8_t j = 0; j + 1 < BoardGeometry::kPointsPerLine; ++j) {
          const auto next = static_cast<std::uint8_t>(j + 1);
          read.push_back(geometry.PointOf(GridLine::Column(3), j));
          read.push_back(geometry.PointOf(GridLine::Column(3), next));
          read.push_back(geometry.PointOf(GridLine::Row(j), 4));
          read.push_back(geometry.PointOf(GridLine::Edge(EdgeList::kRight), next));
        }
        SquareReferences(machine.cpu(), kData).Load();
        // A missing anchor is stored as (-1, -1) and a missing square as 0xFFFF, so a lost result
        // changes the bytes compared.
        for (const std::uint16_t square : {11, 45, 88}) read.push_back(geometry.PieceAnchor(square).value_or(Point{-1, -1}));
        const auto first = geometry.FirstSquareWhoseAnchor([](Point anchor) { return anchor.y > 120; });
        read.push_back(Point{static_cast<std::int16_t>(first.value_or(0xFFFF)), 0});
        for (std::size_t i = 0; i < read.size(); ++i) {
          // Each point takes four bytes, x and then y, both as 16-bit words.
          machine.memory().Write16(kReadBack + static_cast<int>(4 * i), static_cast<std::uint16_t>(read[i].x));
          machine.memory().Write16(kReadBack + static_cast<int>(4 * i + 2), static_cast<std::uint16_t>(read[i].y));
        }
      },
      [&](Machine& machine) {
        std::vector<std::uint8_t> bytes;
        for (std::uint32_t i = 0; i < 0x10000; ++i) bytes.push_back(machine.memory().Read8(FarPtr{kData, 0} + static_cast<int>(i)));
        return bytes;
      });
}

class BoardGeometryTest : public testing::BothAdapters {};

TEST_P(BoardGeometryTest, FlatGridLinesLieOnFixedColumnsAndRows) {
  BoardScene scene(GetParam());
  scene.Build({.view_kind = 2});
  const int top = scene.FlatTop();
  EXPECT_EQ(scene.Corner(0), (Point{64, static_cast<std::int16_t>(top)}));
  // The corner is at 256 although the last sampled column below is 255, because the walk along the
  // edge stops one pixel short.
  EXPECT_EQ(scene.Corner(2), (Point{256, static_cast<std::int16_t>(top + 160)}));
  const std::vector<std::int16_t> xs{64, 87, 111, 135, 159, 183, 207, 231, 255};
  for (int k = 0; k < 9; ++k) {
    for (int j = 0; j < 9; ++j) {
      // Rows exactly 20 apart match a walk of 160 rows with counter start 10: the first point
      // leaves the counter at 200, which is 20 pixels. A start of 0 would put the second point
      // after 19.
      EXPECT_EQ(scene.ColumnPoint(k, j), (Point{xs[k], static_cast<std::int16_t>(top + 20 * j)})) << k << " " << j;
    }
  }
}

TEST_P(BoardGeometryTest, PerspectiveCornersFollowTheView) {
  BoardScene scene(GetParam());
  // The default view has turn angle 8 and tilt divisor 40, so these are the corners ProjectCorners
  // gives for that pair.
  scene.Build({});
  EXPECT_EQ(scene.Corner(0), (Point{76, 76}));
  EXPECT_EQ(scene.Corner(2), (Point{262, 156}));
  scene.Build({.turn_angle = 0});
  EXPECT_EQ(scene.Corner(1), (Point{260, 78}));
  EXPECT_EQ(scene.Corner(3), (Point{40, 154}));
}

TEST_P(BoardGeometryTest, PointerOntoSquareSetsTheHotSpotInsideTheSquare) {
  BoardScene scene(GetParam());
  scene.Build({.view_kind = 2});
  // BX holds four times the square number, 44 for square 11. Service 10 then reports x and y as
  // two little-endian words.
  scene.driver().Call(26, {.bx = 44, .input = {}});
  scene.driver().Call(10);
  const int y = scene.FlatTop() + 20 - 3;
  EXPECT_EQ(scene.driver().Result(4), (std::vector<std::uint8_t>{77, 0, static_cast<std::uint8_t>(y), 0}));

  scene.Build({});
  for (int square : {11, 18, 45, 81, 88}) {
    scene.driver().Call(26, {.bx = static_cast<std::uint16_t>(4 * square), .input = {}});
    scene.driver().Call(10);
    const std::vector<std::uint8_t> at = scene.driver().Result(4);
    // The point picked is 7 pixels right of the reported x: in the flat case 77 + 7 = 84, inside
    // square 11's columns from 64 to 87. The pick buffer holds 128 plus the square number.
    EXPECT_EQ(scene.Pick(at[0] + 256 * at[1] + 7, at[2]), 128 + square) << square;
  }
}

TEST_P(BoardGeometryTest, PointerOntoASquareWithoutCornerStaysWhereItIs) {
  BoardScene scene(GetParam());
  scene.Build({});
  scene.driver().Call(10);
  const std::vector<std::uint8_t> before = scene.driver().Result(4);
  // 95 and 200 are not squares of the board, and 0xFFFF is not even a multiple of four; each must
  // leave the position as it was read before.
  for (std::uint16_t bx : {4 * 95, 4 * 200, 0xFFFF}) {
    scene.driver().Call(26, {.bx = bx, .input = {}});
    scene.driver().Call(10);
    EXPECT_EQ(scene.driver().Result(4), before) << bx;
  }
}

SIXTYFOUR_ON_BOTH_ADAPTERS(BoardGeometryTest);

}  // namespace
}  // namespace sixtyfour
