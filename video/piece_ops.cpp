#include "video/piece_ops.h"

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
  };
  DrawRows(sprite, [&](auto& access, int row) { return ImageMaskRow(access, drawing.type_index, drawing.kind, row) >> shift; });
}

void PieceOps::CopyCarriedBlock(FarPtr block, FarPtr save, BlockCopy direction) {
  const int planes = SpriteLayout().planes;
  const std::uint16_t bytes = OcclusionMask().block_bytes;
  for (int plane = 0; plane < planes; ++plane) {
    SelectPlane(plane);
    FarPtr at = block;
    for (int row = 0; row < kCarriedRows; ++row) {
      if (direction == BlockCopy::kSave) {
        cpu_.MovsB(save, at, bytes);
      } else {
        cpu_.MovsB(at, save, bytes);
      }
      save = save + bytes;
      at = NextRow(at);
    }
  }
}

}  // namespace sixtyfour
