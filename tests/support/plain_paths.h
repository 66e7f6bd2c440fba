// For tests of code whose memory operations go in one go on plain bytes when they can: a run of it from a given
// moment on, under a write watch of all memory (which leaves no bytes plain, so every access goes
// one by one) or not, with what each tick taken during it saw; the two must come out the same
// wherever the tick falls.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/machine.h"
#include "tests/support/adapter_param.h"

namespace sixtyfour::testing {

struct PlainPathOutcome {
  Nanoseconds begin = 0;
  Nanoseconds end = 0;
  std::vector<std::uint8_t> memory;
  std::vector<std::pair<Nanoseconds, std::vector<std::uint8_t>>> ticks;
  bool operator==(const PlainPathOutcome&) const = default;
};

// The display memory as either card holds it: the CGA window's bytes (its 16 KiB and their
// mirror) and every EGA plane, for a run's `seen`.
inline std::vector<std::uint8_t> DisplayBytes(Machine& machine) {
  std::vector<std::uint8_t> bytes;
  for (std::uint32_t i = 0; i < 0x8000; ++i) bytes.push_back(machine.memory().Read8(FarPtr{0xB800, 0} + int(i)));
  for (int plane = 0; plane < 4; ++plane) {
    const std::span<const std::uint8_t> in_plane = machine.card().Plane(plane);
    bytes.insert(bytes.end(), in_plane.begin(), in_plane.end());
  }
  return bytes;
}

// On a fresh machine of `adapter`: setup(machine), then from `start` on code(machine), each tick's
// handler taking seen(machine) and the end memory(machine).
template <typename Setup, typename Code, typename Seen>
PlainPathOutcome RunPlainPath(Adapter adapter, Nanoseconds start, bool watched, Setup&& setup, Code&& code, Seen&& seen) {
  constexpr FarPtr kHandler{0x2000, 0x0010};
  Machine machine(MachineConfig{.adapter = adapter});
  machine.dos().CreateHostProcess(0x1000);
  setup(machine);
  PlainPathOutcome outcome;
  machine.cpu().RegisterCode(kHandler, [&] { outcome.ticks.emplace_back(machine.cpu().Now(), seen(machine)); });
  SetVector(machine.memory(), 0x1C, kHandler);
  WriteWatch watch(0, 1u << 20);
  if (watched) machine.memory().SetWatch(&watch);
  if (start > machine.cpu().Now()) machine.cpu().Idle(start - machine.cpu().Now());
  outcome.begin = machine.cpu().Now();
  code(machine);
  machine.memory().SetWatch(nullptr);
  outcome.end = machine.cpu().Now();
  outcome.memory = seen(machine);
  return outcome;
}

// The run both ways from many moments, so that the first tick falls before, inside (at many
// different places) and after it.
template <typename Setup, typename Code, typename Seen>
void ExpectPlainPathsMatch(Adapter adapter, Setup&& setup, Code&& code, Seen&& seen) {
  auto run = [&](Nanoseconds start, bool watched) { return RunPlainPath(adapter, start, watched, setup, code, seen); };
  const PlainPathOutcome whole = run(0, true);
  const Nanoseconds length = whole.end - whole.begin;
  int inside = 0;
  for (Nanoseconds start = TickTime(1) - length - 5 * kMicrosecond; start < TickTime(1) + 5 * kMicrosecond; start += length / 29) {
    const PlainPathOutcome one_by_one = run(start, true);
    ASSERT_EQ(run(start, false), one_by_one) << start;
    inside += one_by_one.ticks.size() == 1 && one_by_one.ticks[0].first > start && one_by_one.ticks[0].first < one_by_one.end;
  }
  EXPECT_GT(inside, 20);
}

// On the screen of make_screen(machine), its mode set, its scanline tables built and then
// paint(machine): draw(machine, screen) both ways, from many moments, compared by the display's
// bytes.
template <typename MakeScreen, typename Paint, typename Draw>
void ExpectScreenDrawingMatches(Adapter adapter, MakeScreen make_screen, Paint paint, Draw draw) {
  ExpectPlainPathsMatch(
      adapter,
      [&](Machine& machine) {
        auto screen = make_screen(machine);
        screen.SetVideoMode();
        screen.BuildScanlineTables();
        paint(machine);
      },
      [&](Machine& machine) {
        auto screen = make_screen(machine);
        draw(machine, screen);
      },
      DisplayBytes);
}

}  // namespace sixtyfour::testing
