#include "board/rotation_ops.h"

#include "platform/segment_access.h"

namespace sixtyfour {

void RotationOps::ToggleOutline(std::span<const OutlinePixel> pixels) {
  const DisplayGeometry& geometry = screen_.Geometry();
  const PixelPacking packing = geometry.packing;
  screen_.SelectPlane(outline_plane_);
  SegmentAccess display(cpu_, geometry.segment);
  for (const OutlinePixel& pixel : pixels) {
    const std::uint16_t at = OutlineOffset(pixel.x, pixel.y);
    display.Write8(at, static_cast<std::uint8_t>(display.Read8(at) ^ packing.PixelBits(packing.PixelInByte(pixel.x))));
  }
}

}  // namespace sixtyfour
