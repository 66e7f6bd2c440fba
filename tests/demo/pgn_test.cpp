// Chess notation and PGN files: the SAN of moves from a list of legal moves, games read from PGN
// and checked move by move with the engine, and the files written read back by a real PGN reader.
#include "hosts/demo/pgn.h"

#include <gtest/gtest.h>

#include <fstream>

#include "hosts/demo/chess_notation.h"
#include "hosts/demo/child_process.h"
#include "hosts/demo/pgn_archive.h"
#include "pgn_reader.h"
#include "tests/support/temp_folder.h"

namespace sixtyfour::demo {
namespace {

using testing::PgnExtractReport;

struct SanCase {
  const char* fen;
  const char* move;
  std::vector<std::string> legal;  // the moves that matter for the notation
  const char* san;
};

class ChessSan : public ::testing::TestWithParam<SanCase> {};

TEST_P(ChessSan, NamesTheMoveAsGameRecordsDo) {
  const SanCase& c = GetParam();
  const ChessPosition position = ChessPosition::FromFen(c.fen);
  std::vector<std::string> legal = c.legal;
  legal.emplace_back(c.move);
  EXPECT_EQ(SanWithoutCheck(position, c.move, legal), c.san);
  EXPECT_EQ(MoveOfSan(position, c.san, legal), c.move);
  EXPECT_EQ(MoveOfSan(position, std::string(c.san) + "+!?", legal), c.move);
}

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* kKnights = "4k3/8/8/1N3N2/8/1N6/8/4K3 w - - 0 1";  // knights on b5, f5, b3

INSTANTIATE_TEST_SUITE_P(
    Moves, ChessSan,
    ::testing::Values(SanCase{kStart, "e2e4", {}, "e4"}, SanCase{kStart, "g1f3", {"b1c3"}, "Nf3"},
                      SanCase{"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", {}, "exd5"},
                      SanCase{"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", {}, "exd6"},  // en passant
                      SanCase{"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8n", {"b7b8q"}, "b8=N"},
                      SanCase{"r3k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", {}, "O-O"},
                      SanCase{"r3k3/8/8/8/8/8/8/4K2R b q - 0 1", "e8c8", {}, "O-O-O"},
                      SanCase{kKnights, "f5d4", {"b5d4", "b3d4"}, "Nfd4"},   // another file
                      SanCase{"4k3/8/8/1N6/8/1N6/8/4K3 w - - 0 1", "b5d4", {"b3d4"}, "N5d4"},  // one file
                      SanCase{kKnights, "b5d4", {"f5d4", "b3d4"}, "Nb5d4"},  // neither alone tells
                      SanCase{"4k3/8/8/8/8/8/3p4/R3K2R w - - 0 1", "a1d1", {"h1d1"}, "Rad1"},
                      SanCase{"4k3/8/8/8/8/8/8/R2rK3 w - - 0 1", "a1d1", {}, "Rxd1"}));

// The starts of the games below, in PGN.
constexpr const char* kScholarsMate = R"([Event "Example"]
[Site "?"]
[Date "????.??.??"]
[Round "-"]
[White "A"]
[Black "B"]
[Result "1-0"]

1. e4 e5 {the classical reply} 2. Bc4 (2. Nf3 Nc6) Nc6 3.Qh5 Nf6?? $4 4. Qxf7# 1-0

[Event "Second"]

1. d4 *
)";

class PgnWithEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FindExecutable("stockfish", DefaultEngineSearchPath())) GTEST_SKIP() << "stockfish is not installed";
    engine_ = std::make_unique<UciEngine>();
  }
  std::unique_ptr<UciEngine> engine_;
};

TEST_F(PgnWithEngine, ReadsTheFirstGameAndWritesItBackAsAPgnReaderTakesIt) {
  ChessGameRecord game = ReadPgnGame(kScholarsMate, *engine_);
  EXPECT_EQ(game.start_fen, kStandardStartFen);
  EXPECT_EQ(game.san, (std::vector<std::string>{"e4", "e5", "Bc4", "Nc6", "Qh5", "Nf6", "Qxf7#"}));
  EXPECT_EQ(game.uci, (std::vector<std::string>{"e2e4", "e7e5", "f1c4", "b8c6", "d1h5", "g8f6", "h5f7"}));

  game.white = "Player";
  game.black = "Stockfish";
  game.result = "1-0";
  const std::string text = WritePgn(game, "2026.12.25");
  EXPECT_EQ(text,
            "[Event \"Sixty-Four demo game\"]\n[Site \"?\"]\n[Date \"2026.12.25\"]\n[Round \"-\"]\n"
            "[White \"Player\"]\n[Black \"Stockfish\"]\n[Result \"1-0\"]\n\n"
            "1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# 1-0\n");
  const sixtyfour::testing::TempFolder temp("sixtyfour-pgn-write");
  const std::filesystem::path& folder = temp.path();
  PgnArchive archive(folder);
  const std::filesystem::path file = archive.Save(text);
  EXPECT_EQ(file, folder / "game-0001.pgn");
  const std::optional<std::string> report = PgnExtractReport(file);
  if (!report) GTEST_SKIP() << "pgn-extract is not installed";
  EXPECT_EQ(*report, "");
}

