// Counts the heap allocations the process makes while counting is on: the global operator new
// of the soak executable is replaced by one that counts and then allocates as usual.
#pragma once

#include <cstddef>

namespace sixtyfour::soak {

class AllocationCounter {
 public:
  // Counts from now until the counter is destroyed; one counter at a time.
  AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;
  ~AllocationCounter();

  std::size_t allocations() const;
};

}  // namespace sixtyfour::soak
