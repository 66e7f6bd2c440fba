// The 8253 timer's channel 0 as the BIOS programs it: an interrupt request on IRQ 0 every 65536
// counts of 1193182 Hz.
#pragma once

#include "platform/pic.h"
#include "platform/scheduler.h"

namespace sixtyfour {

class Timer {
 public:
  Timer(Scheduler& scheduler, Pic& pic) : scheduler_(scheduler), pic_(pic) { ScheduleNext(); }
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  std::uint64_t ticks() const { return ticks_; }

 private:
  void ScheduleNext() {
    scheduler_.At(TickTime(ticks_ + 1), [this] {
      ++ticks_;
      pic_.Raise(0);
      ScheduleNext();
    });
  }

  Scheduler& scheduler_;
  Pic& pic_;
  std::uint64_t ticks_ = 0;
};

}  // namespace sixtyfour
