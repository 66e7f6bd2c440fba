// The driver's mouse pointer: the pointer and input record, showing, hiding and locking the
// pointer, and the tick's work on the record and the image. Menus, the board and the pieces reach
// the pointer only through this class.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>

#include "input/pointer_ops.h"
#include "input/pointer_record.h"
#include "platform/cpu.h"

namespace sixtyfour {

// What the tick read from the mouse driver: the buttons held and the motion counts.
struct MouseReading {
  std::uint16_t buttons = 0;
  std::int16_t dx = 0;
  std::int16_t dy = 0;
};

class Pointer {
 public:
  // Service 1 puts the pointer here.
  static constexpr std::int16_t kStartX = 160;
  static constexpr std::int16_t kStartY = 100;

  Pointer(Cpu& cpu, PointerOps& ops) : cpu_(cpu), ops_(ops) {}
  Pointer(const Pointer&) = delete;
  Pointer& operator=(const Pointer&) = delete;

  // Program start: the image into the driver data segment.
  void LoadImage() { ops_.LoadImage(); }

  // Readers: position, motion deltas, key-state bytes, flags.
  const PointerRecord& record() const { return record_; }
  // Where the pointer points (pointer x + 7, pointer y).
  std::int16_t HotSpotX() const;
  std::int16_t HotSpotY() const { return record_.y; }

  // Writers besides the tick. The position is drawn at the next redraw, after the tick's clamp.
  void SetPosition(std::int16_t x, std::int16_t y);
  void SetDragging(bool dragging) { record_.dragging = dragging ? 1 : 0; }
  void SetColourFlag(std::uint8_t flag) { record_.colour_flag = flag; }
  void SetMousePresent(bool present) { record_.mouse_present = present ? 0xFFFF : 0; }

  // Show: when hidden, the pointer is drawn on each of the next two ticks (moved or not), the
  // lock is cleared and the save slots emptied; interrupts are enabled. Nothing when shown.
  void Show();
  // Hide: when shown, every save slot's background is put back (so no page keeps the image) and
  // the lock is set. Nothing when hidden.
  void Hide();
  // Foreground code sets the lock before it draws on the visible page and clears it after; the
  // tick moves the position but draws nothing meanwhile. Clearing it does not show a hidden pointer.
  void SetLock() { record_.lock = 1; }
  void ClearLock() { record_.lock = 0; }
  // After the pages were rewritten: the next redraw puts back no old background.
  void ForgetBackgrounds() { ops_.ForgetBackgrounds(); }

  // Around one frame of a moving piece, drawn on the hidden page and then shown: a pointer on show
  // stays on show over the frames. BeginFrame sets the lock (the tick draws nothing until
  // EndFrame) and takes the image off the hidden page; BeforeFrameShown takes it off the screen
  // the frame is copied over; EndFrame, after the frame is shown, draws it on the visible page at
  // its current place over a fresh background and clears the lock. Nothing when the pointer is
  // hidden or locked at BeginFrame.
  void BeginFrame();
  void BeforeFrameShown();
  void EndFrame();

  // The tick's steps on the record and the image: buttons and motion from `reading` (nothing
  // without a mouse), the clamp for `view_kind`, then the redraw when the pointer moved or a
  // redraw is forced, and it is shown and unlocked.
  void Tick(const std::optional<MouseReading>& reading, std::uint8_t view_kind);

 private:
  Cpu& cpu_;
  PointerOps& ops_;
  PointerRecord record_;
  bool keeping_on_frame_ = false;  // between BeginFrame and EndFrame, with the pointer on show
};

// The pointer rule that every service keeps, for the time of a piece of work:
// - kOffPage: the work draws on the visible page or rewrites pages. A shown pointer is hidden
//   first (its backgrounds go back, the tick draws nothing meanwhile), the backgrounds are
//   forgotten at the end, and a pointer that was shown is shown again at its current place.
// - kLeavesHidden: as kOffPage, but the pointer stays hidden at the end (service 1).
// - kUntouched: nothing (the work does not draw, or applies the rule in its own steps).
// The driver gives each service its use; the drag, the move animation and the board turn keep
// the pointer on show for their frames and use kOffPage around their whole-page rewrites.
// Not run at the end when the work ends by a machine fault (the stack unwinds past it).
class PointerRule {
 public:
  enum class Use { kUntouched, kOffPage, kLeavesHidden };

  PointerRule(Pointer& pointer, Use use) : pointer_(pointer), use_(use) {
    if ((use_ == Use::kOffPage || use_ == Use::kLeavesHidden) && pointer_.record().visible) {
      was_shown_ = true;
      pointer_.Hide();
    }
  }
  ~PointerRule() {
    if (use_ == Use::kUntouched || std::uncaught_exceptions() > exceptions_) return;
    pointer_.ForgetBackgrounds();
    if (was_shown_ && use_ == Use::kOffPage) pointer_.Show();
  }
  PointerRule(const PointerRule&) = delete;
  PointerRule& operator=(const PointerRule&) = delete;

 private:
  Pointer& pointer_;
  Use use_;
  bool was_shown_ = false;
  int exceptions_ = std::uncaught_exceptions();
};

}  // namespace sixtyfour
