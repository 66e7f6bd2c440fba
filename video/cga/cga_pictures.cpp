/*
 * Decodes picture bodies either straight onto the CGA screen or into the scratch area, from where
 * rectangles are copied into the image tables and the icon strip. The decoder only ORs pixels in,
 * so its target must hold colour 0 first. Slicing therefore runs in order: BeginSlicing clears the
 * scratch area and blanks the display, CutPieceSet and then CutInterface decode and cut, and
 * EndSlicing clears the screen and shows it again.
 */
#include "video/cga/cga_pictures.h"

#include "memory_map/image_tables.h"
#include "video/cga/cga_body_decoder.h"

namespace sixtyfour {

namespace {

// Where the slicer finds each image, in byte columns (4 pixels each) and rows of the picture.
constexpr std::uint16_t kPieceImageColumns = 6;  // image i at column 6i, 24 pixels wide
constexpr std::uint16_t kPieceImageRows = 40;
// The picture stacks its images by rows: upright pieces 0 to 39, flat pieces 40 to 59, upright
// masks 62 to 101, flat masks 102 to 121.
constexpr std::uint16_t kPieceMaskFirstRow = 62;
constexpr std::uint16_t kFlatPieceFirstRow = 40;
constexpr std::uint16_t kFlatPieceRows = 20;
constexpr std::uint16_t kFlatMaskFirstRow = 102;
constexpr std::uint16_t kCarryOverlayColumn = 72;
constexpr std::uint16_t kCarryOverlayColumns = 8;
constexpr std::uint16_t kCarryOverlaySecondRow = 20;
constexpr std::uint16_t kBannerFirstRow = 24;
constexpr std::uint16_t kBannerRows = 11;
constexpr std::uint16_t kBannerColumns = 32;
constexpr std::uint16_t kIconColumns = 8;  // icon i at column 8i
constexpr std::uint16_t kIconRows = 22;

constexpr std::uint16_t kPieceImagePart = kPieceImageRows * kPieceImageColumns;  // picture, then mask
constexpr std::uint16_t kFlatPiecePart = kFlatPieceRows * kPieceImageColumns;
constexpr std::uint16_t kCarryOverlayPart = kFlatPieceRows * kCarryOverlayColumns;

static_assert(2 * kPieceImagePart == images::kPieceImageBytes);
static_assert(2 * kFlatPiecePart == images::kFlatPieceImageBytes);
static_assert(2 * kCarryOverlayPart == images::kCarryOverlayBytes);
static_assert(kBannerRows * kBannerColumns == CgaPictures::kBannerBytes);
static_assert(kIconRows * kIconColumns == CgaPictures::kIconBytes);

}  // namespace

// Nothing is cleared here: the screen must already be colour 0, or the old pixels mix with the
// title.
void CgaPictures::ShowTitle(pictures::ByteRun1Reader body) { DecodeCgaBody(cpu_, body, CgaScreen::kVideoSegment); }

void CgaPictures::ShowAdvert(pictures::ByteRun1Reader body) {
  screen_.ClearScreen();
  DecodeCgaBody(cpu_, body, CgaScreen::kVideoSegment);
}

void CgaPictures::BeginSlicing() {
  screen_.ClearScratchArea();
  screen_.BlankDisplay();
}

// Column 12 at row 62 starts at 31 x 80 + 12 = 2492, and the next row at 2492 + 2000h; the table
// side is packed, `width` bytes a row.
void CgaPictures::Cut(std::uint16_t column, std::uint16_t first_row, std::uint16_t rows, std::uint16_t width,
                      FarPtr table) {
  std::uint16_t source = static_cast<std::uint16_t>(screen_.InterleavedAddressOf(0, first_row).offset + column);
  for (std::uint16_t row = 0; row < rows; ++row) {
    cpu_.MovsB(table + row * width, FarPtr{segments_.scratch, source}, width);
    source = CgaScreen::NextRow(source);
  }
}

void CgaPictures::CutPieceSet(pictures::ByteRun1Reader body) {
  DecodeCgaBody(cpu_, body, segments_.scratch);
  for (std::uint16_t i = 0; i < images::kPieceImageCount; ++i) {
    const auto column = static_cast<std::uint16_t>(kPieceImageColumns * i);
    const FarPtr image{segments_.data, images::PieceImage(i)};
    Cut(column, 0, kPieceImageRows, kPieceImageColumns, image);
    Cut(column, kPieceMaskFirstRow, kPieceImageRows, kPieceImageColumns, image + kPieceImagePart);
  }
  for (std::uint16_t i = 0; i < images::kPieceImageCount; ++i) {
    const auto column = static_cast<std::uint16_t>(kPieceImageColumns * i);
    const FarPtr image{segments_.data, images::FlatPieceImage(i)};
    Cut(column, kFlatPieceFirstRow, kFlatPieceRows, kPieceImageColumns, image);
    Cut(column, kFlatMaskFirstRow, kFlatPieceRows, kPieceImageColumns, image + kFlatPiecePart);
  }
  // The overlay's mask lies above its picture, rows 20 to 39 against 40 to 59, but is stored after
  // it like the others.
  const FarPtr overlay{segments_.data, images::kCarryOverlay};
  Cut(kCarryOverlayColumn, kFlatPieceFirstRow, kFlatPieceRows, kCarryOverlayColumns, overlay);
  Cut(kCarryOverlayColumn, kCarryOverlaySecondRow, kFlatPieceRows, kCarryOverlayColumns, overlay + kCarryOverlayPart);
}

void CgaPictures::CutInterface(pictures::ByteRun1Reader body) {
  // The piece picture is still in the scratch area and would be ORed into this one.
  screen_.ClearScratchArea();
  DecodeCgaBody(cpu_, body, segments_.scratch);
  Cut(0, kBannerFirstRow, kBannerRows, kBannerColumns, FarPtr{segments_.data, images::kBanner});
  for (std::uint16_t i = 0; i < images::kIconCount; ++i) {
    Cut(static_cast<std::uint16_t>(kIconColumns * i), 0, kIconRows, kIconColumns,
        FarPtr{segments_.icon_strip, 0} + (i * kIconBytes));
  }
}

void CgaPictures::EndSlicing() {
  screen_.ClearScreen();
  screen_.ShowDisplay();
}

}  // namespace sixtyfour
