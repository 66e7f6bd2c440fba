// Pieces drawn from the board array with their pick ids (service 24), what lies under the pointer
// (service 27) and single squares set by the host (service 5), on both drivers.
#include <gtest/gtest.h>

#include "board/board_area.h"
#include "pieces/piece_scene.h"
#include "memory_map/image_tables.h"

namespace sixtyfour {
namespace {

using testing::BothAdapters;
using testing::PieceScene;
using testing::PixelAt;

// A pixel of the piece on `square` that no piece on a neighbouring square reaches.
Point FootOf(PieceScene& scene, int square) {
  const Point anchor = scene.Anchor(square);
  return Point{static_cast<std::int16_t>(anchor.x + 10), static_cast<std::int16_t>(anchor.y - 3)};
}

class PieceDrawingTest : public BothAdapters {};

TEST_P(PieceDrawingTest, HigherSquareCoversLowerWhereTheyOverlapInScreenAndPickBuffer) {
  PieceScene scene(GetParam());
  const Point behind = scene.Anchor(45);
  const Point front = scene.Anchor(55);
  const int shared_x = front.x + 10, shared_y = front.y - 20;
  ASSERT_GE(shared_y, behind.y - 40) << "the two images overlap";
  scene.Place({{45, 2}, {55, -2}});

  const PixelBytes shown = scene.Shown();
  EXPECT_EQ(PixelAt(shown, shared_x, shared_y), scene.BlackColour());
  EXPECT_EQ(scene.Pick(shared_x, shared_y), 55);
  EXPECT_EQ(PixelAt(shown, behind.x + 10, behind.y - 39), scene.WhiteColour());
  EXPECT_EQ(scene.Pick(behind.x + 10, behind.y - 39), 45);
}

TEST_P(PieceDrawingTest, BorderValueAndCodesBeyondTheTableShowNothing) {
  PieceScene scene(GetParam());
  const Point foot = FootOf(scene, 45);
  const PixelBytes empty = scene.Shown();
  for (int code : {1, -1, 20, -20}) {
    scene.board().SetSquare(45, static_cast<std::int8_t>(code));
    scene.driver().Call(24);
    EXPECT_EQ(scene.Shown(), empty) << code;
    EXPECT_EQ(scene.Pick(foot.x, foot.y), 128 + 45) << code;
  }
}

TEST_P(PieceDrawingTest, CodesEightToThirteenDrawImagesSixToEleven) {
  // c > 0 gives c - 2, so codes 8..13 name the images of -2..-7 (the negative side's
  // colour in the block images); 14 would be index 12 and is not drawn.
  PieceScene scene(GetParam());
  const Point foot = FootOf(scene, 45);
  for (int code = 8; code <= 13; ++code) {
    scene.board().SetSquare(45, static_cast<std::int8_t>(code));
    scene.driver().Call(24);
    EXPECT_EQ(PixelAt(scene.Shown(), foot.x, foot.y), scene.BlackColour()) << code;
    EXPECT_EQ(scene.Pick(foot.x, foot.y), 45) << code;
  }
  scene.board().SetSquare(45, 0);
  scene.driver().Call(20);
  const PixelBytes empty = scene.Shown();
  scene.board().SetSquare(45, 14);
  scene.driver().Call(24);
  EXPECT_EQ(scene.Shown(), empty);
  EXPECT_EQ(scene.Pick(foot.x, foot.y), 128 + 45);
}

TEST_P(PieceDrawingTest, WhatIsUnderThePointer) {
  PieceScene scene(GetParam());
  const Point front = scene.Anchor(55);
  const Point rising{static_cast<std::int16_t>(front.x + 10), static_cast<std::int16_t>(front.y - 14)};
  ASSERT_EQ(scene.Pick(rising.x, rising.y), 128 + 45) << "the piece on 55 rises over square 45's floor";
  scene.Place({{55, -3}});

  // The pointer position puts the hot spot (x + 7, y) on the pixel.
  auto under = [&scene](int x, int y) {
    scene.MovePointerTo(Point{static_cast<std::int16_t>(x - 7), static_cast<std::int16_t>(y)});
    return scene.WhatIsUnder();
  };
  EXPECT_EQ(under(rising.x, rising.y), 55);
  const Point floor = scene.Anchor(33);
  EXPECT_EQ(under(floor.x + 10, floor.y - 4), 33);
  EXPECT_EQ(under(20, 20), 0);
  const PixelBytes pick = scene.driver().Inspect(ProgramBuffer::kPick);
  const auto strip = std::find(pick.begin() + 140 * 320, pick.end(), 1);
  ASSERT_NE(strip, pick.end());
  const int at = static_cast<int>(strip - pick.begin());
  EXPECT_EQ(under(at % 320, at / 320), 1);
}

SIXTYFOUR_ON_BOTH_ADAPTERS(PieceDrawingTest);

// CGA images: the inverted mask is ANDed into the hidden page, then the colour bytes are ORed in
// whole, so colour where the mask is 00 still shows, over what lies there.
TEST(CgaPieceDrawingTest, ColourOutsideTheMaskIsOredIn) {
  PieceScene scene(Adapter::kCga);
  const Point foot = FootOf(scene, 45);
  const std::uint8_t floor = PixelAt(scene.Shown(), foot.x, foot.y);
  const auto colour = static_cast<std::uint8_t>(~floor & 3);  // bits the floor lacks there
  ASSERT_NE(colour, 0);
  // Image 0 (code 2): that colour everywhere; the mask is 00 over its lower 20 rows (as a file that
  // ends before those mask rows leaves it) and 11 above.
  Memory& memory = scene.machine().memory();
  const std::uint16_t data = scene.board().DataSegment();
  const std::uint16_t image = images::PieceImage(0);
  for (int i = 0; i < 40 * 6; ++i) {
    memory.Write8(FarPtr{data, static_cast<std::uint16_t>(image + i)}, static_cast<std::uint8_t>(colour * 0x55));
    memory.Write8(FarPtr{data, static_cast<std::uint16_t>(image + 40 * 6 + i)}, i < 20 * 6 ? 0xFF : 0x00);
  }
  scene.Place({{45, 2}});
  const PixelBytes shown = scene.Shown();
  EXPECT_EQ(PixelAt(shown, foot.x, foot.y), floor | colour) << "the foot lies in the unmasked rows";
  EXPECT_EQ(scene.Pick(foot.x, foot.y), 128 + 45) << "no pick id where the mask is 00";
  const Point anchor = scene.Anchor(45);
  EXPECT_EQ(PixelAt(shown, anchor.x + 10, anchor.y - 30), colour) << "masked rows replace what was there";
  EXPECT_EQ(scene.Pick(anchor.x + 10, anchor.y - 30), 45);
}

// Service 5 on an empty square: drawn on the hidden page at once; shown or not by the show flag.
struct ShowCase {
  const char* name;
  std::uint8_t show_flag;
  bool shown_on_ega, shown_on_cga;
};

class SetSquareShowTest : public ::testing::TestWithParam<std::tuple<Adapter, ShowCase>> {};

TEST_P(SetSquareShowTest, EmptySquareGetsThePieceDrawnAndShownAsTheFlagSays) {
  const auto [adapter, c] = GetParam();
  PieceScene scene(adapter);
  const Point foot = FootOf(scene, 45);
  EXPECT_EQ(scene.SetSquare(45, 2, c.show_flag), 0);
  EXPECT_EQ(scene.Square(45), 2);
  EXPECT_EQ(PixelAt(scene.Hidden(), foot.x, foot.y), scene.WhiteColour());
  EXPECT_EQ(scene.Pick(foot.x, foot.y), 45);
  const bool shown = adapter == Adapter::kEga ? c.shown_on_ega : c.shown_on_cga;
  EXPECT_EQ(PixelAt(scene.Shown(), foot.x, foot.y) == scene.WhiteColour(), shown);
}

INSTANTIATE_TEST_SUITE_P(Flags, SetSquareShowTest,
                         ::testing::Combine(::testing::Values(Adapter::kEga, Adapter::kCga),
                                            ::testing::Values(ShowCase{"ShowFlag1", 1, true, true},
                                                              ShowCase{"ShowFlag2", 2, false, false},
                                                              ShowCase{"ShowFlag0", 0, false, true})),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == Adapter::kEga ? "Ega" : "Cga") +
                                  std::get<1>(info.param).name;
                         });

