// The headless tour: every stage is taken on both adapters, and two runs give the same bytes.
#include "hosts/demo/tour.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "demo_session.h"
#include "tests/support/temp_folder.h"

namespace sixtyfour::demo {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TourTest : public ::testing::TestWithParam<Adapter> {
 protected:

  TourFiles Run(const std::string& name, UciEngine* engine) {
    std::ostringstream progress;
    return RunTour(TourOptions{.out = folder_ / name, .root = SIXTYFOUR_DATA_ROOT, .adapter = GetParam(), .engine = engine},
                   progress);
  }

  const sixtyfour::testing::TempFolder folder_{"sixtyfour-tour"};
};

TEST_P(TourTest, TakesEveryStageAndGivesTheSameBytesTwice) {
  std::unique_ptr<UciEngine> engine = testing::StartEngine();
  const TourFiles first = Run("first", engine.get());
  const TourFiles second = Run("second", engine.get());

  // Title, language menu, drag, turning, turned, pull-down, game menu, draughts drag and jumps,
  // and with an engine its thinking and its reply.
  EXPECT_EQ(first.stages.size(), engine ? 11u : 9u);
  ASSERT_EQ(first.stages.size(), second.stages.size());
  EXPECT_EQ(Bytes(first.gif), Bytes(second.gif));
  for (std::size_t i = 0; i < first.stages.size(); ++i) {
    EXPECT_EQ(Bytes(first.stages[i]), Bytes(second.stages[i])) << first.stages[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Adapters, TourTest, ::testing::Values(Adapter::kEga, Adapter::kCga),
                         [](const ::testing::TestParamInfo<Adapter>& info) {
                           return info.param == Adapter::kEga ? "Ega" : "Cga";
                         });

}  // namespace
}  // namespace sixtyfour::demo
