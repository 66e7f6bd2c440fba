// The `sixtyfour` command as a user runs it: exit statuses, one-line errors, --version, standard input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_folder.h"

namespace sixtyfour {
namespace {

struct Outcome {
  // Stays -1 unless the command ended by exiting, so it matches no real exit status.
  int status = -1;
  std::string out;
  std::string err;
};

// Binary mode keeps the bytes exactly as written. A file that cannot be opened reads as an empty
// string.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

class Command : public ::testing::Test {
 protected:
  // Runs `sixtyfour ARGUMENTS` through the shell with `input` on its standard input, after
  // `environment` (an `env` command line) when it is given.
  Outcome Run(const std::string& arguments, const std::string& input = "", const std::string& environment = "") {
    std::ofstream(dir_ / "in", std::ios::binary) << input;
    const std::string command = environment + " " + SIXTYFOUR_COMMAND + " " + arguments + " <" + (dir_ / "in").string() +
                                " >" + (dir_ / "out").string() + " 2>" + (dir_ / "err").string();
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(dir_ / "out"), ReadText(dir_ / "err")};
  }

  // A data root of the build's files in the test's folder, for DOS programs put beside them.
  std::filesystem::path DosRoot() {
    const std::filesystem::path root = dir_ / "root";
    if (!std::filesystem::exists(root)) std::filesystem::copy(SIXTYFOUR_DATA_ROOT, root, std::filesystem::copy_options::recursive);
    return root;
  }

  const testing::TempFolder folder_{"sixtyfour-command"};
  const std::filesystem::path dir_ = folder_.path();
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
    std::string run_lacks;  // what `run` names in its warning; empty: `run` refuses the root too
  };
  const std::string root = dir_.string();
  for (const Case& c :
       {Case{root + "/missing", "it does not exist", ""}, Case{root + "/a-file", "it is not a folder", ""},
        Case{root, "GRAPHICS\\Etitle.lbm is missing", "GRAPHICS\\Etitle.lbm, GRAPHICS\\Echset.dat, "},
        Case{root + "/nolanguages", "LANGUAGE\\ENGLISH.LAN is missing",
             "LANGUAGE\\ENGLISH.LAN, LANGUAGE\\FRANCAIS.LAN, LANGUAGE\\DEUTSCH.LAN, LANGUAGE\\ITALIANO.LAN, "
             "LANGUAGE\\ESPANOL.LAN;"}}) {
    for (const char* command : {"run -", "tour --out out", "tour-hashes", "play"}) {
      SCOPED_TRACE(std::string(command) + " " + c.root);
      const Outcome outcome = Run(std::string(command) + " --root " + c.root, "start\n");
      const std::string name = std::string(command).substr(0, std::string(command).find(' '));
      if (name == "run" && !c.run_lacks.empty()) {
        // The script runs with the files there are, after one line naming those that are not.
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err.rfind("sixtyfour run: warning: " + c.root + " lacks " + c.run_lacks, 0), 0u)
            << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        EXPECT_EQ(outcome.out, "start: exit 47h, kept 29C0h paragraphs\n");
        continue;
      }
      EXPECT_EQ(outcome.status, 2);
      EXPECT_EQ(outcome.err, "sixtyfour " + name + ": " + c.root + " is not a data root: " + c.problem +
                                 " (sixtyfour assets --out DIR writes one)\n");
      EXPECT_EQ(outcome.out, "");
    }
  }
}

