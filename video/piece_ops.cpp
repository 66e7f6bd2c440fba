#include "video/piece_ops.h"

#include <algorithm>
#include <type_traits>

#include "memory_map/image_tables.h"

namespace sixtyfour {

void PieceOps::DrawPieceImage(const PieceImageDrawing& drawing) {
  if (drawing.type_index >= images::kPieceImageCount) return;
  const PieceSpriteLayout layout = SpriteLayout();
  const int shift = layout.packing.bits_per_pixel * layout.packing.PixelInByte(drawing.x);
  const bool pick_ids = drawing.pick_id && (layout.flat_pick_ids || drawing.kind == PieceImageKind::kUpright);
  const int left = static_cast<std::uint16_t>(drawing.x) & ~(layout.packing.PixelsPerByte() - 1);
  const SpriteRows sprite{
      .type_index = drawing.type_index,
      .kind = drawing.kind,
      .rows = drawing.kind == PieceImageKind::kFlat ? kFlatImageRows : kUprightImageRows,
      .top = ImageTop(drawing.x, drawing.y, drawing.target),
      .shift = shift,
      // BUGFIX: the image's bits are ORed in whole, also where the mask is clear: a CGA piece-set
      // file may rely on it, and one that ends before its mask rows still shows its pieces. (On
      // the EGA the mask is every plane's bits, so nothing lies outside it.)
      .whole_bits = true,
      // A planar image's mask is the pixels of all its planes, gathered before the passes over
      // them; a packed image's mask row is read beside its colour row.
      .masks_first = layout.planes > 1,
      .pick_ids = pick_ids ? std::optional(layout.pick_buffer + (drawing.y * kPickRowBytes + left)) : std::nullopt,
      .pick_id = drawing.pick_id.value_or(0),
      .occlusion = std::nullopt,
  };
  DrawRows(sprite);
}

void PieceOps::DrawRows(const SpriteRows& sprite) {
  const PieceSpriteLayout layout = SpriteLayout();
  const int rows = std::clamp<int>(sprite.rows, 0, kUprightImageRows);
  const int occlusion_bytes = sprite.occlusion ? layout.occlusion_bytes : 0;
  const int row_bytes = layout.image_row_bytes;
  // Each row: its mask parts and occlusion row read, each plane's image row read and its drawn
  // bytes read and written, a pick id a pixel at most; and the plane selects.
  const int row_accesses = layout.mask_parts * row_bytes + occlusion_bytes + layout.planes * (row_bytes + 2 * layout.drawn_bytes) +
                           layout.drawn_bytes * layout.packing.PixelsPerByte();
  const Nanoseconds bound = rows * row_accesses * cost::kMemoryAccess + layout.planes * layout.plane_select_cost;
  cpu_.Straight(bound, [&](auto& access) {
    using Reader = RowReader<std::remove_reference_t<decltype(access)>>;
    std::array<Reader, 4> parts;
    const int part_count = std::min<int>(layout.mask_parts, parts.size());
    for (int part = 0; part < part_count; ++part) {
      parts[part] = Reader(access, MaskRows(sprite.type_index, sprite.kind, part), row_bytes, row_bytes, rows);
    }
    const Reader occlusion =
        sprite.occlusion ? Reader(access, *sprite.occlusion, OcclusionMask().block_bytes, occlusion_bytes, rows) : Reader();
    const auto mask_row = [&](int row) {
      std::uint64_t mask = 0;
      for (int part = 0; part < part_count; ++part) mask |= parts[part].Row(row);
      mask >>= sprite.shift;
      return sprite.occlusion ? mask & occlusion.Row(row) : mask;
    };
    std::array<std::uint64_t, kUprightImageRows> masks{};
    if (sprite.masks_first) {
      for (int row = 0; row < rows; ++row) masks[row] = mask_row(row);
    }
    const int drawn = std::clamp(layout.drawn_bytes, 1, 8);
    const int pick_pixels = drawn * layout.packing.PixelsPerByte();
    // A row's bytes in the plain bytes of its segment where they lie in them (in straight code),
    // else through the row operations. Where eight bytes are plain the row goes as one word, its
    // mask and bits cut to its drawn bytes so that the bytes after it are stored back as they were.
    const std::uint64_t drawn_bits = drawn >= 8 ? ~std::uint64_t{0} : ~(~std::uint64_t{0} >> (8 * drawn));
    const auto update = [&](auto& target, FarPtr at, auto row_update) {
      row_update.mask &= drawn_bits;
      row_update.bits &= drawn_bits;
      const Nanoseconds row_cost = UpdateCost(row_update, drawn);
      if (std::uint8_t* plain = target.Plain(at.offset, 8, row_cost)) {
        UpdatePlainWord(plain, row_update);
      } else if (std::uint8_t* row = target.Plain(at.offset, drawn, row_cost)) {
        UpdatePlainRow(row, row_update, drawn);
      } else {
        UpdateRow(access, at, row_update, drawn);
      }
    };
    auto picks = access.InSegment(sprite.pick_ids ? sprite.pick_ids->segment : 0);
    const auto starts = RowStarts<kUprightImageRows>(sprite.top, rows, [&](FarPtr row) { return NextRow(row); });
    for (int plane = 0; plane < layout.planes; ++plane) {
      SelectPlane(plane);
      // Looked up after the select: on the EGA the window's plain bytes are the selected plane's.
      auto target = access.InSegment(sprite.top.segment);
      const Reader image(access, ImageRows(sprite.type_index, sprite.kind, plane), row_bytes, row_bytes, rows);
      for (int row = 0; row < rows; ++row) {
        const FarPtr at = starts[row];
        if (!sprite.masks_first) masks[row] = mask_row(row);
        const std::uint64_t bits = image.Row(row) >> sprite.shift;
        if (sprite.whole_bits) {
          update(target, at, AndOrUpdate{masks[row], bits});
        } else {
          update(target, at, MergeUpdate{masks[row], bits});
        }
        if (sprite.pick_ids && plane == layout.planes - 1) {
          const FarPtr ids = *sprite.pick_ids + row * kPickRowBytes;
          const std::uint64_t shown = ShownPixels(masks[row], pick_pixels, layout.packing);
          if (std::uint8_t* plain = shown ? picks.Plain(ids.offset, pick_pixels, PickIdsCost(shown)) : nullptr) {
            ForEachShownPixel(shown, layout.packing, [&](int n) { plain[n] = sprite.pick_id; });
          } else {
            WritePickIds(access, ids, masks[row], pick_pixels, layout.packing, sprite.pick_id);
          }
        }
      }
    }
  });
}

void PieceOps::CopyCarriedBlock(FarPtr block, FarPtr save, BlockCopy direction) {
  const PieceSpriteLayout layout = SpriteLayout();
  const std::uint16_t bytes = OcclusionMask().block_bytes;
  // One straight step where nothing can happen before every plane's rows are copied (the plane
  // selects go through the CPU in between).
  const Nanoseconds bound = layout.planes * (layout.plane_select_cost + kCarriedRows * bytes * cost::kStringElement);
  cpu_.Straight(bound, [&](auto& access) {
    auto room = access.InSegment(save.segment);
    const auto starts = RowStarts<kCarriedRows>(block, kCarriedRows, [&](FarPtr row) { return NextRow(row); });
    FarPtr saved = save;
    for (int plane = 0; plane < layout.planes; ++plane) {
      SelectPlane(plane);
      auto page = access.InSegment(block.segment);  // after the select: the plane's bytes on the EGA
      for (int row = 0; row < kCarriedRows; ++row) {
        if (direction == BlockCopy::kSave) {
          room.MovsBFrom(saved.offset, page, starts[row].offset, bytes);
        } else {
          page.MovsBFrom(starts[row].offset, room, saved.offset, bytes);
        }
        saved = saved + bytes;
      }
    }
  });
}

}  // namespace sixtyfour
