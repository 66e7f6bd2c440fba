// The `sixtyfour` command as a user runs it: exit statuses, one-line errors, --version, standard input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace sixtyfour {
namespace {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

class Command : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::path(::testing::TempDir()) / ("sixtyfour_command_" + std::string(test->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs `sixtyfour ARGUMENTS` through the shell with `input` on its standard input.
  Outcome Run(const std::string& arguments, const std::string& input = "") {
    std::ofstream(dir_ / "in", std::ios::binary) << input;
    const std::string command = std::string(SIXTYFOUR_COMMAND) + " " + arguments + " <" + (dir_ / "in").string() +
                                " >" + (dir_ / "out").string() + " 2>" + (dir_ / "err").string();
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(dir_ / "out"), ReadText(dir_ / "err")};
  }

  std::filesystem::path dir_;
};

TEST_F(Command, VersionAndUsageErrors) {
  const Outcome version = Run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "sixtyfour " SIXTYFOUR_VERSION "\n");

  struct Case {
    const char* arguments;
    const char* says;
  };
  for (const Case& c : {Case{"", "A subcommand is required"}, Case{"bogus", "sixtyfour: unknown command \"bogus\" (the commands: run, assets, play, tour"},
                        Case{"run --bogus x.script", "--bogus"}, Case{"tour", "--out is required"},
                        Case{"run x.script --adapter vga", "vga"}}) {
    SCOPED_TRACE(c.arguments);
    const Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
  }
}

TEST_F(Command, DataRootThatIsNotOne) {
  std::filesystem::create_directories(dir_ / "nolanguages");
  std::filesystem::copy(std::filesystem::path(SIXTYFOUR_DATA_ROOT) / "GRAPHICS", dir_ / "nolanguages" / "GRAPHICS");
  std::ofstream(dir_ / "a-file") << "x";
  struct Case {
    std::string root;
    std::string problem;
  };
  const std::string root = dir_.string();
  for (const Case& c : {Case{root + "/missing", "it does not exist"}, Case{root + "/a-file", "it is not a folder"},
                        Case{root, "GRAPHICS\\Etitle.lbm is missing"},
                        Case{root + "/nolanguages", "LANGUAGE\\ENGLISH.LAN is missing"}}) {
    for (const char* command : {"run -", "tour --out out", "play"}) {
      SCOPED_TRACE(std::string(command) + " " + c.root);
      const Outcome outcome = Run(std::string(command) + " --root " + c.root, "start\n");
      EXPECT_EQ(outcome.status, 2);
      const std::string name = std::string(command).substr(0, std::string(command).find(' '));
      EXPECT_EQ(outcome.err, "sixtyfour " + name + ": " + c.root + " is not a data root: " + c.problem +
                                 " (sixtyfour assets --out DIR writes one)\n");
      EXPECT_EQ(outcome.out, "");
    }
  }
}

TEST_F(Command, ScriptFromStandardInput) {
  const Outcome outcome = Run("run - --root " SIXTYFOUR_DATA_ROOT, "\xEF\xBB\xBF" "start\ncall 30\nexpect out 45\n");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "start: exit 47h, kept 29C0h paragraphs\ncall 30: 45\n");
}

TEST_F(Command, ScriptFailuresKeepStatusOne) {
  const Outcome outcome = Run("run - --root " SIXTYFOUR_DATA_ROOT, "call 30\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "line 1: call 30 comes before start: no driver has been started\n");
}

// The headless commands load no window system: only sixtyfour-play links it.
TEST_F(Command, HeadlessProgramLinksNoWindowSystem) {
  const std::string command = "ldd " SIXTYFOUR_COMMAND " >" + (dir_ / "libraries").string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string libraries = ReadText(dir_ / "libraries");
  for (const char* library : {"libSDL2", "libX11", "libwayland", "libpulse"}) {
    EXPECT_EQ(libraries.find(library), std::string::npos) << library << " in\n" << libraries;
  }
}

// A DOS program that goes wrong ends the run with one line that names the place and what was
// asked, and status 1, within its limit; one that cannot be found is a usage error.
TEST_F(Command, DosProgramFaultsEndTheRunWithOneLine) {
  struct Case {
    const char* name;
    std::string code;
    const char* says;
  };
  for (const Case& c : {Case{"OPCODE.COM", "\x0F\x0B", ":0100: invalid opcode"},
                        Case{"NOWHERE.COM", std::string("\xEA\x00\x00\x00\x70", 5), "at 7000:0000: there is no code here"},
                        Case{"UNKNOWN.COM", "\xB4\x99\xCD\x21", "INT 21h function 99h is not offered by this DOS"},
                        Case{"FOREVER.COM", "\xEB\xFE", "FOREVER.COM did not end within 0.5 s of virtual time"},
                        Case{"ASLEEP.COM", "\xFA\xF4", ":0101: halts with interrupts disabled"}}) {
    SCOPED_TRACE(c.name);
    std::ofstream(dir_ / c.name, std::ios::binary) << c.code;
    const Outcome outcome = Run("dos --limit 0.5 --root " + dir_.string() + " " + c.name);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
  }
  const Outcome missing = Run("dos --root " + dir_.string() + " MISSING.COM");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("MISSING.COM: no such program in the root"), std::string::npos) << missing.err;
}

TEST_F(Command, DosScriptLinesThatNeedTheScriptHostAreRefused) {
  std::ofstream(dir_ / "END.COM", std::ios::binary) << std::string("\xB8\x05\x4C\xCD\x21", 5);  // mov ax, 4C05h; int 21h
  std::ofstream(dir_ / "call.script") << "wait 10\ncall 30\n";
  const Outcome refused = Run("dos --script " + (dir_ / "call.script").string() + " --root " + dir_.string() + " END.COM");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("line 2: this line makes no sense beside a DOS program"), std::string::npos) << refused.err;
  std::ofstream(dir_ / "time.script") << "time\n";
  const Outcome ran = Run("dos --script " + (dir_ / "time.script").string() + " --root " + dir_.string() + " END.COM");
  EXPECT_EQ(ran.status, 5);
  EXPECT_EQ(ran.out, "time: 0 ms\n");
}

}  // namespace
}  // namespace sixtyfour
