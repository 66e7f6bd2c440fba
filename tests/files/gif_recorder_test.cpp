// The GIF recorder: what a GIF decoder sees of the pictures, delays and frame rectangles it wrote,
// and that failures leave no file.
#include "files/gif_recorder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/monitor.h"
#include "tests/support/temp_folder.h"

namespace sixtyfour {
namespace {

namespace fs = std::filesystem;

// The animation as a viewer plays it: each frame drawn over the ones before.
struct Played {
  int width = 0, height = 0;
  // Whole canvases as they stand after each frame, not just the rectangle the frame carries. The
  // three vectors share one index.
  std::vector<std::vector<Rgb>> pictures;
  std::vector<int> delays;
  std::vector<GifImageDesc> rects;
};

// Decodes the whole file with giflib and replays it. Any failure is recorded in the test and gives
// an empty result, so callers must check the number of pictures before indexing.
Played Play(const fs::path& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) {
    ADD_FAILURE() << "cannot open " << path << ": " << GifErrorString(error);
    return {};
  }
  Played played;
  // Colours are looked up in the global colour map alone, so a file without one cannot be played
  // here. The file is closed on this path too, which frees what was decoded.
  if (DGifSlurp(gif) != GIF_OK || !gif->SColorMap) {
    ADD_FAILURE() << "cannot decode " << path;
    DGifCloseFile(gif, &error);
    return {};
  }
  played.width = gif->SWidth;
  played.height = gif->SHeight;
  // One canvas serves all frames, so pixels outside a later frame's rectangle keep their earlier
  // colour. Each index is drawn as opaque and nothing is cleared between frames.
  std::vector<Rgb> canvas(static_cast<std::size_t>(played.width * played.height));
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const GifImageDesc& d = image.ImageDesc;
    for (int y = 0; y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        const GifByteType index = image.RasterBits[y * d.Width + x];
        const GifColorType& c = gif->SColorMap->Colors[index % gif->SColorMap->ColorCount];
        canvas[static_cast<std::size_t>((d.Top + y) * played.width + d.Left + x)] = Rgb{c.Red, c.Green, c.Blue};
      }
    }
    // Zeroed first, so a frame without a control block counts as having delay 0.
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    played.pictures.push_back(canvas);
    played.delays.push_back(control.DelayTime);
    // The copied descriptor still holds a colour map pointer that closing the file frees, so only
    // its position and size may be used afterwards.
    played.rects.push_back(d);
  }
  DGifCloseFile(gif, &error);
  return played;
}

// Picture k (0..7): a pattern of every colour, with a 10 x 10 block of colour 8 + k at (10k, 20).
Frame Picture(int k) {
  Frame frame;
  for (int y = 0; y < Frame::kHeight; ++y) {
    for (int x = 0; x < Frame::kWidth; ++x) {
      const bool block = x >= 10 * k && x < 10 * k + 10 && y >= 20 && y < 30;
      const auto i = static_cast<std::size_t>(y * Frame::kWidth + x);
      // Under any block the pattern is at most 4, as x stays below 80 and y below 30. A block's
      // colour, 8 to 15, therefore always stands out, and two different pictures differ in exactly
      // their two blocks.
      frame.rgbi[i] = static_cast<std::uint8_t>(block ? 8 + k : (x / 20 + y / 25) % 16);
      frame.index[i] = frame.rgbi[i];
    }
  }
  return frame;
}

std::vector<Rgb> Scaled(const Frame& frame, int scale) {
  const std::vector<Rgb> pixels = ToRgb(frame);
  std::vector<Rgb> scaled;
  for (int y = 0; y < Frame::kHeight * scale; ++y) {
    for (int x = 0; x < Frame::kWidth * scale; ++x) {
      // The division comes before the multiplication: at scale 3, the point (7, 5) comes from
      // column 2 of row 1, which is pixel 322.
      scaled.push_back(pixels[static_cast<std::size_t>(y / scale * Frame::kWidth + x / scale)]);
    }
  }
  return scaled;
}

