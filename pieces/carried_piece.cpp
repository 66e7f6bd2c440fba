/*
 * Keeps one piece drawn on the hidden page at a moving reference point and finds the playable
 * square under the pointer. A placement restores the old background, saves the new one, turns the
 * reference point into a depth threshold, builds the occlusion mask from the pick buffer and draws
 * the image through it. The carry overlay reuses the reference point and mask the last placement
 * left, so it has to be drawn after it.
 */
#include "pieces/carried_piece.h"

#include <algorithm>

#include "board/pick_ids.h"
#include "memory_map/image_tables.h"
#include "pieces/carry_overlay.h"
#include "pieces/piece_drawing.h"
#include "platform/interrupts_off.h"
#include "platform/segment_access.h"

namespace sixtyfour {

namespace {

// The square box test's point, from the pointer position.
constexpr std::int16_t kTestRight = 12;
constexpr std::int16_t kTestAbove = 2;
// Added to kTestAbove, so the flat view tests 26 rows above the pointer.
constexpr std::int16_t kFlatTestAbove = 24;
// How far an anchor point may lie beside the reference point and still stand in front of it.
constexpr std::int16_t kDepthReach = 14;
// The carry overlay image's first row below the top of the carried block.
constexpr std::int16_t kOverlayDown = 10;
constexpr std::int16_t kPawnOverlayDown = 8;
// Must not be below images::kPieceImageCount: DrawImage's range check is what keeps such a piece
// undrawn.
constexpr std::uint8_t kNoImage = 0xFF;

bool IsPawn(std::uint8_t type_index) { return type_index == 0 || type_index == 6; }

}  // namespace

// Type index 0 is itself a pawn, so it is code 0 that marks nothing carried.
void CarriedPiece::Clear() {
  code_ = 0;
  type_index_ = 0;
  sprites_.EmptyCarriedSlots();
}

void CarriedPiece::Take(std::int8_t code) {
  code_ = code;
  type_index_ = PieceTypeIndex(code).value_or(kNoImage);
}

bool CarriedPiece::Flat() { return ImageKindFor(board_.view_settings()) == PieceImageKind::kFlat; }

// The first square whose anchor lies below the reference point, on the side the view allows, is
// taken as the nearest piece in front; one less is the threshold. With reference (100, 80) and no
// negative turn, a first match at square 45 (y at least 81, x at most 114) gives 44, so pieces
// from 45 up hide the carried one.
std::uint8_t CarriedPiece::DepthThreshold(Point reference) {
  const bool turned_back = board_.view_settings().TurnAngle() < 0;
  const std::optional<std::uint16_t> square = board_.geometry().FirstSquareWhoseAnchor([&](Point anchor) {
    if (anchor.y < reference.y + 1) return false;
    return turned_back ? anchor.x >= reference.x - kDepthReach : anchor.x <= reference.x + kDepthReach;
  });
  return square ? static_cast<std::uint8_t>(*square - 1) : 0;
}

void CarriedPiece::BuildOcclusionMask(Point reference, std::uint8_t threshold) {
  const OcclusionMaskLayout layout = sprites_.OcclusionMask();
  const PixelPacking packing = screen_.Geometry().packing;
  if (threshold == 0) {
    SegmentAccess(cpu_, layout.mask.segment).Fill(layout.mask.offset, 0xFF, static_cast<std::uint16_t>(kCarriedRows * layout.block_bytes));
    return;
  }
  // From the first pixel of the byte that holds reference x.
  const int left = static_cast<std::uint16_t>(reference.x) & ~(packing.PixelsPerByte() - 1);
  // Covers the rows just above the reference point: y 100 gives rows 60 to 99.
  pick_buffer_.WriteMask(static_cast<std::int16_t>(left), static_cast<std::int16_t>(reference.y - kCarriedRows), kCarriedRows,
                         layout.mask, layout.block_bytes, packing, threshold);
}

void CarriedPiece::DrawImage(Point reference, bool flat) {
  // The background is already saved by now, so the next restore still matches this position.
  if (type_index_ >= images::kPieceImageCount) return;
  const PieceImageKind kind = flat ? PieceImageKind::kFlat : PieceImageKind::kUpright;
  const PieceSpriteLayout& layout = sprites_.layout();
  const OcclusionMaskLayout occlusion = sprites_.OcclusionMask();
  const PixelPacking packing = screen_.Geometry().packing;
  // With 2 bits per pixel, x 13 is pixel 1 of its byte, which gives a shift of 2 bits.
  const int shift = packing.bits_per_pixel * packing.PixelInByte(reference.x);
  const bool pick_ids = pick_write_ && (layout.flat_pick_ids || !flat);
  const auto left = static_cast<std::int16_t>(static_cast<std::uint16_t>(reference.x) & ~(packing.PixelsPerByte() - 1));
  const SpriteRows sprite{
      .type_index = type_index_,
      .kind = kind,
      .rows = flat ? kFlatImageRows : std::clamp<int>(rows_, 0, kCarriedRows),
      .top = sprites_.rows().CarriedBlockTop(reference.x, reference.y),
      .shift = shift,
      .whole_bits = false,
      .masks_first = true,
      .pick_ids = pick_ids ? std::optional(pick_buffer_.Address(left, static_cast<std::int16_t>(reference.y - kCarriedRows)))
                           : std::nullopt,
      .pick_id = pick_id_,
      // The image's pixels that show: its mask, shifted to the reference point, through the occlusion mask.
      .occlusion = occlusion.mask,
  };
  sprites_.DrawRows(sprite);
}

void CarriedPiece::SaveAndDraw(Point reference) {
  reference_ = reference;
  // Saved before drawing; otherwise the piece would become part of its own background and leave a
  // trail.
  sprites_.SaveCarriedBackground(reference.x, reference.y);
  const bool flat = Flat();
  // Threshold 0 opens the whole mask, so nothing hides a piece in the flat view.
  depth_threshold_ = flat ? 0 : DepthThreshold(reference);
  BuildOcclusionMask(reference, depth_threshold_);
  DrawImage(reference, flat);
}

void CarriedPiece::MoveToAnchor(Point anchor) {
  screen_.WaitRetrace();
  sprites_.RestoreCarriedBackground();
  // Lines the carried image up with a piece at rest: anchor y 100 becomes 129, whose block starts
  // at 129 - 40 = 89, the row ImageTopLeft gives for the flat image.
  if (Flat()) anchor.y = static_cast<std::int16_t>(anchor.y + kFlatReferenceBelowAnchor);
  SaveAndDraw(anchor);
}

void CarriedPiece::FollowPointer(const Pointer& pointer) {
  screen_.WaitRetrace();
  sprites_.RestoreCarriedBackground();
  const Point position{pointer.record().x, pointer.record().y};
  // With nothing carried the background is still saved, so the restore at the next call has the
  // current position's pixels.
  if (code_ == 0) {
    reference_ = position;
    sprites_.SaveCarriedBackground(position.x, position.y);
    return;
  }
  SaveAndDraw(position);
}

// For a pawn at reference y 100 in the upright view, the top is 60 + 10 + 8 = 78, passed on as row
// 18 of the block.
void CarriedPiece::DrawCarryOverlay() {
  std::int16_t top = static_cast<std::int16_t>(reference_.y - kCarriedRows);
  if (!Flat()) {
    top = static_cast<std::int16_t>(top + kOverlayDown);
    if (IsPawn(type_index_)) top = static_cast<std::int16_t>(top + kPawnOverlayDown);
  }
  const PixelPacking packing = screen_.Geometry().packing;
  const int shift = packing.bits_per_pixel * packing.PixelInByte(reference_.x);
  DrawCarryOverlayRows(cpu_, screen_, sprites_, sprites_.rows().CarriedBlockRow(reference_.x, reference_.y, top), top - (reference_.y - kCarriedRows),
                       shift);
}

void CarriedPiece::SquareBoxTest(const Pointer& pointer) {
  InterruptsOff guard(cpu_);
  const std::int16_t px = static_cast<std::int16_t>(pointer.record().x + kTestRight);
  std::int16_t py = static_cast<std::int16_t>(pointer.record().y - kTestAbove);
  if (Flat()) py = static_cast<std::int16_t>(py - kFlatTestAbove);
  // Set before the search so that a miss leaves kNoSquare, which makes Drag::Drop return the piece
  // to its own square.
  target_square_ = kNoSquare;
  // BUGFIX: only the playable squares are tried. The reference table's row 9 entries exist for
  // service 26 and have no opposite corner (there is no row line 9), so a piece dropped beside
  // the board could otherwise land on a border square.
  for (std::uint16_t square = 0; square < kSquareCount; ++square) {
    if (!IsPlayableSquare(square)) continue;
    const auto corner = board_.geometry().ReferencePoint(square);
    const auto opposite = board_.geometry().OppositeCorner(square);
    if (!corner || !opposite) continue;
    // Both edges count as inside, so where two boxes touch the lower square index wins.
    if (corner->x <= px && px <= opposite->x && corner->y <= py && py <= opposite->y) {
      target_square_ = square;
      return;
    }
  }
}

}  // namespace sixtyfour
