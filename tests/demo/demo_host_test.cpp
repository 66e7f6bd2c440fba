// The demo host's games without a window: a scripted user plays them through the driver's drag and
// drop, menus and bar, and the host's position, the driver's pick ids and the engine agree.
#include "hosts/demo/demo_host.h"

#include <gtest/gtest.h>

#include "demo_session.h"
#include "hosts/demo/chess_match.h"
#include "hosts/demo/language_menus.h"

namespace sixtyfour::demo {
namespace {

using testing::DemoSession;

constexpr Nanoseconds kLimit = 120 * kSecond;

// e2, e4, d2 and d5 in the driver's squares (a8 = 11).
constexpr int kE2 = 75, kE4 = 55, kD2 = 74, kD5 = 44;

class DemoHostTest : public ::testing::TestWithParam<Adapter> {};

TEST_P(DemoHostTest, ChessOpeningAgainstTheEngineKeepsHostEngineAndScreenInStep) {
  std::unique_ptr<UciEngine> engine = testing::StartEngine();
  if (!engine) GTEST_SKIP() << "no chess engine installed";
  DemoSession session(GetParam(), engine.get());
  ScriptedUser& user = session.ChooseEnglish();
  std::optional<BoardArray> after_reply;
  std::set<int> pieces_after_reply;
  std::set<int> pieces_in_flat_view;
  std::optional<BoardArray> after_refusal;
  std::set<int> pieces_after_refusal;
  bool refused_move_carried = false;
  user.Drag(kE2, kE4)
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] {
        after_reply = session.host().match()->board();
        pieces_after_reply = session.SquaresWithPieceIds();
      })
      .ChooseFromBar(session.bar(), bar::kBoard, bar::kFlatView)
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] { pieces_in_flat_view = session.SquaresWithPieceIds(); })
      .Drag(kD2, kD5, [&] { refused_move_carried = session.host().activity() == HostActivity::kBusy; })
      .Wait(1500 * kMillisecond)
      .Type('1')  // the "not allowed" message
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] {
        after_refusal = session.host().match()->board();
        pieces_after_refusal = session.SquaresWithPieceIds();
      })
      .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
      .Wait(500 * kMillisecond)
      .Type('1');
  session.Run(kLimit);

  ASSERT_TRUE(after_reply && after_refusal);
  const auto& chess = dynamic_cast<const ChessMatch&>(*session.host().match());
  // The user's e2e4 and one reply of Black's: White to move again.
  EXPECT_EQ(chess.position().side_to_move(), kWhite);
  EXPECT_EQ(At(*after_reply, kE4), -2);
  EXPECT_EQ(At(*after_reply, kE2), 0);
  EXPECT_EQ(DemoSession::OccupiedSquares(*after_reply).size(), 32u);
  EXPECT_EQ(pieces_after_reply, DemoSession::OccupiedSquares(*after_reply));
  // The engine agrees that the position is one it can play on from the starting position.
  EXPECT_FALSE(engine->LegalMoves(chess.position().Fen()).empty());
  // The refused d2d5, dragged in the flat view, left everything as it was. (The CGA's flat piece
  // images leave the floor ids under them: there both sets are empty.)
  EXPECT_TRUE(refused_move_carried);
  EXPECT_EQ(*after_refusal, *after_reply);
  EXPECT_EQ(pieces_after_refusal, pieces_in_flat_view);
}

TEST_P(DemoHostTest, DraughtsDoubleJumpCrownsAndTheOpponentJumpsTwiceInOneAnimatedPath) {
  DemoSession session(GetParam(), nullptr);
  ScriptedUser& user = session.ChooseEnglish();
  std::optional<BoardArray> after;
  std::set<int> pieces;
  user.ChooseFromBar(session.bar(), bar::kOptions, bar::kGameKind)
      .Wait(500 * kMillisecond)
      .Type('2')  // draughts
      .Drag(53, 13)
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] {
        after = session.host().match()->board();
        pieces = session.SquaresWithPieceIds();
      })
      .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
      .Wait(500 * kMillisecond)
      .Type('1');
  session.Run(kLimit);

  ASSERT_TRUE(after);
  BoardArray expected = EmptyBoard();
  expected[13] = -kDraughtsKing;  // jumped 44 and 24, crowned on the far row
  expected[71] = -kDraughtsMan;
  expected[66] = kDraughtsMan;    // the reply: 26 over 37 and 57
  EXPECT_EQ(*after, expected);
  EXPECT_EQ(pieces, DemoSession::OccupiedSquares(expected));
}

TEST_P(DemoHostTest, WithoutAnEngineChessIsASandboxThatTakesEveryMove) {
  DemoSession session(GetParam(), nullptr);
  ScriptedUser& user = session.ChooseEnglish();
  std::optional<BoardArray> after;
  std::set<int> pieces;
  user.Drag(kD2, kD5)  // no chess move, and White twice
      .Drag(kE2, kE4)
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] {
        after = session.host().match()->board();
        pieces = session.SquaresWithPieceIds();
      })
      .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
      .Wait(500 * kMillisecond)
      .Type('1');
  session.Run(kLimit);

  ASSERT_TRUE(after);
  EXPECT_EQ(At(*after, kD5), -2);
  EXPECT_EQ(At(*after, kE4), -2);
  EXPECT_EQ(At(*after, kD2), 0);
  EXPECT_EQ(At(*after, kE2), 0);
  // In the perspective view nearer pieces may hide others whole; every id is a piece the host has.
  for (int square : pieces) EXPECT_NE(At(*after, square), 0) << square;
}

INSTANTIATE_TEST_SUITE_P(Adapters, DemoHostTest, ::testing::Values(Adapter::kEga, Adapter::kCga),
                         [](const ::testing::TestParamInfo<Adapter>& info) {
                           return info.param == Adapter::kEga ? "Ega" : "Cga";
                         });

}  // namespace
}  // namespace sixtyfour::demo
