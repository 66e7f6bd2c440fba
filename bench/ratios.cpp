#include "bench/ratios.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "bench/bench_calls.h"
#include "platform/machine.h"
#include "resident/resident_layout.h"
#include "video/cga/cga_screen.h"
#include "video/ega/ega_screen.h"

namespace sixtyfour::bench {

namespace {

using Clock = std::chrono::steady_clock;

// Wall seconds per run of `action`, over enough runs to take a tenth of a second.
template <typename Action>
double SecondsPerRun(Action&& action) {
  action();
  int runs = 0;
  const auto begin = Clock::now();
  double seconds = 0;
  do {
    action();
    ++runs;
    seconds = std::chrono::duration<double>(Clock::now() - begin).count();
  } while (seconds < 0.1);
  return seconds / runs;
}

double MemcpySeconds(std::size_t bytes) {
  std::vector<std::uint8_t> from(bytes, 0x5A), to(bytes);
  return SecondsPerRun([&] {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  });
}

double MemsetSeconds(std::size_t bytes) {
  std::vector<std::uint8_t> to(bytes);
  int value = 0;
  return SecondsPerRun([&] {
    std::memset(to.data(), ++value, bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  });
}

// The page copy of each card: the whole hidden page to the visible one on the EGA (four planes of
// 8000 bytes), the hidden page's play area to the screen on the CGA (180 rows of 80 bytes).
double PageCopyPerMemcpy(Adapter adapter) {
  Machine machine(MachineConfig{.adapter = adapter});
  if (adapter == Adapter::kEga) {
    const ResidentLayout layout = ResidentLayout::For(kEgaImage, 0x1100);
    EgaScreen screen(machine.cpu(), layout.data, layout.offscreen);
    screen.SetVideoMode();
    screen.BuildScanlineTables();
    return SecondsPerRun([&] { screen.ShowHiddenPage(); }) / MemcpySeconds(4 * EgaScreen::kPlaneBytes);
  }
  const ResidentLayout layout = ResidentLayout::For(kCgaImage, 0x1100);
  CgaScreen screen(machine.cpu(), CgaSegments{layout.data, layout.file_buffer, layout.offscreen, layout.pick_buffer});
  screen.SetVideoMode();
  screen.BuildScanlineTables();
  return SecondsPerRun([&] { screen.ShowHiddenPlayArea(); }) /
         MemcpySeconds(CgaScreen::kPlayAreaRows * CgaScreen::kBytesPerRow);
}

// Service 20 against memset of as many bytes as it writes (each address counted once).
double BoardBuildPerMemset(Adapter adapter) {
  const std::unique_ptr<exercise::ServiceHost> host = ReadyHost(adapter);
  const exercise::ServiceCall build = TypicalCall(adapter, 20);
  WriteWatch everything(0, 1u << 20);
  host->machine().memory().SetWatch(&everything);
  host->Call(build);
  host->machine().memory().SetWatch(nullptr);
  std::size_t written = 0;
  for (std::uint32_t at = everything.begin(); at < everything.end(); ++at) written += everything.Written(at);
  return SecondsPerRun([&] { host->Call(build); }) / MemsetSeconds(written);
}

double RealTimeFactor(Adapter adapter) {
  const std::unique_ptr<exercise::ServiceHost> host = ReadyHost(adapter);
  const auto begin = Clock::now();
  Nanoseconds virtual_time = 0;
  for (int i = 0; i < 5; ++i) virtual_time += WaitingSession(*host);
  const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
  return static_cast<double>(virtual_time) / kSecond / wall;
}

}  // namespace

Ratios MeasureRatios(Adapter adapter) {
  return Ratios{.real_time_factor = RealTimeFactor(adapter),
                .page_copy_per_memcpy = PageCopyPerMemcpy(adapter),
                .board_build_per_memset = BoardBuildPerMemset(adapter)};
}

}  // namespace sixtyfour::bench