// Without its font a driver draws a menu's items as empty cells: `run` warns of the missing file and
// the script runs on.
TEST_F(Command, RunWithoutTheFontDrawsEmptyCells) {
  struct Case {
    const char* adapter;
    const char* font;
  };
  for (const Case& c : {Case{"ega", "Echset.dat"}, Case{"cga", "Cchset.dat"}}) {
    SCOPED_TRACE(c.adapter);
    const std::filesystem::path fontless = dir_ / (std::string("fontless-") + c.adapter);
    std::filesystem::copy(SIXTYFOUR_DATA_ROOT, fontless, std::filesystem::copy_options::recursive);
    std::filesystem::remove(fontless / "GRAPHICS" / c.font);
    const std::filesystem::path dump = dir_ / "menu.raw";
    const std::string script = "start\ncall 1\nat +200 dump visible " + dump.string() +
                               "\nat +400 key 1\ncall 13 bx=0 cx=0 dh=5 dl=0\nexpect out 01\n";
    // The colours of each of the language menu's five item boxes (x 112..207, rows 16 + 18 i, 8 rows).
    auto item_colours = [&](const std::filesystem::path& root) {
      const Outcome outcome = Run(std::string("run - --adapter ") + c.adapter + " --root " + root.string(), script);
      EXPECT_EQ(outcome.status, 0) << outcome.err;
      const std::string shown = ReadText(dump);
      std::vector<std::set<char>> colours(5);
      for (int item = 0; item < 5 && shown.size() == 64000; ++item) {
        for (int y = 16 + 18 * item; y < 24 + 18 * item; ++y) {
          for (int x = 112; x < 208; ++x) colours[item].insert(shown[320 * y + x]);
        }
      }
      return std::pair{outcome.err, colours};
    };
    const auto [full_warning, with_font] = item_colours(SIXTYFOUR_DATA_ROOT);
    EXPECT_EQ(full_warning, "");
    const auto [warning, without_font] = item_colours(fontless);
    EXPECT_EQ(warning, "sixtyfour run: warning: " + fontless.string() + " lacks GRAPHICS\\" + c.font +
                           "; the driver does without what it cannot open\n");
    for (int item = 0; item < 5; ++item) {
      SCOPED_TRACE(item);
      EXPECT_GT(with_font[item].size(), 1u);
      EXPECT_EQ(without_font[item].size(), 1u);
    }
  }
}

// What play refuses is told in one line of its own before any window opens, the game's moves
// numbered as players number them.
TEST_F(Command, PlayRefusesBeforeAWindow) {
  std::ofstream(dir_ / "game.pgn") << "1. e4 e5\n2. Ke3 *\n";
  std::ofstream(dir_ / "black.pgn") << "1. e4 e5 2. Nf3 Ke6 *\n";
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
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
           // A settings file that is a FIFO is not waited on: the game would start afresh.
           Case{play + "--settings " + (dir_ / "fifo").string(), 1,
                "cannot read " + (dir_ / "fifo").string() + ": it is not a regular file; the settings start afresh\n"
                "play: no display to open a window on (set DISPLAY, or use `sixtyfour tour` without one)\n"},
       }) {
    SCOPED_TRACE(c.arguments);
    // The user's own settings are neither read nor written.
    const Outcome outcome = Run(c.arguments, "", "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR XDG_CONFIG_HOME=" +
                                                     (dir_ / "config").string());
    EXPECT_EQ(outcome.status, c.status);
    // The engine's absence, which leaves chess for two players, is the only line before.
    EXPECT_EQ(outcome.err, "no chess engine (chess engine not found or not executable: " +
                               (dir_ / "no-engine").string() + "): chess is for two players\nplay: " + c.err);
  }
}

TEST_F(Command, ScriptFromStandardInput) {
  // The script opens with a UTF-8 byte order mark, which must be skipped for "start" to be
  // recognised. An expectation that holds prints nothing, so only two lines come out.
  const Outcome outcome = Run("run - --root " SIXTYFOUR_DATA_ROOT, "\xEF\xBB\xBF" "start\ncall 30\nexpect out 45\n");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "start: exit 47h, kept 29C0h paragraphs\ncall 30: 45\n");
}

// A script that fails while running gives 1, apart from the 2 of a bad command line or data root.
TEST_F(Command, ScriptFailuresKeepStatusOne) {
  const Outcome outcome = Run("run - --root " SIXTYFOUR_DATA_ROOT, "call 30\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "line 1: call 30 comes before start: no driver has been started\n");
}

// The headless commands load no window system: only sixtyfour-play links it.
TEST_F(Command, HeadlessProgramLinksNoWindowSystem) {
  const std::string command = "ldd " SIXTYFOUR_COMMAND " >" + (dir_ / "libraries").string();
  // Has to be an ASSERT: if ldd failed, the list could be empty and every search below would pass
  // without proving anything.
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
    std::ofstream(DosRoot() / c.name, std::ios::binary) << c.code;
    const Outcome outcome = Run("dos --limit 0.5 --root " + DosRoot().string() + " " + c.name);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
  }
  const Outcome missing = Run("dos --root " + DosRoot().string() + " MISSING.COM");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "sixtyfour dos: MISSING.COM: no such program in the root\n");
}

