#include "platform/cpu.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/machine.h"

namespace sixtyfour {
namespace {

constexpr FarPtr kHandler{0x2000, 0x0010};
constexpr FarPtr kBuffer{0x3000, 0x0000};

class CpuTest : public ::testing::Test {
 protected:
  CpuTest() : machine_(MachineConfig{}) { machine_.dos().CreateHostProcess(0x1000); }

  // INT 1Ch runs `on_tick` at every timer tick.
  void HookTick(std::function<void()> on_tick) {
    machine_.cpu().RegisterCode(kHandler, std::move(on_tick));
    SetVector(machine_.memory(), 0x1C, kHandler);
  }

  Cpu& cpu() { return machine_.cpu(); }
  Machine machine_;
};

TEST_F(CpuTest, TickIsTakenOnlyWithInterruptsEnabled) {
  int ticks = 0;
  HookTick([&] { ++ticks; });
  cpu().Cli();
  cpu().Idle(200 * kMillisecond);
  EXPECT_EQ(ticks, 0);
  // Ticks that fell due while interrupts were off collapse into one request, taken at the sti.
  cpu().Sti();
  EXPECT_EQ(ticks, 1);
  cpu().Idle(TickTime(10) - cpu().Now());
  EXPECT_EQ(ticks, 1 + 10 - 3);
}

TEST_F(CpuTest, TickFallsAtTheSameOperationOnEveryRun) {
  auto run = [] {
    Machine machine{MachineConfig{}};
    machine.dos().CreateHostProcess(0x1000);
    int reads_before_tick = -1, reads = 0;
    machine.cpu().RegisterCode(kHandler, [&] {
      if (reads_before_tick < 0) reads_before_tick = reads;
    });
    SetVector(machine.memory(), 0x1C, kHandler);
    while (reads_before_tick < 0) {
      machine.cpu().Read8(kBuffer);
      ++reads;
    }
    return std::pair{reads_before_tick, machine.cpu().Now()};
  };
  auto first = run();
  EXPECT_EQ(first, run());
  // The first tick falls due after 54.9 ms; each read costs 750 ns.
  EXPECT_EQ(first.first, static_cast<int>(TickTime(1) / cost::kMemoryAccess));
}

TEST_F(CpuTest, StringMoveIsInterruptedBetweenElementsAndCompletes) {
  for (int i = 0; i < 4000; ++i) machine_.memory().Write8(kBuffer + i, static_cast<std::uint8_t>(i));
  std::vector<std::uint16_t> words_done_at_tick;
  const FarPtr target{0x4000, 0};
  HookTick([&] {
    std::uint16_t done = 0;
    while (done < 2000 && machine_.memory().Read16(target + 2 * done) == machine_.memory().Read16(kBuffer + 2 * done)) ++done;
    words_done_at_tick.push_back(done);
  });
  cpu().Idle(TickTime(1) - cpu().Now() - 100 * kMicrosecond);
  cpu().MovsW(target, kBuffer, 2000);  // 1 ms of copying: the tick falls inside
  ASSERT_EQ(words_done_at_tick.size(), 1u);
  EXPECT_GT(words_done_at_tick[0], 0);
  EXPECT_LT(words_done_at_tick[0], 2000);
  for (int i = 0; i < 4000; ++i) ASSERT_EQ(machine_.memory().Read8(target + i), static_cast<std::uint8_t>(i));
}

TEST_F(CpuTest, StringMoveOffsetsWrapInsideTheirSegment) {
  machine_.memory().Write8(FarPtr{0x3000, 0xFFFF}, 0x11);
  machine_.memory().Write8(FarPtr{0x3000, 0x0000}, 0x22);
  cpu().MovsB(FarPtr{0x4000, 0xFFFF}, FarPtr{0x3000, 0xFFFF}, 2);
  EXPECT_EQ(machine_.memory().Read8(FarPtr{0x4000, 0xFFFF}), 0x11);
  EXPECT_EQ(machine_.memory().Read8(FarPtr{0x4000, 0x0000}), 0x22);
  EXPECT_EQ(machine_.memory().Read8(FarPtr{0x5000, 0x0000}), 0x00);
}

TEST_F(CpuTest, InterruptChainsThroughTheVectorTableAndGivesTheVectorBack) {
  // A hook takes INT 1Ch over through DOS, calls the handler it found, and later gives it back.
  std::vector<std::string> calls;
  const FarPtr previous{0x2100, 0x0000};
  cpu().RegisterCode(previous, [&] { calls.push_back("previous"); });
  SetVector(machine_.memory(), 0x1C, previous);

  Registers r;
  r.ax = 0x351C;
  cpu().Int86(0x21, r);
  const FarPtr saved{r.es, r.bx};
  EXPECT_EQ(saved, previous);
  cpu().RegisterCode(kHandler, [&] {
    calls.push_back("hook");
    cpu().Interrupt(0x0F);  // a spare vector pointed at the saved handler, so the chain is a real INT
  });
  SetVector(machine_.memory(), 0x0F, saved);
  r.ax = 0x251C;
  r.ds = kHandler.segment;
  r.dx = kHandler.offset;
  cpu().Int86(0x21, r);

  cpu().Interrupt(0x1C);
  EXPECT_EQ(calls, (std::vector<std::string>{"hook", "previous"}));

  r.ax = 0x251C;
  r.ds = saved.segment;
  r.dx = saved.offset;
  cpu().Int86(0x21, r);
  EXPECT_EQ(GetVector(machine_.memory(), 0x1C), previous);
}

TEST_F(CpuTest, HandlerThatChangesTheInterruptedRegistersIsAFault) {
  HookTick([&] { cpu().regs().bx = 0x1234; });
  EXPECT_THROW(cpu().Idle(100 * kMillisecond), MachineFault);
}

TEST_F(CpuTest, InterruptToAnAddressWithoutCodeIsAFault) {
  SetVector(machine_.memory(), 0x60, FarPtr{0x7000, 0x0000});
  try {
    cpu().Interrupt(0x60);
    FAIL();
  } catch (const MachineFault& fault) {
    EXPECT_STREQ(fault.what(), "machine code at 7000:0000: there is no code here (the bytes read 00 00)");
  }
}

TEST_F(CpuTest, HandlerReturningOnABrokenStackIsAFault) {
  cpu().RegisterCode(kHandler, [&] { cpu().Push16(0); });
  SetVector(machine_.memory(), 0x60, kHandler);
  EXPECT_THROW(cpu().Interrupt(0x60), MachineFault);
}

TEST_F(CpuTest, PollJumpsToTheNextEvent) {
  bool seen = false;
  machine_.scheduler().At(5 * kSecond, [&] { seen = true; });
  while (!seen) cpu().Poll();
  EXPECT_GE(cpu().Now(), 5 * kSecond);
  EXPECT_LT(cpu().Now(), 5 * kSecond + kMillisecond);
}

TEST_F(CpuTest, OverlappingForwardMoveRepeatsWhatItWrote) {
  machine_.memory().Write8(kBuffer, 0x5A);
  machine_.memory().Write8(kBuffer + 1, 0x00);
  cpu().MovsB(kBuffer + 1, kBuffer, 100);  // the classic fill: each byte copies the one before
  for (int i = 0; i <= 100; ++i) ASSERT_EQ(machine_.memory().Read8(kBuffer + i), 0x5A) << i;
  // A word move one byte ahead reads both bytes of a word before writing it.
  machine_.memory().Write8(kBuffer, 1);
  machine_.memory().Write8(kBuffer + 1, 2);
  machine_.memory().Write8(kBuffer + 2, 3);
  cpu().MovsW(kBuffer + 1, kBuffer, 2);
  EXPECT_EQ(machine_.memory().Read8(kBuffer + 1), 1);
  EXPECT_EQ(machine_.memory().Read8(kBuffer + 2), 2);
  EXPECT_EQ(machine_.memory().Read8(kBuffer + 3), 2);     // a byte move would have made it 1
  EXPECT_EQ(machine_.memory().Read8(kBuffer + 4), 0x5A);
}

TEST_F(CpuTest, WatchSeesEveryByteOfABlockMove) {
  WriteWatch watch(kBuffer.Physical() + 10, kBuffer.Physical() + 20);
  machine_.memory().SetWatch(&watch);
  cpu().StosW(kBuffer, 0x1234, 6);  // bytes 0..11
  machine_.memory().SetWatch(nullptr);
  EXPECT_TRUE(watch.Written(kBuffer.Physical() + 11));
  EXPECT_FALSE(watch.Written(kBuffer.Physical() + 12));
  EXPECT_EQ(watch.WrittenBegin(), kBuffer.Physical() + 10);
  EXPECT_EQ(watch.WrittenEnd(), kBuffer.Physical() + 12);
  watch.Clear();
  EXPECT_FALSE(watch.Written(kBuffer.Physical() + 11));
  EXPECT_EQ(watch.WrittenBegin(), watch.WrittenEnd());
}

TEST_F(CpuTest, StringMovesFromRamAndFillsGiveTheBytesOfSingleMoves) {
  for (int i = 0; i < 8; ++i) machine_.memory().Write8(kBuffer + i, static_cast<std::uint8_t>(i + 1));
  cpu().MovsW(kBuffer + 20, kBuffer, 4);  // apart: moved from where the bytes lie
  cpu().MovsB(kBuffer + 1, kBuffer + 2, 4);  // overlapping downwards
  cpu().StosW(kBuffer + 40, 0xA1B2, 2);
  const std::vector<std::uint8_t> expected = {1, 3, 4, 5, 6, 6, 7, 8};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(machine_.memory().Read8(kBuffer + i), expected[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(machine_.memory().Read8(kBuffer + 20 + i), i + 1) << i;
  }
  EXPECT_EQ(machine_.memory().Read16(kBuffer + 40), 0xA1B2);
  EXPECT_EQ(machine_.memory().Read16(kBuffer + 42), 0xA1B2);
}

TEST_F(CpuTest, PortWaitEndsWhereTheReadLoopWould) {
  // The same retrace wait as a plain read loop and as In8Until, from moments all over a frame and
  // with a tick falling inside some of them: the wait ends, and the tick is taken, at the same time.
  auto wait = [](bool counted, Nanoseconds start) {
    Machine machine{MachineConfig{}};
    machine.dos().CreateHostProcess(0x1000);
    Registers r;
    r.ax = 0x000D;
    machine.cpu().Int86(0x10, r);
    Nanoseconds tick_taken = 0;
    machine.cpu().RegisterCode(kHandler, [&] { tick_taken = machine.cpu().Now(); });
    SetVector(machine.memory(), 0x1C, kHandler);
    machine.cpu().Idle(start - machine.cpu().Now());
    if (counted) {
      machine.cpu().In8Until(0x3DA, 0x08, 0x08);
    } else {
      while (!(machine.cpu().In8(0x3DA) & 0x08)) {
      }
    }
    return std::tuple{machine.cpu().Now(), machine.memory().Read16(FarPtr{0x40, 0x6C}), tick_taken};
  };
  int ticks_inside = 0;
  for (Nanoseconds start = TickTime(1) - 17 * kMillisecond; start < TickTime(1) + kMillisecond; start += 333'333) {
    const auto read_loop = wait(false, start);
    ASSERT_EQ(wait(true, start), read_loop) << start;
    ticks_inside += std::get<2>(read_loop) > start;
  }
  EXPECT_GT(ticks_inside, 10);
}

TEST_F(CpuTest, TickStormTakesATickAfterEveryOperationWithInterruptsEnabled) {
  int ticks = 0;
  HookTick([&] { ++ticks; });
  cpu().SetTickStorm(true);
  for (int i = 0; i < 100; ++i) cpu().Read8(kBuffer);
  EXPECT_EQ(ticks, 100);
  cpu().Cli();
  for (int i = 0; i < 100; ++i) cpu().Read8(kBuffer);
  EXPECT_EQ(ticks, 100);
}

}  // namespace
}  // namespace sixtyfour
