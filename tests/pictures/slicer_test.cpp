// The picture slicer of service 1: every image table and the icon strip hold the rectangles of
// the piece-set and interface pictures, in each adapter's own packing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_map/image_tables.h"
#include "pictures/picture_files.h"

namespace sixtyfour {
namespace {

using testing::DataRoot;
using testing::DriverFixture;
using testing::GraphicsFile;
using testing::LayoutOf;
using testing::PictureFile;

// Scattered pixels of every colour over the rows the slicer reads, so that each image differs.
assets::IndexedPicture Scattered(Adapter adapter, unsigned seed) {
  // Colour numbers run to 15 on the EGA and to 3 on the CGA, where a pixel has only two bits.
  const unsigned colours = adapter == Adapter::kEga ? 16 : 4;
  assets::IndexedPicture picture;
  unsigned state = seed;
  // Row 121 is the lowest one any rectangle reads: the CGA's second part of a flat image starts at
  // row 102 and has 20 rows.
  for (int y = 0; y < 122; ++y) {
    for (int x = 0; x < assets::IndexedPicture::kWidth; ++x) {
      // Unsigned arithmetic wraps, so a seed gives the same picture on every run.
      state = state * 1103515245u + 12345u;
      // About one pixel in eleven is set, to a colour from 1 to 15 or 1 to 3 and so never to 0;
      // the rest keep the value the picture started with.
      if ((state >> 16) % 11 == 0) picture.Set(x, y, static_cast<std::uint8_t>(1 + (state >> 8) % (colours - 1)));
    }
  }
  return picture;
}

// A rectangle of the picture, in bytes of the adapter's packing.
struct Rect {
  int x = 0, y = 0, width_bytes = 0, rows = 0;
};

// The table bytes the rectangle becomes: EGA: planes 0..3, each its rows of bits (bit 7
// leftmost); CGA: its rows of 2-bit pixels (leftmost in bits 7..6).
std::vector<std::uint8_t> Packed(const assets::IndexedPicture& picture, Adapter adapter, Rect r) {
  std::vector<std::uint8_t> bytes;
  if (adapter == Adapter::kEga) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int row = 0; row < r.rows; ++row) {
        for (int b = 0; b < r.width_bytes; ++b) {
          std::uint8_t byte = 0;
          for (int k = 0; k < 8; ++k) {
            // A pixel of colour 5 at k = 2 sets bit 0x20 in planes 0 and 2 and leaves it clear in
            // planes 1 and 3.
            if (picture.At(r.x + 8 * b + k, r.y + row) & (1 << plane)) byte |= static_cast<std::uint8_t>(0x80 >> k);
          }
          bytes.push_back(byte);
        }
      }
    }
  } else {
    for (int row = 0; row < r.rows; ++row) {
      for (int b = 0; b < r.width_bytes; ++b) {
        std::uint8_t byte = 0;
        // Pixels 1, 2, 3, 0 become 0x40, 0x20, 0x0C and 0, together 0x6C. A colour above 3 would
        // spill into its neighbour's bits.
        for (int k = 0; k < 4; ++k) byte |= static_cast<std::uint8_t>(picture.At(r.x + 4 * b + k, r.y + row) << (6 - 2 * k));
        bytes.push_back(byte);
      }
    }
  }
  return bytes;
}

class SlicerTest : public testing::BothAdapters {
 protected:
  // Reads the emulated machine's memory, so driver_ must exist and service 1 must have run.
  std::vector<std::uint8_t> Table(FarPtr at, std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = driver_->machine().memory().Read8(at + static_cast<int>(i));
    return bytes;
  }
  static std::vector<std::uint8_t> Join(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }

  // Declared before driver_ and so destroyed after it: the driver is built on this root's path.
  DataRoot root_;
  std::unique_ptr<DriverFixture> driver_;
};

TEST_P(SlicerTest, TablesHoldThePicturesRectangles) {
  const Adapter adapter = GetParam();
  const bool ega = adapter == Adapter::kEga;
  const int px = ega ? 8 : 4;  // pixels per byte
  // Two seeds, so that a table cut from the wrong file does not match.
  const assets::IndexedPicture set = Scattered(adapter, 1);
  const assets::IndexedPicture bits = Scattered(adapter, 2);
  // Both files have to be in place before service 1 runs.
  root_.Write(GraphicsFile(adapter, "Eset1.lbm"), PictureFile(set, adapter));
  root_.Write(GraphicsFile(adapter, "EBits.lbm"), PictureFile(bits, adapter));
  driver_ = std::make_unique<DriverFixture>(adapter, MousePresence::kPresent, root_.path());
  driver_->Call(1);
  const ResidentLayout layout = LayoutOf(*driver_);
  const std::uint16_t data = layout.data;

  for (std::uint16_t i = 0; i < images::kPieceImageCount; ++i) {
    // Image i starts at x = 24 * i, upright in rows 0 to 39 and flat in rows 40 to 59. On the EGA
    // an upright image takes 3 * 40 * 4 = 480 bytes.
    std::vector<std::uint8_t> upright = Packed(set, adapter, {24 * i, 0, 24 / px, 40});
    std::vector<std::uint8_t> flat = Packed(set, adapter, {24 * i, 40, 24 / px, 20});
    // A CGA image is followed by its mask, cut from rows 62 to 101 or 102 to 121. With 6 * 40
    // bytes for each part, the upright total is 480 as on the EGA.
    if (!ega) {
      upright = Join(upright, Packed(set, adapter, {24 * i, 62, 6, 40}));
      flat = Join(flat, Packed(set, adapter, {24 * i, 102, 6, 20}));
    }
    EXPECT_EQ(Table(FarPtr{data, images::PieceImage(i)}, images::kPieceImageBytes), upright) << "image " << i;
    EXPECT_EQ(Table(FarPtr{data, images::FlatPieceImage(i)}, images::kFlatPieceImageBytes), flat) << "image " << i;
  }
  std::vector<std::uint8_t> overlay = Packed(set, adapter, {288, 40, 32 / px, 20});
  // Here the second part comes from the rows above the first, not below it.
  if (!ega) overlay = Join(overlay, Packed(set, adapter, {288, 20, 8, 20}));
  EXPECT_EQ(Table(FarPtr{data, images::kCarryOverlay}, images::kCarryOverlayBytes), overlay);

  // The length compared is that of the expected bytes, as it differs by adapter: 704 on the EGA,
  // 352 on the CGA.
  const std::vector<std::uint8_t> banner = Packed(bits, adapter, {0, 24, 128 / px, 11});
  EXPECT_EQ(Table(FarPtr{data, images::kBanner}, banner.size()), banner);
  for (int i = 0; i < images::kIconCount; ++i) {
    const std::vector<std::uint8_t> icon = Packed(bits, adapter, {32 * i, 0, 32 / px, 22});
    // The icons follow one another without gaps, so icon 2 starts at byte 704 on the EGA (352
    // each) and at 352 on the CGA (176 each).
    EXPECT_EQ(Table(FarPtr{layout.icon_strip, static_cast<std::uint16_t>(i * icon.size())}, icon.size()), icon) << "icon " << i;
  }
}

SIXTYFOUR_ON_BOTH_ADAPTERS(SlicerTest);

}  // namespace
}  // namespace sixtyfour
