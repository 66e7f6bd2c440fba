// The tour's pictures as hashes: the same session as the recorded tour, the same text every run,
// and a hash that sees a change of one pixel in either of a frame's planes.
#include "hosts/demo/tour_hashes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "demo_session.h"
#include "hosts/demo/tour.h"
#include "tests/support/temp_folder.h"

namespace sixtyfour::demo {
namespace {

namespace fs = std::filesystem;

// The hash text taken apart, without the hashes themselves: Read checks only their length.
struct Lines {
  std::vector<std::string> stages;  // names, in order
  std::vector<long long> frame_times;
  // Stays at -1 if the text has no end line, which then fails the comparison with the last frame's
  // time.
  long long end = -1;
};

// Reads words rather than lines: "frame MS HASH", "stage MS HASH NAME" and "end MS". This works
// only while stage names contain no spaces.
Lines Read(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  std::string kind;
  while (in >> kind) {
    long long ms = 0;
    // Declared inside the loop so that each line starts with an empty hash. An end line leaves it
    // empty, which the length check below relies on.
    std::string hash, name;
    if (kind == "frame") {
      in >> ms >> hash;
      lines.frame_times.push_back(ms);
    } else if (kind == "stage") {
      in >> ms >> hash >> name;
      lines.stages.push_back(name);
    } else if (kind == "end") {
      in >> lines.end;
    } else {
      // The number of words after an unknown kind is not known, so reading stops instead of taking
      // them for further kinds.
      ADD_FAILURE() << "unknown line kind " << kind;
      break;
    }
    EXPECT_EQ(hash.size(), kind == "end" ? 0u : 16u) << kind << " " << ms;
  }
  return lines;
}

class TourHashesTest : public ::testing::TestWithParam<Adapter> {};

TEST_P(TourHashesTest, RunsTheRecordedTourSessionAndGivesTheSameTextTwice) {
  std::unique_ptr<UciEngine> engine = testing::StartEngine();
  const TourSessionOptions options{.root = SIXTYFOUR_DATA_ROOT, .adapter = GetParam(), .engine = engine.get()};
  const std::string text = TourHashes(options);
  EXPECT_EQ(TourHashes(options), text);

  const sixtyfour::testing::TempFolder folder("sixtyfour-tour-hashes");
  std::ostringstream progress;
  const TourFiles files = RunTour(
      TourOptions{.out = folder.path(), .root = SIXTYFOUR_DATA_ROOT, .adapter = GetParam(), .engine = engine.get()}, progress);

  const Lines lines = Read(text);
  ASSERT_EQ(lines.stages.size(), files.stages.size());
  for (std::size_t i = 0; i < files.stages.size(); ++i) {
    // The PNGs are named PREFIX-NN-STAGE.png.
    const std::string stem = files.stages[i].stem().string();
    EXPECT_EQ(stem.substr(stem.find('-', stem.find('-') + 1) + 1), lines.stages[i]);
  }
  ASSERT_GT(lines.frame_times.size(), 100u);
  EXPECT_EQ(lines.frame_times.front(), 0);
  for (std::size_t i = 1; i < lines.frame_times.size(); ++i) {
    // A picture every 1/15 s of virtual time, later only where a service held the clock.
    const long long step = lines.frame_times[i] - lines.frame_times[i - 1];
    EXPECT_GE(step, 66) << "frame " << i << " comes " << step << " ms after the one before";
  }
  EXPECT_GE(lines.end, lines.frame_times.back());
}

INSTANTIATE_TEST_SUITE_P(Adapters, TourHashesTest, ::testing::Values(Adapter::kEga, Adapter::kCga), sixtyfour::testing::AdapterName);

TEST(FrameHashTest, SeesOnePixelOfEitherPlane) {
  const auto frame = std::make_unique<Frame>();
  const std::uint64_t blank = FrameHash(*frame);
  struct Change {
    const char* what;
    std::size_t pixel;
    bool rgbi;
  };
  // The first and last pixels are the ones a hash with a wrong loop bound would miss.
  for (const Change& change : {Change{"first index", 0, false}, Change{"last index", Frame::kPixels - 1, false},
                               Change{"first rgbi", 0, true}, Change{"last rgbi", Frame::kPixels - 1, true}}) {
    const auto changed = std::make_unique<Frame>();
    (change.rgbi ? changed->rgbi : changed->index)[change.pixel] = 1;
    EXPECT_NE(FrameHash(*changed), blank) << change.what;
  }
  // The same value in the other plane is another picture.
  const auto in_index = std::make_unique<Frame>();
  // Both frames hold a single 3 at pixel 5. A hash that merely added up the planes, or mixed them
  // alike, would give equal results.
  const auto in_rgbi = std::make_unique<Frame>();
  in_index->index[5] = 3;
  in_rgbi->rgbi[5] = 3;
  EXPECT_NE(FrameHash(*in_index), FrameHash(*in_rgbi));
}

}  // namespace
}  // namespace sixtyfour::demo
