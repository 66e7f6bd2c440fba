// Where the picture slicer puts the images it cuts, in the driver data segment's image tables area
// (the same offsets on both adapters; each adapter packs the bytes its own way). The icon strip
// has a segment of its own.
#pragma once

#include <cstdint>

#include "memory_map/data_segment.h"

namespace sixtyfour::images {

inline constexpr std::uint16_t kPieceImageCount = 12;
inline constexpr std::uint16_t kIconCount = 10;

inline constexpr std::uint16_t kPieceImages = data::kImageTables;  // 12 images of 480 bytes
inline constexpr std::uint16_t kPieceImageBytes = 480;
inline constexpr std::uint16_t kFlatPieceImages = kPieceImages + kPieceImageCount * kPieceImageBytes;  // 12 of 240
inline constexpr std::uint16_t kFlatPieceImageBytes = 240;
inline constexpr std::uint16_t kCarryOverlay = kFlatPieceImages + kPieceImageCount * kFlatPieceImageBytes;
inline constexpr std::uint16_t kCarryOverlayBytes = 320;
inline constexpr std::uint16_t kBanner = kCarryOverlay + kCarryOverlayBytes;  // EGA 704 bytes, CGA 352
inline constexpr std::uint16_t kBannerBytesMost = 704;
inline constexpr std::uint16_t kImageTablesEnd = kBanner + kBannerBytesMost;

static_assert(kImageTablesEnd - data::kImageTables == 9664);
static_assert(kImageTablesEnd <= data::kLanguageBlock);

constexpr std::uint16_t PieceImage(std::uint16_t image) {
  return static_cast<std::uint16_t>(kPieceImages + image * kPieceImageBytes);
}
constexpr std::uint16_t FlatPieceImage(std::uint16_t image) {
  return static_cast<std::uint16_t>(kFlatPieceImages + image * kFlatPieceImageBytes);
}

}  // namespace sixtyfour::images
