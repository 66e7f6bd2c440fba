// The soak: a long session of random services on each adapter, every argument inside the ranges
// a host keeps to and input scheduled so that every service returns. It fails on a fault or a
// broken calling convention, on the program's heap growing after the first thousand calls (sampled
// all through the run), and on a heap allocation inside a service call other than by DOS opening a
// file (services 2, 8 and 23).
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "heap_meter.h"
#include "hosts/exercise/call_generator.h"
#include "hosts/exercise/service_host.h"

namespace sixtyfour::soak {

namespace {

constexpr std::size_t kSettleCalls = 1000;
constexpr std::size_t kSampleEvery = 1000;
// Between calls every block a service took is given back, so the heap in use may differ from the
// settled one only by what a call leaves for later ones once (a buffer grown to its largest size);
// a leak of a small block in every file-opening call adds up to several times this.
constexpr std::size_t kHeapSlackBytes = 64 * 1024;

bool OpensFile(std::uint16_t service) { return service == 2 || service == 8 || service == 23; }

exercise::ServiceCall Simple(std::uint16_t service) {
  exercise::ServiceCall call;
  call.service = service;
  return call;
}

exercise::ServiceCall LoadLanguage() {
  exercise::ServiceCall call = Simple(8);
  const std::string_view path = "LANGUAGE\\ENGLISH.LAN";
  std::copy(path.begin(), path.end(), call.input.begin());
  call.input_bytes = static_cast<std::uint8_t>(path.size() + 1);
  return call;
}

// One adapter's run; prints what it saw and returns whether it held.
bool Soak(Adapter adapter, std::size_t calls) {
  const char* name = adapter == Adapter::kEga ? "ega" : "cga";
  const auto started = std::chrono::steady_clock::now();
  exercise::ServiceHost host({.adapter = adapter, .root = SIXTYFOUR_DATA_ROOT});
  host.Call(Simple(1));
  host.Call(LoadLanguage());

  const exercise::CallGenerator generator(adapter, exercise::Arguments::kInRange);
  exercise::SeededSource source(adapter == Adapter::kEga ? 64 : 46);
  std::array<std::size_t, 33> allocations{};
  std::size_t settled_heap = 0, highest_heap = 0, highest_at = 0;
  bool held = true;
  for (std::size_t i = 0; i < calls; ++i) {
    const exercise::ServiceCall call = generator.Next(source);
    {
      const AllocationCounter counter;
      try {
        host.Call(call);
      } catch (const std::exception& e) {
        throw std::runtime_error(fmt::format("{}: call {} of the soak (service {}): {}", name, i + 1, call.service, e.what()));
      }
      allocations[call.service] += counter.allocations();
    }
    if (i + 1 == kSettleCalls) settled_heap = HeapBytesInUse();
    if (i + 1 > kSettleCalls && ((i + 1) % kSampleEvery == 0 || i + 1 == calls)) {
      const std::size_t heap = HeapBytesInUse();
      if (heap > highest_heap) {
        highest_heap = heap;
        highest_at = i + 1;
      }
    }
  }
  const std::size_t final_heap = HeapBytesInUse();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%s: %zu calls in %.1f s, %.0f virtual s; heap in use %zu bytes after %zu calls, at most %zu (after "
              "%zu calls), %zu at the end\n",
              name, calls, seconds, static_cast<double>(host.machine().cpu().Now()) / kSecond, settled_heap,
              kSettleCalls, highest_heap, highest_at, final_heap);
  if (calls > kSettleCalls && highest_heap > settled_heap + kHeapSlackBytes) {
    std::printf("%s: FAIL: the heap grew by %zu bytes\n", name, highest_heap - settled_heap);
    held = false;
  }
  for (std::uint16_t service = 0; service < allocations.size(); ++service) {
    if (allocations[service] == 0) continue;
    const bool allowed = OpensFile(service);
    std::printf("%s: %s service %u allocated %zu times%s\n", name, allowed ? "note:" : "FAIL:", service,
                allocations[service], allowed ? " (DOS opening a file)" : "");
    held = held && allowed;
  }
  return held;
}

}  // namespace

}  // namespace sixtyfour::soak

int main(int argc, char** argv) {
  const std::size_t calls = argc > 1 ? std::stoul(argv[1]) : 200000;
  try {
    const bool ega = sixtyfour::soak::Soak(sixtyfour::Adapter::kEga, calls);
    const bool cga = sixtyfour::soak::Soak(sixtyfour::Adapter::kCga, calls);
    return ega && cga ? 0 : 1;
  } catch (const std::exception& e) {
    std::printf("FAIL: %s\n", e.what());
    return 1;
  }
}
