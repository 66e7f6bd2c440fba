// Machine code on the simulated PC: registers, flags, interrupts and memory shared with the
// registered routines, both ways.
#include "platform/processor.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/bios.h"
#include "platform/machine.h"

namespace sixtyfour {
namespace {

constexpr FarPtr kCode{0x5000, 0x0000};      // the snippet under test, reached through INT 60h
constexpr FarPtr kRoutine{0x6000, 0x0010};   // a registered routine
constexpr std::uint8_t kSnippetVector = 0x60;

class ProcessorTest : public ::testing::Test {
 protected:
  ProcessorTest() : machine_(MachineConfig{}) {
    psp_ = machine_.dos().CreateHostProcess(0x1000);
    SetVector(machine_.memory(), kSnippetVector, kCode);
  }

  void Load(FarPtr at, std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t byte : bytes) machine_.memory().Write8(at, byte), at = at + 1;
  }
  // Runs the snippet at kCode, which ends with an iret.
  void RunSnippet() { cpu().Interrupt(kSnippetVector); }

  Cpu& cpu() { return machine_.cpu(); }
  Memory& memory() { return machine_.memory(); }
  FarPtr Data(std::uint16_t offset) const { return FarPtr{psp_, offset}; }

  Machine machine_;
  std::uint16_t psp_ = 0;
};

TEST_F(ProcessorTest, ServiceCallPassesRegistersAndFlagsBothWays) {
  Load(kCode, {
                  0xB8, 0x34, 0x12,  // mov ax, 1234h
                  0xBB, 0x78, 0x56,  // mov bx, 5678h
                  0xBE, 0x1E, 0x00,  // mov si, 30
                  0xF9,              // stc
                  0xCD, 0x06,        // int 06h
                  0xA3, 0x00, 0x01,  // mov [0100h], ax
                  0x9C,              // pushf
                  0x58,              // pop ax
                  0xA3, 0x02, 0x01,  // mov [0102h], ax
                  0xCF,              // iret
              });
  Registers seen;
  std::uint16_t flags_seen = 0;
  cpu().RegisterCode(kRoutine, [&] {
    seen = cpu().regs();
    flags_seen = memory().Read16(FarPtr{seen.ss, static_cast<std::uint16_t>(seen.sp + 4)});
    cpu().regs().ax = 0x4321;
    cpu().SetReturnFlags(flag::kCarry, 0);
  });
  SetVector(memory(), 0x06, kRoutine);
  const Registers before = cpu().regs();

  RunSnippet();
  EXPECT_EQ(seen.ax, 0x1234);
  EXPECT_EQ(seen.bx, 0x5678);
  EXPECT_EQ(seen.si, 30);
  EXPECT_EQ(seen.ds, psp_);
  EXPECT_EQ(FarPtr(seen.cs, seen.ip), kRoutine);
  EXPECT_TRUE(flags_seen & flag::kCarry);
  EXPECT_FALSE(seen.Flag(flag::kInterrupt));  // the INT cleared it
  EXPECT_EQ(memory().Read16(Data(0x100)), 0x4321);
  EXPECT_FALSE(memory().Read16(Data(0x102)) & flag::kCarry);
  // The snippet's iret gives the caller back its own place and flags.
  EXPECT_EQ(FarPtr(cpu().regs().cs, cpu().regs().ip), FarPtr(before.cs, before.ip));
  EXPECT_EQ(cpu().regs().flags, before.flags);
  EXPECT_EQ(cpu().regs().sp, before.sp);
}

TEST_F(ProcessorTest, TickReachesAMachineCodeHookAndAHookChainsIntoARegisteredRoutine) {
  // The BIOS tick (a registered routine) issues INT 1Ch, here machine code that counts and then
  // chains with jmp far [cs:old] to a registered routine, which returns to the BIOS as its iret.
  const FarPtr hook{0x5100, 0x0000};
  Load(hook, {
                 0x2E, 0xFF, 0x06, 0x20, 0x00,  // inc word [cs:0020h]
                 0x2E, 0xFF, 0x2E, 0x22, 0x00,  // jmp far [cs:0022h]
             });
  memory().Write16(hook + 0x22, kRoutine.offset);
  memory().Write16(hook + 0x24, kRoutine.segment);
  int chained = 0;
  cpu().RegisterCode(kRoutine, [&] { ++chained; });
  SetVector(memory(), 0x1C, hook);

  cpu().Idle(TickTime(5) - cpu().Now());
  EXPECT_EQ(memory().Read16(hook + 0x20), 5);
  EXPECT_EQ(chained, 5);
  EXPECT_EQ(memory().Read16(FarPtr{0x40, 0x6C}), 5);
}

TEST_F(ProcessorTest, TickIsTakenBetweenTwoInstructionsWhenItFallsDue) {
  Load(kCode, {
                  0xFB,              // sti
                  0xB9, 0x00, 0x00,  // mov cx, 0
                  0xE2, 0xFE,        // l: loop l (65536 times, 49 ms)
                  0xCF,              // iret
              });
  // INT 08h itself is taken over, so that the interrupted code's frame and CX are in view.
  FarPtr interrupted{};
  std::uint16_t cx = 0;
  Nanoseconds taken_at = 0;
  cpu().RegisterCode(kRoutine, [&] {
    const Registers& r = cpu().regs();
    interrupted = FarPtr{memory().Read16(FarPtr{r.ss, static_cast<std::uint16_t>(r.sp + 2)}),
                         memory().Read16(FarPtr{r.ss, r.sp})};
    cx = r.cx;
    taken_at = cpu().Now();
    cpu().Out8(Pic::kCommandPort, Pic::kEndOfInterrupt);
  });
  SetVector(memory(), 0x08, kRoutine);
  cpu().Idle(TickTime(1) - 20 * kMillisecond);
  const Nanoseconds start = cpu().Now() + 3 * cost::kStackAccess;  // after INT 60h's frame

  RunSnippet();
  ASSERT_NE(taken_at, 0u);
  EXPECT_EQ(interrupted, kCode + 4);  // at the loop, between two of its rounds
  ASSERT_NE(cx, 0);
  // The instructions that ran before the tick (sti, mov, then each round) all began before it fell
  // due, and the first one after it did not.
  const std::uint64_t instructions = 2 + (0x10000 - cx);
  const Nanoseconds boundary = taken_at - 3 * cost::kStackAccess;
  EXPECT_EQ(boundary, start + instructions * cost::kInstruction);
  EXPECT_GE(boundary, TickTime(1));
  EXPECT_LT(boundary - cost::kInstruction, TickTime(1));
}

TEST_F(ProcessorTest, HaltIdlesUntilTheNextTick) {
  Load(kCode, {
                  0xFB,  // sti
                  0xF4,  // hlt
                  0xCF,  // iret
              });
  RunSnippet();
  EXPECT_GE(cpu().Now(), TickTime(1));
  EXPECT_LT(cpu().Now(), TickTime(1) + kMillisecond);
  EXPECT_EQ(memory().Read16(FarPtr{0x40, 0x6C}), 1);
}

TEST_F(ProcessorTest, WriteWatchSeesMachineCodeStores) {
  Load(kCode, {
                  0xB8, 0xAA, 0x55,  // mov ax, 55AAh
                  0xA3, 0x00, 0x02,  // mov [0200h], ax
                  0xCF,              // iret
              });
  WriteWatch watch(Data(0x1FF).Physical(), Data(0x210).Physical());
  memory().SetWatch(&watch);
  RunSnippet();
  memory().SetWatch(nullptr);
  EXPECT_FALSE(watch.Written(Data(0x1FF).Physical()));
  EXPECT_TRUE(watch.Written(Data(0x200).Physical()));
  EXPECT_TRUE(watch.Written(Data(0x201).Physical()));
  EXPECT_EQ(memory().Read16(Data(0x200)), 0x55AA);
}

TEST_F(ProcessorTest, MachineCodeWritesEgaPlanesThroughTheMapMask) {
  Load(kCode, {
                  0xB8, 0x0D, 0x00,  // mov ax, 000Dh
                  0xCD, 0x10,        // int 10h
                  0xBA, 0xC4, 0x03,  // mov dx, 3C4h
                  0xB8, 0x02, 0x04,  // mov ax, 0402h: map mask = plane 2
                  0xEF,              // out dx, ax
                  0xB8, 0x00, 0xA0,  // mov ax, A000h
                  0x8E, 0xC0,        // mov es, ax
                  0x26, 0xC6, 0x06, 0x05, 0x00, 0x81,  // mov byte [es:0005h], 81h
                  0xCF,              // iret
              });
  RunSnippet();
  EXPECT_EQ(machine_.card().Plane(2)[5], 0x81);
  EXPECT_EQ(machine_.card().Plane(0)[5], 0x00);
  EXPECT_EQ(machine_.card().Plane(3)[5], 0x00);
}

struct FaultCase {
  const char* name;
  std::vector<std::uint8_t> code;
  const char* message;
};

class ProcessorFaultTest : public ProcessorTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ProcessorFaultTest, EndsWithOneLineNamingThePlace) {
  FarPtr at = kCode;
  for (std::uint8_t byte : GetParam().code) memory().Write8(at, byte), at = at + 1;
  try {
    RunSnippet();
    FAIL() << "no fault";
  } catch (const MachineCodeFault& fault) {
    EXPECT_EQ(std::string(fault.what()), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ProcessorFaultTest,
    ::testing::Values(
        FaultCase{"InvalidOpcode", {0x90, 0x0F, 0x0B}, "machine code at 5000:0001: invalid opcode"},
        FaultCase{"ZeroedMemory", {0x90, 0x90}, "machine code at 5000:0002: there is no code here (the bytes read 00 00)"},
        FaultCase{"JumpIntoNothing", {0xEA, 0x00, 0x00, 0x00, 0x70}, "machine code at 7000:0000: there is no code here (the bytes read 00 00)"},
        FaultCase{"HaltWithInterruptsOff", {0xFA, 0xF4}, "machine code at 5000:0001: halts with interrupts disabled, for ever"},
        FaultCase{"DivideByZero", {0x31, 0xC9, 0xF7, 0xF1}, "machine code at 5000:0002: divide error"},
        FaultCase{"UnofferedFunction", {0xB4, 0x99, 0xCD, 0x21},
                  "INT 21h function 99h is not offered by this DOS (called from machine code returning to 5000:0004)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sixtyfour
