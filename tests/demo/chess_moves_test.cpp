// The host's move generator: perft counts of well-known test positions against their published
// figures, and the rules that are easy to get wrong, one position each.
#include "hosts/demo/chess_moves.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace sixtyfour::demo {
namespace {

struct PerftCase {
  std::string name;
  std::string fen;
  int depth;
  std::uint64_t nodes;
};

class ChessPerft : public testing::TestWithParam<PerftCase> {};

TEST_P(ChessPerft, CountsThePublishedNumberOfMoveSequences) {
  EXPECT_EQ(Perft(ChessPosition::FromFen(GetParam().fen), GetParam().depth), GetParam().nodes);
}

INSTANTIATE_TEST_SUITE_P(
    KnownPositions, ChessPerft,
    testing::Values(
        PerftCase{"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5, 4'865'609},
        PerftCase{"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4, 4'085'603},
        PerftCase{"Position3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5, 674'624},
        PerftCase{"Position4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4, 422'333},
        PerftCase{"Position5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 4, 2'103'487},
        PerftCase{"Position6", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 3, 89'890}),
    [](const testing::TestParamInfo<PerftCase>& info) { return info.param.name; });

struct RuleCase {
  std::string name;
  std::string fen;
  std::vector<std::string> moves;  // the legal moves of the piece on `from`, in UCI notation
  std::string from;
};

class ChessRules : public testing::TestWithParam<RuleCase> {};

TEST_P(ChessRules, GiveThePieceItsMovesAndNoOthers) {
  std::vector<std::string> moves;
  for (const std::string& move : LegalUciMoves(ChessPosition::FromFen(GetParam().fen))) {
    if (move.starts_with(GetParam().from)) moves.push_back(move);
  }
  EXPECT_THAT(moves, testing::UnorderedElementsAreArray(GetParam().moves));
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ChessRules,
    testing::Values(
        // Castling: both sides free; f1 attacked (through check); in check; b1 taken (the rook's
        // path must be empty, though the king does not cross it).
        RuleCase{"CastlesBothWays", "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1",
                 {"e1d1", "e1d2", "e1e2", "e1f2", "e1f1", "e1g1", "e1c1"}, "e1"},
        RuleCase{"NotThroughCheck", "4kr2/8/8/8/8/8/8/R3K2R w KQ - 0 1", {"e1d1", "e1d2", "e1e2", "e1c1"}, "e1"},
        RuleCase{"NotOutOfCheck", "4k3/8/8/8/8/8/4r3/R3K2R w KQ - 0 1", {"e1d1", "e1e2", "e1f1"}, "e1"},
        RuleCase{"NotOverAPiece", "4k3/8/8/8/8/8/8/RN2K2R w KQ - 0 1",
                 {"e1d1", "e1d2", "e1e2", "e1f2", "e1f1", "e1g1"}, "e1"},
        // En passant, and not when taking would uncover a rook on the king's rank.
        RuleCase{"EnPassant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", {"e5e6", "e5d6"}, "e5"},
        RuleCase{"NoEnPassantIntoCheck", "8/8/8/K2pP2r/8/8/8/7k w - d6 0 1", {"e5e6"}, "e5"},
        // A pinned piece moves only along the pin; a promotion offers four pieces.
        RuleCase{"Pinned", "4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1", {"e2e3", "e2e4", "e2e5", "e2e6", "e2e7"}, "e2"},
        RuleCase{"Promotes", "3rk3/4P3/8/8/8/8/8/4K3 w - - 0 1",
                 {"e7d8q", "e7d8r", "e7d8b", "e7d8n"}, "e7"},
        // In check a move must meet it: the bishop can only block; the king takes or steps aside.
        RuleCase{"MeetsTheCheck", "4k3/8/8/4r3/8/8/8/1B2K3 w - - 0 1", {"b1e4"}, "b1"},
        RuleCase{"KingNeverIntoCheck", "4k3/8/8/8/8/8/3q4/4K3 w - - 0 1", {"e1d2", "e1f1"}, "e1"}),
    [](const testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

TEST(ChessMoves, NoneInCheckmateOrStalemate) {
  EXPECT_TRUE(LegalMoves(ChessPosition::FromFen("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3")).empty());
  EXPECT_TRUE(LegalMoves(ChessPosition::FromFen("k7/8/1Q6/8/8/8/8/K7 b - - 0 1")).empty());
}

}  // namespace
}  // namespace sixtyfour::demo
