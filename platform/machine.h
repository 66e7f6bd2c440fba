// The simulated PC: one CPU-side interface over memory, ports, the clock, the timer, the BIOS, DOS,
// the mouse, the keyboard and one display adapter. Everything is owned here; there are no globals,
// so every test builds a machine of its own.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/bios.h"
#include "platform/cpu.h"
#include "platform/dos.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/monitor.h"
#include "platform/mouse.h"
#include "platform/pic.h"
#include "platform/ports.h"
#include "platform/scheduler.h"
#include "platform/timer.h"
#include "platform/video_card.h"

namespace sixtyfour {

struct MachineConfig {
  Adapter adapter = Adapter::kEga;
  MousePresence mouse = MousePresence::kPresent;
  std::filesystem::path root = ".";  // the folder DOS's files live in
  bool tick_storm = false;           // a timer tick at every interrupt point (Cpu::SetTickStorm)
};

class Machine {
 public:
  explicit Machine(const MachineConfig& config);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Cpu& cpu() { return cpu_; }
  Memory& memory() { return *memory_; }
  Scheduler& scheduler() { return scheduler_; }
  Pic& pic() { return pic_; }
  VideoCard& card() { return *card_; }
  Monitor& monitor() { return monitor_; }
  Mouse& mouse() { return mouse_; }
  Keyboard& keyboard() { return keyboard_; }
  Dos& dos() { return dos_; }
  const Timer& timer() const { return timer_; }

  // Applies input at once, or schedules it on the virtual clock.
  void Apply(const InputEvent& event);
  void ScheduleInput(Nanoseconds at, InputEvent event);

 private:
  std::unique_ptr<Memory> memory_;  // 1 MiB: kept off the stack of whoever builds a machine
  PortBus ports_;
  Scheduler scheduler_;
  Pic pic_;
  Timer timer_;
  Cpu cpu_;
  std::unique_ptr<VideoCard> card_;
  Monitor monitor_;
  Keyboard keyboard_;
  Bios bios_;
  Mouse mouse_;
  Dos dos_;
};

}  // namespace sixtyfour
