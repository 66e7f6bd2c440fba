// The timer, mouse and pointer subsystem as the driver owns it: the pointer, the tick handler and
// the hooks, and the services that read and show the pointer.
#pragma once

#include <cstdint>

#include "input/hooks.h"
#include "input/mouse_calls.h"
#include "input/pointer.h"
#include "input/pointer_for_turn.h"
#include "input/pointer_ops.h"
#include "input/tick_handler.h"
#include "platform/cpu.h"

namespace sixtyfour {

class Input {
 public:
  // `tick_handler` is the far address the tick handler is registered at; `view_settings` the
  // view settings record in the driver data segment.
  Input(Cpu& cpu, PointerOps& ops, FarPtr tick_handler, FarPtr view_settings);
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  Pointer& pointer() { return pointer_; }
  TurnPointer& pointer_for_turn() { return pointer_for_turn_; }

  // Service 1's hook step.
  void InstallHooks() { hooks_.Install(); }
  bool HooksInstalled() const { return hooks_.Installed(); }

  void ShowPointer(std::uint8_t colour_flag);  // service 6
  void HidePointer() { pointer_.Hide(); }      // service 7
  void ReadPointerPosition(FarPtr out);        // service 10: word x, word y
  void ReadKeyByte(FarPtr out);                // service 18
  void RemoveHooks() { hooks_.Remove(); }      // service 19

 private:
  Cpu& cpu_;
  Pointer pointer_;
  PointerForTurn pointer_for_turn_{pointer_};
  MouseCalls mouse_;
  TickHandler tick_handler_;
  Hooks hooks_;
};

}  // namespace sixtyfour