class SetSquareTest : public BothAdapters {};

TEST_P(SetSquareTest, PromotionChangesTheBoardAndLeavesTheRedrawToService24) {
  PieceScene scene(GetParam());
  scene.Place({{45, 2}});
  const Point foot = FootOf(scene, 45);
  EXPECT_EQ(scene.SetSquare(45, 6, 1), 1);
  EXPECT_EQ(scene.Square(45), 6);
  EXPECT_EQ(PixelAt(scene.Shown(), foot.x, foot.y), scene.WhiteColour());
  scene.driver().Call(24);
  EXPECT_EQ(PixelAt(scene.Shown(), foot.x, foot.y), scene.QueenColour());
}

TEST_P(SetSquareTest, RefusedChangesWriteZeroAndTouchNothing) {
  PieceScene scene(GetParam());
  scene.Place({{45, 2}});
  Memory& memory = scene.machine().memory();
  const std::uint16_t data = scene.board().DataSegment();
  auto board_area_bytes = [&] {
    std::vector<std::uint8_t> bytes;
    for (std::uint16_t i = 0; i < 0x200; ++i) bytes.push_back(memory.Read8(FarPtr{data, board_area::At(i)}));
    return bytes;
  };
  const auto before = board_area_bytes();
  const PixelBytes shown = scene.Shown();
  struct Refused {
    int square, code;
  };
  // The border codes, the same kind again, 0 on an empty square, squares beyond the array.
  for (const Refused r : {Refused{45, 1}, Refused{46, -1}, Refused{45, 2}, Refused{46, 0}, Refused{100, 3}, Refused{200, -5}, Refused{255, 0}}) {
    EXPECT_EQ(scene.SetSquare(r.square, r.code, 1), 0) << r.square << " " << r.code;
  }
  EXPECT_EQ(board_area_bytes(), before);
  EXPECT_EQ(scene.Shown(), shown);
}

TEST_P(SetSquareTest, EmptiedSquareVanishesAtService24AndKeepsItsPickIds) {
  PieceScene scene(GetParam());
  scene.Place({{45, 2}});
  const Point foot = FootOf(scene, 45);
  EXPECT_EQ(scene.SetSquare(45, 0, 1), 1);
  scene.driver().Call(24);
  EXPECT_NE(PixelAt(scene.Shown(), foot.x, foot.y), scene.WhiteColour());
  EXPECT_EQ(scene.Pick(foot.x, foot.y), 45);
}

SIXTYFOUR_ON_BOTH_ADAPTERS(SetSquareTest);

}  // namespace
}  // namespace sixtyfour
