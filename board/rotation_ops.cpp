/*
 * Draws the turn's outline by XOR in display memory, so a second toggle of the same pixels
 * restores what was under them. RemoveOutline therefore needs the pixels last given to
 * ShowOutline.
 */
#include "board/rotation_ops.h"

#include <utility>

#include "platform/segment_access.h"

namespace sixtyfour {

RotationOps::RotationOps(Cpu& cpu, Screen& screen, const TurnLayout& layout, std::unique_ptr<TurnScreen> turn_screen)
    : cpu_(cpu), screen_(screen), layout_(layout), turn_screen_(std::move(turn_screen)) {}

void RotationOps::ShowOutline(std::span<const OutlinePixel> pixels) {
  ToggleOutline(pixels);
  turn_screen_->ShowToggledOutline();
  // This must follow the copy to the shown page, or the outline would cancel before it was seen.
  // RemoveOutline then has nothing to undo in this layout.
  if (layout_.outline_page == TurnLayout::OutlinePage::kCopiedOnShow) ToggleOutline(pixels);
}

void RotationOps::RemoveOutline(std::span<const OutlinePixel> pixels) {
  if (layout_.outline_page == TurnLayout::OutlinePage::kOnShow) ToggleOutline(pixels);
}

void RotationOps::ToggleOutline(std::span<const OutlinePixel> pixels) {
  const DisplayGeometry& geometry = screen_.Geometry();
  const PixelPacking packing = geometry.packing;
  screen_.SelectPlane(layout_.outline_plane);
  SegmentAccess display(cpu_, geometry.segment);
  for (const OutlinePixel& pixel : pixels) {
    const std::uint16_t at = turn_screen_->OutlineOffset(pixel.x, pixel.y);
    display.Write8(at, static_cast<std::uint8_t>(display.Read8(at) ^ packing.PixelBits(packing.PixelInByte(pixel.x))));
  }
}

}  // namespace sixtyfour
