// Every generated picture has the chunk layout and size the driver's loader depends on.
#include <gtest/gtest.h>

#include <string>

#include "assets/catalogue.h"
#include "generated_files.h"

namespace sixtyfour::assets {
namespace {

// Reads each generated picture back as bytes and walks it as an IFF file: the FORM header, the
// list of chunks, then the fields of each chunk against the catalogue entry and the adapter's
// colour map. U32 and Id do not check their offset, so sizes are asserted before the reads that
// depend on them. The last two tests need no files and check the EGA colour map and index mapping
// directly.
struct Chunk {
  std::string id;
  std::size_t data_offset;
  std::size_t size;
};

// Big-endian, as IFF stores its numbers: the bytes 00 00 01 40 give 320. The caller makes sure
// that four bytes are there.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3]);
}

std::string Id(const std::vector<std::uint8_t>& b, std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

class PictureStructureTest : public ::testing::TestWithParam<PictureEntry> {};

TEST_P(PictureStructureTest, ChunksSizesAndHeaderFitTheDriver) {
  if (!testing::HaveConsoleFont()) GTEST_SKIP() << "console-setup-linux is not installed";
  const PictureEntry& entry = GetParam();
  const std::vector<std::uint8_t> file = testing::ReadFile(testing::Generated().root / entry.path);
  ASSERT_GE(file.size(), 12U);
  EXPECT_LE(file.size(), kMaxPictureBytes);
  EXPECT_EQ(Id(file, 0), "FORM");
  // The FORM size leaves out its own 8-byte header, so a file of 1000 bytes stores 992.
  EXPECT_EQ(U32(file, 4), file.size() - 8);
  EXPECT_EQ(Id(file, 8), "ILBM");

  std::vector<Chunk> chunks;
  // Fewer than 8 bytes left cannot hold a chunk header and end the walk; such a remainder fails
  // the end-of-file check on the body.
  for (std::size_t at = 12; at + 8 <= file.size();) {
    const Chunk chunk{Id(file, at), at + 8, U32(file, at + 4)};
    ASSERT_LE(chunk.data_offset + chunk.size, file.size()) << chunk.id;
    chunks.push_back(chunk);
    // Chunks start at even offsets: 5 data bytes at offset 20 end at 25, and the next header is at
    // 26.
    at = chunk.data_offset + chunk.size + chunk.size % 2;
  }
  ASSERT_EQ(chunks.size(), 3U);
  EXPECT_EQ(chunks[0].id, "BMHD");
  EXPECT_EQ(chunks[1].id, "CMAP");
  EXPECT_EQ(chunks[2].id, "BODY");

  const Chunk& bmhd = chunks[0];
  ASSERT_EQ(bmhd.size, 20U);
  const std::size_t h = bmhd.data_offset;
  EXPECT_EQ(file[h] << 8 | file[h + 1], 320);
  EXPECT_EQ(file[h + 2] << 8 | file[h + 3], 200);
  EXPECT_EQ(file[h + 8], PlaneCount(entry.adapter));
  EXPECT_EQ(file[h + 9], 0) << "masking";
  EXPECT_EQ(file[h + 10], 1) << "ByteRun1";

  const std::vector<Rgb> map = ColourMap(entry.adapter);
  // Three bytes per colour. A wrong size stops the test here, before the loop could read past the
  // chunk.
  ASSERT_EQ(chunks[1].size, 3 * map.size());
  for (std::size_t i = 0; i < map.size(); ++i) {
    const std::size_t at = chunks[1].data_offset + 3 * i;
    EXPECT_EQ((Rgb{file[at], file[at + 1], file[at + 2]}), map[i]) << "colour " << i;
  }

  const Chunk& body = chunks[2];
  EXPECT_EQ(body.data_offset + body.size, file.size()) << "the body must run to the end of the file";
  // The name starts 8 bytes before the data. With 16 colours the headers and data before it take
  // 12 + 28 + 56 bytes, so "BODY" begins at 96.
  EXPECT_LT(body.data_offset - 8, kBodySearchBytes) << "\"BODY\" must begin where the driver looks";
}

INSTANTIATE_TEST_SUITE_P(Files, PictureStructureTest, ::testing::ValuesIn(PictureCatalogue()),
                         [](const ::testing::TestParamInfo<PictureEntry>& info) {
                           // The stem becomes part of the test name, so it must be unique across
                           // folders and hold only letters, digits and underscores.
                           return info.param.path.stem().string();
                         });

TEST(ColourMapTest, EgaIndexesShowTheStandardPalette) {
  const std::vector<Rgb> map = ColourMap(Adapter::kEga);
  ASSERT_EQ(map.size(), 16U);
  // Indexes 0 and 1 show the same blue, so the colour on screen does not tell a clear pixel from a
  // blue one; only the index does.
  EXPECT_EQ(map[0], (Rgb{0x00, 0x00, 0xAA}));
  EXPECT_EQ(map[1], (Rgb{0x00, 0x00, 0xAA}));
  EXPECT_EQ(map[6], (Rgb{0xAA, 0x55, 0x00}));
  EXPECT_EQ(map[8], (Rgb{0x55, 0x55, 0x55}));
  EXPECT_EQ(map[12], (Rgb{0xFF, 0x55, 0x55}));
  EXPECT_EQ(map[13], (Rgb{0x00, 0x00, 0x00}));
  EXPECT_EQ(map[14], (Rgb{0xFF, 0xFF, 0x55}));
  EXPECT_EQ(map[15], (Rgb{0xFF, 0xFF, 0xFF}));
}

TEST(ColourMapTest, OnlyClearIsEgaIndexZero) {
  for (int c = 0; c < 16; ++c) {
    const auto colour = static_cast<Colour>(c);
    // Comparing two truth values fails both ways: when Clear gets another index and when another
    // colour gets 0.
    EXPECT_EQ(AdapterIndex(Adapter::kEga, colour, 0, 0) == 0, colour == Colour::Clear) << c;
  }
}

}  // namespace
}  // namespace sixtyfour::assets
