// The soak: a long session of random services on each adapter, every argument inside the ranges
// a host keeps to and input scheduled so that every service returns. It fails on a fault or a
// broken calling convention, on memory that grows after the first thousand calls, and on a heap
// allocation inside a service call other than by DOS opening a file (services 2, 8 and 23).
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "allocation_counter.h"
#include "hosts/exercise/call_generator.h"
#include "hosts/exercise/service_host.h"

namespace sixtyfour::soak {

namespace {

constexpr std::size_t kSettleCalls = 1000;
// Resident memory may move by a few pages (the C library's own bookkeeping for DOS's file
// opens), no more; the sanitizer's allocator spreads them over fresh chunks a while longer.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kRssSlackBytes = 1024 * 1024;
#else
constexpr long kRssSlackBytes = 256 * 1024;
#endif

long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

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
  long settled_rss = 0;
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
    if (i + 1 == kSettleCalls) settled_rss = ResidentBytes();
  }
  const long final_rss = ResidentBytes();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%s: %zu calls in %.1f s, %.0f virtual s; resident %ld KiB after %zu calls, %ld KiB at the end\n", name,
              calls, seconds, static_cast<double>(host.machine().cpu().Now()) / kSecond, settled_rss / 1024,
              kSettleCalls, final_rss / 1024);
  if (calls >= kSettleCalls && final_rss > settled_rss + kRssSlackBytes) {
    std::printf("%s: FAIL: resident memory grew by %ld KiB\n", name, (final_rss - settled_rss) / 1024);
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

#if defined(__SANITIZE_ADDRESS__)
// The blocks DOS frees after opening a file would otherwise pile up in the sanitizer's quarantine
// (256 MiB) and read as growth; use after free is still caught until a block is reused.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=0:thread_local_quarantine_size_kb=0"; }
#endif

int main(int argc, char** argv) {
  const std::size_t calls = argc > 1 ? std::stoul(argv[1]) : 100000;
  try {
    const bool ega = sixtyfour::soak::Soak(sixtyfour::Adapter::kEga, calls);
    const bool cga = sixtyfour::soak::Soak(sixtyfour::Adapter::kCga, calls);
    return ega && cga ? 0 : 1;
  } catch (const std::exception& e) {
    std::printf("FAIL: %s\n", e.what());
    return 1;
  }
}