// Every word after the program is its command tail, as it is, whatever it looks like; an option the
// command does not know, a missing program and a tail longer than DOS holds are usage errors. For
// `play --dos` each is told before any window opens: a program found, with no display, reaches the
// window.
TEST_F(Command, DosWordsAfterTheProgramAreItsTail) {
  // Writes its command tail to standard output: mov ah, 40h; mov bx, 1; mov cl, [80h]; xor ch, ch;
  // mov dx, 81h; int 21h; mov ax, 4C00h; int 21h.
  std::ofstream(DosRoot() / "ECHO.COM", std::ios::binary)
      << std::string("\xB4\x40\xBB\x01\x00\x8A\x0E\x80\x00\x32\xED\xBA\x81\x00\xCD\x21\xB8\x00\x4C\xCD\x21", 21);
  const std::string root = DosRoot().string();
  const std::string long_word(126, 'x');
  struct Case {
    std::string arguments;
    int status;
    std::string out;
    std::string err;
  };
  for (const Case& c : {
           Case{"dos --root " + root + " ECHO.COM", 0, "", ""},
           Case{"dos --root " + root + " ECHO.COM CGADISP.COM --script x.script -b --help", 0,
                " CGADISP.COM --script x.script -b --help", ""},
           Case{"dos --root " + root + " ECHO.COM --root " + root, 0, " --root " + root, ""},
           Case{"dos --root " + root, 2, "", "sixtyfour dos: PROGRAM is required (--help says more)\n"},
           Case{"dos --root " + root + " --bogus ECHO.COM", 2, "", "sixtyfour dos: unknown option \"--bogus\" (--help says more)\n"},
           Case{"dos --root " + root + " ECHO.COM " + long_word, 2, "",
                "sixtyfour dos: the command tail is 127 characters long, more than DOS's 126\n"},
           Case{"play --root " + root + " --dos MISSING.COM", 2, "", "sixtyfour play: MISSING.COM: no such program in the root\n"},
           Case{"play --root " + root + " --dos=MISSING.COM", 2, "", "sixtyfour play: MISSING.COM: no such program in the root\n"},
           Case{"play --root " + root + " --dos ECHO.COM -x " + long_word, 2, "",
                "sixtyfour play: the command tail is 130 characters long, more than DOS's 126\n"},
           // The root after the program is the program's word: ECHO.COM is found in the first.
           Case{"play --root " + root + " --dos ECHO.COM --root " + dir_.string(), 1, "",
                "play: no display to open a window on (set DISPLAY, or use `sixtyfour tour` without one)\n"},
       }) {
    SCOPED_TRACE(c.arguments);
    const Outcome outcome = Run(c.arguments, "", "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR");
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, c.err);
  }
}

// The root's checks of `run`: a folder that lacks data files gives one warning line and the program
// runs, one that is no folder is refused.
TEST_F(Command, DosRootChecks) {
  std::ofstream(dir_ / "END.COM", std::ios::binary) << std::string("\xB8\x05\x4C\xCD\x21", 5);  // mov ax, 4C05h; int 21h
  const Outcome lacking = Run("dos --root " + dir_.string() + " END.COM");
  EXPECT_EQ(lacking.status, 5);
  EXPECT_EQ(lacking.err.rfind("sixtyfour dos: warning: " + dir_.string() + " lacks GRAPHICS\\Etitle.lbm, ", 0), 0u) << lacking.err;
  EXPECT_EQ(std::count(lacking.err.begin(), lacking.err.end(), '\n'), 1) << lacking.err;
  for (const char* command : {"dos --root {} END.COM", "play --root {} --dos END.COM"}) {
    std::string arguments = command;
    arguments.replace(arguments.find("{}"), 2, (dir_ / "END.COM").string());
    SCOPED_TRACE(arguments);
    const Outcome refused = Run(arguments);
    EXPECT_EQ(refused.status, 2);
    const std::string name = arguments.substr(0, arguments.find(' '));
    EXPECT_EQ(refused.err, "sixtyfour " + name + ": " + (dir_ / "END.COM").string() +
                               " is not a data root: it is not a folder (sixtyfour assets --out DIR writes one)\n");
  }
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
