// Golden screens: every session script under tests/golden/scripts runs on both adapters, and every
// buffer it dumps (`dump all NAME` and single dumps) and the lines it prints must equal the committed
// files under tests/golden/expected/ADAPTER/SCRIPT/. On a mismatch NAME-actual.png and NAME-diff.png
// are written beside the run in the build folder. A script reads the build's data files, with its own
// crafted ones from tests/golden/files/SCRIPT (when it has any) in their place. The expected files
// change only on purpose: `scripts/screenshots --update [NAME]` (SIXTYFOUR_UPDATE_GOLDEN=1) writes them
// anew, all of them or the one case NAME. The tour's picture hashes are golden files likewise.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/golden/indexed_png.h"

namespace sixtyfour::golden {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = SIXTYFOUR_TEST_DATA;

struct GoldenCase {
  std::string script;   // file name without .script
  std::string adapter;  // ega or cga
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.script << ".script on the " << c.adapter; }

std::vector<GoldenCase> Cases() {
  std::vector<std::string> scripts;
  for (const fs::directory_entry& entry : fs::directory_iterator(kSource / "scripts")) {
    if (entry.path().extension() == ".script") scripts.push_back(entry.path().stem().string());
  }
  std::sort(scripts.begin(), scripts.end());
  // A script that names its adapter runs on that one only.
  std::vector<GoldenCase> cases;
  for (const std::string& script : scripts) {
    std::ifstream file(kSource / "scripts" / (script + ".script"));
    std::string named;
    for (std::string line; named.empty() && std::getline(file, line);) {
      if (line.starts_with("adapter ")) named = line.substr(8, 3);
    }
    for (const char* adapter : {"ega", "cga"}) {
      if (named.empty() || named == adapter) cases.push_back({script, adapter});
    }
  }
  return cases;
}

std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

std::string Quoted(const fs::path& path) {
  std::string quoted = "'";
  for (char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

bool Updating() {
  const char* update = std::getenv("SIXTYFOUR_UPDATE_GOLDEN");
  return update && std::string(update) == "1";
}

// The stems of the files in `dir` with extension `extension`.
std::set<std::string> Stems(const fs::path& dir, const std::string& extension) {
  std::set<std::string> stems;
  if (!fs::is_directory(dir)) return stems;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == extension) stems.insert(entry.path().stem().string());
  }
  return stems;
}

class GoldenScreens : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenScreens, DumpsAndTranscriptMatch) {
  const GoldenCase& c = GetParam();
  const fs::path work = fs::path(SIXTYFOUR_GOLDEN_WORK) / c.adapter / c.script;
  const fs::path expected = kSource / "expected" / c.adapter / c.script;
  fs::remove_all(work);
  fs::create_directories(work);
  // The data files of the build with the script's few crafted ones over them.
  const fs::path root = work / "root";
  fs::copy(SIXTYFOUR_DATA_ROOT, root, fs::copy_options::recursive);
  if (const fs::path crafted = kSource / "files" / c.script; fs::exists(crafted)) {
    fs::copy(crafted, root, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  const std::string command = "cd " + Quoted(work) + " && " + Quoted(SIXTYFOUR_COMMAND) + " run " +
                              Quoted(kSource / "scripts" / (c.script + ".script")) + " --adapter " + c.adapter +
                              " --root " + Quoted(root) + " >transcript.txt 2>errors.txt";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(work / "errors.txt");
  const std::set<std::string> dumps = Stems(work, ".raw");
  ASSERT_FALSE(dumps.empty()) << "the script dumps nothing";

  if (Updating()) {
    fs::remove_all(expected);
    fs::create_directories(expected);
    fs::copy_file(work / "transcript.txt", expected / "transcript.txt");
    for (const std::string& dump : dumps) {
      const std::string bytes = ReadText(work / (dump + ".raw"));
      WriteIndexedPng(expected / (dump + ".png"),
                      {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    }
    return;
  }

  EXPECT_EQ(ReadText(work / "transcript.txt"), ReadText(expected / "transcript.txt")) << "the lines it printed";
  const std::set<std::string> golden = Stems(expected, ".png");
  for (const std::string& stale : golden) {
    EXPECT_TRUE(dumps.contains(stale)) << stale << " has a golden file but the script no longer dumps it";
  }
  for (const std::string& dump : dumps) {
    const std::string text = ReadText(work / (dump + ".raw"));
    const std::vector<std::uint8_t> actual(text.begin(), text.end());
    const std::optional<std::vector<std::uint8_t>> wanted = ReadIndexedPng(expected / (dump + ".png"));
    if (!wanted) {
      ADD_FAILURE() << dump << " has no golden file (scripts/screenshots --update writes them)";
      continue;
    }
    if (actual == *wanted) continue;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < actual.size() && i < wanted->size(); ++i) differing += actual[i] != (*wanted)[i];
    WriteIndexedPng(work / (dump + "-actual.png"), actual);
    WriteDifferencePng(work / (dump + "-diff.png"), *wanted, actual);
    ADD_FAILURE() << dump << ": " << differing << " bytes differ; see " << (work / (dump + "-diff.png")).string();
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, GoldenScreens, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                           std::string name = info.param.script.starts_with(info.param.adapter)
                                                  ? info.param.script
                                                  : info.param.adapter + "_" + info.param.script;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// The tour's pictures as `sixtyfour tour-hashes` prints them (chess between two players), against
// the committed expected/ADAPTER/tour-hashes.txt: a change of any picture or of its moment shows.
class TourHashes : public ::testing::TestWithParam<std::string> {};

TEST_P(TourHashes, MatchTheCommittedOnes) {
  const std::string& adapter = GetParam();
  const fs::path work = fs::path(SIXTYFOUR_GOLDEN_WORK) / adapter / "tour-hashes";
  const fs::path expected = kSource / "expected" / adapter / "tour-hashes.txt";
  fs::remove_all(work);
  fs::create_directories(work);
  const std::string command = Quoted(SIXTYFOUR_COMMAND) + " tour-hashes --adapter " + adapter + " --root " +
                              Quoted(SIXTYFOUR_DATA_ROOT) + " >" + Quoted(work / "hashes.txt") + " 2>" +
                              Quoted(work / "errors.txt");
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(work / "errors.txt");
  if (Updating()) {
    fs::create_directories(expected.parent_path());
    fs::copy_file(work / "hashes.txt", expected, fs::copy_options::overwrite_existing);
    return;
  }
  std::istringstream actual(ReadText(work / "hashes.txt")), wanted(ReadText(expected));
  std::string got, want;
  for (int line = 1; std::getline(wanted, want); ++line) {
    ASSERT_TRUE(std::getline(actual, got)) << "ends before line " << line << " (" << want << ")";
    ASSERT_EQ(got, want) << "line " << line << "; the run's hashes are in " << (work / "hashes.txt").string();
  }
  EXPECT_FALSE(std::getline(actual, got)) << "goes on past the committed lines with " << got;
}

INSTANTIATE_TEST_SUITE_P(Adapters, TourHashes, ::testing::Values("ega", "cga"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param + "_tour_hashes"; });

}  // namespace
}  // namespace sixtyfour::golden
