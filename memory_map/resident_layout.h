// Where the parts of the resident image lie in the memory block DOS gave the driver: the program
// segment prefix, the code, the driver data segment and the buffers, each starting on a paragraph.
#pragma once

#include <cstdint>

namespace sixtyfour {

// Sizes of the driver data segment (in paragraphs) and of the buffers that follow it (in bytes).
struct ImageSizes {
  std::uint16_t data_paragraphs;
  std::uint32_t file_buffer;
  std::uint32_t file_buffer_own;  // the part before the pick buffer begins; the rest is shared with it
  std::uint32_t pick_buffer;
  std::uint32_t offscreen;
  std::uint32_t pointer_save;
  std::uint32_t icon_strip;
  std::uint32_t status_save;      // CGA: rows 0..10 of the screen while the pull-down bar is open
};

inline constexpr ImageSizes kEgaImage{0x6C0, 32000, 21008, 64000, 32000, 512, 3520, 0};
inline constexpr ImageSizes kCgaImage{0x719, 32000, 16000, 64000, 16000, 512, 1760, 880};

// The code area holds the entry points of the routines (the dispatcher, the tick handler and the
// service routines) at their near addresses.
inline constexpr std::uint16_t kCodeParagraphs = 0x400;

// Paragraphs the driver keeps resident, counted from its program segment prefix, on both adapters.
inline constexpr std::uint16_t kResidentParagraphs = 0x29C0;

struct ResidentLayout {
  std::uint16_t psp = 0;
  std::uint16_t code = 0;
  std::uint16_t data = 0;
  std::uint16_t file_buffer = 0;  // CGA: begins with the hidden page
  std::uint16_t pick_buffer = 0;
  std::uint16_t offscreen = 0;
  std::uint16_t pointer_save = 0;
  std::uint16_t icon_strip = 0;
  std::uint16_t status_save = 0;  // 0 where the image has no status line save area
  std::uint32_t image_bytes = 0;  // code, data and buffers, without the PSP

  static constexpr ResidentLayout For(const ImageSizes& sizes, std::uint16_t psp) {
    auto paragraphs = [](std::uint32_t bytes) { return static_cast<std::uint16_t>((bytes + 15) / 16); };
    ResidentLayout l;
    l.psp = psp;
    l.code = static_cast<std::uint16_t>(psp + 0x10);
    l.data = static_cast<std::uint16_t>(l.code + kCodeParagraphs);
    l.file_buffer = static_cast<std::uint16_t>(l.data + sizes.data_paragraphs);
    l.pick_buffer = static_cast<std::uint16_t>(l.file_buffer + paragraphs(sizes.file_buffer_own));
    l.offscreen = static_cast<std::uint16_t>(l.pick_buffer + paragraphs(sizes.pick_buffer));
    l.pointer_save = static_cast<std::uint16_t>(l.offscreen + paragraphs(sizes.offscreen));
    l.icon_strip = static_cast<std::uint16_t>(l.pointer_save + paragraphs(sizes.pointer_save));
    std::uint16_t end = static_cast<std::uint16_t>(l.icon_strip + paragraphs(sizes.icon_strip));
    if (sizes.status_save) {
      l.status_save = end;
      end = static_cast<std::uint16_t>(end + paragraphs(sizes.status_save));
    }
    l.image_bytes = static_cast<std::uint32_t>(end - l.code) * 16;
    return l;
  }
};

static_assert(ResidentLayout::For(kEgaImage, 0).image_bytes == 165072);
static_assert(ResidentLayout::For(kCgaImage, 0).image_bytes == 144608);
static_assert(ResidentLayout::For(kEgaImage, 0).image_bytes + 0x100 <= kResidentParagraphs * 16u);

}  // namespace sixtyfour
