/*
 * Runs whole session scripts through RunScriptFile against small test programs and checks the exit
 * code, the printed lines, the error text and the files written. The fixture puts each script into
 * a temporary folder, after replacing {dir} by that folder's path, and hands over options whose
 * factory makes a new program. Scripts that are judged by their text alone are rows of one table.
 * The tests after it change the options first or read the dumps and screenshots afterwards.
 */
#include "hosts/script/script_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tests/support/temp_folder.h"
#include "tests/support/test_program.h"

namespace sixtyfour {
namespace {

// A program that returns from its start without going through DOS.
class ReturningProgram : public Program {
 public:
  std::string_view Name() const override { return "quitter"; }
  // Coming back without any DOS call leaves the runner with no exit code to report, so `start` has
  // to fail; the name above appears in that message.
  void Start(Cpu&) override {}
};

// A program that ends through INT 21h AH=4Ch instead of staying resident.
class TerminatingProgram : public Program {
 public:
  std::string_view Name() const override { return "oneshot"; }
  void Start(Cpu& cpu) override {
    // AH=4Ch ends the program and AL=00h is its exit code, which the runner prints as "exit 00h,
    // not resident".
    cpu.regs().ax = 0x4C00;
    cpu.Interrupt(0x21);
  }
};

// What one run left behind: the exit code and the text of both streams.
struct Outcome {
  int exit = 0;
  std::string out;
  std::string err;
};

// Reads without any translation of line ends. A file that cannot be opened gives an empty string,
// so two missing files would compare as equal.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

class ScriptHost : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so a test may change options_ freely
  // without touching the next one.
  void SetUp() override {
    options_.root = dir_;
    // The runner calls this with the adapter it has settled on. Each call makes a new program, so
    // two runs within one test share no program state.
    options_.make_program = [](Adapter adapter) { return std::make_unique<TestProgram>(adapter); };
  }

  // `text` with each `{dir}` standing for the test's folder.
  std::string Expand(std::string text) const {
    // The search begins at the front again after each replacement, so a script may name the folder
    // as often as it likes; 5 is the length of "{dir}".
    for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, dir_.string());
    return text;
  }

  // Runs `text`, expanded, as a script file.
  Outcome Run(const std::string& text) {
    // Every run in a test overwrites this same file, while dumps from an earlier run stay in the
    // folder.
    const std::filesystem::path script = dir_ / "session.txt";
    // Binary mode passes line ends and byte order marks on unchanged. The stream is a temporary
    // that closes at the end of this statement, so the text is on disk before the runner opens it.
    std::ofstream(script, std::ios::binary) << Expand(text);
    std::ostringstream out, err;
    Outcome outcome;
    outcome.exit = RunScriptFile(script, options_, out, err);
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
  }

  // The line a failure prints: `what`, expanded.
  std::string Failure(const std::string& what) const { return Expand(what) + "\n"; }

  // Must stay above dir_: members are initialised in the order of declaration, and dir_ takes its
  // path from this one.
  const testing::TempFolder folder_{"sixtyfour-script"};
  const std::filesystem::path dir_ = folder_.path();
  ScriptOptions options_;
};

// What `start` prints for TestProgram; the expected output of a script that gets past `start`
// begins with it.
constexpr const char* kStarted = "start: exit 47h, kept 29C0h paragraphs\n";

// One script and all it should print. Rows may leave out `out` and `error`, which then mean that
// nothing is printed and that the script succeeds. `error` is written without its final newline
// and may contain {dir}; Failure adds the one and expands the other.
struct ScriptCase {
  const char* name;
  std::string script;
  std::string out = {};    // what the script prints
  std::string error = {};  // the failure, empty when the script succeeds
};

class Scripts : public ScriptHost, public ::testing::WithParamInterface<ScriptCase> {};

// The output is compared for failing scripts too: lines printed before the failure must still be
// there, and a script that does not parse prints nothing at all. The exit code follows from the
// error, 0 without one and 1 with one.
TEST_P(Scripts, PrintAndFailAsExpected) {
  const ScriptCase& c = GetParam();
  Outcome outcome = Run(c.script);
  EXPECT_EQ(outcome.out, c.out);
  EXPECT_EQ(outcome.err, c.error.empty() ? "" : Failure(c.error));
  EXPECT_EQ(outcome.exit, c.error.empty() ? 0 : 1);
}

