#include "bench/ratios.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

// Wall seconds per run of `action` over a batch of at least 2 ms.
template <typename Action>
double SecondsPerRun(Action& action) {
  int runs = 0;
  const auto begin = Clock::now();
  double seconds = 0;
  do {
    action();
    ++runs;
    seconds = std::chrono::duration<double>(Clock::now() - begin).count();
  } while (seconds < 0.002);
  return seconds / runs;
}

// The time of `action` over the time of `baseline`: the median of 31 rounds, each timing a batch of
// one right after a batch of the other, so that both see the machine in the same state (a shared
// machine's speed can change by half from one second to the next).
template <typename Action, typename Baseline>
double TimeRatio(Action&& action, Baseline&& baseline) {
  action();
  baseline();
  std::vector<double> ratios;
  for (int round = 0; round < 31; ++round) {
    const double seconds = SecondsPerRun(action);
    ratios.push_back(seconds / SecondsPerRun(baseline));
  }
  std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
  return ratios[ratios.size() / 2];
}

// memcpy and memset of `bytes` bytes, as a baseline action.
class Memcpy {
 public:
  explicit Memcpy(std::size_t bytes) : from_(bytes, 0x5A), to_(bytes) {}
  void operator()() {
    std::memcpy(to_.data(), from_.data(), to_.size());
    benchmark::DoNotOptimize(to_.data());
    benchmark::ClobberMemory();
  }

 private:
  std::vector<std::uint8_t> from_, to_;
};

class Memset {
 public:
  explicit Memset(std::size_t bytes) : to_(bytes) {}
  void operator()() {
    std::memset(to_.data(), ++value_, to_.size());
    benchmark::DoNotOptimize(to_.data());
    benchmark::ClobberMemory();
  }

 private:
  std::vector<std::uint8_t> to_;
  int value_ = 0;
};

// The page copy of each card: the whole hidden page to the visible one on the EGA (four planes of
// 8000 bytes), the hidden page's play area to the screen on the CGA (180 rows of 80 bytes).
double PageCopyPerMemcpy(Adapter adapter) {
  Machine machine(MachineConfig{.adapter = adapter});
  if (adapter == Adapter::kEga) {
    const ResidentLayout layout = ResidentLayout::For(kEgaImage, 0x1100);
    EgaScreen screen(machine.cpu(), layout.data, layout.offscreen);
    screen.SetVideoMode();
    screen.BuildScanlineTables();
    return TimeRatio([&] { screen.ShowHiddenPage(); }, Memcpy(4 * EgaScreen::kPlaneBytes));
  }
  const ResidentLayout layout = ResidentLayout::For(kCgaImage, 0x1100);
  CgaScreen screen(machine.cpu(), CgaSegments{layout.data, layout.file_buffer, layout.offscreen, layout.pick_buffer});
  screen.SetVideoMode();
  screen.BuildScanlineTables();
  return TimeRatio([&] { screen.ShowHiddenPlayArea(); }, Memcpy(CgaScreen::kPlayAreaRows * CgaScreen::kBytesPerRow));
}

// Service 20 against memset of as many bytes as it stores (a byte cleared and then painted counts
// twice, as memset would store it twice).
double BoardBuildPerMemset(Adapter adapter) {
  const std::unique_ptr<exercise::ServiceHost> host = ReadyHost(adapter);
  const exercise::ServiceCall build = TypicalCall(adapter, 20);
  WriteWatch everything(0, 1u << 20);
  host->machine().memory().SetWatch(&everything);
  host->Call(build);
  host->machine().memory().SetWatch(nullptr);
  return TimeRatio([&] { host->Call(build); }, Memset(everything.Stores()));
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
