// The settings file as play reads and writes it: what its lines give, and what stands under its
// name when it is no plain file.
#include "tools/sixtyfour/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "files/text_file.h"
#include "tests/support/temp_folder.h"

namespace sixtyfour {
namespace {

namespace fs = std::filesystem;
using demo::GameKind;
using demo::Settings;

constexpr demo::Side kBlack = demo::Side::kPositive;

// The temporary stream closes at the end of the statement, so the bytes are in the file before a
// test reads it. Binary mode keeps carriage returns and zero bytes as given.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct ReadCase {
  std::string name;
  // Puts something under `file` in the test's folder.
  std::function<void(const fs::path& file)> make;
  std::optional<Settings> read;  // nothing: refused
};

// Must be changed together with kEveryParsed, line for field: "view = flat" gives flat_view true
// and "side = black" gives kPositive.
const std::string kEverySetting =
    "# a comment\n"
    "language = Deutsch\n"
    "chess set = 6\n"
    "draughts set = 3\n"
    "view = flat\n"
    "labels = on\n"
    "level = 1\n"
    "game = draughts\n"
    "side = black\n";
const Settings kEveryParsed{.language = "Deutsch", .chess_set = 6, .draughts_set = 3, .flat_view = true, .labels = true,
                            .level = 1, .game = GameKind::kDraughts, .side = kBlack};

class SettingsFileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SettingsFileRead, GivesTheGoodLinesAndRefusesWhatIsNoFile) {
  const testing::TempFolder folder("sixtyfour-settings");
  const fs::path file = folder / "settings";
  // An ASSERT that fails inside make leaves only that function; the test still goes on to the read
  // below.
  GetParam().make(file);
  if (GetParam().read) {
    EXPECT_EQ(ReadSettingsFile(file), *GetParam().read);
  } else {
    EXPECT_THROW(ReadSettingsFile(file), TextFileError);
  }
}

// The returned function keeps its own copy of the text, since it runs after this call is over.
const auto kText = [](std::string text) { return [text](const fs::path& file) { WriteText(file, text); }; };
const auto kFifo = [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); };

