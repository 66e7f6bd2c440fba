// The pointer image drawn over a saved background, and backgrounds put back, once for both
// adapters: row by row over the display memory the screen describes, plane by plane.
// What the adapters' screens do differently (which page's slot is on show, where a position lies,
// the plane state kept around the tick) is the PointerScreen they hand over; their numbers (the
// background, colours and slots, where a frame takes the image off) are the PointerLayout.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "input/pointer_ops.h"
#include "input/pointer_screen.h"
#include "platform/cpu.h"
#include "video/display_geometry.h"
#include "video/screen.h"

namespace sixtyfour {

// An adapter's pointer: the backgrounds it saves, the colours it is drawn in and where a frame of
// a moving piece takes the image off.
struct PointerLayout {
  // The hidden display page's slot, before the frame is drawn on that page (a page that holds an
  // image of its own); or the visible slot, before the frame is copied over the screen.
  enum class FrameTakeOff { kHiddenPageBeforeDrawn, kScreenBeforeShown };

  std::uint16_t background_bytes = 0;  // of a saved row, from the byte that holds pointer x
  std::uint8_t outline_colour = 0;
  std::uint8_t shape_colour = 0;        // pointer colour flag set
  std::uint8_t plain_shape_colour = 0;  // pointer colour flag 0
  // Where each page's slot keeps its background in the save area: a slot for each page of display
  // memory, since the image may be on either.
  std::array<std::uint16_t, 2> slot_backgrounds{};
  FrameTakeOff frame_take_off = FrameTakeOff::kScreenBeforeShown;
};

class PointerDrawing final : public PointerOps {
 public:
  // `pointer_screen` is the adapter's side of `screen`; `image` is where LoadImage puts the image
  // form, in display memory's packing; `save_segment` is the pointer save area.
  PointerDrawing(Cpu& cpu, Screen& screen, const PointerLayout& layout, std::unique_ptr<PointerScreen> pointer_screen,
                 FarPtr image, std::uint16_t save_segment);

  void LoadImage() override;
  void EnterTick() override { pointer_screen_->EnterTick(); }
  void LeaveTick() override { pointer_screen_->LeaveTick(); }
  void Redraw(const PointerPlacement& placement) override;
  void RestoreBackgrounds() override;
  void ForgetBackgrounds() override;
  void TakeOffBeforeFrameDrawn() override;
  void TakeOffBeforeFrameShown() override;

 private:
  struct Slot {
    std::uint16_t address = 0;  // in display memory, page offset included; 0: empty
    std::uint16_t background = 0;
  };

  // The slot's background put back where it was saved from, when it holds one, and the slot
  // emptied: the image is off that page.
  void TakeOff(Slot& slot);
  // Copies the background between display memory at the slot's address and the save area, to
  // the screen or from it; restoring a slot copies it back when it holds one.
  void MoveBackground(const Slot& slot, bool to_screen);
  void RestoreSlot(const Slot& slot);
  void Draw(PointerPlace place, std::uint8_t shape_colour);
  // Every pixel of a byte in colour `colour`'s bits of plane `plane`.
  std::uint8_t ColourByte(std::uint8_t colour, int plane) const;

  Cpu& cpu_;
  Screen& screen_;
  const DisplayGeometry& geometry_;
  PointerLayout layout_;
  std::unique_ptr<PointerScreen> pointer_screen_;
  FarPtr image_;
  std::uint16_t save_segment_;
  std::array<Slot, 2> slots_{};
};

}  // namespace sixtyfour
