// A picture written by netpbm's ppmtoilbm, an encoder of its own, shows with service 2 in the
// colour indexes of its source image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "pictures/picture_files.h"

namespace sixtyfour {
namespace {

using testing::DataRoot;
using testing::DriverFixture;

struct Colour {
  std::uint8_t r, g, b;
};

// Binary PPM: a text header with the largest value 255, then three bytes a pixel in row order.
// `pixels` must hold width * height entries, as the header is written without checking.
void WritePpm(const std::filesystem::path& path, int width, int height, const std::vector<Colour>& pixels) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  for (const Colour& c : pixels) out.put(static_cast<char>(c.r)).put(static_cast<char>(c.g)).put(static_cast<char>(c.b));
}

class NetpbmAdvertTest : public testing::BothAdapters {};

TEST_P(NetpbmAdvertTest, ShowsTheSourceIndexes) {
  // The shell reports through its exit status whether the tool can be found. Without it the test
  // is skipped, not failed.
  if (std::system("command -v ppmtoilbm > /dev/null 2>&1") != 0) GTEST_SKIP() << "netpbm is not installed";
  const Adapter adapter = GetParam();
  const int colours = adapter == Adapter::kEga ? 16 : 4;
  DataRoot root;

  // The colour map: index i is the i-th colour of map.ppm; ppmtoilbm gives it log2(colours) planes.
  std::vector<Colour> map;
  // Red alone differs for all indexes (0, 16, ... 240), so a colour leads back to exactly one
  // index. Blue wraps at 256: index 7 gives 259 - 256 = 3.
  for (int i = 0; i < colours; ++i) {
    map.push_back({static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i * 16), static_cast<std::uint8_t>(i * 37)});
  }
  std::vector<std::uint8_t> indexes(Frame::kPixels);
  std::vector<Colour> image(Frame::kPixels);
  for (int y = 0; y < Frame::kHeight; ++y) {
    for (int x = 0; x < Frame::kWidth; ++x) {
      const int i = y * Frame::kWidth + x;
      // Blocks of 8 by 10 pixels, with one added where x * y is a multiple of 7. Pixel (7, 1) gets
      // 0 + 0 + 1 = 1 beside zeros, so runs are broken up within a byte and the encoder has to mix
      // literals and repeats.
      indexes[i] = static_cast<std::uint8_t>((x / 8 + y / 10 + (x * y % 7 == 0)) % colours);
      image[i] = map[indexes[i]];
    }
  }
  WritePpm(root.path() / "map.ppm", colours, 1, map);
  WritePpm(root.path() / "source.ppm", Frame::kWidth, Frame::kHeight, image);
  const std::string command = "cd '" + root.path().string() + "' && ppmtoilbm -map map.ppm source.ppm > ADVERTS/NETPBM.LBM 2> /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // The driver reads no more than this of a picture file. A longer one would lose its last rows
  // and fail below for a reason unrelated to the format.
  ASSERT_LE(std::filesystem::file_size(root.path() / "ADVERTS/NETPBM.LBM"), 32000u);

  DriverFixture driver(adapter, MousePresence::kPresent, root.path());
  driver.Call(1);
  testing::ServiceArgs args;
  const std::string path = "ADVERTS\\NETPBM.LBM";
  args.input.assign(path.begin(), path.end());
  // The service takes the path as a NUL-terminated string.
  args.input.push_back(0);
  driver.Call(2, args);
  EXPECT_EQ(testing::Shown(driver), indexes);
}

SIXTYFOUR_ON_BOTH_ADAPTERS(NetpbmAdvertTest);

}  // namespace
}  // namespace sixtyfour
