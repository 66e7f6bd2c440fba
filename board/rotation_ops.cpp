#include "board/rotation_ops.h"

namespace sixtyfour {

void RotationOps::ToggleOutline(std::span<const OutlinePixel> pixels) {
  const PixelPacking packing = OutlinePacking();
  SelectOutlinePlane();
  for (const OutlinePixel& pixel : pixels) {
    const FarPtr at = OutlineByte(pixel.x, pixel.y);
    cpu_.Write8(at, static_cast<std::uint8_t>(cpu_.Read8(at) ^ packing.PixelBits(packing.PixelInByte(pixel.x))));
  }
}

}  // namespace sixtyfour
