// Service 25 on both drivers: a piece moved along a path of squares, draughts jumps, captures,
// and paths the driver refuses.
#include <gtest/gtest.h>

#include "board/board_area.h"
#include "pieces/piece_scene.h"

namespace sixtyfour {
namespace {

using testing::PieceScene;
using testing::PixelAt;

// A pixel low on the piece, used to tell by colour or pick id what stands on the square. The casts
// are needed because the sums are int, which braces would not narrow.
Point FootOf(PieceScene& scene, int square) {
  const Point anchor = scene.Anchor(square);
  return Point{static_cast<std::int16_t>(anchor.x + 10), static_cast<std::int16_t>(anchor.y - 3)};
}

// The path lists the squares from start to end and must carry its own closing 0.
void Move(PieceScene& scene, std::vector<std::uint8_t> path) { scene.driver().Call(25, {.input = std::move(path)}); }

class MoveTest : public testing::BothAdapters {};

TEST_P(MoveTest, DoubleJumpRemovesBothJumpedPiecesWithOneRedrawAtTheEnd) {
  PieceScene scene(GetParam());
  // Each leg goes two squares diagonally over the one midway: 33 to 55 over 44, 55 to 77 over 66.
  scene.Place({{33, 2}, {44, -2}, {66, -2}});
  const Point jumped = FootOf(scene, 44);
  // Until the finish the jumped piece shows, or the mover passing over it.
  int floor_first_seen_ms = -1;
  // The probes are scheduled before the move because the call returns only when the move is over.
  // Each takes its own copy of ms, while the result is shared by reference.
  for (int ms = 1; ms < 2000; ++ms) {
    scene.During(ms, [&, ms] {
      const std::uint8_t colour = PixelAt(scene.Shown(), jumped.x, jumped.y);
      // Neither side's colour means bare floor; only the first such moment is kept.
      if (colour != scene.BlackColour() && colour != scene.WhiteColour() && floor_first_seen_ms < 0) floor_first_seen_ms = ms;
    });
  }
  const std::uint64_t start = scene.machine().scheduler().Now();
  Move(scene, {33, 55, 77, 0});
  const auto took_ms = static_cast<int>((scene.machine().scheduler().Now() - start) / kMillisecond);
  // The probes end at 1999 ms, so a longer move would not be watched to its end.
  ASSERT_LT(took_ms, 2000);
  // For a move of 1000 ms the floor may first show at 960. If it was never seen, the value is
  // still -1 and this fails for any move of 40 ms or more.
  EXPECT_GE(floor_first_seen_ms, took_ms - 40) << "the board is redrawn by the finish, after both legs (" << took_ms << " ms)";

  EXPECT_EQ(scene.Square(33), 0);
  EXPECT_EQ(scene.Square(44), 0);
  EXPECT_EQ(scene.Square(55), 0);
  EXPECT_EQ(scene.Square(66), 0);
  EXPECT_EQ(scene.Square(77), 2);
  const PixelBytes shown = scene.Shown();
  EXPECT_NE(PixelAt(shown, jumped.x, jumped.y), scene.BlackColour());
  const Point landed = FootOf(scene, 77);
  EXPECT_EQ(PixelAt(shown, landed.x, landed.y), scene.WhiteColour());
  EXPECT_EQ(scene.Pick(landed.x, landed.y), 77);
  // The floor's id, 128 plus the square, is back where the jumped piece had its own.
  EXPECT_EQ(scene.Pick(jumped.x, jumped.y), 128 + 44);
  // The EGA flips between pages; the move has to end with page 0 on display and holding the
  // finished picture.
  if (GetParam() == Adapter::kEga) {
    EXPECT_EQ(scene.StartAddressHigh(), 0);
    EXPECT_EQ(shown, scene.driver().Inspect(ProgramBuffer::kPage0));
  }
}

TEST_P(MoveTest, CaptureReplacesThePieceOnTheLastSquare) {
  PieceScene scene(GetParam());
  // Both legs are single steps with no square between, so the only piece lost is the one on 65.
  scene.Place({{45, 2}, {65, -5}});
  Move(scene, {45, 55, 65, 0});
  EXPECT_EQ(scene.Square(45), 0);
  EXPECT_EQ(scene.Square(65), 2);
  const Point foot = FootOf(scene, 65);
  EXPECT_EQ(PixelAt(scene.Shown(), foot.x, foot.y), scene.WhiteColour());
  EXPECT_EQ(scene.Pick(foot.x, foot.y), 65);
}

TEST_P(MoveTest, KnightMoveRemovesNothing) {
  PieceScene scene(GetParam());
  // The knight goes from row 4 to row 6; the pieces in row 5 would show a wrong removal.
  scene.Place({{45, 3}, {56, -2}, {54, -2}});
  Move(scene, {45, 66, 0});
  EXPECT_EQ(scene.Square(66), 3);
  EXPECT_EQ(scene.Square(56), -2);
  EXPECT_EQ(scene.Square(54), -2);
}

// Paths that move nothing: the board array and the screen stay as they were.
TEST_P(MoveTest, RefusedPathsMoveNothing) {
  PieceScene scene(GetParam());
  scene.Place({{45, 2}});
  Memory& memory = scene.machine().memory();
  const std::uint16_t data = scene.board().DataSegment();
  auto board = [&] {
    std::vector<std::uint8_t> bytes;
    for (std::uint16_t i = 0; i < 100; ++i) bytes.push_back(memory.Read8(FarPtr{data, board_area::At(board_area::kBoardArray + i)}));
    return bytes;
  };
  // One snapshot serves all the paths, so a change made by one also fails those after it.
  const auto before = board();
  const PixelBytes shown = scene.Shown();
  const std::vector<std::vector<std::uint8_t>> paths{
      {45, 0},                                                                 // one square
      {46, 56, 0},                                                             // the first square empty
      {45, 40, 0},                                                             // a border square
      {45, 55, 120, 0},                                                        // beyond the array
      {45, 55, 45, 55, 45, 55, 45, 55, 45, 55, 45, 55, 45, 55, 45, 55, 45, 0},  // longer than 15 squares
  };
  for (const auto& path : paths) {
    Move(scene, path);
    EXPECT_EQ(board(), before) << path.size();
    EXPECT_EQ(scene.Shown(), shown) << path.size();
  }
}

TEST_P(MoveTest, FifteenSquaresRunToTheEnd) {
  PieceScene scene(GetParam());
  scene.Place({{45, 2}});
  // Fifteen squares are the longest path accepted. The last leg ends on 47, not visited before, so
  // a piece there proves that all fourteen legs ran.
  Move(scene, {45, 46, 45, 46, 45, 46, 45, 46, 45, 46, 45, 46, 45, 46, 47, 0});
  EXPECT_EQ(scene.Square(47), 2);
  EXPECT_EQ(scene.Square(45), 0);
}

SIXTYFOUR_ON_BOTH_ADAPTERS(MoveTest);

}  // namespace
}  // namespace sixtyfour