class GifRecorderTest : public ::testing::Test {
 protected:
  bool FolderIsEmpty() const { return fs::is_empty(folder_); }

  const sixtyfour::testing::TempFolder temp_{"sixtyfour-gif"};
  const fs::path folder_ = temp_.path();
};

class GifScaleTest : public GifRecorderTest, public ::testing::WithParamInterface<int> {};

TEST_P(GifScaleTest, FramesDecodeToTheirPicturesDelaysAndChangedRectangles) {
  const int scale = GetParam();
  const fs::path path = folder_ / "three.gif";
  GifRecorder recorder(path, scale);
  recorder.AddFrame(Picture(1), 0);
  recorder.AddFrame(Picture(2), 100 * kMillisecond);
  recorder.AddFrame(Picture(3), 250 * kMillisecond);
  // The target name appears only with Finish; until then a reader finds nothing there.
  EXPECT_FALSE(fs::exists(path));
  recorder.Finish(400 * kMillisecond);

  const Played played = Play(path);
  EXPECT_EQ(played.width, 320 * scale);
  EXPECT_EQ(played.height, 200 * scale);
  ASSERT_EQ(played.pictures.size(), 3u);
  // Each delay is the time to the next picture, or to the end for the last one, in hundredths of a
  // second: 0 to 100 ms gives 10, 100 to 250 gives 15, 250 to 400 gives 15.
  EXPECT_EQ(played.delays, (std::vector<int>{10, 15, 15}));
  // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of pixels.
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(played.pictures[k] == Scaled(Picture(k + 1), scale)) << "frame " << k;
  // Picture 2 differs from picture 1 in their two blocks only.
  const GifImageDesc& second = played.rects[1];
  // The blocks cover columns 10 to 19 and 20 to 29 in rows 20 to 29. Together they make a
  // rectangle 20 wide and 10 high at (10, 20).
  EXPECT_EQ(second.Left, 10 * scale);
  EXPECT_EQ(second.Top, 20 * scale);
  EXPECT_EQ(second.Width, 20 * scale);
  EXPECT_EQ(second.Height, 10 * scale);
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(folder_), {}), std::vector<fs::path>{path});
}

INSTANTIATE_TEST_SUITE_P(Scales, GifScaleTest, ::testing::Values(1, 3));

// Pacing: pictures at times, what the file's frames show and for how long.
struct Shown {
  int picture;
  int delay;  // hundredths of a second
  bool operator==(const Shown&) const = default;
};
// gtest finds this by argument lookup, so it must stay in the namespace of Shown.
void PrintTo(const Shown& s, std::ostream* out) { *out << "{picture " << s.picture << ", " << s.delay << "}"; }

struct PacingCase {
  const char* name;
  std::vector<std::pair<Nanoseconds, int>> pictures;  // time, picture
  Nanoseconds end;
  std::vector<Shown> frames;
};
void PrintTo(const PacingCase& c, std::ostream* out) { *out << c.name; }

class GifPacingTest : public GifRecorderTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(GifPacingTest, DelaysFollowVirtualTime) {
  const PacingCase& c = GetParam();
  const fs::path path = folder_ / "paced.gif";
  GifRecorder recorder(path);
  for (const auto& [at, picture] : c.pictures) recorder.AddFrame(Picture(picture), at);
  recorder.Finish(c.end);

  const Played played = Play(path);
  std::vector<Shown> frames;
  for (std::size_t i = 0; i < played.pictures.size(); ++i) {
    // Stays -1 if the decoded canvas matches none of the eight pictures, so a garbled frame shows
    // up as picture -1 in the failure.
    int picture = -1;
    for (int k = 0; k < 8; ++k) {
      if (played.pictures[i] == ToRgb(Picture(k))) picture = k;
    }
    frames.push_back({picture, played.delays[i]});
  }
  EXPECT_EQ(frames, c.frames);
}

constexpr Nanoseconds kMs = kMillisecond;

