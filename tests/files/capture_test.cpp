// Captures to files: what a PNG or PPM holds when read back, and that failures leave no file.
#include "files/capture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/monitor.h"
#include "tests/support/temp_folder.h"

namespace sixtyfour {
namespace {

namespace fs = std::filesystem;

// Pixels run row by row from the top left. A reader that fails returns an empty image, which the
// size checks in ExpectPicture then reject.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
};

// Uses libpng's simplified interface, which needs the version set before the first call and frees
// its own state when reading finishes or fails.
Image ReadPng(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    ADD_FAILURE() << image.message;
    return {};
  }
  // Must be set before the buffer is sized: PNG_IMAGE_SIZE works from the format, and libpng
  // converts whatever the file holds to three bytes per pixel.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows, so pixel i starts at byte 3 * i in the loop
  // below.
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    ADD_FAILURE() << image.message;
    return {};
  }
  Image result{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) result.pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
  return result;
}

// A file that cannot be opened gives an empty string, not an error, so callers notice it when they
// compare the contents.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

Image ReadPpm(const fs::path& path) {
  const std::string bytes = ReadFile(path);
  Image result;
  int max = 0, consumed = 0;
  // %n stores the number of characters read but is not counted in the result, hence 3 and not 4.
  // For "P6 320 200 255" it stores 14.
  if (std::sscanf(bytes.c_str(), "P6 %d %d %d%n", &result.width, &result.height, &max, &consumed) != 3 ||
      max != 255) {
    ADD_FAILURE() << "not a P6 header";
    return {};
  }
  // Exactly one whitespace byte separates the header from the pixels, so with a 14-character
  // header they start at 15. Skipping more whitespace could swallow a first pixel byte such as
  // 0x0A.
  for (std::size_t i = static_cast<std::size_t>(consumed) + 1; i + 2 < bytes.size(); i += 3) {
    // char may be signed; the casts bring a byte such as 0xFF back as 255 instead of -1.
    result.pixels.push_back({static_cast<std::uint8_t>(bytes[i]), static_cast<std::uint8_t>(bytes[i + 1]),
                             static_cast<std::uint8_t>(bytes[i + 2])});
  }
  return result;
}

// A fresh folder per test, removed afterwards.
class CaptureTest : public ::testing::Test {
 protected:
  CaptureTest() {
    // Every RGBI value, in bands and stripes, so that rows and columns both matter.
    for (int y = 0; y < Frame::kHeight; ++y) {
      for (int x = 0; x < Frame::kWidth; ++x) {
        // The value steps up every 3 columns and every 7 rows and wraps after 15: (3, 0) and (0,
        // 7) both hold 1, and (48, 0) is back at 0.
        frame_->rgbi[static_cast<std::size_t>(y * Frame::kWidth + x)] = static_cast<std::uint8_t>((x / 3 + y / 7) % 16);
      }
    }
  }

  // Lists direct entries only, in no fixed order. The comparisons here expect at most one entry,
  // so they need no sorting.
  std::vector<fs::path> FolderContents() const {
    return std::vector<fs::path>(fs::directory_iterator(folder_), fs::directory_iterator());
  }

  // `height` is the image's at scale 1: 200 rows of square pixels, 240 in the monitor's shape.
  void ExpectPicture(const Image& image, int scale, int height = Frame::kHeight) const {
    // The sizes come first because the loop indexes pixels by them; a failed ASSERT leaves this
    // helper before any access out of range.
    ASSERT_EQ(image.width, Frame::kWidth * scale);
    ASSERT_EQ(image.height, height * scale);
    ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width * image.height));
    for (int y = 0; y < image.height; ++y) {
      const int row = y * Frame::kHeight / image.height;
      for (int x = 0; x < image.width; ++x) {
        const Rgb expected = RgbiToRgb(frame_->rgbi[static_cast<std::size_t>(row * Frame::kWidth + x / scale)]);
        ASSERT_EQ(image.pixels[static_cast<std::size_t>(y * image.width + x)], expected) << x << "," << y;
      }
    }
  }

  // Members are initialised in this order: folder_ takes its path from temp_, and the
  // constructor's body fills a frame_ that already exists.
  const sixtyfour::testing::TempFolder temp_{"sixtyfour-capture"};
  const fs::path folder_ = temp_.path();
  std::unique_ptr<Frame> frame_ = std::make_unique<Frame>();
};

struct FormatCase {
  const char* name;
  const char* file;
  int scale;
  std::function<Image(const fs::path&)> read;
  PixelShape shape = PixelShape::kSquare;
};

