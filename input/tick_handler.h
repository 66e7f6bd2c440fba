// The handler hooked to INT 1Ch: 18.2 times a second it reads the mouse driver and hands the
// buttons and motion to the pointer. It runs with interrupts disabled, may interrupt any service
// at any instruction, and leaves the interrupted code's registers as it found them.
#pragma once

#include <cstdint>

#include "input/mouse_calls.h"
#include "input/pointer.h"
#include "platform/cpu.h"
#include "platform/segment_access.h"

namespace sixtyfour {

class TickHandler {
 public:
  // Registers the handler at `entry`, a far address in the driver's code; `view_settings` is the
  // 9-byte view settings record, whose byte 4 is the view kind.
  TickHandler(Cpu& cpu, Pointer& pointer, MouseCalls& mouse, FarPtr entry, FarPtr view_settings);
  TickHandler(const TickHandler&) = delete;
  TickHandler& operator=(const TickHandler&) = delete;

  FarPtr entry() const { return entry_; }

 private:
  void Run();

  Cpu& cpu_;
  Pointer& pointer_;
  MouseCalls& mouse_;
  FarPtr entry_;
  SegmentAccess view_settings_;
  std::uint16_t view_kind_;  // the view kind byte's offset in view_settings_
};

}  // namespace sixtyfour
