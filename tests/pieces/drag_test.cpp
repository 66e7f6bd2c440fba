// Service 28 on both drivers: lifting a piece, carrying it with scheduled mouse input and putting
// it down; the occlusion of the carried piece, the buttons that end a drag and its frame rate.
#include <gtest/gtest.h>

#include <memory>

#include "pieces/piece_scene.h"
#include "platform/cga.h"

namespace sixtyfour {
namespace {

using testing::PieceScene;
using testing::PixelAt;

Point Plus(Point p, int dx, int dy) { return Point{static_cast<std::int16_t>(p.x + dx), static_cast<std::int16_t>(p.y + dy)}; }

// The scene with the pointer's hot spot on the piece on `square`, the left button held for a
// tick and service 27 run: what service 28 needs before it is called.
// `rows_up` picks the pixel of the piece, counted from its anchor row.
void PressOn(PieceScene& scene, int square, int rows_up = 3) {
  scene.MovePointerTo(Plus(scene.Anchor(square), 10 - 7, -rows_up));
  scene.Press(1, MouseButton::kLeft);
  scene.WaitTicks(1);
  ASSERT_EQ(scene.WhatIsUnder(), square);
}

std::uint64_t NowMs(PieceScene& scene) { return scene.machine().scheduler().Now() / kMillisecond; }

struct DropCase {
  const char* name;
  std::uint8_t view_kind;
  int from, onto;   // onto: the square the pointer is carried to, 0 for beside the board
  int code_on_onto;  // what stands there before
  int result;
};

class DropTest : public ::testing::TestWithParam<std::tuple<Adapter, DropCase>> {};

TEST_P(DropTest, PieceStandsWhereItWasLetGoAndTheResultNamesTheSquare) {
  const auto [adapter, c] = GetParam();
  PieceScene scene(adapter, c.view_kind);
  scene.Place({{c.from, -2}, {c.onto ? c.onto : 11, c.code_on_onto}});
  PressOn(scene, c.from);
  const Point from = scene.Anchor(c.from);
  const Point to = c.onto ? scene.Anchor(c.onto) : Point{-400, from.y};
  scene.At(100, MouseMotion{to.x - from.x, to.y - from.y});
  scene.Release(300, MouseButton::kLeft);
  EXPECT_EQ(scene.LiftAndDrag(c.from), c.result);

  EXPECT_EQ(scene.Square(c.result), -2);
  if (c.result != c.from) {
    EXPECT_EQ(scene.Square(c.from), 0);
  }
  const Point foot = Plus(scene.Anchor(c.result), 10, -3);
  EXPECT_EQ(PixelAt(scene.Shown(), foot.x, foot.y), scene.BlackColour());
  // Flat images on the CGA leave the floor's ids.
  const bool floor_ids = adapter == Adapter::kCga && c.view_kind == 2;
  EXPECT_EQ(scene.Pick(foot.x, foot.y), floor_ids ? 128 + c.result : c.result);
  if (adapter == Adapter::kEga) {
    EXPECT_EQ(scene.StartAddressHigh(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropTest,
    ::testing::Combine(::testing::Values(Adapter::kEga, Adapter::kCga),
                       ::testing::Values(DropCase{"OntoAnEmptySquare", 3, 75, 55, 0, 55},
                                         DropCase{"BesideTheBoard", 3, 75, 0, 0, 75},
                                         DropCase{"OntoAnotherPiece", 3, 75, 55, 5, 55},
                                         DropCase{"FlatOntoAnEmptySquare", 2, 75, 43, 0, 43},
                                         DropCase{"FlatBesideTheBoard", 2, 75, 0, 0, 75})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param) == Adapter::kEga ? "Ega" : "Cga") + std::get<1>(info.param).name;
    });

class DragTest : public testing::BothAdapters {};

// Carried without moving, the piece stays on its square's anchor: the lifted piece is drawn with
// the occlusion mask over a board redrawn without it.
TEST_P(DragTest, CarriedPieceStaysBehindNearerPiecesAndCoversFartherOnes) {
  for (const int lifted : {45, 65}) {
    PieceScene scene(GetParam());
    scene.Place({{lifted, 2}, {55, -2}});
    const Point carried = scene.Anchor(lifted);
    const Point shared = Plus(lifted < 55 ? scene.Anchor(55) : carried, 10, -20);
    PressOn(scene, lifted, 39);
    PixelBytes during{};
    scene.During(150, [&] { during = scene.Shown(); });
    scene.Release(300, MouseButton::kLeft);
    EXPECT_EQ(scene.LiftAndDrag(lifted), lifted);
    EXPECT_EQ(PixelAt(during, shared.x, shared.y), lifted < 55 ? scene.BlackColour() : scene.WhiteColour()) << lifted;
    EXPECT_EQ(PixelAt(during, carried.x + 10, carried.y - 39), scene.WhiteColour()) << lifted;
  }
}

TEST_P(DragTest, BothButtonsHeldStartNoDrag) {
  PieceScene scene(GetParam());
  scene.Place({{75, -2}});
  PressOn(scene, 75);
  scene.Press(1, MouseButton::kRight);
  scene.WaitTicks(1);
  const std::uint64_t start = NowMs(scene);
  EXPECT_EQ(scene.LiftAndDrag(75), 0);  // the target square as service 1 left it
  EXPECT_LT(NowMs(scene) - start, 10u);
  EXPECT_EQ(scene.Square(75), -2);
}

TEST_P(DragTest, OnlyTheLeftButtonsReleaseEndsTheDrag) {
  PieceScene scene(GetParam());
  scene.Place({{75, -2}});
  PressOn(scene, 75);
  const std::uint64_t start = NowMs(scene);
  scene.Press(100, MouseButton::kRight);
  scene.Release(200, MouseButton::kRight);
  scene.Release(400, MouseButton::kLeft);
  EXPECT_EQ(scene.LiftAndDrag(75), 75);
  EXPECT_GE(NowMs(scene) - start, 400u);
}

TEST_P(DragTest, BothReleasedInOneTickLeaveTheDragGoingUntilTheLeftIsClickedAgain) {
  PieceScene scene(GetParam());
  scene.Place({{75, -2}});
  PressOn(scene, 75);
  const std::uint64_t start = NowMs(scene);
  scene.Press(100, MouseButton::kRight);
  scene.Release(200, MouseButton::kLeft);
  scene.Release(200, MouseButton::kRight);
  scene.Press(500, MouseButton::kLeft);
  scene.Release(700, MouseButton::kLeft);
  EXPECT_EQ(scene.LiftAndDrag(75), 75);
  EXPECT_GE(NowMs(scene) - start, 700u);
}

TEST_P(DragTest, PointerPushedAgainstTheTopStopsTheReferenceRowAt50) {
  PieceScene scene(GetParam());
  scene.Place({{75, -2}});
  PressOn(scene, 75);
  scene.At(100, MouseMotion{0, -500});
  scene.Release(300, MouseButton::kLeft);
  scene.LiftAndDrag(75);
  EXPECT_EQ(scene.PointerPosition().y, 50);
}

TEST_P(DragTest, EmptySquareWritesNothing) {
  PieceScene scene(GetParam());
  scene.Place({{75, -2}});
  PressOn(scene, 75);
  EXPECT_EQ(scene.LiftAndDrag(55), testing::DriverFixture::kSentinel);
  EXPECT_EQ(scene.Square(75), -2);
}

// One frame a vertical retrace: page flips on the EGA, copies of the hidden page's play area to
// the screen on the CGA, counted over one second of virtual time.
TEST_P(DragTest, ShowsOneFramePerVerticalRetrace) {
  PieceScene scene(GetParam());
  scene.Place({{75, -2}});
  PressOn(scene, 75);
  int frames = 0;
  auto last_start = std::make_shared<int>(-1);
  // CGA: a marker in the screen's row 191 (left of the board) that every play-area copy overwrites.
  const FarPtr marker{static_cast<std::uint16_t>(Cga::kWindowBegin >> 4), 0x2000 + 95 * 80};
  for (int ms = 100; ms < 1100; ++ms) {
    scene.During(ms, [&, ms, last_start, marker] {
      if (GetParam() == Adapter::kEga) {
        const int start = scene.StartAddressHigh();
        if (*last_start >= 0 && start != *last_start) ++frames;
        *last_start = start;
      } else {
        Memory& memory = scene.machine().memory();
        if (memory.Read8(marker) != 0xAA && ms > 100) ++frames;
        memory.Write8(marker, 0xAA);
      }
    });
  }
  scene.Release(1200, MouseButton::kLeft);
  scene.LiftAndDrag(75);
  EXPECT_GE(frames, 57);
  EXPECT_LE(frames, 61);
}

SIXTYFOUR_ON_BOTH_ADAPTERS(DragTest);

}  // namespace
}  // namespace sixtyfour
