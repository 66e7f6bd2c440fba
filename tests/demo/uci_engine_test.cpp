/*
 * Runs a chess engine as a child process and checks what comes back: moves, errors and the absence
 * of leftover processes. Positions are built with ChessPosition and handed over as FEN; replies
 * are compared with the legal moves or with part of an error message. A search is one BestMove
 * call, or StartSearch followed by AwaitReply, with Stop in between to cut it short. The child is
 * a real stockfish, a scripted engine or a program that is no engine at all.
 */
#include "hosts/demo/uci_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>

#include <thread>

#include "fake_engine.h"
#include "hosts/demo/chess_moves.h"
#include "hosts/demo/chess_position.h"

namespace sixtyfour::demo {
namespace {

using ::testing::HasSubstr;

// Whether this process has no child left, running or unreaped.
bool NoChildLeft() { return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

std::string FenAfter(const std::vector<std::string_view>& moves) {
  ChessPosition position;
  for (std::string_view move : moves) position.Apply(move);
  return position.Fen();
}

class Stockfish : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so a machine without stockfish reports
    // skipped tests, not failed ones.
    if (!FindExecutable("stockfish", DefaultEngineSearchPath())) GTEST_SKIP() << "stockfish is not installed";
  }
  // The engines local to the test body are destroyed by now, so a child found here was not ended
  // and reaped with its UciEngine.
  void TearDown() override { EXPECT_TRUE(NoChildLeft()); }
};

TEST_F(Stockfish, NamesItselfAndReadsTheEnPassantSquareOfOurFen) {
  UciEngine engine;
  EXPECT_THAT(engine.name(), HasSubstr("Stockfish"));
  // White's one legal move takes en passant: an engine that missed the square would have none.
  const ChessPosition position = ChessPosition::FromFen("8/8/4p3/3pP3/8/2n5/2k5/K7 w - d6 0 1");
  // The knight on c3 covers a2 and b1, the king on c2 covers b1 and b2, and the pawn on e6 blocks
  // e5. That leaves the capture on d6.
  ASSERT_EQ(LegalUciMoves(position), std::vector<std::string>{"e5d6"});
  EXPECT_EQ(engine.BestMove(position.Fen(), 1000), "e5d6");
}

TEST_F(Stockfish, RepliesToE4WithTheSameLegalMoveEachTime) {
  const std::string fen = FenAfter({"e2e4"});
  // A limit in nodes, not in time, keeps the machine's speed out of the result, which the equality
  // checks below depend on.
  constexpr std::uint64_t kNodes = 20'000;
  std::optional<std::string> first;
  {
    // The block ends this engine before the next one starts, so the last check compares two
    // separate processes.
    UciEngine engine;
    first = engine.BestMove(fen, kNodes);
    ASSERT_TRUE(first);
    EXPECT_THAT(LegalUciMoves(ChessPosition::FromFen(fen)), ::testing::Contains(*first));
    engine.BestMove(FenAfter({"d2d4"}), kNodes);  // a search in between leaves no trace
    EXPECT_EQ(engine.BestMove(fen, kNodes), first);
  }
  UciEngine again;
  EXPECT_EQ(again.BestMove(fen, kNodes), first);
}

TEST_F(Stockfish, HasNoMoveInCheckmate) {
  UciEngine engine;
  const std::string fen = FenAfter({"f2f3", "e7e5", "g2g4", "d8h4"});
  EXPECT_EQ(engine.BestMove(fen, 1000), std::nullopt);
}

TEST_F(Stockfish, EndsALongSearchWhenStoppedWithALegalMove) {
  UciEngine engine;
  const std::string fen = FenAfter({"e2e4"});
  engine.StartSearch(fen, 1'000'000'000);
  // A billion nodes take far longer than 100 ms, so the deadline passes first. That is no error:
  // the result is empty and the search goes on.
  EXPECT_EQ(engine.AwaitReply(std::chrono::steady_clock::now() + std::chrono::milliseconds{100}), std::nullopt);
  engine.Stop();
  const std::optional<SearchReply> reply = engine.AwaitReply(std::chrono::steady_clock::time_point::max());
  // Two optionals are checked before the move is used: the reply is empty if a deadline passed,
  // and the move inside it may be missing too.
  ASSERT_TRUE(reply && reply->move);
  EXPECT_THAT(LegalUciMoves(ChessPosition::FromFen(fen)), ::testing::Contains(*reply->move));
}

// A search against a stand-in engine: what the caller does while it runs, and how it ends.
struct SearchCase {
  std::string name;
  std::string on_go, on_stop;  // the engine's answers, as shell commands
  std::optional<std::chrono::milliseconds> think_time;
  enum class Caller { kWaits, kStopsAtOnce, kLooksThenStops } caller = Caller::kWaits;
  std::string reply;  // the move, or a part of the error's message
};

class Search : public ::testing::TestWithParam<SearchCase> {
 protected:
  void TearDown() override { EXPECT_TRUE(NoChildLeft()); }
};

TEST_P(Search, EndsWithTheMoveOrAnError) {
  const SearchCase& c = GetParam();
  // Both ways out fill this string, the move or the exception's text, so one comparison at the end
  // serves every case and a wrong outcome shows up in its message.
  std::string reply;
  try {
    demo::testing::FakeEngine fake(c.on_go, c.on_stop, std::chrono::milliseconds{300}, c.think_time);
    UciEngine& engine = fake.engine();
    engine.StartSearch(FenAfter({"e2e4"}), 1000);
    if (c.caller == SearchCase::Caller::kStopsAtOnce) engine.Stop();
    if (c.caller == SearchCase::Caller::kLooksThenStops) {
      // The look is shorter than the 300 ms timeout, so it must come back empty and not throw,
      // with the search still running.
      EXPECT_EQ(engine.AwaitReply(std::chrono::steady_clock::now() + std::chrono::milliseconds{50}), std::nullopt);
      EXPECT_TRUE(engine.searching());
      engine.Stop();
    }
    const std::optional<SearchReply> answer = engine.AwaitReply(std::chrono::steady_clock::time_point::max());
    ASSERT_TRUE(answer && answer->move);
    EXPECT_FALSE(engine.searching());
    reply = *answer->move;
  } catch (const ChessEngineError& error) {
    reply = error.what();
  }
  EXPECT_THAT(reply, HasSubstr(c.reply));
}

using Caller = SearchCase::Caller;
// The shell's ":" does nothing, so an engine given it takes the command and stays silent.
INSTANTIATE_TEST_SUITE_P(
    Cases, Search,
    ::testing::Values(
        SearchCase{"AnswersAtOnce", "echo bestmove e7e5", ":", std::nullopt, Caller::kWaits, "e7e5"},
        // Answers only when stopped: by the think time, or by the caller before or after the engine is ready.
        SearchCase{"StoppedByTheThinkTime", ":", "echo bestmove e7e5", std::chrono::milliseconds{100}, Caller::kWaits,
                   "e7e5"},
        SearchCase{"StoppedAtOnce", ":", "echo bestmove e7e5", std::nullopt, Caller::kStopsAtOnce, "e7e5"},
        SearchCase{"StoppedAfterALook", ":", "echo bestmove e7e5", std::nullopt, Caller::kLooksThenStops, "e7e5"},
        // The think time adds to the wait for the answer; after "stop" it starts again.
        SearchCase{"SilentAfterTheThinkTime", ":", ":", std::chrono::milliseconds{100}, Caller::kWaits,
                   "gave no \"bestmove\" within 300 ms"},
        SearchCase{"Silent", ":", ":", std::nullopt, Caller::kWaits, "gave no \"bestmove\" within 300 ms"},
        SearchCase{"Crashes", "exit 3", ":", std::nullopt, Caller::kWaits, "ended while we waited for \"bestmove\""},
        SearchCase{"CrashesWhenStopped", ":", "exit 3", std::nullopt, Caller::kLooksThenStops, "ended"}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

TEST(ChildProcessTest, ALineWrittenBeforeALateLookIsStillRead) {
  demo::testing::EngineScript script(":");
  ChildProcess child(script.path());
  child.WriteLine("isready");
  std::this_thread::sleep_for(std::chrono::milliseconds{200});
  // The deadline is already a second in the past, while the sleep gave the answer time to arrive.
  // ReadLine must therefore look for waiting data before it gives up on the time.
  const ChildProcess::ReadResult read = child.ReadLine(std::chrono::steady_clock::now() - std::chrono::seconds{1});
  EXPECT_EQ(read.status, ChildProcess::ReadStatus::kLine);
  EXPECT_EQ(read.line, "readyok");
}

struct BrokenEngineCase {
  std::string name;
  UciEngineOptions options;
  std::string message;  // a part of the error's message
};

class BrokenEngine : public ::testing::TestWithParam<BrokenEngineCase> {};

TEST_P(BrokenEngine, GivesAClearErrorAndLeavesNoProcess) {
  try {
    // The error comes out of the constructor, so no UciEngine destructor runs. The constructor
    // itself has to clean up the child it started, which the check after the try block confirms.
    UciEngine engine(GetParam().options);
    ADD_FAILURE() << "no error";
  } catch (const ChessEngineError& error) {
    EXPECT_THAT(error.what(), HasSubstr(GetParam().message));
  }
  EXPECT_TRUE(NoChildLeft());
}

UciEngineOptions Engine(std::string engine, std::string search_path = "") {
  return {.engine = std::move(engine), .search_path = std::move(search_path), .reply_timeout = std::chrono::milliseconds{300}};
}

// /etc/passwd exists but has no execute bit, so it differs from the missing file while sharing its
// message. /bin/cat sends back what it is sent, which is never "uciok", so the wait runs into the
// 300 ms set by Engine().
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenEngine,
    ::testing::Values(
        BrokenEngineCase{"NotOnThePath", Engine("stockfish", "/nonexistent:"),
                         "no chess engine found: install stockfish or pass --engine PATH"},
        BrokenEngineCase{"NoSuchFile", Engine("/nonexistent/stockfish"),
                         "chess engine not found or not executable: /nonexistent/stockfish"},
        BrokenEngineCase{"NotExecutable", Engine("/etc/passwd"), "not found or not executable"},
        // Ends at once: the handshake finds it gone, whether on writing or on reading.
        BrokenEngineCase{"Ends", Engine("/bin/true"), "ended"},
        // Reads but never answers.
        BrokenEngineCase{"Hangs", Engine("/bin/cat"), "gave no \"uciok\" within 300 ms"}),
    [](const ::testing::TestParamInfo<BrokenEngineCase>& info) { return info.param.name; });

}  // namespace
}  // namespace sixtyfour::demo
