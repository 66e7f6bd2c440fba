// The benchmark program: one benchmark per service and adapter (the wall time of one call on a
// driver with a board, pieces and menus), then the closing lines with the real-time factor and
// the page copy and board build ratios of each adapter.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/bench_calls.h"
#include "bench/ratios.h"

namespace sixtyfour::bench {

namespace {

const char* NameOf(Adapter adapter) { return adapter == Adapter::kEga ? "ega" : "cga"; }

void Service(benchmark::State& state, Adapter adapter, std::uint16_t service) {
  const std::unique_ptr<exercise::ServiceHost> host = ReadyHost(adapter);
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
      const std::string name = std::string(NameOf(adapter)) + "/service/" + std::to_string(service);
      benchmark::RegisterBenchmark(name.c_str(), Service, adapter, service)->Unit(benchmark::kMicrosecond);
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
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (Adapter adapter : {Adapter::kEga, Adapter::kCga}) {
    const bench::Ratios ratios = bench::MeasureRatios(adapter);
    const char* name = bench::NameOf(adapter);
    std::printf("%s real-time factor: %.0f\n", name, ratios.real_time_factor);
    std::printf("%s page copy / memcpy: %.2f\n", name, ratios.page_copy_per_memcpy);
    std::printf("%s board build / memset: %.1f\n", name, ratios.board_build_per_memset);
  }
  return 0;
}
