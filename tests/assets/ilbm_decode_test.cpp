// An independent ILBM reader (netpbm's ilbmtoppm) sees exactly the pixels that were designed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "assets/catalogue.h"
#include "generated_files.h"

namespace sixtyfour::assets {
namespace {

// Takes the first match in PATH order and returns an empty path when there is none or PATH is
// unset. It tests for a regular file, not for permission to run it.
std::filesystem::path FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / program;
    if (std::filesystem::is_regular_file(candidate)) return candidate;
  }
  return {};
}

// Stays at zero sizes with no samples when the command cannot be started, which the size
// assertions in the tests then report.
struct Ppm {
  int width = 0, height = 0, maxval = 0;
  std::vector<std::uint8_t> rgb;
};

// Runs `command` and reads the binary PPM it writes to standard output.
Ppm RunToPpm(const std::string& command) {
  // Closes the pipe on every return; the deleter is not called for a null pointer.
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  Ppm ppm;
  if (!pipe) return ppm;
  if (std::fscanf(pipe.get(), "P6 %d %d %d", &ppm.width, &ppm.height, &ppm.maxval) != 3) return ppm;
  // Exactly one whitespace byte parts the header from the samples. Left unread, it would shift
  // every sample by one.
  std::fgetc(pipe.get());
  ppm.rgb.resize(static_cast<std::size_t>(ppm.width) * static_cast<std::size_t>(ppm.height) * 3);
  // Shrinks to the bytes that really arrived, so cut-off output fails the size check instead of
  // passing as black pixels.
  ppm.rgb.resize(std::fread(ppm.rgb.data(), 1, ppm.rgb.size(), pipe.get()));
  return ppm;
}

class IlbmDecodeTest : public ::testing::TestWithParam<PictureEntry> {
 protected:
  void SetUp() override {
    // Has to come before the Generated() call, which needs the installed font to run the
    // generator.
    if (!testing::HaveConsoleFont()) GTEST_SKIP() << "console-setup-linux is not installed";
    decoder_ = FindOnPath("ilbmtoppm");
    if (decoder_.empty()) GTEST_SKIP() << "netpbm is not installed";
    file_ = testing::Generated().root / GetParam().path;
    // Rendered straight from the catalogue and never encoded, so a difference points to the file's
    // encoding.
    expected_ = RenderPicture(GetParam(), testing::Generated().font);
  }
  std::string Command(const std::string& options) const {
    return "'" + decoder_.string() + "' " + options + " '" + file_.string() + "' 2>/dev/null";
  }

  std::filesystem::path decoder_, file_;
  IndexedPicture expected_;
};

TEST_P(IlbmDecodeTest, IndexesAreTheDesignedOnes) {
  // Without its colour map the reader shows each pixel's colour index as a grey level.
  const Ppm ppm = RunToPpm(Command("-ignore CMAP"));
  ASSERT_EQ(ppm.width, 320);
  ASSERT_EQ(ppm.height, 200);
  // Four planes give (1 << 4) - 1 = 15 as the brightest grey level, so samples are plain indexes
  // without scaling.
  ASSERT_EQ(ppm.maxval, (1 << PlaneCount(GetParam().adapter)) - 1);
  ASSERT_EQ(ppm.rgb.size(), 320U * 200U * 3U);
  int wrong = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      // The three samples of a grey pixel are equal, so the first is enough: pixel (10, 2) is at
      // (2 * 320 + 10) * 3 = 1950.
      const std::uint8_t got = ppm.rgb[static_cast<std::size_t>(y * 320 + x) * 3];
      // Counts every wrong pixel but describes only the first five, to keep the log readable.
      if (got != expected_.At(x, y) && ++wrong <= 5) ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << int(got) << " instead of " << int(expected_.At(x, y));
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_P(IlbmDecodeTest, ColoursAreTheAdaptersOwn) {
  const Ppm ppm = RunToPpm(Command(""));
  ASSERT_EQ(ppm.rgb.size(), 320U * 200U * 3U);
  ASSERT_EQ(ppm.maxval, 255);
  const std::vector<Rgb> map = ColourMap(GetParam().adapter);
  int wrong = 0;
  for (std::size_t i = 0; i < 320U * 200U; ++i) {
    // Compares colours, not indexes: EGA entries 0 and 1 are the same blue, and only the index
    // test can tell them apart.
    const Rgb& want = map[expected_.pixels[i]];
    wrong += Rgb{ppm.rgb[3 * i], ppm.rgb[3 * i + 1], ppm.rgb[3 * i + 2]} == want ? 0 : 1;
  }
  EXPECT_EQ(wrong, 0);
}

// The stem becomes the test name, so stems must be unique in the catalogue and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, IlbmDecodeTest, ::testing::ValuesIn(PictureCatalogue()),
                         [](const ::testing::TestParamInfo<PictureEntry>& info) { return info.param.path.stem().string(); });

}  // namespace
}  // namespace sixtyfour::assets
