#include "video/piece_ops.h"

#include <array>

#include "memory_map/image_tables.h"

namespace sixtyfour {

void PieceOps::DrawPieceImage(const PieceImageDrawing& drawing) {
  if (drawing.type_index >= images::kPieceImageCount) return;
  const PieceSpriteLayout layout = SpriteLayout();
  const int rows = drawing.kind == PieceImageKind::kFlat ? kFlatImageRows : kUprightImageRows;
  const FarPtr top = ImageTop(drawing.x, drawing.y, drawing.target);
  const int shift = layout.packing.bits_per_pixel * layout.packing.PixelInByte(drawing.x);
  // A planar image's mask is the pixels of all its planes, gathered before the passes over them; a
  // packed image's mask row is read beside its colour row.
  const bool planar = layout.planes > 1;
  auto mask_row = [&](int row) { return ImageMaskRow(drawing.type_index, drawing.kind, row) >> shift; };
  std::array<std::uint64_t, kUprightImageRows> masks{};
  if (planar) {
    for (int row = 0; row < rows; ++row) masks[row] = mask_row(row);
  }
  const bool pick_ids = drawing.pick_id && (layout.flat_pick_ids || drawing.kind == PieceImageKind::kUpright);
  const int left = static_cast<std::uint16_t>(drawing.x) & ~(layout.packing.PixelsPerByte() - 1);
  for (int plane = 0; plane < layout.planes; ++plane) {
    SelectPlane(plane);
    FarPtr at = top;
    for (int row = 0; row < rows; ++row) {
      if (!planar) masks[row] = mask_row(row);
      // BUGFIX: the image's bits are ORed in whole, also where the mask is clear: a CGA piece-set
      // file may rely on it, and one that ends before its mask rows still shows its pieces. (On
      // the EGA the mask is every plane's bits, so nothing lies outside it.)
      AndOrRow(cpu_, at, masks[row], ImageRow(drawing.type_index, drawing.kind, plane, row) >> shift, layout.drawn_bytes);
      if (pick_ids && plane == layout.planes - 1) {
        const FarPtr ids = layout.pick_buffer + ((drawing.y + row) * kPickRowBytes + left);
        WritePickIds(cpu_, ids, masks[row], layout.drawn_bytes * layout.packing.PixelsPerByte(), layout.packing, *drawing.pick_id);
      }
      at = NextRow(at);
    }
  }
}

}  // namespace sixtyfour
