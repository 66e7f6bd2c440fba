#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "platform/cpu.h"
#include "platform/machine.h"
#include "tests/support/adapter_param.h"

namespace sixtyfour {
namespace {

constexpr FarPtr kHandler{0x2000, 0x0010};
constexpr std::uint16_t kSource = 0x3000;
constexpr std::uint16_t kTarget = 0x4000;

// Straight code that touches every kind of memory access in ways that need care: plain RAM,
// display memory (plain bytes on the CGA, planes on the EGA, the CGA's mirror of its 16 KiB),
// forward moves onto their own source by one, two and more bytes, a move between two places in the planes, offsets that wrap at a segment's end, and rows of a page.
template <typename Access>
void MixedCode(Access& access) {
  for (std::uint16_t i = 0; i < 64; ++i) access.Update8(FarPtr{kTarget, i}, 0x0F, static_cast<std::uint8_t>(i << 4));
  access.StosB(FarPtr{kTarget, 100}, 0x5A, 3);
  access.StosW(FarPtr{kTarget, 0xFFF0}, 0xA1B2, 12);  // wraps to offset 0008h
  access.MovsB(FarPtr{kTarget, 201}, FarPtr{kTarget, 200}, 50);  // repeats what it wrote
  access.MovsW(FarPtr{kTarget, 300}, FarPtr{kSource, 0}, 1000);
  access.MovsW(FarPtr{0xB800, 0x3FF0}, FarPtr{kSource, 16}, 16);  // runs into the mirror at BC00h
  access.MovsW(FarPtr{kTarget, 3000}, FarPtr{0xBC00, 0}, 8);
  access.MovsW(FarPtr{0xA000, 40}, FarPtr{kSource, 100}, 20);
  access.MovsW(FarPtr{0xA000, 120}, FarPtr{0xA000, 30}, 40);  // plane to plane, behind its source's end
  // Planes 0 and 2 written from here on, plane 2 read.
  static constexpr PortWrite kPlanes[] = {{0x3C4, 0x02}, {0x3C5, 0x05}, {0x3CE, 0x04}, {0x3CF, 0x02}};
  access.OutWithInterruptsOff(kPlanes);
  access.MovsW(FarPtr{0xA000, 60}, FarPtr{0xA000, 140}, 30);
  access.Write16(FarPtr{kTarget, 0xFFFF}, access.Read16(FarPtr{kSource, 7}));
  static constexpr std::array<std::uint16_t, 6> kRows{0x0000, 0x2000, 0x0050, 0x2050, 0x00A0, 0x20A0};
  access.MovsWAt(0xB800, kSource, PageRows::Of(kRows, 40));
  static constexpr std::array<std::uint16_t, 3> kUnevenRows{0x0140, 0x2140, 0x01E0};  // the third does not follow the first
  access.MovsWAt(0xB800, kSource, PageRows::Of(kUnevenRows, 40));
  // The CGA's plain bytes end at offset 4000h, where their mirror begins: rows that end there, and
  // one that runs on into the mirror.
  static constexpr std::array<std::uint16_t, 2> kRowsToTheEnd{0x1FB0, 0x3FB0};
  access.MovsWAt(0xB800, kSource, PageRows::Of(kRowsToTheEnd, 40));
  static constexpr std::array<std::uint16_t, 1> kRowPastTheEnd{0x3FB1};
  access.MovsWAt(0xB800, kSource, PageRows::Of(kRowPastTheEnd, 40));
  access.Write8(FarPtr{kTarget, 5000}, access.Read8(FarPtr{0xB800, 0x2051}));
  // By offset in one segment, in plain bytes and where the run reaches the segment's end.
  auto target = access.InSegment(kTarget);
  target.Update8(6000, 0xF0, 0x05);
  target.StosB(6100, 0x77, 9);
  target.StosB(0xFFFA, 0x66, 10);  // wraps to offset 0004h
  target.Update8(6002, 0, static_cast<std::uint8_t>(target.Read16(0xFFFF) ^ target.Read16(6100)));  // the first wraps
  auto screen = access.InSegment(0xB800);
  screen.Update8(0x2052, 0x0F, 0xA0);
  screen.Update8(0x2053, 0, static_cast<std::uint8_t>(screen.Read16(0x3FFF) >> 8));  // its high byte in the mirror
  // Byte moves between segments: plain at both ends, into the mirror, onto bytes it has yet to
  // read, past the segment's end, out of the planes.
  const auto source = access.InSegment(kSource);
  target.MovsBFrom(9000, source, 200, 33);
  screen.MovsBFrom(0x1000, source, 40, 30);
  screen.MovsBFrom(0x3FF8, source, 80, 16);
  target.MovsBFrom(7001, target, 7000, 20);
  target.MovsBFrom(7202, target, 7200, 20);
  target.MovsBFrom(7305, target, 7300, 20);
  target.MovsBFrom(0xFFF8, source, 120, 12);
  const auto planes = access.InSegment(0xA000);
  target.MovsBFrom(8000, planes, 60, 25);
  // Word moves likewise: plain, into the mirror, onto bytes it has yet to read, past the end.
  target.MovsWFrom(9500, source, 300, 40);
  screen.MovsWFrom(0x3FF0, source, 10, 12);
  target.MovsWFrom(7101, target, 7100, 10);
  target.MovsWFrom(7402, target, 7400, 10);
  target.MovsWFrom(7503, target, 7500, 10);
  target.MovsWFrom(0xFFF0, source, 400, 12);
}

// The CPU's operations one by one, a move at a time for rows too: what straight code must match.
struct OneByOne {
  Cpu& cpu;
  std::uint8_t Read8(FarPtr p) { return cpu.Read8(p); }
  std::uint16_t Read16(FarPtr p) { return cpu.Read16(p); }
  void Write8(FarPtr p, std::uint8_t v) { cpu.Write8(p, v); }
  void Write16(FarPtr p, std::uint16_t v) { cpu.Write16(p, v); }
  void Update8(FarPtr p, std::uint8_t keep, std::uint8_t set) { cpu.Update8(p, keep, set); }
  void MovsB(FarPtr dst, FarPtr src, std::uint16_t count) { cpu.MovsB(dst, src, count); }
  void MovsW(FarPtr dst, FarPtr src, std::uint16_t count) { cpu.MovsW(dst, src, count); }
  void StosB(FarPtr dst, std::uint8_t value, std::uint16_t count) { cpu.StosB(dst, value, count); }
  void OutWithInterruptsOff(std::span<const PortWrite> writes) {
    const bool were_on = cpu.InterruptsEnabled();
    cpu.Cli();
    for (const PortWrite& write : writes) cpu.Out8(write.port, write.value);
    if (were_on) cpu.Sti();
  }
  void StosW(FarPtr dst, std::uint16_t value, std::uint16_t count) { cpu.StosW(dst, value, count); }
  void MovsWAt(std::uint16_t dst_segment, std::uint16_t src_segment, const PageRows& rows) {
    for (const std::uint16_t offset : rows.offsets) cpu.MovsW(FarPtr{dst_segment, offset}, FarPtr{src_segment, offset}, rows.words);
  }
  Cpu::Segment InSegment(std::uint16_t segment) { return cpu.InSegment(segment); }
};

constexpr Nanoseconds kMixedCodeCost =
    (64 * 2 + 4 + 2 * 2 + 2 * 2 + 3) * cost::kMemoryAccess + (3 + 12 + 50 + 1000 + 16 + 8 + 20 + 40 + 30 + (6 + 3 + 2 + 1) * 40 + 9 + 10 + 33 + 30 + 16 + 20 + 20 + 20 + 12 + 25 + 40 + 12 + 10 + 10 + 10 + 12) * cost::kStringElement +
    2 * cost::kFlagChange + 4 * cost::kPortAccess;

// What a run left: the time, the bytes of every area the code touches and, for each tick taken
// during it, the time and the first bytes the code writes as the tick saw them.
struct Outcome {
  Nanoseconds end = 0;
  std::vector<std::uint8_t> memory;
  std::vector<std::pair<Nanoseconds, std::vector<std::uint8_t>>> ticks;
  bool operator==(const Outcome&) const = default;
};

std::vector<std::uint8_t> Bytes(Machine& machine) {
  std::vector<std::uint8_t> bytes;
  for (std::uint32_t i = 0; i < 0x10000; ++i) bytes.push_back(machine.memory().Read8(FarPtr{kTarget, 0} + int(i)));
  for (std::uint32_t i = 0; i < 0x8000; ++i) bytes.push_back(machine.memory().Read8(FarPtr{0xB800, 0} + int(i)));
  for (int plane = 0; plane < 4; ++plane) {
    const std::span<const std::uint8_t> bytes_of_plane = machine.card().Plane(plane);
    bytes.insert(bytes.end(), bytes_of_plane.begin(), bytes_of_plane.begin() + std::min<std::size_t>(bytes_of_plane.size(), 256));
  }
  return bytes;
}

// Runs the mixed code from `start` on, as straight code or operation by operation.
Outcome RunMixedCode(Adapter adapter, Nanoseconds start, bool straight, bool storm = false) {
  Machine machine(MachineConfig{.adapter = adapter});
  machine.dos().CreateHostProcess(0x1000);
  for (std::uint16_t i = 0; i < 0x8000; ++i) machine.memory().Write8(FarPtr{kSource, i}, static_cast<std::uint8_t>(i * 7 + (i >> 8)));
  // Bytes that differ from their neighbours where the code moves bytes onto their own source, so
  // that a move done whole rather than element by element shows.
  for (std::uint32_t i = 0; i < 0x10000; ++i) machine.memory().Write8(FarPtr{kTarget, 0} + int(i), static_cast<std::uint8_t>(i * 13 + 1));
  Outcome outcome;
  machine.cpu().RegisterCode(kHandler, [&] {
    std::vector<std::uint8_t> seen;
    for (std::uint16_t i = 300; i < 2300; i += 50) seen.push_back(machine.memory().Read8(FarPtr{kTarget, i}));
    for (std::uint16_t i = 0; i < 0x2100; i += 40) seen.push_back(machine.memory().Read8(FarPtr{0xB800, i}));
    for (std::uint16_t i = 6000; i < 6110; i += 5) seen.push_back(machine.memory().Read8(FarPtr{kTarget, i}));
    for (std::uint16_t i = 30; i < 200; i += 3) seen.push_back(machine.memory().Read8(FarPtr{0xA000, i}));
    outcome.ticks.emplace_back(machine.cpu().Now(), std::move(seen));
  });
  SetVector(machine.memory(), 0x1C, kHandler);
  machine.cpu().SetTickStorm(storm);
  machine.cpu().Idle(start - machine.cpu().Now());
  if (straight) {
    machine.cpu().Straight(kMixedCodeCost, [](auto& access) { MixedCode(access); });
  } else {
    OneByOne one_by_one{machine.cpu()};
    MixedCode(one_by_one);
  }
  machine.cpu().SetTickStorm(false);
  outcome.end = machine.cpu().Now();
  outcome.memory = Bytes(machine);
  return outcome;
}

class StraightCodeTest : public ::testing::TestWithParam<Adapter> {};

TEST_P(StraightCodeTest, GivesWhatTheOperationsOneByOneGiveWhereverTheTickFalls) {
  // From well before the first tick to past it, so that the tick falls before, inside (at many
  // different operations) and after the code.
  int inside = 0;
  for (Nanoseconds start = TickTime(1) - kMixedCodeCost - 20 * kMicrosecond; start < TickTime(1) + 20 * kMicrosecond;
       start += 9'750) {
    const Outcome one_by_one = RunMixedCode(GetParam(), start, false);
    // The measure itself: rep movsb one byte ahead of its source repeats its first byte.
    ASSERT_EQ(std::count(one_by_one.memory.begin() + 200, one_by_one.memory.begin() + 251, one_by_one.memory[200]), 51);
    ASSERT_EQ(RunMixedCode(GetParam(), start, true), one_by_one) << start;
    inside += one_by_one.ticks.size() == 1 && one_by_one.ticks[0].first > start && one_by_one.ticks[0].first < one_by_one.end;
  }
  EXPECT_GT(inside, 50);
}

TEST_P(StraightCodeTest, TickStormStillTakesATickAfterEveryOperation) {
  const Outcome one_by_one = RunMixedCode(GetParam(), kMillisecond, false, true);
  EXPECT_GT(one_by_one.ticks.size(), 100u);
  EXPECT_EQ(RunMixedCode(GetParam(), kMillisecond, true, true), one_by_one);
}

INSTANTIATE_TEST_SUITE_P(Adapters, StraightCodeTest, ::testing::Values(Adapter::kEga, Adapter::kCga),
                         [](const auto& info) { return info.param == Adapter::kEga ? "Ega" : "Cga"; });

// Port writes with interrupts off, in one step or one by one (cli, the writes, sti when they were
// on), between memory writes, some with interrupts already off: each tick is taken at the same
// moment and sees the same registers, and an event (as a capture of the screen is) that runs
// right after the tick sees the card as the writes one by one left it.
struct PortOutcome {
  Nanoseconds end = 0;
  std::vector<std::pair<Nanoseconds, std::vector<std::uint8_t>>> ticks;
  std::vector<std::uint8_t> event_saw;
  bool operator==(const PortOutcome&) const = default;
};

PortOutcome RunPortWrites(Nanoseconds start, bool one_step, bool storm) {
  Machine machine(MachineConfig{.adapter = Adapter::kEga});
  Cpu& cpu = machine.cpu();
  PortOutcome outcome;
  cpu.RegisterCode(kHandler, [&] {
    std::vector<std::uint8_t> seen{cpu.In8(0x3C4), cpu.In8(0x3C5), cpu.In8(0x3CE), cpu.In8(0x3CF)};
    outcome.ticks.emplace_back(cpu.Now(), std::move(seen));
  });
  SetVector(machine.memory(), 0x1C, kHandler);
  machine.scheduler().At(TickTime(1) + 1, [&] {
    for (std::uint16_t port : {0x3C4, 0x3C5, 0x3CE, 0x3CF}) outcome.event_saw.push_back(machine.card().In(port));
  });
  cpu.SetTickStorm(storm);
  cpu.Idle(start - cpu.Now());
  for (std::uint8_t k = 0; k < 24; ++k) {
    const bool off_already = k % 6 == 5;
    if (off_already) cpu.Cli();
    const PortWrite writes[] = {{0x3C4, 0x02}, {0x3C5, static_cast<std::uint8_t>(k & 0x0F)},
                                     {0x3CE, 0x04}, {0x3CF, static_cast<std::uint8_t>(k & 0x03)}};
    if (one_step) {
      cpu.OutWithInterruptsOff(writes);
    } else {
      OneByOne{cpu}.OutWithInterruptsOff(writes);
    }
    cpu.Write8(FarPtr{kTarget, k}, k);
    if (off_already) cpu.Sti();
  }
  cpu.SetTickStorm(false);
  outcome.end = cpu.Now();
  return outcome;
}

TEST(PortWritesWithInterruptsOff, OneStepGivesWhatTheOperationsOneByOneGiveWhereverTheTickFalls) {
  constexpr Nanoseconds kSpan = 24 * (2 * cost::kFlagChange + 4 * cost::kPortAccess + cost::kMemoryAccess);
  int inside = 0;
  for (Nanoseconds start = TickTime(1) - kSpan - 2 * kMicrosecond; start < TickTime(1) + 2 * kMicrosecond; start += 125) {
    const PortOutcome one_by_one = RunPortWrites(start, false, false);
    ASSERT_EQ(RunPortWrites(start, true, false), one_by_one) << start;
    inside += one_by_one.ticks.size() == 1 && one_by_one.ticks[0].first > start && one_by_one.ticks[0].first < one_by_one.end;
  }
  EXPECT_GT(inside, 500);
  const PortOutcome storm = RunPortWrites(kMillisecond, false, true);
  EXPECT_GT(storm.ticks.size(), 20u);
  EXPECT_EQ(RunPortWrites(kMillisecond, true, true), storm);
}

TEST(StraightCode, SegmentsArePlainBytesUpToWhereSingleAccessesWouldDoMore) {
  struct Case {
    Adapter adapter;
    std::uint16_t segment;
    std::uint32_t limit;
  };
  for (const Case& c : {Case{Adapter::kCga, 0x1000, 0x10000}, Case{Adapter::kCga, 0x9800, 0x8000},  // up to the video window
                        Case{Adapter::kCga, 0xB800, 0x4000}, Case{Adapter::kCga, 0xBE00, 0x2000},  // the CGA's 16 KiB, mirrored
                        Case{Adapter::kEga, 0xA000, 0}, Case{Adapter::kEga, 0xB800, 0},            // planes, and nothing
                        Case{Adapter::kCga, 0xFFFF, 16}}) {                                         // the wrap at 1 MiB
    Machine machine(MachineConfig{.adapter = c.adapter});
    const Memory::SegmentBytes bytes = machine.memory().PlainBytesOf(c.segment);
    EXPECT_EQ(bytes.limit, c.limit) << std::hex << c.segment;
    if (c.limit > 0) {
      bytes.base[c.limit - 1] = 0x5A;
      EXPECT_EQ(machine.memory().Read8(FarPtr{c.segment, static_cast<std::uint16_t>(c.limit - 1)}), 0x5A) << std::hex << c.segment;
    }
  }
}

// A watch takes plain bytes from its own range only: a segment's plain bytes end where it begins
// (straight code's runs go by them), and a run of plain bytes is refused where it reaches into it.
TEST(WriteWatchRange, LeavesPlainBytesOutsideIt) {
  Machine machine(MachineConfig{});
  WriteWatch watch(FarPtr{kTarget, 0x100}.Physical(), FarPtr{kTarget, 0x200}.Physical());
  machine.memory().SetWatch(&watch);
  struct SegmentCase {
    std::uint16_t segment;
    std::uint32_t limit;
  };
  for (const SegmentCase& c : {SegmentCase{kTarget - 0x1000, 0x10000},   // ends right below it
                               SegmentCase{kTarget - 0x0FE0, 0xFF00},    // runs into it
                               SegmentCase{kTarget + 0x0010, 0},         // begins at it
                               SegmentCase{kTarget + 0x0018, 0},         // begins inside it
                               SegmentCase{kTarget + 0x0020, 0x10000}}) {  // begins at its end
    EXPECT_EQ(machine.memory().PlainBytesOf(c.segment).limit, c.limit) << std::hex << c.segment;
  }
  struct RunCase {
    std::uint16_t offset;
    int count;
    bool plain;
    bool straight_plain;
  };
  for (const RunCase& c : {RunCase{0xF8, 8, true, true}, RunCase{0xF8, 9, false, false}, RunCase{0x1FF, 8, false, false},
                           RunCase{0x200, 8, true, false}}) {  // past it, where the segment's plain bytes have ended
    const FarPtr at{kTarget, c.offset};
    EXPECT_EQ(machine.cpu().PlainBytes(at, c.count, 0) != nullptr, c.plain) << std::hex << c.offset << " " << c.count;
    bool straight = false;
    machine.cpu().Straight(0, [&](auto& access) {
      if constexpr (std::is_same_v<std::decay_t<decltype(access)>, StraightAccess>) {
        straight = true;
        EXPECT_EQ(access.PlainBytes(at, c.count, 0) != nullptr, c.straight_plain) << std::hex << c.offset << " " << c.count;
      }
    });
    EXPECT_TRUE(straight);
  }
  machine.memory().SetWatch(nullptr);
  EXPECT_EQ(machine.memory().PlainBytesOf(kTarget + 0x0010).limit, 0x10000u);
}

TEST(StraightCode, CostingMoreThanItsBoundIsAnError) {
  Machine machine(MachineConfig{});
  EXPECT_THROW(machine.cpu().Straight(cost::kMemoryAccess, [](auto& access) {
    access.Read8(FarPtr{kSource, 0});
    access.Read8(FarPtr{kSource, 1});
  }),
               std::logic_error);
}

TEST(WriteWatchStores, CountsEveryByteStoredEvenTwice) {
  Machine machine(MachineConfig{});
  WriteWatch watch(FarPtr{kTarget, 0}.Physical(), FarPtr{kTarget, 100}.Physical());
  machine.memory().SetWatch(&watch);
  machine.cpu().StosW(FarPtr{kTarget, 90}, 0, 10);  // 10 of its 20 bytes inside the watch
  machine.cpu().Straight(2 * cost::kMemoryAccess, [](auto& access) { access.Update8(FarPtr{kTarget, 95}, 0, 1); });
  machine.cpu().Write8(FarPtr{kTarget, 95}, 2);
  machine.memory().SetWatch(nullptr);
  EXPECT_EQ(watch.Stores(), 12u);
  EXPECT_EQ(watch.WrittenBegin(), (FarPtr{kTarget, 90}.Physical()));
  EXPECT_EQ(watch.WrittenEnd(), (FarPtr{kTarget, 100}.Physical()));
  watch.Clear();
  EXPECT_EQ(watch.Stores(), 0u);
}

}  // namespace
}  // namespace sixtyfour
