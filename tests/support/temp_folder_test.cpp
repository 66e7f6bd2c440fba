// A test's temporary folder: a new one each time, even for one prefix, and nothing left of it after.
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <optional>

namespace sixtyfour::testing {
namespace {

namespace fs = std::filesystem;

TEST(TempFolder, EachIsNewAndGoesWithAllItHolds) {
  std::optional<TempFolder> first(std::in_place, "sixtyfour-temp-folder");
  const TempFolder second("sixtyfour-temp-folder");
  EXPECT_NE(first->path(), second.path());
  for (const TempFolder* folder : std::initializer_list<const TempFolder*>{&*first, &second}) {
    EXPECT_EQ(folder->path().parent_path(), fs::temp_directory_path());
    EXPECT_TRUE(fs::is_directory(folder->path()));
    EXPECT_TRUE(fs::is_empty(folder->path()));
  }
  // Folders within folders, and a link out, which goes without what it leads to.
  fs::create_directories(*first / "a/b/c");
  std::ofstream(*first / "a/b/c/file") << "x";
  std::ofstream(second / "kept") << "x";
  fs::create_symlink(second / "kept", *first / "a/link");
  const fs::path made = first->path();
  first.reset();
  EXPECT_FALSE(fs::exists(fs::symlink_status(made)));
  EXPECT_TRUE(fs::exists(second / "kept"));
}

}  // namespace
}  // namespace sixtyfour::testing
