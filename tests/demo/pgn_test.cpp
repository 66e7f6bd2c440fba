// Chess notation and PGN files: the SAN of moves from a list of legal moves, games read from PGN
// and checked move by move by the rules, and the files written read back by a real PGN reader.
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

// `legal` lists only the rival moves that could make the notation ambiguous; the test adds the
// move itself.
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
  // The notation is read back against the same list, so writing and reading have to agree.
  EXPECT_EQ(MoveOfSan(position, c.san, legal), c.move);
  // Check marks and comments on a move's quality after the notation must not change which move it
  // names.
  EXPECT_EQ(MoveOfSan(position, std::string(c.san) + "+!?", legal), c.move);
}

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* kKnights = "4k3/8/8/1N3N2/8/1N6/8/4K3 w - - 0 1";  // knights on b5, f5, b3

// The knight cases show how much of the start square is written. From f5 the rivals are both on
// the b-file, so the file alone tells: Nfd4. With b5 and b3 the file is shared, so the rank is
// used: N5d4. From b5 against f5 and b3, one rival shares the rank and the other the file, so both
// are needed: Nb5d4.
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

TEST(Pgn, ReadsTheFirstGameAndWritesItBackAsAPgnReaderTakesIt) {
  ChessGameRecord game = ReadPgnGame(kScholarsMate);
  EXPECT_EQ(game.start_fen, kStandardStartFen);
  EXPECT_EQ(game.san, (std::vector<std::string>{"e4", "e5", "Bc4", "Nc6", "Qh5", "Nf6", "Qxf7#"}));
  // Runs parallel to `san`: the same index is the same move in both lists.
  EXPECT_EQ(game.uci, (std::vector<std::string>{"e2e4", "e7e5", "f1c4", "b8c6", "d1h5", "g8f6", "h5f7"}));

  game.white = "Player";
  game.black = "Stockfish";
  game.result = "1-0";
  const std::string text = WritePgn(game, "2026.12.25");
  EXPECT_EQ(text,
            "[Event \"Sixty-Four demo game\"]\n[Site \"?\"]\n[Date \"2026.12.25\"]\n[Round \"-\"]\n"
            "[White \"Player\"]\n[Black \"Stockfish\"]\n[Result \"1-0\"]\n\n"
            "1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# 1-0\n");
  // The folder has to live until the reader has run, so it is a local of the whole test.
  const sixtyfour::testing::TempFolder temp("sixtyfour-pgn-write");
  const std::filesystem::path& folder = temp.path();
  PgnArchive archive(folder);
  const std::filesystem::path file = archive.Save(text);
  EXPECT_EQ(file, folder / "game-0001.pgn");
  const std::optional<std::string> report = PgnExtractReport(file);
  // The skip comes after the checks of the text and the file name, so those still count on a
  // machine without the reader.
  if (!report) GTEST_SKIP() << "pgn-extract is not installed";
  EXPECT_EQ(*report, "");
}

TEST(Pgn, AGameFromAPositionCarriesItsFenAndNumbersFromIt) {
  ChessGameRecord game = GameFromFen("4k3/8/8/8/8/8/4P3/4K2R b K - 3 40");
  // The moves are filled in by hand, since WritePgn is what is under test here and not the reading
  // of moves.
  game.san = {"Kd7", "O-O", "Ke6"};
  game.uci = {"e8d7", "e1g1", "d7e6"};
  const std::string text = WritePgn(game, "2026.12.25");
  EXPECT_NE(text.find("[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K2R b K - 3 40\"]\n"), std::string::npos);
  // Black moves first at move 40, so the text opens with "40..." and the number goes up to 41 for
  // White's castling. No result was set, and the game ends with "*".
  EXPECT_NE(text.find("\n40... Kd7 41. O-O Ke6 *\n"), std::string::npos);
  const sixtyfour::testing::TempFolder temp("sixtyfour-pgn-fen");
  const std::filesystem::path& folder = temp.path();
  const std::filesystem::path file = PgnArchive(folder).Save(text);
  const std::optional<std::string> report = PgnExtractReport(file);
  if (!report) GTEST_SKIP() << "pgn-extract is not installed";
  EXPECT_EQ(*report, "");
  // A game with an impossible move is one the reader refuses: the check is a real one.
  std::ofstream(file) << "[Event \"x\"]\n\n1. e4 e5 2. Nf4 *\n";
  // The reader was found above, so a difference here means that it reported something, not that it
  // is absent.
  EXPECT_NE(PgnExtractReport(file), "");
}

