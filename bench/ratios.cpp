#include "bench/ratios.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "adapters/cga/cga_screen.h"
#include "adapters/ega/ega_screen.h"
#include "bench/bench_calls.h"
#include "hosts/script/host_call.h"
#include "platform/machine.h"
#include "programs/display_programs.h"
#include "memory_map/resident_layout.h"

namespace sixtyfour::bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRatioRounds = 31;
constexpr int kSessionRounds = 11;

Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return Spread{.median = values[values.size() / 2], .min = values.front(), .max = values.back()};
}

// Wall seconds per run of `action`: a batch of runs of at least 2 ms, timed as a whole, so that no
// clock read falls between two runs. The batch's size is found once, by doubling.
template <typename Action>
class RunTimer {
 public:
  explicit RunTimer(Action& action) : action_(action) {
    while (Batch() < 0.002) runs_ *= 2;
  }
  double SecondsPerRun() { return Batch() / runs_; }

 private:
  double Batch() {
    const auto begin = Clock::now();
    for (int i = 0; i < runs_; ++i) action_();
    return std::chrono::duration<double>(Clock::now() - begin).count();
  }

  Action& action_;
  int runs_ = 1;
};

// Rounds of a batch of `action` right after a batch of `baseline`, so that both see the machine in
// the same state (a shared machine's speed can change by half from one second to the next);
// `figure` makes one round's figure of the two times.
template <typename Action, typename Baseline, typename Figure>
Spread Compare(Action& action, Baseline& baseline, Figure figure) {
  RunTimer<Action> action_timer(action);
  RunTimer<Baseline> baseline_timer(baseline);
  std::vector<double> rounds;
  for (int round = 0; round < kRatioRounds; ++round) {
    const double seconds = action_timer.SecondsPerRun();
    rounds.push_back(figure(seconds, baseline_timer.SecondsPerRun()));
  }
  return SpreadOf(std::move(rounds));
}

template <typename Action, typename Baseline>
Spread TimeRatio(Action&& action, Baseline&& baseline) {
  return Compare(action, baseline, [](double action_seconds, double baseline_seconds) {
    return action_seconds / baseline_seconds;
  });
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
Spread PageCopyPerMemcpy(Adapter adapter) {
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
// twice, as memset would store it twice); the host's own filling of its buffer is not counted.
Spread BoardBuildPerMemset(Adapter adapter) {
  const std::unique_ptr<exercise::ServiceHost> host = ReadyHost(adapter);
  const exercise::ServiceCall build = TypicalCall(adapter, 20);
  WriteWatch everything(0, 1u << 20);
  host->CountStores(&everything);
  host->Call(build);
  host->CountStores(nullptr);
  return TimeRatio([&] { host->Call(build); }, Memset(everything.Stores()));
}

// Virtual time per wall time over the waiting session, counting the driver's time only.
Spread RealTimeFactor(Adapter adapter) {
  const std::unique_ptr<exercise::ServiceHost> host = ReadyHost(adapter);
  std::vector<double> rounds;
  for (int round = 0; round < kSessionRounds; ++round) {
    const auto begin = Clock::now();
    const Nanoseconds driver_time = WaitingSession(*host);
    const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
    rounds.push_back(static_cast<double>(driver_time) / kSecond / wall);
  }
  return SpreadOf(std::move(rounds));
}

// What a call of the session-script host costs beyond the service's own work: service 30 through
// the script host (registers, sentinel, write watch, result) against the same INT 06h issued bare.
Spread ScriptHostOverheadNs(Adapter adapter) {
  Machine machine(MachineConfig{.adapter = adapter, .root = SIXTYFOUR_DATA_ROOT});
  const std::unique_ptr<Program> program = MakeDisplayProgram(adapter);
  machine.dos().Start(*program);
  HostCaller host(machine);
  CallService call;
  call.service = 30;
  host.Call(call);
  const Registers bare = machine.cpu().regs();
  auto through_host = [&] { host.Call(call); };
  auto issued_bare = [&] {
    machine.cpu().regs() = bare;
    machine.cpu().Interrupt(0x06);
  };
  return Compare(through_host, issued_bare, [](double host_seconds, double bare_seconds) {
    return (host_seconds - bare_seconds) * 1e9;
  });
}

}  // namespace

Ratios MeasureRatios(Adapter adapter) {
  return Ratios{.real_time_factor = RealTimeFactor(adapter),
                .page_copy_per_memcpy = PageCopyPerMemcpy(adapter),
                .board_build_per_memset = BoardBuildPerMemset(adapter),
                .script_host_overhead_ns = ScriptHostOverheadNs(adapter)};
}

}  // namespace sixtyfour::bench
