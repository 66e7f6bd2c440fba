// Events on the virtual clock: timer ticks, scheduled input, timed captures and deadlines.
#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/clock.h"

namespace sixtyfour {

class Scheduler {
 public:
  struct EventId {
    Nanoseconds time = 0;
    std::uint64_t sequence = 0;
    auto operator<=>(const EventId&) const = default;
  };

  Scheduler();

  Nanoseconds Now() const { return now_; }
  // The earliest pending event's time; kNever when there is none.
  Nanoseconds NextDue() const { return next_due_; }

  // Events at the same time run in the order they were scheduled.
  EventId At(Nanoseconds time, std::function<void()> action);
  void Cancel(EventId id);

  // Moves the clock on by `delta`, then runs every event that is due, in order. An event may
  // schedule further events and may throw; the clock stays where it was moved to.
  void Advance(Nanoseconds delta) {
    now_ += delta;
    if (now_ >= next_due_) RunDue();
  }
  // Moves the clock on by `delta` where that ends before the next event is due; false, the clock
  // as it was, else.
  bool AdvanceBeforeNextEvent(Nanoseconds delta) {
    const Nanoseconds until = now_ + delta;
    if (until >= next_due_) return false;
    now_ = until;
    return true;
  }
  // Moves the clock to `time` (never backwards) and runs what is due.
  void AdvanceTo(Nanoseconds time) { Advance(time > now_ ? time - now_ : 0); }

  static constexpr Nanoseconds kNever = ~Nanoseconds{0};

 private:
  using Events = std::map<EventId, std::function<void()>>;

  void RunDue();
  // Keeps a node of an event that is over for the next At, so that a steady stream of events
  // (the timer's ticks, a host's deadlines) allocates nothing once it runs.
  void Recycle(Events::node_type node);
  void UpdateNextDue() { next_due_ = events_.empty() ? kNever : events_.begin()->first.time; }

  static constexpr std::size_t kSpareNodes = 16;

  Nanoseconds now_ = 0;
  std::uint64_t next_sequence_ = 0;
  Events events_;
  Nanoseconds next_due_ = kNever;  // the earliest event's time, read at every step of the clock
  std::vector<Events::node_type> spare_;
};

}  // namespace sixtyfour
