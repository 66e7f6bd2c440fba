// The pointer image on the visible page: drawn over a saved background, and backgrounds put
// back. The shared pointer code (input/) decides when; these operations are its only contact
// with display memory. The drawing itself is written once (input/pointer_drawing); the adapters
// differ in the save slots (one per display page on the EGA), in the plane state the tick keeps,
// and in where a frame of a moving piece takes the image off.
#pragma once

#include <cstdint>

namespace sixtyfour {

// The room in the driver data segment for either adapter's form of the pointer image.
inline constexpr std::uint16_t kPointerImageBytes = 128;

// Where the pointer image goes (its top-left pixel) and the colour flag of service 6.
struct PointerPlacement {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::uint8_t colour_flag = 0;
};

class PointerOps {
 public:
  virtual ~PointerOps() = default;

  // Program start: writes this adapter's form of the pointer image into the driver data segment.
  virtual void LoadImage() = 0;

  // The tick handler calls these around its redraw step: the first keeps whatever foreground
  // drawing has programmed that the redraw changes (the EGA's recorded plane state), the second
  // puts it back, whether or not anything was drawn in between.
  virtual void EnterTick() = 0;
  virtual void LeaveTick() = 0;

  // Puts back the background of the visible page's save slot (when it holds one), saves the
  // background at the new place into that slot and draws the image there.
  virtual void Redraw(const PointerPlacement& placement) = 0;
  // Puts back every slot's background at the address it was saved from, the visible page's
  // first. Slots keep their addresses.
  virtual void RestoreBackgrounds() = 0;
  // Empties every slot, so that the next redraw puts nothing back.
  virtual void ForgetBackgrounds() = 0;

  // A frame of a moving piece is drawn on the hidden page and then shown, with the pointer on show
  // over it. These take the image off the memory the frame changes, at the last moment before the
  // change, and empty its slot, so that no background saved before the frame is ever put back;
  // the pointer is redrawn on the visible page once the frame is shown. Which of the two moments
  // applies is the adapter's: a hidden display page that holds an image of its own loses it
  // before the frame is drawn on it; a screen that the frame is copied over loses it before the
  // frame is shown.
  virtual void TakeOffBeforeFrameDrawn() = 0;
  virtual void TakeOffBeforeFrameShown() = 0;
};

}  // namespace sixtyfour