// Many rows pass several checks and then fail on purpose in the last line, so that one script
// covers both results. In PickBuffer the value at (3, 2) is the low byte of its offset: 2 * 320 +
// 3 = 643, and 643 - 512 = 131. Call 4 changes BX; the message shows the value the script gave,
// 1234h, or 2B3Ch from the host's own pattern when it gave none. Call 3 waits for a key and writes
// its code, so key 7 comes back as 37. A timed check that fails names its own line, not that of
// the call it interrupted.
INSTANTIATE_TEST_SUITE_P(
    ScriptHost, Scripts,
    ::testing::Values(
        ScriptCase{.name = "Start", .script = "start\n", .out = kStarted},
        ScriptCase{.name = "CallPrintsWhatItWrote",
                   .script = "start\ncall 1\nexpect out 01 02 03\n",
                   .out = std::string(kStarted) + "call 1: 01 02 03\n"},
        ScriptCase{.name = "CallThatWritesNothing",
                   .script = "start\ncall 0\nexpect out -\n",
                   .out = std::string(kStarted) + "call 0: -\n"},
        ScriptCase{.name = "CallBeforeStart",
                   .script = "time\ncall 1\n",
                   .out = "time: 0 ms\n",
                   .error = "line 2: call 1 comes before start: no driver has been started"},
        ScriptCase{.name = "ByteOrderMarkIsIgnored",
                   .script = "\xEF\xBB\xBFstart\ncall 0\n",
                   .out = std::string(kStarted) + "call 0: -\n"},
        ScriptCase{.name = "ByteOrderMarkOnlyAtTheStart",
                   .script = "start\n\xEF\xBB\xBF" "call 0\n",
                   .error = "line 2: expected a command (on adapter mouse start call at wait expect screenshot dump time), "
                            "got \"\\xEF\\xBB\\xBF" "call\""},
        ScriptCase{.name = "InputAtEsDiIsNotAResult",
                   .script = "start\ncall 2 str=\"AB\"\ncall 2 bytes=01,02\n",
                   .out = std::string(kStarted) + "call 2: -\ncall 2: -\n"},
        ScriptCase{.name = "RegistersThatComeBackUnchanged",
                   .script = "start\ncall 2 ax=1 bx=2 cx=3 dx=4 bp=5 bl=7 bh=8 cl=9 ch=0Ah dl=0Bh dh=0Ch\n",
                   .out = std::string(kStarted) + "call 2: -\n"},
        ScriptCase{.name = "CallWaitsForScheduledKey",
                   .script = "start\nat +100 key 7\ncall 3\nexpect out 37\nat +5 key 0x41\ncall 3\n",
                   .out = std::string(kStarted) + "call 3: 37\ncall 3: 41\n"},
        ScriptCase{.name = "WaitLetsInputArrive",
                   .script = "start\nat +100 key 7\nwait 200\ncall 3\n",
                   .out = std::string(kStarted) + "call 3: 37\n"},
        ScriptCase{.name = "TimeCountsVirtualMilliseconds",
                   .script = "time\nwait 250\ntime\nwait 0\ntime\n",
                   .out = "time: 0 ms\ntime: 250 ms\ntime: 250 ms\n"},
        ScriptCase{.name = "ChangedRegister",
                   .script = "start\ncall 4 bx=1234h\n",
                   .out = kStarted,
                   .error = "line 2: call 4 changed the host's BX (1234h, now 0000h)"},
        ScriptCase{.name = "ChangedRegisterFromThePattern",
                   .script = "start\ncall 4\n",
                   .out = kStarted,
                   .error = "line 2: call 4 changed the host's BX (2B3Ch, now 0000h)"},
        ScriptCase{.name = "WriteOutsideTheResult",
                   .script = "start\ncall 5\n",
                   .out = kStarted,
                   .error = "line 2: call 5 wrote host memory at 0100:0FFF outside its result"},
        ScriptCase{.name = "CallThatNeverReturns",
                   .script = "start\ncall 6\n",
                   .out = kStarted,
                   .error = "line 2: call 6 (show pointer) did not return within 60 s of virtual time: it was waiting "
                            "for input the script did not schedule"},
        ScriptCase{.name = "SecondCallFindsNoKey",
                   .script = "start\nat +5 key 7\ncall 3\ncall 3\n",
                   .out = std::string(kStarted) + "call 3: 37\n",
                   .error = "line 4: call 3 (draw icon) did not return within 60 s of virtual time: it was waiting "
                            "for input the script did not schedule"},
        ScriptCase{.name = "ExpectOutShowsBothLists",
                   .script = "start\ncall 1\nexpect out 01 02\n",
                   .out = std::string(kStarted) + "call 1: 01 02 03\n",
                   .error = "line 3: expected out 01 02, the last call wrote 01 02 03"},
        ScriptCase{.name = "ExpectOutAgainstNothing",
                   .script = "start\ncall 0\nexpect out 00\n",
                   .out = std::string(kStarted) + "call 0: -\n",
                   .error = "line 3: expected out 00, the last call wrote -"},
        ScriptCase{.name = "ExpectOutBeforeAnyCall",
                   .script = "expect out -\n",
                   .error = "line 1: expect out needs a call before it"},
        ScriptCase{.name = "PixelsOnTheEga",
                   .script = "start\ncall 7\nexpect pixel 0 0 15\nexpect pixel 7 0 15\nexpect pixel 8 0 0\n"
                             "expect pixel 0 1 0\nexpect pixel 9 0 4\n",
                   .out = std::string(kStarted) + "call 7: -\n",
                   .error = "line 7: expected pixel (9, 0) to be 4, the screen shows 0"},
        ScriptCase{.name = "PixelsOnTheCga",
                   .script = "adapter cga\nstart\ncall 7\nexpect pixel 3 0 3\nexpect pixel 4 0 0\n",
                   .out = std::string(kStarted) + "call 7: -\n"},
        ScriptCase{.name = "PickBuffer",
                   .script = "start\nexpect pick 0 0 0\nexpect pick 3 2 131\nexpect pick 2 3 194\nexpect pick 319 199 255\n"
                             "expect pick 3 2 0\n",
                   .out = kStarted,
                   .error = "line 6: expected pick (3, 2) to be 0, the pick buffer holds 131"},
        ScriptCase{.name = "PickBeforeStart",
                   .script = "expect pick 0 0 0\n",
                   .error = "line 1: no program has been started"},
        ScriptCase{.name = "BufferTheProgramLacks",
                   .script = "start\ndump page0 {dir}/p.raw\n",
                   .out = kStarted,
                   .error = "line 2: the program has no page 0"},
        ScriptCase{.name = "TimedCheckDuringACall",
                   .script = "start\ncall 7\nat +50 expect pixel 0 0 15\nat +60 expect pick 1 0 1\nat +100 key 7\ncall 3\n",
                   .out = std::string(kStarted) + "call 7: -\ncall 3: 37\n"},
        ScriptCase{.name = "FailingTimedCheckNamesItsOwnLine",
                   .script = "start\ncall 7\nat +50 expect pixel 0 0 9\nat +100 key 7\ncall 3\n",
                   .out = std::string(kStarted) + "call 7: -\n",
                   .error = "line 3: expected pixel (0, 0) to be 9, the screen shows 15"},
        ScriptCase{.name = "TimedCheckThatNeverCame",
                   .script = "at +100 expect pixel 0 0 0\nwait 40\n",
                   .error = "line 1: the script ended at 40 ms of virtual time, before this moment came at 100 ms"},
        ScriptCase{.name = "TimedCheckDueAsTheScriptEnds",
                   .script = "start\nat +0 expect pick 0 0 1\n",
                   .out = kStarted,
                   .error = "line 2: expected pick (0, 0) to be 1, the pick buffer holds 0"},
        ScriptCase{.name = "AdapterAfterTheMachineIsBuilt",
                   .script = "mouse absent\ntime\nadapter cga\n",
                   .out = "time: 0 ms\n",
                   .error = "line 3: adapter must come before the machine is built (at line 2)"},
        ScriptCase{.name = "SyntaxErrorRunsNothing",
                   .script = "start\ncall 1\ncall 1 zz=1\n",
                   .error = R"(line 3: expected a register name (ax bx cx dx bp bl bh cl ch dl dh), got "zz")"},
        ScriptCase{.name = "CaptureThatCannotBeWritten",
                   .script = "screenshot {dir}/missing/shot.png\n",
                   .error = "line 1: cannot write {dir}/missing/shot.png: No such file or directory"}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

// Two runs of one script must leave identical bytes, even with timed input and a dump taken in the
// middle of a call.
TEST_F(ScriptHost, SameScriptGivesTheSameDumps) {
  // The `at` lines are out of order on purpose: the dump due at +40 is written after the key due
  // at +45. Call 3 waits for that key, so the dump has to be taken while the call is still
  // running.
  const std::string script =
      "start\ncall 7\nat +30 move 5 -3\nat +45 key 7\nat +40 dump visible {dir}/timed.raw\ncall 3\n"
      "dump visible {dir}/visible.raw\ndump pick {dir}/pick.raw\n";
  ASSERT_EQ(Run(script).err, "");
  // The second run writes to the same names, so the first run's files are moved aside before it
  // starts.
  std::filesystem::rename(dir_ / "visible.raw", dir_ / "first.raw");
  std::filesystem::rename(dir_ / "timed.raw", dir_ / "first-timed.raw");
  ASSERT_EQ(Run(script).err, "");
  const std::string visible = ReadBytes(dir_ / "visible.raw");
  // One byte for each of the 320 x 200 pixels.
  ASSERT_EQ(visible.size(), 64000u);
  // Call 7 has drawn a pixel of colour 15 here, so the comparison below is not between two blank
  // screens.
  EXPECT_EQ(static_cast<std::uint8_t>(visible[0]), 15);
  EXPECT_EQ(visible, ReadBytes(dir_ / "first.raw"));
  EXPECT_EQ(ReadBytes(dir_ / "timed.raw"), ReadBytes(dir_ / "first-timed.raw"));
}

// The test program fills its pick buffer with the low byte of each offset, so a shifted, cut or
// reordered dump shows at once. The message gives the first offset that is wrong.
TEST_F(ScriptHost, PickDumpHoldsTheProgramsBuffer) {
  ASSERT_EQ(Run("start\ndump pick {dir}/pick.raw\n").err, "");
  const std::string pick = ReadBytes(dir_ / "pick.raw");
  ASSERT_EQ(pick.size(), 64000u);
  // The cast matters where char is signed: a byte of 131 would otherwise be read as -125 and never
  // equal its offset.
  for (std::size_t i = 0; i < pick.size(); ++i) ASSERT_EQ(static_cast<std::uint8_t>(pick[i]), i & 0xFF) << i;
}

// `dump all NAME` adds the name of each buffer to NAME. No call runs between it and the single
// dumps that follow, so both must hold the same bytes.
TEST_F(ScriptHost, DumpAllWritesEveryBufferUnderItsName) {
  ASSERT_EQ(Run("start\ncall 7\ndump all {dir}/all\ndump visible {dir}/visible.raw\ndump pick {dir}/pick.raw\n").err,
            "");
  // The test program has a pick buffer only.
  EXPECT_TRUE(std::filesystem::exists(dir_ / "all-visible.raw"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "all-pick.raw"));
  // A buffer the program lacks is passed over without an error, whereas asking for it by name, as
  // `dump page0` does in the table above, fails.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "all-page0.raw"));
  EXPECT_EQ(ReadBytes(dir_ / "all-visible.raw"), ReadBytes(dir_ / "visible.raw"));
  EXPECT_EQ(ReadBytes(dir_ / "all-pick.raw"), ReadBytes(dir_ / "pick.raw"));
}

// At scale 2 the 320 x 200 picture becomes 640 x 400. The PPM states its size in plain text, so
// the header alone proves the scaling; for the PNG only the start of its signature is checked.
TEST_F(ScriptHost, ScreenshotsTakeTheScale) {
  options_.scale = 2;
  ASSERT_EQ(Run("start\ncall 7\nscreenshot {dir}/shot.ppm\nscreenshot {dir}/shot.png\n").err, "");
  EXPECT_TRUE(ReadBytes(dir_ / "shot.ppm").starts_with("P6\n640 400\n255\n"));
  EXPECT_TRUE(ReadBytes(dir_ / "shot.png").starts_with("\x89PNG"));
}

TEST_F(ScriptHost, NothingIsWrittenWhenALaterLineDoesNotParse) {
  Outcome outcome = Run("start\ndump visible {dir}/early.raw\nscreenshot {dir}/early.png\nwait soon\n");
  EXPECT_EQ(outcome.exit, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "early.raw"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "early.png"));
}

// The adapter in the options is a default that an `adapter` line in the script overrides.
TEST_F(ScriptHost, AdapterOptionChoosesTheProgramUnlessTheScriptDoes) {
  // Starts as the opposite of what the first run should set, and the second run has to change it
  // back, so neither check can pass on a value left over from before.
  Adapter started = Adapter::kEga;
  options_.adapter = Adapter::kCga;
  options_.make_program = [&](Adapter adapter) {
    started = adapter;
    return std::make_unique<TestProgram>(adapter);
  };
  ASSERT_EQ(Run("start\n").exit, 0);
  EXPECT_EQ(started, Adapter::kCga);
  ASSERT_EQ(Run("adapter ega\nstart\n").exit, 0);
  EXPECT_EQ(started, Adapter::kEga);
}

// A line meant for the other adapter is skipped altogether: it prints nothing and takes no virtual
// time.
TEST_F(ScriptHost, OnAdapterLinesRunOnThatAdapterOnly) {
  options_.make_program = [&](Adapter adapter) { return std::make_unique<TestProgram>(adapter); };
  for (Adapter adapter : {Adapter::kEga, Adapter::kCga}) {
    options_.adapter = adapter;
    const auto outcome = Run("start\non ega time\non cga wait 1000\ntime\n");
    ASSERT_EQ(outcome.exit, 0) << outcome.out;
    // Cuts off the line printed by `start`, so that only the times are compared.
    const std::string times = outcome.out.substr(outcome.out.find("time:"));
    // Starting the test program takes 48 ms of virtual time. The EGA run prints the time twice
    // with no wait between, while the CGA run skips the first `time` and waits, 48 + 1000 = 1048.
    EXPECT_EQ(times, adapter == Adapter::kEga ? "time: 48 ms\ntime: 48 ms\n" : "time: 1048 ms\n");
  }
}

// Call 6 never returns, so the limit decides when the run gives up. A fraction of a second is
// allowed, and the message shows the limit in use, 0.5 here instead of the 60 seen in the table.
TEST_F(ScriptHost, LimitOptionSetsTheDeadline) {
  options_.limit_seconds = 0.5;
  Outcome outcome = Run("start\ncall 6\n");
  EXPECT_EQ(outcome.err, Failure("line 2: call 6 (show pointer) did not return within 0.5 s of virtual time: it "
                                 "was waiting for input the script did not schedule"));
}

// Ending through DOS without staying resident is a normal result and is printed as such; returning
// without DOS is a failure.
TEST_F(ScriptHost, ProgramsThatDoNotStayResident) {
  options_.make_program = [](Adapter) { return std::make_unique<TerminatingProgram>(); };
  EXPECT_EQ(Run("start\n").out, "start: exit 00h, not resident\n");
  options_.make_program = [](Adapter) { return std::make_unique<ReturningProgram>(); };
  EXPECT_EQ(Run("start\n").err, Failure("line 1: quitter returned without ending through DOS"));
  // A missing factory is noticed only when `start` is reached, so the message names that line, the
  // second one here because of the blank line before it.
  options_.make_program = nullptr;
  EXPECT_EQ(Run("\nstart\n").err, Failure("line 2: there is no program to start for this adapter"));
}

// These failures carry no line number, because they concern the options and not a line of the
// script.
TEST_F(ScriptHost, OptionsOutOfRange) {
  options_.limit_seconds = 0;
  EXPECT_EQ(Run("time\n").err, Failure("the time limit must be more than 0 s and at most 86400 s, not 0"));
  // Back to a valid limit, so that the scale is the only option out of range in the second run.
  options_.limit_seconds = 60;
  options_.scale = 17;
  EXPECT_EQ(Run("time\n").err, Failure("the scale must be 1..16, not 17"));
}

// Calls RunScriptFile directly, because Run would first create the file. With no line to name, the
// message begins with the path instead.
TEST_F(ScriptHost, ScriptThatCannotBeRead) {
  std::ostringstream out, err;
  const std::filesystem::path missing = dir_ / "missing.txt";
  EXPECT_EQ(RunScriptFile(missing, options_, out, err), 1);
  EXPECT_EQ(err.str(), missing.string() + ": cannot read: No such file or directory\n");
  // A second stream, since the first still holds the message about the missing file.
  std::ostringstream err_folder;
  EXPECT_EQ(RunScriptFile(dir_, options_, out, err_folder), 1);
  EXPECT_EQ(err_folder.str(), dir_.string() + ": cannot read: it is a folder\n");
}

}  // namespace
}  // namespace sixtyfour
