/*
 * Draws piece images into display memory through their masks, writes pick ids under the drawn
 * pixels, and copies the carried block between the hidden page and its save slot. A single-image
 * request is turned into row parameters here and handed to the general row routine, which other
 * piece code can also call directly. Where the bytes lie comes from the rows object, the carried
 * room and the layout numbers. Drawing and copying both select a plane, then walk the rows from
 * start offsets worked out beforehand.
 */
#include "video/piece_sprites.h"

#include <algorithm>
#include <array>

#include "memory_map/image_tables.h"
#include "platform/row_bytes.h"
#include "platform/segment_access.h"
#include "video/sprite_rows.h"

namespace sixtyfour {

void PieceSprites::DrawPieceImage(const PieceImageDrawing& drawing) {
  if (drawing.type_index >= images::kPieceImageCount) return;
  const DisplayGeometry& geometry = screen_.Geometry();
  // With two bits a pixel, x = 5 is pixel 1 of its byte, so the rows move right by 2 bits.
  const int shift = geometry.packing.bits_per_pixel * geometry.packing.PixelInByte(drawing.x);
  const bool pick_ids = drawing.pick_id && (layout_.flat_pick_ids || drawing.kind == PieceImageKind::kUpright);
  // Pick ids start at the pixel that begins the byte, not at x, because the shifted mask also
  // starts there: with four pixels a byte, x = 5 gives 4.
  const int left = static_cast<std::uint16_t>(drawing.x) & ~(geometry.packing.PixelsPerByte() - 1);
  const SpriteRows sprite{
      .type_index = drawing.type_index,
      .kind = drawing.kind,
      .rows = drawing.kind == PieceImageKind::kFlat ? kFlatImageRows : kUprightImageRows,
      .top = rows_->ImageTop(drawing.x, drawing.y, drawing.target),
      .shift = shift,
      // BUGFIX: the image's bits are ORed in whole, also where the mask is clear: a CGA piece-set
      // file may rely on it, and one that ends before its mask rows still shows its pieces. (On
      // the EGA the mask is every plane's bits, so nothing lies outside it.)
      .whole_bits = true,
      // A planar image's mask is the pixels of all its planes, gathered before the passes over
      // them; a packed image's mask row is read beside its colour row.
      .masks_first = geometry.planes > 1,
      .pick_ids = pick_ids ? std::optional(layout_.pick_buffer + (drawing.y * kPickRowBytes + left)) : std::nullopt,
      .pick_id = drawing.pick_id.value_or(0),
      .occlusion = std::nullopt,
  };
  DrawRows(sprite);
}

void PieceSprites::DrawRows(const SpriteRows& sprite) {
  const DisplayGeometry& geometry = screen_.Geometry();
  // The mask and row start arrays hold kUprightImageRows entries, so the row count may not exceed
  // that.
  const int rows = std::clamp<int>(sprite.rows, 0, kUprightImageRows);
  const int row_bytes = layout_.image_row_bytes;
  constexpr int kMostMaskParts = 4;
  const int part_count = std::clamp(layout_.mask_parts, 0, kMostMaskParts);
  std::array<FarPtr, kMostMaskParts> part_rows{};
  for (int part = 0; part < part_count; ++part) part_rows[part] = rows_->MaskRows(sprite.type_index, sprite.kind, part);
  // One accessor serves every mask part, which relies on all parts sharing the first one's
  // segment.
  SegmentAccess mask_data(cpu_, part_rows[0].segment);
  SegmentAccess occlusion(cpu_, sprite.occlusion ? sprite.occlusion->segment : 0);
  const int occlusion_stride = sprite.occlusion ? room_->OcclusionMask().block_bytes : 0;
  // Row `row`'s mask: its parts ORed and shifted, then through its occlusion row.
  const auto mask_row = [&](int row) {
    std::uint64_t mask = 0;
    for (int part = 0; part < part_count; ++part) mask |= mask_data.ReadRow(part_rows[part].offset + row * row_bytes, row_bytes);
    mask >>= sprite.shift;
    if (!sprite.occlusion) return mask;
    // The occlusion mask is aligned to screen bytes, so it is applied only after the shift. Its
    // rows lie block_bytes apart although fewer may be read: with 9 and 7, row 2 is read from
    // offset 18.
    return mask & occlusion.ReadRow(sprite.occlusion->offset + row * occlusion_stride, layout_.occlusion_bytes);
  };
  std::array<std::uint64_t, kUprightImageRows> masks{};
  if (sprite.masks_first) {
    for (int row = 0; row < rows; ++row) masks[row] = mask_row(row);
  }
  // A shifted row is held in 64 bits, hence at most 8 bytes. It can need one byte more than the
  // image: 3 bytes moved by 5 bits reach into a fourth.
  const int drawn = std::clamp(layout_.drawn_bytes, 1, 8);
  const int pick_pixels = drawn * geometry.packing.PixelsPerByte();
  SegmentAccess target(cpu_, sprite.top.segment);
  SegmentAccess picks(cpu_, sprite.pick_ids ? sprite.pick_ids->segment : 0);
  // Row starts are found by stepping with NextRow, since screen rows need not be evenly spaced,
  // and are reused for every plane.
  const auto starts = RowStarts<kUprightImageRows>(sprite.top.offset, rows, [&](std::uint16_t row) { return geometry.NextRow(row); });
  for (int plane = 0; plane < geometry.planes; ++plane) {
    screen_.SelectPlane(plane);
    const FarPtr image_rows = rows_->ImageRows(sprite.type_index, sprite.kind, plane);
    SegmentAccess image(cpu_, image_rows.segment);
    for (int row = 0; row < rows; ++row) {
      if (!sprite.masks_first) masks[row] = mask_row(row);
      const std::uint64_t bits = image.ReadRow(image_rows.offset + row * row_bytes, row_bytes) >> sprite.shift;
      target.UpdateRow(starts[row], sprite.whole_bits ? RowUpdate::AndOr(masks[row], bits) : RowUpdate::Merge(masks[row], bits),
                       drawn);
      // The mask is the same for every plane, so the ids are written in one pass only.
      if (sprite.pick_ids && plane == geometry.planes - 1) {
        picks.StoreUnder(sprite.pick_ids->offset + row * kPickRowBytes, ShownPixels(masks[row], pick_pixels, geometry.packing),
                         sprite.pick_id);
      }
    }
  }
}

// An absent slot means nothing was saved, and the page is left alone.
void PieceSprites::RestoreCarriedBackground() {
  if (const std::optional<CarriedSlot> slot = room_->HiddenPageSlot()) CopyCarriedBlock(slot->block, slot->background, BlockCopy::kRestore);
}

void PieceSprites::SaveCarriedBackground(std::int16_t x, std::int16_t y) {
  // The slot has to be filled first, as it supplies both addresses for the copy.
  const CarriedSlot slot = room_->FillHiddenPageSlot(rows_->CarriedBlockTop(x, y));
  CopyCarriedBlock(slot.block, slot.background, BlockCopy::kSave);
}

void PieceSprites::CopyCarriedBlock(FarPtr block, FarPtr save, BlockCopy direction) {
  const DisplayGeometry& geometry = screen_.Geometry();
  const std::uint16_t bytes = room_->OcclusionMask().block_bytes;
  SegmentAccess room(cpu_, save.segment);
  SegmentAccess page(cpu_, block.segment);
  const auto starts = RowStarts<kCarriedRows>(block.offset, kCarriedRows, [&](std::uint16_t row) { return geometry.NextRow(row); });
  // This offset runs on through all planes without a reset: with 5-byte rows, the second plane's
  // rows begin 200 bytes in. Saving and restoring share the order, so each byte returns to its own
  // plane and row.
  int saved = save.offset;
  for (int plane = 0; plane < geometry.planes; ++plane) {
    screen_.SelectPlane(plane);
    for (int row = 0; row < kCarriedRows; ++row, saved += bytes) {
      if (direction == BlockCopy::kSave) {
        room.CopyFrom(saved, page, starts[row], bytes);
      } else {
        page.CopyFrom(starts[row], room, saved, bytes);
      }
    }
  }
}

}  // namespace sixtyfour
