// The soak's view of the program's own heap: the bytes in use now, and how many allocations the
// process makes while counting is on. Every way of allocating is seen: malloc and its kin, new and
// aligned new. In the sanitizer build the sanitizer's allocator reports both (its own bookkeeping,
// such as the stacks it keeps of every allocation, is not counted); in the normal build the
// soak's executable puts a counting layer over the C library's allocator.
#pragma once

#include <cstddef>

namespace sixtyfour::soak {

// Bytes the program has allocated and not freed.
std::size_t HeapBytesInUse();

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
