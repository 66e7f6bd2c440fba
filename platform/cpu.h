// The CPU-side interface: everything code running on the simulated PC does to it. Each operation
// costs its documented virtual time (platform/clock.h); a due hardware interrupt is taken after an
// operation that leaves interrupts enabled, as a real CPU takes it between instructions. Code is
// either a routine registered at a far address or machine code, which the processor runs
// (platform/processor.h); the two reach each other through interrupts and far jumps and calls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/block_mover.h"
#include "platform/clock.h"
#include "platform/far_ptr.h"
#include "platform/machine_fault.h"
#include "platform/memory.h"
#include "platform/pic.h"
#include "platform/ports.h"
#include "platform/processor.h"
#include "platform/registers.h"
#include "platform/scheduler.h"

namespace sixtyfour {

class Cpu {
 public:
  using Handler = std::function<void()>;

  // The buffers of string moves and interrupt frames are as large as they will be from the start,
  // so that running code never makes the PC allocate.
  Cpu(Memory& memory, PortBus& ports, Scheduler& scheduler, Pic& pic);
  ~Cpu();
  Cpu(const Cpu&) = delete;
  Cpu& operator=(const Cpu&) = delete;

  Registers& regs() { return regs_; }
  const Registers& regs() const { return regs_; }
  Nanoseconds Now() const { return scheduler_.Now(); }

  // Memory.
  std::uint8_t Read8(FarPtr p) {
    std::uint8_t v = memory_.Read8(p);
    Spend(cost::kMemoryAccess);
    return v;
  }
  std::uint16_t Read16(FarPtr p) {
    std::uint16_t v = memory_.Read16(p);
    Spend(cost::kMemoryAccess);
    return v;
  }
  void Write8(FarPtr p, std::uint8_t v) {
    memory_.Write8(p, v);
    Spend(cost::kMemoryAccess);
  }
  void Write16(FarPtr p, std::uint16_t v) {
    memory_.Write16(p, v);
    Spend(cost::kMemoryAccess);
  }
  // The byte at p becomes (byte & keep) | set: a read, then a write.
  void Update8(FarPtr p, std::uint8_t keep, std::uint8_t set) {
    const std::uint8_t v = Read8(p);
    Write8(p, static_cast<std::uint8_t>((v & keep) | set));
  }

  // Ports; a word access is the byte at the port and the byte at port + 1.
  std::uint8_t In8(std::uint16_t port) {
    std::uint8_t v = ports_.In(port);
    Spend(cost::kPortAccess);
    return v;
  }
  void Out8(std::uint16_t port, std::uint8_t v) {
    ports_.Out(port, v);
    Spend(cost::kPortAccess);
  }
  // cli, out8 of each write in turn, then sti when interrupts were enabled before (the programming
  // of a card's index and data registers that no tick may split): as those operations one by one
  // would do it, in one step when no event falls due before they end.
  void OutWithInterruptsOff(std::span<const PortWrite> writes);
  std::uint16_t In16(std::uint16_t port);
  void Out16(std::uint16_t port, std::uint16_t v);
  // A loop that reads `port` until (value & mask) == expected, and returns that value. Reads that
  // cannot see a change (the device tells when its bits may next change) are counted, not made:
  // the clock, events and interrupts come out as the loop would have them.
  std::uint8_t In8Until(std::uint16_t port, std::uint8_t mask, std::uint8_t expected);

  // rep movsb / movsw / stosb / stosw, upwards. Offsets wrap inside their segments. An interrupt
  // that falls due is taken between two elements and the move then goes on.
  void MovsB(FarPtr dst, FarPtr src, std::uint16_t count);
  void MovsW(FarPtr dst, FarPtr src, std::uint16_t count);
  void StosB(FarPtr dst, std::uint8_t value, std::uint16_t count);
  void StosW(FarPtr dst, std::uint16_t value, std::uint16_t count);

  void Cli();
  void Sti();
  bool InterruptsEnabled() const { return regs_.Flag(flag::kInterrupt); }

  // The stack at SS:SP.
  void Push16(std::uint16_t v);
  std::uint16_t Pop16();

  // INT n through the vector table with the general registers and DS, ES taken from `regs`
  // (SS:SP, CS:IP and the flags stay the caller's); afterwards `regs` holds every register as the
  // handler left them, the flags included.
  void Int86(std::uint8_t vector, Registers& regs);
  // INT n on the register file as it stands. A vector that leads to machine code runs it until its
  // iret comes back to the caller.
  void Interrupt(std::uint8_t vector);
  // Runs machine code from CS:IP on the register file; it ends only by what it throws (DOS ending
  // the program, a MachineFault, an event of the clock).
  void RunMachineCode() { processor_->Run(std::nullopt); }
  // For a handler: the flags its interrupt return will restore (how DOS returns the carry flag).
  void SetReturnFlags(std::uint16_t mask, std::uint16_t values);