TEST_F(PgnWithEngine, AGameFromAPositionCarriesItsFenAndNumbersFromIt) {
  ChessGameRecord game = GameFromFen("4k3/8/8/8/8/8/4P3/4K2R b K - 3 40", *engine_);
  game.san = {"Kd7", "O-O", "Ke6"};
  game.uci = {"e8d7", "e1g1", "d7e6"};
  const std::string text = WritePgn(game, "2026.12.25");
  EXPECT_NE(text.find("[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K2R b K - 3 40\"]\n"), std::string::npos);
  EXPECT_NE(text.find("\n40... Kd7 41. O-O Ke6 *\n"), std::string::npos);
  const sixtyfour::testing::TempFolder temp("sixtyfour-pgn-fen");
  const std::filesystem::path& folder = temp.path();
  const std::filesystem::path file = PgnArchive(folder).Save(text);
  const std::optional<std::string> report = PgnExtractReport(file);
  if (!report) GTEST_SKIP() << "pgn-extract is not installed";
  EXPECT_EQ(*report, "");
  // A game with an impossible move is one the reader refuses: the check is a real one.
  std::ofstream(file) << "[Event \"x\"]\n\n1. e4 e5 2. Nf4 *\n";
  EXPECT_NE(PgnExtractReport(file), "");
}

TEST_F(PgnWithEngine, RefusesMovesThatAreNotLegalOrAreAmbiguous) {
  // A pawn's move of three, a king's of two, a knight onto its own pawn.
  for (const char* pgn : {"1. e5 *", "1. e4 e5 2. Ke3 *", "1. Nd2 *"}) {
    EXPECT_THROW(ReadPgnGame(pgn, *engine_), std::invalid_argument) << pgn;
  }
  EXPECT_EQ(ReadPgnGame("1. d4 d5 2. Nd2 *", *engine_).uci, (std::vector<std::string>{"d2d4", "d7d5", "b1d2"}));
  // Two knights can reach d4: "Nd4" names neither.
  const char* fen = "[FEN \"4k3/8/8/1N3N2/8/8/8/4K3 w - - 0 1\"]\n\n";
  EXPECT_THROW(ReadPgnGame(std::string(fen) + "1. Nd4 *", *engine_), std::invalid_argument);
  EXPECT_EQ(ReadPgnGame(std::string(fen) + "1. Nbd4 *", *engine_).san, std::vector<std::string>{"Nbd4"});
  EXPECT_THROW(ReadPgnGame("[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n*", *engine_), std::invalid_argument);
  EXPECT_THROW(GameFromFen("not a position", *engine_), std::invalid_argument);
}

TEST(PgnArchive, TakesTheFirstFreeNameAndKeepsOneFileAGame) {
  const sixtyfour::testing::TempFolder temp("sixtyfour-pgn-archive");
  const std::filesystem::path folder = temp / "games";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "game-0001.pgn") << "somebody's game\n";
  PgnArchive archive(folder);
  EXPECT_EQ(archive.Save("one"), folder / "game-0002.pgn");
  EXPECT_EQ(archive.Save("one, two"), folder / "game-0002.pgn");
  archive.NextGame();
  EXPECT_EQ(archive.Save("three"), folder / "game-0003.pgn");
  std::ifstream kept(folder / "game-0001.pgn"), second(folder / "game-0002.pgn");
  std::string line;
  std::getline(kept, line);
  EXPECT_EQ(line, "somebody's game");
  std::getline(second, line);
  EXPECT_EQ(line, "one, two");
  EXPECT_THROW(PgnArchive(folder / "game-0001.pgn" / "sub").Save("x"), std::runtime_error);
}

}  // namespace
}  // namespace sixtyfour::demo
