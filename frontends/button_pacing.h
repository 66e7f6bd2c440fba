// The person's mouse buttons, handed to the machine no faster than its mouse driver reads them.
// The driver polls the buttons once a timer tick (about 55 ms), while a tap on a touchpad lasts a
// few milliseconds: a press and its release given at once would fall between two reads and the
// click would be lost. Each change therefore waits until the buttons were read after the one
// before it, so every press and every release is seen by at least one read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/input.h"
#include "platform/machine.h"

namespace sixtyfour {

class ButtonPacing {
 public:
  // Changes held back beyond this many (no program reads the buttons) drop the oldest.
  static constexpr std::size_t kMostWaiting = 16;

  // A change of the person's buttons, in the order they happened.
  void Push(const MouseButtonChange& change);
  // Gives `machine` the waiting changes that may go now.
  void Flush(Machine& machine);

  std::size_t waiting() const { return waiting_.size(); }

 private:
  std::deque<MouseButtonChange> waiting_;
  std::optional<std::uint64_t> reads_at_last_change_;
};

}  // namespace sixtyfour
