// The x86 processor for machine code: real-mode instructions interpreted by libx86emu over the PC's
// own memory, ports, clock and interrupts. Registered routines and machine code call each other
// both ways: an interrupt, far jump or far call that reaches an address holding a registered
// routine runs it (on the frame the code left, returning as its iret would), and a registered
// routine that issues an interrupt whose vector leads to machine code runs that code here.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <optional>

#include "platform/far_ptr.h"

struct x86emu_s;

namespace sixtyfour {

class Cpu;
class Memory;
class PortBus;
class Pic;
class Scheduler;

// Where a run of machine code ends: the code arrives at `code` with its stack at `stack` (an
// interrupt handler's iret back to its caller).
struct ReturnPoint {
  FarPtr code;
  FarPtr stack;
};

class Processor {
 public:
  // Runs may nest this deep (a program's service call, a tick inside it, a hook of that tick ...).
  static constexpr int kMaxDepth = 8;

  Processor(Cpu& cpu, Memory& memory, PortBus& ports, Scheduler& scheduler, Pic& pic);
  ~Processor();
  Processor(const Processor&) = delete;
  Processor& operator=(const Processor&) = delete;

  // Runs machine code from the CPU's CS:IP on its register file until the code arrives at `until`;
  // the register file then holds what the code left there. Without `until` the run ends only by
  // what it throws (DOS ending the program, a MachineFault, an event of the clock). Each
  // instruction costs cost::kInstruction; a due interrupt is taken between two instructions.
  void Run(std::optional<ReturnPoint> until);

 private:
  // One emulator per nesting depth: a run inside a callback of another cannot reuse its emulator.
  struct Level {
    x86emu_s* emu = nullptr;
    Processor* processor = nullptr;
    std::optional<ReturnPoint> until;
    std::uint32_t until_physical = 0;
    bool returned = false;
    std::exception_ptr failure;  // what a callback caught: it is thrown again outside the library
    std::uint64_t charged = 0;   // the instruction count up to which the clock has been moved
  };

  // The library's callbacks. None lets an exception through the library's frames: each one
  // stores it, stops the emulator and lets Run throw it again.
  static int OnInstruction(x86emu_s* emu);
  static int OnInterrupt(x86emu_s* emu, std::uint8_t vector, unsigned type);
  static unsigned OnAccess(x86emu_s* emu, std::uint32_t address, std::uint32_t* value, unsigned type);

  Level& Enter();
  // Before the instruction at CS:IP: false when the run ends there.
  bool BeforeInstruction(Level& level);
  void RunRoutine(Level& level);
  void Halted(Level& level);
  void TakeDueInterrupt(Level& level);
  // The accesses OnAccess does not make at RAM's plain bytes: display memory, the ROM area and
  // the write watch's range, byte by byte through Memory.
  std::uint32_t ReadMemory(std::uint32_t address, int bytes);
  void WriteMemory(std::uint32_t address, int bytes, std::uint32_t value);
  std::uint32_t InPort(Level& level, std::uint16_t port, int bytes);
  void OutPort(Level& level, std::uint16_t port, int bytes, std::uint32_t value);
  // The clock moved on to the instruction the level's emulator is at.
  void Charge(Level& level);
  // How many instructions may run before something can happen between two of them.
  std::uint64_t SliceLength(const Level& level) const;
  // The CPU's register file from the level's emulator, and back.
  void LoadRegisters(const Level& level);
  void StoreRegisters(Level& level);
  // "CS:IP" of the instruction the level's emulator last began.
  FarPtr LastInstruction(const Level& level) const;

  Cpu& cpu_;
  Memory& memory_;
  PortBus& ports_;
  Scheduler& scheduler_;
  Pic& pic_;
  std::array<Level, kMaxDepth> levels_;
  int depth_ = 0;
};

}  // namespace sixtyfour
