/*
 * Decodes compressed pictures into display memory, either to be seen or as a source kept dark by
 * the black palette and cut into images in main memory. Slicing runs from the black palette,
 * through a decode and its cuts for each picture, to clearing both pages. Decodes reuse the same
 * page, so a picture's cuts must be done before the next decode. A decode goes to the page the
 * visible page offset names but a cut reads page 0, so that offset must be 0 while slicing.
 */
#include "video/ega/ega_pictures.h"

#include "memory_map/image_tables.h"
#include "video/ega/ega_body_decoder.h"

namespace sixtyfour {

namespace {

constexpr std::uint8_t kPlanes = 4;

// Where the slicer finds each image, in byte columns and rows of the picture.
constexpr std::uint16_t kPieceImageColumns = 3;  // image i at column 3i, 24 pixels wide
constexpr std::uint16_t kPieceImageRows = 40;
constexpr std::uint16_t kFlatPieceFirstRow = 40;
constexpr std::uint16_t kFlatPieceRows = 20;
constexpr std::uint16_t kCarryOverlayColumn = 36;
constexpr std::uint16_t kCarryOverlayColumns = 4;
constexpr std::uint16_t kBannerFirstRow = 24;
constexpr std::uint16_t kBannerRows = 11;
constexpr std::uint16_t kBannerColumns = 16;
constexpr std::uint16_t kIconColumns = 4;  // icon i at column 4i
constexpr std::uint16_t kIconRows = 22;

// Planes x rows x byte columns must equal the table's entry size, so that a cut fills its entry
// exactly: 4 x 40 x 3 = 480 bytes for a piece image.
static_assert(kPlanes * kPieceImageRows * kPieceImageColumns == images::kPieceImageBytes);
static_assert(kPlanes * kFlatPieceRows * kPieceImageColumns == images::kFlatPieceImageBytes);
static_assert(kPlanes * kFlatPieceRows * kCarryOverlayColumns == images::kCarryOverlayBytes);
static_assert(kPlanes * kBannerRows * kBannerColumns == images::kBannerBytesMost);
static_assert(kPlanes * kIconRows * kIconColumns == EgaPictures::kIconBytes);

}  // namespace

void EgaPictures::ShowTitle(pictures::ByteRun1Reader body) {
  screen_.SetPalette(EgaScreen::kStandardPalette);
  DecodeEgaBody(cpu_, screen_, body);
}

void EgaPictures::PrepareAdvert() {
  screen_.SetPalette(EgaScreen::kBlackPalette);
  // The recorded offset steers the decode and the start address steers the display; both go to 0
  // so that they name the same page.
  screen_.SetVisiblePageOffset(0);
  screen_.SetStartAddressConfirmed(0);
}

void EgaPictures::ShowAdvert(pictures::ByteRun1Reader body) {
  screen_.SetPalette(EgaScreen::kBlackPalette);
  DecodeEgaBody(cpu_, screen_, body);
}

void EgaPictures::BeginSlicing() { screen_.SetPalette(EgaScreen::kBlackPalette); }

void EgaPictures::Cut(std::uint16_t column, std::uint16_t first_row, std::uint16_t rows, std::uint16_t width,
                      FarPtr table) {
  for (std::uint8_t plane = 0; plane < kPlanes; ++plane) {
    screen_.PlaneSelect(plane);
    for (std::uint16_t row = 0; row < rows; ++row) {
      const auto source = static_cast<std::uint16_t>((first_row + row) * EgaScreen::kBytesPerRow + column);
      // Plane 2, row 5 of a 40-row image 3 bytes wide is stored at (2 x 40 + 5) x 3 = 255 in its
      // table.
      cpu_.MovsB(table + (plane * rows + row) * width, FarPtr{EgaScreen::kVideoSegment, source}, width);
    }
  }
}

void EgaPictures::CutPieceSet(pictures::ByteRun1Reader body) {
  DecodeEgaBody(cpu_, screen_, body);
  for (std::uint16_t i = 0; i < images::kPieceImageCount; ++i) {
    Cut(static_cast<std::uint16_t>(kPieceImageColumns * i), 0, kPieceImageRows, kPieceImageColumns,
        FarPtr{data_, images::PieceImage(i)});
  }
  for (std::uint16_t i = 0; i < images::kPieceImageCount; ++i) {
    Cut(static_cast<std::uint16_t>(kPieceImageColumns * i), kFlatPieceFirstRow, kFlatPieceRows, kPieceImageColumns,
        FarPtr{data_, images::FlatPieceImage(i)});
  }
  // The overlay shares the flat images' rows: columns 0 to 35 have room for 12 images of 3
  // columns, and it takes columns 36 to 39.
  Cut(kCarryOverlayColumn, kFlatPieceFirstRow, kFlatPieceRows, kCarryOverlayColumns, FarPtr{data_, images::kCarryOverlay});
}

void EgaPictures::CutInterface(pictures::ByteRun1Reader body) {
  DecodeEgaBody(cpu_, screen_, body);
  Cut(0, kBannerFirstRow, kBannerRows, kBannerColumns, FarPtr{data_, images::kBanner});
  for (std::uint16_t i = 0; i < images::kIconCount; ++i) {
    Cut(static_cast<std::uint16_t>(kIconColumns * i), 0, kIconRows, kIconColumns,
        FarPtr{icon_strip_, 0} + (i * kIconBytes));
  }
}

void EgaPictures::EndSlicing() { screen_.ClearBothPages(); }

}  // namespace sixtyfour