TEST(Pgn, RefusesMovesThatAreNotLegalOrAreAmbiguous) {
  // A pawn's move of three, a king's of two, a knight onto its own pawn.
  for (const char* pgn : {"1. e5 *", "1. e4 e5 2. Ke3 *", "1. Nd2 *"}) {
    EXPECT_THROW(ReadPgnGame(pgn), std::invalid_argument) << pgn;
  }
  // The refused "Nd2" is accepted once the pawn has left d2, so it is the position that decides
  // and not the spelling.
  EXPECT_EQ(ReadPgnGame("1. d4 d5 2. Nd2 *").uci, (std::vector<std::string>{"d2d4", "d7d5", "b1d2"}));
  // Two knights can reach d4: "Nd4" names neither.
  const char* fen = "[FEN \"4k3/8/8/1N3N2/8/8/8/4K3 w - - 0 1\"]\n\n";
  EXPECT_THROW(ReadPgnGame(std::string(fen) + "1. Nd4 *"), std::invalid_argument);
  // The file letter settles which knight moves, and the record keeps it in the notation.
  EXPECT_EQ(ReadPgnGame(std::string(fen) + "1. Nbd4 *").san, std::vector<std::string>{"Nbd4"});
  // A board without kings is refused even when no move follows.
  EXPECT_THROW(ReadPgnGame("[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n*"), std::invalid_argument);
  EXPECT_THROW(GameFromFen("not a position"), std::invalid_argument);
}

struct PgnReadCase {
  std::string name;
  std::string pgn;
  std::vector<std::string> uci;
};

class PgnReading : public ::testing::TestWithParam<PgnReadCase> {};

TEST_P(PgnReading, TakesWhatTheStandardAllowsAndWhatPeopleType) {
  // Only the moves found are compared, so differently typed texts may give the same result.
  EXPECT_EQ(ReadPgnGame(GetParam().pgn).uci, GetParam().uci);
}

constexpr const char* kBlackAt40 = "[FEN \"4k3/8/8/8/8/8/4P3/4K2R b K - 3 40\"]\n\n";

// In BracketsInATag a ] inside the quotes must not close the tag, nor an escaped quote end the
// string. MoreThanNeeded names the g-knight although no other knight can reach f3, and that extra
// letter is accepted. In NoPeriods the bare numbers must be taken as move numbers and not as
// moves.
INSTANTIATE_TEST_SUITE_P(
    Texts, PgnReading,
    ::testing::Values(
        PgnReadCase{"PeriodsAlone", std::string(kBlackAt40) + "40. ... Kd7 41. O-O *", {"e8d7", "e1g1"}},
        PgnReadCase{"NumberWithoutPeriod", std::string(kBlackAt40) + "40 ... Kd7 41 O-O *", {"e8d7", "e1g1"}},
        PgnReadCase{"NoPeriods", "1 e4 e5 2 Nf3 *", {"e2e4", "e7e5", "g1f3"}},
        PgnReadCase{"BracketsInATag", "[White \"Foo [x] Bar\"]\n[Black \"a \\\"q\\\" ]\"]\n\n1. e4 *", {"e2e4"}},
        PgnReadCase{"CastlingWithZeros", std::string(kBlackAt40) + "40... Kd7 41. 0-0 *", {"e8d7", "e1g1"}},
        PgnReadCase{"FromSquares", "1. e2-e4 e7e5 2. Ng1f3 *", {"e2e4", "e7e5", "g1f3"}},
        PgnReadCase{"MoreThanNeeded", "1. Ngf3 Nbc6 *", {"g1f3", "b8c6"}},
        PgnReadCase{"PromotionWithoutEquals", "[FEN \"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1\"]\n\n1. b8Q+ *", {"b7b8q"}},
        PgnReadCase{"PromotionLowerCase", "[FEN \"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1\"]\n\n1. b8=n *", {"b7b8n"}}),
    [](const ::testing::TestParamInfo<PgnReadCase>& info) { return info.param.name; });

