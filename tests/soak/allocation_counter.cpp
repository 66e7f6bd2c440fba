/*
 * Replaces the global operator new and delete with versions over malloc and free, and counts calls
 * to new while an AllocationCounter exists.
 */
#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The replaced operator new has no object to reach, so its two counters live here.
std::atomic<bool> counting{false};
std::atomic<std::size_t> counted{0};

void* Allocate(std::size_t size) {
  // Counted before malloc runs, so a request that then fails is included.
  if (counting.load(std::memory_order_relaxed)) counted.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhaustion here, so an empty request takes
  // one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace sixtyfour::soak {

AllocationCounter::AllocationCounter() {
  // Zeroed before counting starts, or an allocation in between would be lost.
  counted = 0;
  counting = true;
}

AllocationCounter::~AllocationCounter() { counting = false; }

std::size_t AllocationCounter::allocations() const { return counted.load(); }

}  // namespace sixtyfour::soak
