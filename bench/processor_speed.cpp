#include "bench/processor_speed.h"

#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/bios.h"
#include "platform/machine.h"

namespace sixtyfour::bench {

namespace {

// A loop of byte reads and read-modify-writes of a segment of RAM of its own, 5 instructions a
// round, 65536 rounds.
constexpr std::uint8_t kLoop[] = {
    0xB8, 0x00, 0x70,  // mov ax, 7000h
    0x8E, 0xD8,        // mov ds, ax
    0xB9, 0x00, 0x00,  // mov cx, 0
    0x8A, 0x04,        // l: mov al, [si]
    0x00, 0x05,        // add [di], al
    0x46,              // inc si
    0x47,              // inc di
    0xE2, 0xF8,        // loop l
    0xCF,              // iret
};
constexpr std::uint64_t kInstructions = 3 + 5 * 65536 + 1;
constexpr FarPtr kCode{0x5000, 0x0000};

void Processor(benchmark::State& state) {
  Machine machine(MachineConfig{});
  machine.dos().CreateHostProcess(0x1000);
  for (std::size_t i = 0; i < sizeof kLoop; ++i) machine.memory().Write8(kCode + static_cast<int>(i), kLoop[i]);
  SetVector(machine.memory(), 0x60, kCode);
  for (auto _ : state) machine.cpu().Interrupt(0x60);
  state.counters["instructions"] =
      benchmark::Counter(static_cast<double>(kInstructions * state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

void RegisterProcessorBenchmark() { benchmark::RegisterBenchmark("processor/ram_loop", Processor)->Unit(benchmark::kMillisecond); }

}  // namespace sixtyfour::bench
