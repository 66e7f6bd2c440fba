/*
 * Keeps the pointer record and decides when the image is drawn, leaving the drawing to PointerOps.
 * The tick moves the position whenever it runs, while the visible flag, the lock and the forced
 * redraw count decide whether it also draws. Frame calls go in the order BeginFrame,
 * BeforeFrameShown, EndFrame.
 */
#include "input/pointer.h"

#include "input/key_state.h"
#include "input/pointer_image.h"
#include "input/pointer_limits.h"

namespace sixtyfour {

namespace {

// 16-bit addition as the CPU does it: a sum beyond the word wraps.
std::int16_t Add(std::int16_t a, std::int16_t b) {
  // Adding unsigned avoids signed overflow: 32767 + 1 gives -32768.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint16_t>(a) + static_cast<std::uint16_t>(b)));
}

}  // namespace

std::int16_t Pointer::HotSpotX() const { return Add(record_.x, pointer_image::kHotSpotX); }

void Pointer::SetPosition(std::int16_t x, std::int16_t y) {
  record_.x = x;
  record_.y = y;
}

void Pointer::Show() {
  if (record_.visible) return;
  cpu_.Cli();
  record_.forced_redraw_count = 2;
  record_.visible = 1;
  record_.lock = 0;
  ops_.ForgetBackgrounds();
  cpu_.Sti();
}

void Pointer::Hide() {
  if (!record_.visible) return;
  // Cleared before the restore, so a tick arriving meanwhile returns without drawing.
  record_.visible = 0;
  ops_.RestoreBackgrounds();
  record_.lock = 1;
}

void Pointer::BeginFrame() {
  // Remembered for the whole frame, so a pointer locked by other code keeps its lock through
  // EndFrame.
  keeping_on_frame_ = record_.visible && !record_.lock;
  if (!keeping_on_frame_) return;
  record_.lock = 1;
  ops_.TakeOffBeforeFrameDrawn();
}

void Pointer::BeforeFrameShown() {
  if (keeping_on_frame_) ops_.TakeOffBeforeFrameShown();
}

void Pointer::EndFrame() {
  if (!keeping_on_frame_) return;
  keeping_on_frame_ = false;
  ops_.Redraw(PointerPlacement{record_.x, record_.y, record_.colour_flag});
  record_.lock = 0;
}

void Pointer::Tick(const std::optional<MouseReading>& reading, std::uint8_t view_kind) {
  const MouseReading motion = reading.value_or(MouseReading{});
  if (reading) ApplyButtons(record_, reading->buttons);
  record_.delta_x = motion.dx;
  record_.delta_y = motion.dy;
  record_.x = Add(record_.x, motion.dx);
  record_.y = Add(record_.y, motion.dy);
  ClampPosition(record_, view_kind);

  if (!(record_.forced_redraw_count || motion.dx || motion.dy) || !record_.visible) return;
  ops_.EnterTick();
  // Under the lock the count stays as it is, so a forced redraw waits for a later tick.
  if (!record_.lock) {
    if (record_.forced_redraw_count) --record_.forced_redraw_count;
    ops_.Redraw(PointerPlacement{record_.x, record_.y, record_.colour_flag});
  }
  ops_.LeaveTick();
}

}  // namespace sixtyfour
