// Hooking the timer tick and the mouse (service 1) and giving them back (service 19).
#pragma once

#include "input/mouse_calls.h"
#include "input/pointer.h"
#include "platform/cpu.h"

namespace sixtyfour {

class Hooks {
 public:
  static constexpr std::uint8_t kTickVector = 0x1C;

  Hooks(Cpu& cpu, Pointer& pointer, MouseCalls& mouse, FarPtr tick_handler)
      : cpu_(cpu), pointer_(pointer), mouse_(mouse), tick_handler_(tick_handler) {}

  // Saves the INT 1Ch vector and sets it to the tick handler (DOS 35h, 25h); resets the mouse
  // driver and sets its ranges when it reports a mouse. A null INT 33h vector counts as no mouse
  // and is never called.
  void Install();
  // Puts the saved INT 1Ch vector back and resets the mouse driver (unless INT 33h has no
  // handler). Does nothing when the hooks are not installed.
  void Remove();
  bool Installed() const { return installed_; }

 private:
  Cpu& cpu_;
  Pointer& pointer_;
  MouseCalls& mouse_;
  FarPtr tick_handler_;
  FarPtr saved_tick_vector_;
  bool installed_ = false;
};

}  // namespace sixtyfour
