// Where an adapter's piece rows lie: a piece image's rows and mask rows, the carry overlay's rows,
// and the rows of a page the piece sprites are drawn to.
#pragma once

#include <cstdint>

#include "platform/far_ptr.h"

namespace sixtyfour {

enum class PieceImageKind : std::uint8_t {
  kUpright,  // 24 x 40, the perspective view (and any view kind but the flat one)
  kFlat,     // 24 x 20, the flat view
};

enum class PieceTarget : std::uint8_t {
  kHiddenPage,  // the page pieces are drawn on before it is shown
  kPageZero,    // the first page of display memory, whichever page is shown
};

// The rows of an upright and of a flat piece image.
inline constexpr std::int16_t kUprightImageRows = 40;
inline constexpr std::int16_t kFlatImageRows = 20;

// The carried block: the 40 rows above the reference point, from the byte holding reference x.
inline constexpr std::int16_t kCarriedRows = 40;

// The carry overlay image: 32 x 20.
inline constexpr int kOverlayRows = 20;
inline constexpr int kOverlayPartBytes = 4;

class PieceRows {
 public:
  virtual ~PieceRows() = default;

  // Where the rows of a piece image (type index 0..11) begin, each row the layout's
  // image_row_bytes after the one above it, leftmost pixel first: plane `plane`'s bits (with one
  // plane, the pixels' colours), and part `part` of its mask (the pixels it covers: the OR of its
  // parts; all parts in one segment).
  virtual FarPtr ImageRows(std::uint8_t type_index, PieceImageKind kind, int plane) = 0;
  virtual FarPtr MaskRows(std::uint8_t type_index, PieceImageKind kind, int part) = 0;
  // Part `part` of row `row` of the carry overlay image, leftmost pixel in bit 63: its mask and
  // plane `plane`'s bits (with one plane, the pixels' colours).
  virtual std::uint64_t OverlayMaskRow(int row, int part) = 0;
  virtual std::uint64_t OverlayRow(int plane, int row, int part) = 0;

  // The byte of pixel (x, y) on `target`; the first row of the carried block of reference point
  // (x, y) on the hidden page.
  virtual FarPtr ImageTop(std::int16_t x, std::int16_t y, PieceTarget target) = 0;
  virtual FarPtr CarriedBlockTop(std::int16_t x, std::int16_t y) = 0;
  // Row `top` of the screen in the carried block of reference point (x, y) on the hidden page.
  virtual FarPtr CarriedBlockRow(std::int16_t x, std::int16_t y, std::int16_t top) = 0;
};

}  // namespace sixtyfour