struct PgnRefusalCase {
  std::string name;
  std::string pgn;
  std::string message;  // a part of the error's message
};

class PgnRefusal : public ::testing::TestWithParam<PgnRefusalCase> {};

TEST_P(PgnRefusal, NamesWhereAndQuotesSafely) {
  try {
    ReadPgnGame(GetParam().pgn);
    // Reached only when the text was accepted, which is a failure for every case here.
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    // Raw escape bytes from the text must not reach a terminal through the message; they are shown
    // as the four characters \x1b instead.
    EXPECT_EQ(message.find('\x1b'), std::string::npos) << message;
    // The bound matters for LongToken, whose token is 1,048,576 letters long and has to be cut
    // short in the message.
    EXPECT_LT(message.size(), 400u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PgnRefusal,
    ::testing::Values(
        PgnRefusalCase{"IllegalMove", "[Event \"x\"]\n\n1. e4 e5\n2. Nf4 *", "line 4, column 4: move 2. \"Nf4\" is not"},
        PgnRefusalCase{"IllegalBlackMove", "1. e4 e5 2. Nf3 Ke6 *", "line 1, column 17: move 2... \"Ke6\" is not"},
        PgnRefusalCase{"IllegalAfterAFen", "[FEN \"4k3/8/8/8/8/8/8/4K3 b - - 0 40\"]\n\n40... Kd1 *",
                       "line 3, column 7: move 40... \"Kd1\""},
        PgnRefusalCase{"PawnThreeSquares", "1. e5 *", "line 1, column 4: move 1. \"e5\""},
        PgnRefusalCase{"Ambiguous", "[FEN \"4k3/8/8/1N3N2/8/8/8/4K3 w - - 0 1\"]\n\n1. Nd4 *", "line 3, column 4"},
        PgnRefusalCase{"UnclosedTag", "[Event \"x\"\n1. e4 *", "line 1, column 1: a tag without its closing ]"},
        PgnRefusalCase{"UnclosedString", "\n[Event \"x]\n1. e4 *", "line 2, column 8"},
        PgnRefusalCase{"EscapesInAFen", "[FEN \"\x1b[2J\x1b[H\"]\n\n*", "line 1, column 7: FEN \"\\x1b[2J\\x1b[H\""},
        PgnRefusalCase{"LongToken", "1. " + std::string(1 << 20, 'N') + " *", "NNN\"..."},
        PgnRefusalCase{"NoPosition", "[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n*", "one king"}),
    [](const ::testing::TestParamInfo<PgnRefusalCase>& info) { return info.param.name; });

// A case expects either a game or a refusal; an empty `refusal` means that the text must be taken.
struct PastedCase {
  std::string name;
  std::string text;
  std::string start_fen;          // where the game read starts, when the text is taken
  std::vector<std::string> uci;   // its moves
  std::string refusal;            // else a part of the error's message
};

class PastedText : public ::testing::TestWithParam<PastedCase> {};

TEST_P(PastedText, IsReadAsAPositionOrAGameAsTheCommandLineReadsThem) {
  const PastedCase& c = GetParam();
  try {
    const ChessGameRecord game = ReadGameText(c.text);
    // Fails when a text that should be refused was read without an error.
    EXPECT_EQ(c.refusal, "") << "taken";
    EXPECT_EQ(game.start_fen, c.start_fen);
    EXPECT_EQ(game.uci, c.uci);
  } catch (const std::invalid_argument& e) {
    // This has to stop the test, because an empty string is found in any message and the next
    // check would pass.
    ASSERT_NE(c.refusal, "") << e.what();
    EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
  }
}

// FenWithoutCounters gets the counters "0 1" filled in. FenOnTwoLines is not taken as a position,
// so its error comes from the PGN reader and names a PGN line. TooLong adds kMaxPgnBytes blanks to
// seven characters: the text exceeds the limit although the game itself is short, so trailing
// blanks count too.
INSTANTIATE_TEST_SUITE_P(
    Texts, PastedText,
    ::testing::Values(
        PastedCase{"FenAmidBlanks", " \t4k3/8/8/8/8/8/8/4K3 b - - 0 40\r\n", "4k3/8/8/8/8/8/8/4K3 b - - 0 40", {}, ""},
        PastedCase{"FenWithoutCounters", "4k3/8/8/8/8/8/8/4K3 w - -", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", {}, ""},
        PastedCase{"Moves", "1. e4 e5 2. Nf3 *", kStart, {"e2e4", "e7e5", "g1f3"}, ""},
        PastedCase{"PgnWithFen", "[FEN \"4k3/8/8/8/8/8/8/4K3 b - - 0 40\"]\n\n40... Kd7 *",
                   "4k3/8/8/8/8/8/8/4K3 b - - 0 40", {"e8d7"}, ""},
        PastedCase{"FenOfNoGame", "8/8/8/8/8/8/8/8 w - - 0 1", "", {}, "FEN \"8/8/8/8/8/8/8/8 w - - 0 1\": "},
        PastedCase{"FenOnTwoLines", "4k3/8/8/8/8/8/8/4K3\nw - - 0 1", "", {}, "PGN line 1, column 1"},
        PastedCase{"IllegalMove", "1. e5 *", "", {}, "move 1. \"e5\" is not"},
        PastedCase{"Blank", " \n\t", "", {}, "no game"},
        PastedCase{"TooLong", "1. e4 *" + std::string(kMaxPgnBytes, ' '), "", {}, "longer than"}),
    [](const ::testing::TestParamInfo<PastedCase>& info) { return info.param.name; });

TEST(Pgn, WritesQuotesAndBackslashesOfATagEscaped) {
  ChessGameRecord game;
  game.white = "C:\\games \"best\"";
  // The tag's value is C:\games "best"; in the file the backslash and both quotes get a backslash
  // before them.
  EXPECT_NE(WritePgn(game, "2026.12.25").find("[White \"C:\\\\games \\\"best\\\"\"]\n"), std::string::npos);
}

TEST(PgnArchive, TakesTheFirstFreeNameAndKeepsOneFileAGame) {
  const sixtyfour::testing::TempFolder temp("sixtyfour-pgn-archive");
  const std::filesystem::path folder = temp / "games";
  std::filesystem::create_directories(folder);
  // The name game-0001 is taken by a file the archive did not write, so its first game has to go
  // to 0002.
  std::ofstream(folder / "game-0001.pgn") << "somebody's game\n";
  PgnArchive archive(folder);
  EXPECT_EQ(archive.Save("one"), folder / "game-0002.pgn");
  // Saving again without NextGame replaces the text of the same file, so a game can be saved
  // repeatedly as it grows.
  EXPECT_EQ(archive.Save("one, two"), folder / "game-0002.pgn");
  // Ends the hold on 0002, so the next Save looks for a new free name.
  archive.NextGame();
  EXPECT_EQ(archive.Save("three"), folder / "game-0003.pgn");
  std::ifstream kept(folder / "game-0001.pgn"), second(folder / "game-0002.pgn");
  std::string line;
  std::getline(kept, line);
  EXPECT_EQ(line, "somebody's game");
  std::getline(second, line);
  EXPECT_EQ(line, "one, two");
  // A regular file stands where a folder would be needed, so no folder can be made below it and
  // the failure comes out as an exception.
  EXPECT_THROW(PgnArchive(folder / "game-0001.pgn" / "sub").Save("x"), std::runtime_error);
}

}  // namespace
}  // namespace sixtyfour::demo
