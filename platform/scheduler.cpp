/*
 * Runs callbacks in order of time, then sequence number, from a map keyed by both. An event's map
 * node moves from the spare list into the map and back once it has run or been cancelled. Each
 * change to the map also brings next_due_ up to date, since Advance looks only at that to decide
 * whether to call RunDue.
 */
#include "platform/scheduler.h"

#include <algorithm>

namespace sixtyfour {

Scheduler::Scheduler() {
  spare_.reserve(kSpareNodes);
  for (std::uint64_t i = 0; i < kSpareNodes; ++i) {
    spare_.push_back(events_.extract(events_.emplace(EventId{kNever, i}, nullptr).first));
  }
}

Scheduler::EventId Scheduler::At(Nanoseconds time, std::function<void()> action) {
  EventId id{time, next_sequence_++};
  if (spare_.empty()) {
    events_.emplace(id, std::move(action));
  } else {
    Events::node_type node = std::move(spare_.back());
    spare_.pop_back();
    // A key may change only while its node is outside the map.
    node.key() = id;
    node.mapped() = std::move(action);
    events_.insert(std::move(node));
  }
  next_due_ = std::min(next_due_, time);
  return id;
}

void Scheduler::Cancel(EventId id) {
  // An id that has already run or been cancelled yields an empty node, so nothing happens.
  if (auto node = events_.extract(id)) Recycle(std::move(node));
  UpdateNextDue();
}

void Scheduler::RunDue() {
  // The map is looked at afresh each pass, so an event that an action schedules for now_ or
  // earlier runs in this same loop.
  while (!events_.empty() && events_.begin()->first.time <= now_) {
    auto node = events_.extract(events_.begin());
    UpdateNextDue();  // right even when the action throws
    // The node is kept for reuse however the action ends.
    struct Keep {
      Scheduler& scheduler;
      Events::node_type& node;
      ~Keep() { scheduler.Recycle(std::move(node)); }
    } keep{*this, node};
    node.mapped()();
  }
  UpdateNextDue();
}

void Scheduler::Recycle(Events::node_type node) {
  // Frees what the action captured now, not when the node is reused.
  node.mapped() = nullptr;
  if (spare_.size() < kSpareNodes) spare_.push_back(std::move(node));
}

}  // namespace sixtyfour