// A bad value leaves the last good one standing: level stays 3 through 7, 0, 2x and -1. A missing
// file or a link to nothing gives the defaults, while a FIFO, a folder or too large a file is
// refused. BinaryBytes states its length of 6, as the string would otherwise end at its first zero
// byte. TooLarge is a single comment line of 1,048,576 characters, so its size is the reason for
// refusing it, not a bad line.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileRead,
    ::testing::Values(
        ReadCase{"EverySetting", kText(kEverySetting), kEveryParsed},
        ReadCase{"SpacesCarriageReturnsAndTheLastLineWin",
                 kText("  view=perspective\r\nlevel =2 # easy\nlevel = 5\nlabels\t=  off  "),
                 Settings{.flat_view = false, .labels = false, .level = 5}},
        ReadCase{"UnknownKeysAndLinesWithoutEqualsIgnored", kText("colour = red\nlanguage\n= Deutsch\nside = white\n"),
                 Settings{.side = demo::Side::kNegative}},
        ReadCase{"BadValuesIgnoredAndAGoodOneKept",
                 kText("level = 3\nlevel = 7\nlevel = 0\nlevel = 2x\nlevel = -1\nchess set = 99999999999\n"
                       "draughts set = 4\nview = tilted\ngame = go\nside = red\nlanguage = Français\n"
                       "language = Englishmen\nlanguage =\n"),
                 Settings{.level = 3}},
        ReadCase{"BinaryBytes", kText(std::string("\0\xff=\xfe\n\0", 6)), Settings{}},
        ReadCase{"Empty", kText(""), Settings{}},
        ReadCase{"Missing", [](const fs::path&) {}, Settings{}},
        ReadCase{"ALinkToAFile",
                 [](const fs::path& file) {
                   WriteText(file.parent_path() / "real", "view = flat\n");
                   fs::create_symlink("real", file);
                 },
                 Settings{.flat_view = true}},
        ReadCase{"ALinkToNothing", [](const fs::path& file) { fs::create_symlink("nowhere", file); }, Settings{}},
        ReadCase{"AFifo", kFifo, std::nullopt},
        ReadCase{"ALinkToAFifo",
                 [](const fs::path& file) {
                   kFifo(file.parent_path() / "fifo");
                   fs::create_symlink("fifo", file);
                 },
                 std::nullopt},
        ReadCase{"AFolder", [](const fs::path& file) { fs::create_directory(file); }, std::nullopt},
        ReadCase{"TooLarge", kText(std::string(1 << 20, '#')), std::nullopt}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// Neither "config" nor "sixtyfour" exists at first. The second write sets just the level, so a
// line left over from the first, such as the language, would make the last comparison fail.
TEST(SettingsFileWrite, MakesTheFolderAndReadsBack) {
  const testing::TempFolder folder("sixtyfour-settings");
  const fs::path file = folder / "config" / "sixtyfour" / "settings";
  WriteSettingsFile(file, kEveryParsed);
  EXPECT_EQ(ReadSettingsFile(file), kEveryParsed);
  WriteSettingsFile(file, Settings{.level = 2});
  EXPECT_EQ(ReadSettingsFile(file), Settings{.level = 2});
}

TEST(SettingsFileWrite, ReplacesTheFileALinkLeadsToAndRefusesAFifoWithoutWaiting) {
  const testing::TempFolder folder("sixtyfour-settings");
  WriteText(folder / "real", "level = 1\n");
  fs::create_symlink("real", folder / "link");
  // Replacing the link itself would turn it into a plain file and leave "real" at level 1.
  WriteSettingsFile(folder / "link", Settings{.level = 4});
  EXPECT_TRUE(fs::is_symlink(folder / "link"));
  EXPECT_EQ(ReadSettingsFile(folder / "real"), Settings{.level = 4});

  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  // Opening a FIFO to write normally waits until a reader opens it. Here none does, so a write
  // that simply opened it would hang the test.
  EXPECT_THROW(WriteSettingsFile(folder / "fifo", Settings{.level = 4}), std::runtime_error);
  EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
}

// XDG_CONFIG_HOME wins if it is an absolute path, then .config under HOME if that is absolute;
// otherwise there is no settings file.
TEST(SettingsFile, LivesInTheConfigFolder) {
  struct Case {
    const char* config;
    const char* home;
    std::optional<fs::path> file;
  };
  const char* saved_config = std::getenv("XDG_CONFIG_HOME");
  const char* saved_home = std::getenv("HOME");
  // Copied because setenv and unsetenv may make the pointers from getenv invalid. After the loop
  // the pointers themselves are only tested for null.
  const std::string config_then = saved_config ? saved_config : "", home_then = saved_home ? saved_home : "";
  for (const Case& c : {Case{"/c", "/h", fs::path("/c/sixtyfour/settings")},
                        Case{"relative", "/h", fs::path("/h/.config/sixtyfour/settings")},
                        Case{nullptr, "/h", fs::path("/h/.config/sixtyfour/settings")},
                        Case{nullptr, nullptr, std::nullopt}, Case{"", "relative", std::nullopt}}) {
    const auto set = [](const char* name, const char* value) { value ? ::setenv(name, value, 1) : ::unsetenv(name); };
    set("XDG_CONFIG_HOME", c.config);
    set("HOME", c.home);
    EXPECT_EQ(DefaultSettingsFile(), c.file) << (c.config ? c.config : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
  // A variable that was unset is unset again, not left empty, so later tests in this process see
  // the environment as it was.
  saved_config ? ::setenv("XDG_CONFIG_HOME", config_then.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
  saved_home ? ::setenv("HOME", home_then.c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
}  // namespace sixtyfour
