#include "heap_meter.h"

#include <atomic>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define SIXTYFOUR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SIXTYFOUR_ASAN 1
#endif
#endif

#if defined(SIXTYFOUR_ASAN)
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// GCC's runtime has the allocator's interface but ships no header for it.
extern "C" {
std::size_t __sanitizer_get_current_allocated_bytes();
int __sanitizer_install_malloc_and_free_hooks(void (*on_allocate)(const volatile void*, std::size_t),
                                              void (*on_free)(const volatile void*));
}
#endif
#else
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

// The allocation hooks have no object to reach, so the counters live here.
std::atomic<bool> counting{false};
std::atomic<std::size_t> counted{0};

void CountOne() {
  if (counting.load(std::memory_order_relaxed)) counted.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

#if defined(SIXTYFOUR_ASAN)

namespace {

void OnAllocate(const volatile void*, std::size_t) { CountOne(); }
void OnFree(const volatile void*) {}

// Installed before main, so that every allocation of the soak goes past the hook.
[[maybe_unused]] const int hooks_installed = __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree);

}  // namespace

namespace sixtyfour::soak {

std::size_t HeapBytesInUse() { return __sanitizer_get_current_allocated_bytes(); }

}  // namespace sixtyfour::soak

#else

// The C library's own allocator, under the names it exports for allocators layered over it. The
// functions below replace malloc and its kin for the whole process (operator new and aligned new
// of the C++ library call them), keeping the usable size of every block in use.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

std::atomic<long long> bytes_in_use{0};

void* Allocated(void* block) {
  if (block) {
    bytes_in_use.fetch_add(static_cast<long long>(malloc_usable_size(block)), std::memory_order_relaxed);
    CountOne();
  }
  return block;
}

void Freeing(void* block) {
  if (block) bytes_in_use.fetch_sub(static_cast<long long>(malloc_usable_size(block)), std::memory_order_relaxed);
}

bool IsPowerOfTwo(std::size_t n) { return n != 0 && (n & (n - 1)) == 0; }

}  // namespace

extern "C" {

void* malloc(std::size_t size) { return Allocated(__libc_malloc(size)); }
void* calloc(std::size_t count, std::size_t size) { return Allocated(__libc_calloc(count, size)); }
void free(void* block) {
  Freeing(block);
  __libc_free(block);
}
void* realloc(void* block, std::size_t size) {
  if (!block) return malloc(size);
  if (size == 0) {
    free(block);
    return nullptr;
  }
  const auto before = static_cast<long long>(malloc_usable_size(block));
  void* moved = __libc_realloc(block, size);
  if (moved) {
    bytes_in_use.fetch_add(static_cast<long long>(malloc_usable_size(moved)) - before, std::memory_order_relaxed);
    CountOne();
  }
  return moved;
}
void* memalign(std::size_t alignment, std::size_t size) { return Allocated(__libc_memalign(alignment, size)); }
void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  if (!IsPowerOfTwo(alignment) || alignment % sizeof(void*) != 0) return EINVAL;
  void* block = memalign(alignment, size);
  if (!block) return ENOMEM;
  *out = block;
  return 0;
}
void* valloc(std::size_t size) { return memalign(static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), size); }
void* pvalloc(std::size_t size) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return memalign(page, (size + page - 1) / page * page);
}

}  // extern "C"

namespace sixtyfour::soak {

std::size_t HeapBytesInUse() {
  const long long bytes = bytes_in_use.load(std::memory_order_relaxed);
  return bytes > 0 ? static_cast<std::size_t>(bytes) : 0;
}

}  // namespace sixtyfour::soak

#endif

namespace sixtyfour::soak {

AllocationCounter::AllocationCounter() {
  counted = 0;
  counting = true;
}

AllocationCounter::~AllocationCounter() { counting = false; }

std::size_t AllocationCounter::allocations() const { return counted.load(); }

}  // namespace sixtyfour::soak
