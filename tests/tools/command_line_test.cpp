// The `sixtyfour` command as a user runs it: exit statuses, one-line errors, --version, standard input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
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
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "sixtyfour_command_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs `sixtyfour ARGUMENTS` through the shell with `input` on its standard input, after
  // `environment` (an `env` command line) when it is given.
  Outcome Run(const std::string& arguments, const std::string& input = "", const std::string& environment = "") {
    std::ofstream(dir_ / "in", std::ios::binary) << input;
    const std::string command = environment + " " + SIXTYFOUR_COMMAND + " " + arguments + " <" + (dir_ / "in").string() +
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
                        Case{"--versio", "sixtyfour: unknown option \"--versio\""},
                        Case{"--versio=2 run", "sixtyfour: unknown option \"--versio\""},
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

// What play refuses is told in one line of its own before any window opens, the game's moves
// numbered as players number them.
TEST_F(Command, PlayRefusesBeforeAWindow) {
  std::ofstream(dir_ / "game.pgn") << "1. e4 e5\n2. Ke3 *\n";
  std::ofstream(dir_ / "black.pgn") << "1. e4 e5 2. Nf3 Ke6 *\n";
  struct Case {
    std::string arguments;
    int status;
    std::string err;
  };
  const std::string play = "play --engine " + (dir_ / "no-engine").string() + " --root " SIXTYFOUR_DATA_ROOT " ";
  for (const Case& c : {
           Case{play + "--fen 'rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1'", 2,
                "FEN \"rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1\": rank 6 holds more than 8 squares\n"},
           Case{play + "--fen 'rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1'", 2,
                "FEN \"rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1\": rank 7 holds more than 8 squares\n"},
           Case{play + "--pgn-in " + (dir_ / "game.pgn").string(), 2,
                (dir_ / "game.pgn").string() + ": PGN line 2, column 4: move 2. \"Ke3\" is not a legal move there, "
                "or names it ambiguously\n"},
           Case{play + "--pgn-in " + (dir_ / "black.pgn").string(), 2,
                (dir_ / "black.pgn").string() + ": PGN line 1, column 17: move 2... \"Ke6\" is not a legal move "
                "there, or names it ambiguously\n"},
           Case{play, 1, "no display to open a window on (set DISPLAY, or use `sixtyfour tour` without one)\n"},
       }) {
    SCOPED_TRACE(c.arguments);
    const Outcome outcome = Run(c.arguments, "", "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR");
    EXPECT_EQ(outcome.status, c.status);
    // The engine's absence, which leaves chess for two players, is the only line before.
    EXPECT_EQ(outcome.err, "no chess engine (chess engine not found or not executable: " +
                               (dir_ / "no-engine").string() + "): chess is for two players\nplay: " + c.err);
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

}  // namespace
}  // namespace sixtyfour
