// Every fuzz harness's seed corpus and every input kept from a finding (fuzz/regressions/NAME/),
// replayed through the harness in this build: each must run through without a fault, a broken
// calling convention or a sanitizer report.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/inputs.h"

namespace sixtyfour::fuzz {
namespace {

using Harness = void (*)(std::span<const std::uint8_t>);

// An input file and the name of the folder it lies in, which picks the harness.
struct KeptInput {
  std::string harness;
  std::filesystem::path file;
};

// A name that is not listed gives null, which fails the test, so a new harness must be added here
// before its inputs can run.
Harness HarnessNamed(const std::string& name) {
  if (name == "picture") return RunPictureInput;
  if (name == "font") return RunFontInput;
  if (name == "language") return RunLanguageInput;
  if (name == "script") return RunScriptInput;
  if (name == "services") return RunServicesInput;
  if (name == "fen") return RunFenInput;
  if (name == "pgn") return RunPgnInput;
  if (name == "script_run") return RunScriptRunInput;
  if (name == "uci") return RunUciInput;
  return nullptr;
}

std::vector<KeptInput> KeptInputs() {
  std::vector<KeptInput> inputs;
  for (const char* kind : {"corpus", "regressions"}) {
    const std::filesystem::path folder = std::filesystem::path(SIXTYFOUR_FUZZ_DIR) / kind;
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& harness : std::filesystem::directory_iterator(folder)) {
      if (!harness.is_directory()) continue;
      for (const auto& file : std::filesystem::directory_iterator(harness.path())) {
        if (file.is_regular_file()) inputs.push_back({harness.path().filename().string(), file.path()});
      }
    }
  }
  // Directory iteration has no set order; sorting keeps the order of the tests the same from run
  // to run.
  std::sort(inputs.begin(), inputs.end(), [](const KeptInput& a, const KeptInput& b) { return a.file < b.file; });
  return inputs;
}

class ReplayTest : public ::testing::TestWithParam<KeptInput> {};

TEST_P(ReplayTest, RunsThrough) {
  const Harness harness = HarnessNamed(GetParam().harness);
  ASSERT_NE(harness, nullptr) << "no harness is named " << GetParam().harness;
  std::ifstream in(GetParam().file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Catches exceptions only; a crash or a fatal sanitizer report ends the whole test process.
  EXPECT_NO_THROW(harness(bytes));
}

// Builds kind, harness and file name into one: corpus/fen/mate-1.txt becomes
// corpus_fen_mate_1_txt. Two files in a folder that differ only in punctuation would collide, and
// GoogleTest refuses duplicate names.
std::string InputName(const ::testing::TestParamInfo<KeptInput>& info) {
  std::string name = info.param.file.parent_path().parent_path().filename().string() + "_" + info.param.harness +
                     "_" + info.param.file.filename().string();
  // The cast matters for bytes above 127, since isalnum is undefined for negative values.
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

// The folders are listed when the tests are registered, so a newly kept file becomes a test
// without a rebuild.
INSTANTIATE_TEST_SUITE_P(Kept, ReplayTest, ::testing::ValuesIn(KeptInputs()), InputName);

}  // namespace
}  // namespace sixtyfour::fuzz