// CaptureTest is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RoundTripTest : public CaptureTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(RoundTripTest, ReadsBackAsTheMonitorShowsIt) {
  const fs::path path = folder_ / GetParam().file;
  WriteImage(path, *frame_, GetParam().scale, GetParam().shape);
  ExpectPicture(GetParam().read(path), GetParam().scale, GetParam().shape == PixelShape::kMonitor ? 240 : 200);
  EXPECT_EQ(FolderContents(), std::vector<fs::path>{path});
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTripTest,
                         ::testing::Values(FormatCase{"Png", "shot.png", 1, ReadPng},
                                         FormatCase{"PngScaled", "shot.PNG", 3, ReadPng},
                                         FormatCase{"Ppm", "shot.ppm", 1, ReadPpm},
                                         FormatCase{"PpmScaled", "shot.ppm", 2, ReadPpm},
                                         FormatCase{"PngMonitorShape", "shot.png", 3, ReadPng, PixelShape::kMonitor},
                                         FormatCase{"PpmMonitorShape", "shot.ppm", 1, ReadPpm, PixelShape::kMonitor}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST_F(CaptureTest, ReplacesAnExistingFile) {
  const fs::path path = folder_ / "dump.bin";
  // The first content is longer than the second, so a file overwritten in place without being cut
  // would show a tail of 0xEE.
  WriteRaw(path, std::vector<std::uint8_t>(100, 0xEE));
  const std::vector<std::uint8_t> bytes = {0x00, 0x01, 0xFF, 0x0A, 0x0D};
  WriteRaw(path, bytes);
  // The explicit length is needed because the literal starts with a zero byte, at which a plain
  // string would end.
  EXPECT_EQ(ReadFile(path), std::string("\x00\x01\xFF\x0A\x0D", 5));
  // WritePng takes any file name; the choice by extension belongs to WriteImage.
  WritePng(folder_ / "dump.bin", *frame_, 1);
  ExpectPicture(ReadPng(path), 1);
  EXPECT_EQ(FolderContents(), std::vector<fs::path>{path});
}

struct FailureCase {
  const char* name;
  const char* file;  // inside the test's folder
  int scale;
  const char* reason;  // part of the message
};

class FailureTest : public CaptureTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, ThrowsNamingTheFileAndLeavesNothing) {
  // Made for every case, not just TargetIsAFolder, so that the expected folder contents are the
  // same for all of them.
  fs::create_directories(folder_ / "taken.png");  // a folder where the file should go
  const fs::path path = folder_ / GetParam().file;
  try {
    WriteImage(path, *frame_, GetParam().scale);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find(GetParam().reason), std::string::npos) << error.what();
  }
  EXPECT_EQ(FolderContents(), std::vector<fs::path>{folder_ / "taken.png"});
  EXPECT_TRUE(fs::is_empty(folder_ / "taken.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailureTest,
    ::testing::Values(FailureCase{"ScaleZero", "a.png", 0, "scale 0"}, FailureCase{"ScaleTooLarge", "a.ppm", 17, "scale 17"},
                    FailureCase{"UnknownType", "a.gif", 1, ".png or .ppm"}, FailureCase{"NoType", "a", 1, ".png or .ppm"},
                    FailureCase{"MissingFolder", "missing/a.png", 1, "No such file"},
                    FailureCase{"TargetIsAFolder", "taken.png", 1, "directory"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(CaptureTest, ADeviceThatRefusesTheBytesIsReportedWithTheSystemsReason) {
  // Noise, so that even the PNG is larger than the stream's buffer and fails in a write of its own.
  std::uint32_t noise = 1;
  // The multiplication wraps at 32 bits, and the shift keeps the top four bits, so each pixel is a
  // valid value from 0 to 15. The first step gives 1015568748, whose top bits are 3.
  for (std::uint8_t& pixel : frame_->rgbi) pixel = static_cast<std::uint8_t>((noise = noise * 1664525 + 1013904223) >> 28);
  using Writer = void (*)(const fs::path&, const Frame&, int, PixelShape);
  for (const Writer writer : {Writer{WritePng}, Writer{WritePpm}}) {
    try {
      // /dev/full refuses every write for lack of space. The shape is passed explicitly because a
      // call through a function pointer has no default arguments.
      writer("/dev/full", *frame_, 1, PixelShape::kSquare);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), "cannot write /dev/full: No space left on device");
    }
  }
}

TEST_F(CaptureTest, RawWriteIntoAMissingFolderFails) {
  // The parent folder is not created on the way, as the empty folder afterwards shows.
  EXPECT_THROW(WriteRaw(folder_ / "missing" / "a.bin", std::vector<std::uint8_t>{1, 2, 3}), std::runtime_error);
  EXPECT_TRUE(FolderContents().empty());
}

}  // namespace
}  // namespace sixtyfour
