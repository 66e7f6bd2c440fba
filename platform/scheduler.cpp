#include "platform/scheduler.h"

namespace sixtyfour {

Scheduler::EventId Scheduler::At(Nanoseconds time, std::function<void()> action) {
  EventId id{time, next_sequence_++};
  events_.emplace(id, std::move(action));
  return id;
}

void Scheduler::RunDue() {
  while (!events_.empty() && events_.begin()->first.time <= now_) {
    auto node = events_.extract(events_.begin());
    node.mapped()();
  }
}

}  // namespace sixtyfour