// Times, not durations, are rounded to hundredths: 25, 50, 75 and 100 ms become 3, 5, 8 and 10,
// hence delays 3, 2, 3, 2. Times 100 and 104 ms both become 10, which leaves picture 2 no time. A
// last picture without time still gets 2. A GIF delay has 16 bits, so 70000 splits into 65535 and
// 4465; 65536 splits into 65533 and 3, because 65535 would leave a frame of 1.
INSTANTIATE_TEST_SUITE_P(
    Timings, GifPacingTest,
    ::testing::Values(
        PacingCase{"RemaindersCarryOver", {{0, 1}, {25 * kMs, 2}, {50 * kMs, 3}, {75 * kMs, 4}}, 100 * kMs,
                   {{1, 3}, {2, 2}, {3, 3}, {4, 2}}},
        PacingCase{"IdenticalPicturesMerge", {{0, 1}, {100 * kMs, 1}, {200 * kMs, 2}, {300 * kMs, 2}}, 400 * kMs,
                   {{1, 20}, {2, 20}}},
        PacingCase{"APictureTooShortToSeeGivesWay", {{0, 1}, {100 * kMs, 2}, {104 * kMs, 3}}, 200 * kMs,
                   {{1, 10}, {3, 10}}},
        PacingCase{"TheLastPictureIsSeen", {{0, 1}, {100 * kMs, 2}}, 100 * kMs, {{1, 10}, {2, 2}}},
        PacingCase{"ALongStillSplits", {{0, 1}}, 700 * kSecond, {{1, 65535}, {1, 4465}}},
        PacingCase{"ASplitLeavesNoRemainderTooShort", {{0, 1}}, 65536 * 10 * kMs, {{1, 65533}, {1, 3}}}),
    [](const ::testing::TestParamInfo<PacingCase>& info) { return std::string(info.param.name); });

TEST_F(GifRecorderTest, UnwritableOrBadSettingsFailAndLeaveNothing) {
  // The constructor already fails, before any frame is added, so a long recording is not lost to a
  // bad path at the end.
  EXPECT_THROW(GifRecorder(folder_ / "missing" / "a.gif"), std::runtime_error);
  try {
    GifRecorder recorder(folder_ / "a.gif", 0);
    ADD_FAILURE() << "scale 0 was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("a.gif"), std::string::npos) << e.what();
  }
  EXPECT_THROW(GifRecorder(folder_ / "a.gif", 17), std::runtime_error);
  EXPECT_TRUE(FolderIsEmpty());
}

TEST_F(GifRecorderTest, CallsOutOfOrderAreRefused) {
  GifRecorder empty(folder_ / "empty.gif");
  EXPECT_THROW(empty.Finish(0), std::logic_error);

  GifRecorder recorder(folder_ / "a.gif");
  recorder.AddFrame(Picture(1), 50 * kMs);
  // A refused call leaves the recording usable: the Finish at 60 ms below still succeeds.
  EXPECT_THROW(recorder.AddFrame(Picture(2), 49 * kMs), std::logic_error);
  EXPECT_THROW(recorder.Finish(49 * kMs), std::logic_error);
  recorder.Finish(60 * kMs);
  EXPECT_THROW(recorder.AddFrame(Picture(2), 70 * kMs), std::logic_error);
  EXPECT_THROW(recorder.Finish(80 * kMs), std::logic_error);
  // From 50 to 60 ms is one hundredth, raised to the minimum of 2 for a last picture. The single
  // entry also shows that the refused frames never got in.
  EXPECT_EQ(Play(folder_ / "a.gif").delays, std::vector<int>{2});
}

TEST_F(GifRecorderTest, AnUnfinishedRecordingLeavesNoFile) {
  {
    GifRecorder recorder(folder_ / "a.gif");
    recorder.AddFrame(Picture(1), 0);
    recorder.AddFrame(Picture(2), kSecond);
  }
  // Checked after the block, because it is the recorder's destructor that discards an unfinished
  // recording.
  EXPECT_TRUE(FolderIsEmpty());
}

}  // namespace
}  // namespace sixtyfour
