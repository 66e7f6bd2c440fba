// The generator's files, progress reports and failures.
#include "assets/generate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "assets/catalogue.h"
#include "assets/language_files.h"
#include "generated_files.h"
#include "tests/support/temp_folder.h"

namespace sixtyfour::assets {
namespace {

namespace fs = std::filesystem;

// Runs the generator against a temporary folder and checks what it leaves on disk, what it reports
// through the callback and what its exceptions say. Failure tests first put an obstacle under
// root_, such as a bad font, a plain file, a folder or a link, and then call GenerateDataFiles.
// Tests that need the installed console font skip themselves without it; the two font failure
// tests name their own font path and run without it.
class GenerateTest : public ::testing::Test {
 protected:
  // Declared before root_, because members are initialised in order and root_ takes its value from
  // this one.
  const sixtyfour::testing::TempFolder folder_{"sixtyfour-generate"};
  const fs::path root_ = folder_.path();
};

TEST_F(GenerateTest, ReportsEveryFileOnceWritten) {
  if (!testing::HaveConsoleFont()) GTEST_SKIP() << "console-setup-linux is not installed";
  std::vector<fs::path> reported;
  GenerateDataFiles({.out = root_ / "data"}, [&](const fs::path& p) {
    // Checked inside the callback, so a report made before the file has its final name fails here.
    EXPECT_TRUE(fs::is_regular_file(p)) << p;
    reported.push_back(p);
  });
  // The two 2s stand for the character sets and the .COM programs checked below. A file reported
  // twice also breaks the count.
  EXPECT_EQ(reported.size(), PictureCatalogue().size() + 2 + LanguageFiles().size() + 2);
  for (const PictureEntry& e : PictureCatalogue()) {
    EXPECT_NE(std::find(reported.begin(), reported.end(), root_ / "data" / e.path), reported.end()) << e.path;
  }
  for (const LanguageFile& file : LanguageFiles()) {
    EXPECT_EQ(fs::file_size(root_ / "data/LANGUAGE" / file.name), 4200U) << file.name;
  }
  EXPECT_EQ(fs::file_size(root_ / "data/GRAPHICS/Echset.dat"), 5120U);
  EXPECT_EQ(fs::file_size(root_ / "data/GRAPHICS/Cchset.dat"), 3584U);
  EXPECT_TRUE(fs::is_regular_file(root_ / "data/EGADISP.COM"));
  EXPECT_TRUE(fs::is_regular_file(root_ / "data/CGADISP.COM"));
  for (const auto& item : fs::recursive_directory_iterator(root_)) {
    EXPECT_NE(item.path().extension(), ".part") << "temporary file left behind";
  }
}

TEST_F(GenerateTest, MissingFontIsReportedAndNothingWritten) {
  try {
    GenerateDataFiles({.out = root_ / "data", .console_font = root_ / "nofont.psf.gz"}, nullptr);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("nofont.psf.gz"), std::string::npos) << e.what();
  }
  // Not even the output folder may exist, so the font has to be read before any folder is created.
  EXPECT_FALSE(fs::exists(root_ / "data"));
}

TEST_F(GenerateTest, BadFontIsReported) {
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // generator opens the file.
  std::ofstream(root_ / "bad.psf") << "not a font";
  EXPECT_THROW(GenerateDataFiles({.out = root_ / "data", .console_font = root_ / "bad.psf"}, nullptr), std::runtime_error);
}

TEST_F(GenerateTest, UnwritableFolderIsReported) {
  if (!testing::HaveConsoleFont()) GTEST_SKIP() << "console-setup-linux is not installed";
  // A plain file as parent folder stops folder creation even for root, whom permission bits would
  // not stop.
  std::ofstream(root_ / "plain-file") << "x";
  try {
    GenerateDataFiles({.out = root_ / "plain-file" / "data"}, nullptr);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("plain-file"), std::string::npos) << e.what();
  }
}

TEST_F(GenerateTest, FileInTheWayIsNotLeftHalfWritten) {
  if (!testing::HaveConsoleFont()) GTEST_SKIP() << "console-setup-linux is not installed";
  // A folder where a file should go: the rename fails, and no temporary file stays.
  fs::create_directories(root_ / "data/GRAPHICS/Echset.dat/inside");
  EXPECT_THROW(GenerateDataFiles({.out = root_ / "data"}, nullptr), std::runtime_error);
  for (const auto& item : fs::directory_iterator(root_ / "data/GRAPHICS")) {
    EXPECT_NE(item.path().extension(), ".part") << "temporary file left behind: " << item.path();
  }
}

TEST_F(GenerateTest, LinkInPlaceOfADataFolderIsRefusedAndNotFollowed) {
  if (!testing::HaveConsoleFont()) GTEST_SKIP() << "console-setup-linux is not installed";
  // Each folder name gets its own output root, so a run meets just one link: GRAPHICS/GRAPHICS,
  // for example, points to GRAPHICS-elsewhere.
  for (const char* folder : {"GRAPHICS", "ADVERTS", "LANGUAGE"}) {
    const fs::path out = root_ / folder;
    const fs::path elsewhere = root_ / (std::string(folder) + "-elsewhere");
    fs::create_directories(out);
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "ENGLISH.LAN") << "kept";
    fs::create_directory_symlink(elsewhere, out / folder);
    try {
      GenerateDataFiles({.out = out}, nullptr);
      // ADD_FAILURE lets the loop go on to the remaining folders, where FAIL would leave the test.
      ADD_FAILURE() << folder << ": no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "cannot create folder " + (out / folder).string() + ": it is a link");
    }
    std::vector<fs::path> there;
    for (const auto& item : fs::directory_iterator(elsewhere)) there.push_back(item.path().filename());
    EXPECT_EQ(there, std::vector<fs::path>{"ENGLISH.LAN"}) << folder;
    // The listing alone would miss a file overwritten under the same name, so the content is
    // compared too.
    std::ifstream kept(elsewhere / "ENGLISH.LAN");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept") << folder;
  }
}

}  // namespace
}  // namespace sixtyfour::assets
