#include "pieces/carry_overlay.h"

#include <array>
#include <cstdint>

#include "platform/row_bytes.h"
#include "platform/segment_access.h"

namespace sixtyfour {

void DrawCarryOverlayRows(Cpu& cpu, Screen& screen, PieceSprites& sprites, FarPtr top_row, int first, int shift) {
  const PieceSpriteLayout& layout = sprites.layout();
  const DisplayGeometry& geometry = screen.Geometry();
  const OcclusionMaskLayout occlusion = sprites.OcclusionMask();
  auto shown = [&](int row) { return first + row >= 0 && first + row < kCarriedRows; };
  // A part's pixels that show: its mask, shifted to the reference point, through the occlusion
  // mask's row of the block under it, from the part's first byte; the shifted part spills into
  // one byte more.
  SegmentAccess occlusion_rows(cpu, occlusion.mask.segment);
  auto mask_of = [&](int row, int part) {
    const int occlusion_row = occlusion.mask.offset + (first + row) * occlusion.block_bytes + part * kOverlayPartBytes;
    return (sprites.rows().OverlayMaskRow(row, part) >> shift) & occlusion_rows.ReadRow(occlusion_row, kOverlayPartBytes + 1);
  };
  // As for piece images, a planar overlay's masks are gathered before the passes over its planes,
  // which then pass over the rows that show nothing.
  const bool planar = geometry.planes > 1;
  std::array<std::array<std::uint64_t, 2>, kOverlayRows> masks{};
  if (planar) {
    for (int row = 0; row < kOverlayRows; ++row) {
      if (!shown(row)) continue;
      for (int part = 0; part < layout.overlay_parts; ++part) masks[row][part] = mask_of(row, part);
    }
  }
  SegmentAccess block(cpu, top_row.segment);
  for (int plane = 0; plane < geometry.planes; ++plane) {
    screen.SelectPlane(plane);
    std::uint16_t at = top_row.offset;
    for (int row = 0; row < kOverlayRows; ++row, at = geometry.NextRow(at)) {
      if (!shown(row)) continue;
      for (int part = 0; part < layout.overlay_parts; ++part) {
        if (!planar) masks[row][part] = mask_of(row, part);
        else if (masks[row][part] == 0) continue;
        block.UpdateRow(at + part * kOverlayPartBytes,
                        RowUpdate::Merge(masks[row][part], sprites.rows().OverlayRow(plane, row, part) >> shift), kOverlayPartBytes + 1);
      }
    }
  }
}

}  // namespace sixtyfour
