// The benchmark program: one benchmark per service and adapter (the wall time of one call on a
// driver with a board, pieces and menus), then the closing lines with the real-time factor and
// the page copy and board build ratios of each adapter.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/bench_calls.h"
#include "bench/processor_speed.h"
#include "bench/ratios.h"

namespace sixtyfour::bench {

namespace {

const char* NameOf(Adapter adapter) { return adapter == Adapter::kEga ? "ega" : "cga"; }

// `watched`: each call checked through the memory's write watch, as the script host checks it.
void Service(benchmark::State& state, Adapter adapter, std::uint16_t service, bool watched) {
  const std::unique_ptr<exercise::ServiceHost> host = ReadyHost(adapter, watched);
  const exercise::ServiceCall call = TypicalCall(adapter, service);
  const Nanoseconds begin = host->machine().cpu().Now();
  for (auto _ : state) host->Call(call);
  state.counters["virtual_ms"] = benchmark::Counter(
      static_cast<double>(host->machine().cpu().Now() - begin) / kMillisecond / static_cast<double>(state.iterations()));
}

void RegisterServices() {
  for (Adapter adapter : {Adapter::kEga, Adapter::kCga}) {
    // Services 0 and 19 end what the others need: the driver and its hooks.
    for (std::uint16_t service = 1; service <= 32; ++service) {
      if (service == 19) continue;
      for (bool watched : {false, true}) {
        const std::string name = std::string(NameOf(adapter)) + (watched ? "/watched/" : "/service/") +
                                 std::to_string(service);
        benchmark::RegisterBenchmark(name.c_str(), Service, adapter, service, watched)->Unit(benchmark::kMicrosecond);
      }
    }
  }
}

}  // namespace

}  // namespace sixtyfour::bench

int main(int argc, char** argv) {
  using namespace sixtyfour;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::RegisterServices();
  bench::RegisterProcessorBenchmark();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (Adapter adapter : {Adapter::kEga, Adapter::kCga}) {
    const bench::Ratios ratios = bench::MeasureRatios(adapter);
    const char* name = bench::NameOf(adapter);
    auto line = [name](const char* figure, const bench::Spread& spread, const char* format, const char* unit) {
      const std::string text = std::string("%s %s: ") + format + unit + " (min " + format + ", max " + format + ")\n";
      std::printf(text.c_str(), name, figure, spread.median, spread.min, spread.max);
    };
    line("real-time factor", ratios.real_time_factor, "%.0f", "");
    line("page copy / memcpy", ratios.page_copy_per_memcpy, "%.2f", "");
    line("board build / memset", ratios.board_build_per_memset, "%.1f", "");
    line("script host overhead per call", ratios.script_host_overhead_ns, "%.0f", " ns");
  }
  return 0;
}
