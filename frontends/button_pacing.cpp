// Mouse button changes held back until the mouse driver has read the previous one.
#include "frontends/button_pacing.h"

namespace sixtyfour {

void ButtonPacing::Push(const MouseButtonChange& change) {
  waiting_.push_back(change);
  if (waiting_.size() > kMostWaiting) waiting_.pop_front();
}

void ButtonPacing::Flush(Machine& machine) {
  while (!waiting_.empty()) {
    const std::uint64_t reads = machine.mouse().button_reads();
    if (reads_at_last_change_ && reads == *reads_at_last_change_) return;  // the last change is unseen yet
    machine.Apply(waiting_.front());
    waiting_.pop_front();
    reads_at_last_change_ = reads;
  }
}

}  // namespace sixtyfour