  // Code that lives at a far address: an interrupt or jump there runs `handler`.
  void RegisterCode(FarPtr address, Handler handler);
  bool HasCode(FarPtr address) const { return HasCodeAt(address.Physical()); }
  bool HasCodeAt(std::uint32_t physical) const { return (code_bits_[physical / 64] >> (physical % 64)) & 1; }

  // A busy loop that reads only memory can see nothing change until the next event: the clock
  // moves straight to it and the event runs (and a due interrupt is taken).
  void Poll();
  // Time passes with the CPU halted in place, events and interrupts going on.
  void Idle(Nanoseconds duration);
  // Time spent inside platform code (BIOS, DOS), with the same event and interrupt handling.
  void Spend(Nanoseconds cost) {
    scheduler_.Advance(cost);
    // Most operations end with no request raised and no storm: one test before the interrupt point.
    if (tick_storm_ || pic_.HasRequests()) InterruptPoint();
  }

  // A test mode: a timer tick at every interrupt point, i.e. after every operation that leaves
  // interrupts enabled while no tick is being served.
  void SetTickStorm(bool on) { tick_storm_ = on; }

 private:
  friend class Processor;
  friend class SegmentAccess;

  // Passes `cost` where nothing can happen before it has passed (an operation made in one go on
  // plain bytes); false, nothing passed, else. Most calls find no request raised and no storm: then
  // only the next event's time is asked.
  bool PassIfQuiet(Nanoseconds cost) {
    if (!tick_storm_ && !pic_.HasRequests()) return scheduler_.AdvanceBeforeNextEvent(cost);
    return PassIfQuietWithRequests(cost);
  }
  // The same where a request is raised or the storm is on: out of line, as it is seldom the case.
  bool PassIfQuietWithRequests(Nanoseconds cost);

  // Runs the routine registered at CS:IP on the interrupt frame at SS:SP (pushed by `vector`, or
  // left by machine code that jumped or called there) and returns from it as its iret would.
  void RunRoutineOnFrame(std::optional<std::uint8_t> vector);
  // Whether an interrupt would be taken at an interrupt point with interrupts `enabled` or not.
  bool InterruptWaiting(bool enabled) const {
    return enabled && ((tick_storm_ && !pic_.InService(0)) || pic_.HasPending());
  }
  // Time passes with the processor halted at `at` until an interrupt is taken.
  void IdleUntilInterrupt(FarPtr at);
  // Runs `count` elements of a string instruction as batches(first, n), each batch ending where the
  // next event falls due so that the event and any interrupt come between the right two elements.
  template <typename Batch>
  void StringOp(Batch batch, std::uint16_t count);
  // Nothing can happen before `bound` has passed: no event falls due, and no interrupt is waiting
  // or (in a tick storm) would be raised at an interrupt point.
  bool QuietFor(Nanoseconds bound) const { return QuietTime() > bound; }
  // How long nothing can happen for: 0 when an interrupt may be taken at the next interrupt point.
  Nanoseconds QuietTime() const {
    if (InterruptsEnabled() && (tick_storm_ || pic_.HasPending())) return 0;
    const Nanoseconds now = scheduler_.Now(), due = scheduler_.NextDue();
    return due > now ? due - now : 0;
  }
  // After an operation: a storm's tick is raised, and a due interrupt taken, when interrupts are enabled.
  void InterruptPoint() {
    if (tick_storm_ && InterruptsEnabled() && !pic_.InService(0)) pic_.Raise(0);
    if (pic_.HasPending() && InterruptsEnabled()) TakeInterrupts();
  }
  void TakeInterrupts();

  static constexpr std::size_t kFramesReserved = 16;  // interrupts nested this deep

  Memory& memory_;
  PortBus& ports_;
  Scheduler& scheduler_;
  Pic& pic_;
  Registers regs_;
  std::unordered_map<std::uint32_t, Handler> code_;
  std::vector<std::uint64_t> code_bits_;  // a bit per physical address: whether code_ holds it
  std::unique_ptr<Processor> processor_;
  BlockMover mover_;
  std::vector<FarPtr> frames_;  // interrupt frames of the handlers now running, innermost last
  bool tick_storm_ = false;
};

}  // namespace sixtyfour
