/*
 * Carries out the longer operations of the CPU interface: port runs, string moves, the stack,
 * interrupts and waiting. Operations do their work first and then spend its time, and spending may
 * run events and take a hardware interrupt, so registers and memory must be consistent by then.
 * Interrupt pushes a three-word frame, then either runs a registered routine on it or hands over
 * to the processor until the code returns to the caller. TakeInterrupts sends hardware requests
 * down the same path, and frames_ tells SetReturnFlags which frame is the innermost.
 */
#include "platform/cpu.h"

#include <algorithm>
#include <fmt/format.h>

namespace sixtyfour {

Cpu::Cpu(Memory& memory, PortBus& ports, Scheduler& scheduler, Pic& pic)
    : memory_(memory),
      ports_(ports),
      scheduler_(scheduler),
      pic_(pic),
      code_bits_(kAddressSpace / 64),
      processor_(std::make_unique<Processor>(*this, memory, ports, scheduler, pic)),
      mover_(memory) {
  frames_.reserve(kFramesReserved);
}

Cpu::~Cpu() = default;

std::uint16_t Cpu::In16(std::uint16_t port) {
  std::uint8_t low = ports_.In(port);
  std::uint8_t high = ports_.In(static_cast<std::uint16_t>(port + 1));
  Spend(cost::kPortAccess);
  return static_cast<std::uint16_t>(low | high << 8);
}

void Cpu::Out16(std::uint16_t port, std::uint16_t v) {
  ports_.Out(port, static_cast<std::uint8_t>(v));
  ports_.Out(static_cast<std::uint16_t>(port + 1), static_cast<std::uint8_t>(v >> 8));
  Spend(cost::kPortAccess);
}

void Cpu::OutWithInterruptsOff(std::span<const PortWrite> writes) {
  const bool were_on = InterruptsEnabled();
  // Two writes with interrupts on cost 2 * 250 + 2 * 1000 = 2500 ns. With interrupts off before,
  // there is no sti to pay for and the same writes cost 2250 ns.
  const Nanoseconds spent = (were_on ? 2 : 1) * cost::kFlagChange + writes.size() * cost::kPortAccess;
  if (!QuietFor(spent)) {
    Cli();
    for (const PortWrite& write : writes) Out8(write.port, write.value);
    if (were_on) Sti();
    return;
  }
  // No event runs before the end, and with interrupts off no interrupt comes between the writes:
  // one step, its cost spent (and a due interrupt taken) after the last.
  regs_.SetFlag(flag::kInterrupt, false);
  ports_.OutRun(writes);
  if (were_on) regs_.SetFlag(flag::kInterrupt, true);
  Spend(spent);
}

std::uint8_t Cpu::In8Until(std::uint16_t port, std::uint8_t mask, std::uint8_t expected) {
  while (true) {
    // Taken before In8, which spends time itself: a change that falls during the read must still
    // count as later than the value seen.
    const Nanoseconds read_at = scheduler_.Now();
    const std::uint8_t value = In8(port);
    if ((value & mask) == expected) return value;
    // Every further read that starts before the port's next change (and before the next event)
    // sees this value: the clock goes on to the first read that starts at or after it.
    const Nanoseconds now = scheduler_.Now();
    const Nanoseconds until = std::min(ports_.NextChange(port, mask, read_at), scheduler_.NextDue());
    // Rounds up to whole reads, as the loop being replaced could only look at those moments. With
    // 2500 ns to go, three reads (3000 ns) are passed over and the next real one starts after the
    // change.
    if (until > now) Spend((until - now + cost::kPortAccess - 1) / cost::kPortAccess * cost::kPortAccess);
  }
}

template <typename Batch>
void Cpu::StringOp(Batch batch, std::uint16_t count) {
  std::uint32_t done = 0;
  while (done < count) {
    const Nanoseconds now = scheduler_.Now();
    const Nanoseconds due = scheduler_.NextDue();
    std::uint32_t n = count - done;
    // Most moves end before the next event; the others stop at the element it falls due in.
    if (due <= now || due - now <= n * cost::kStringElement) {
      // An event 1200 ns away gives 1200 / 500 + 1 = 3 elements, the third being the one it falls
      // due in. An overdue event gives one element, so the loop always gets on.
      const Nanoseconds until = due > now ? due - now : 0;
      n = static_cast<std::uint32_t>(std::min<Nanoseconds>(n, until / cost::kStringElement + 1));
    }
    // The elements are moved before their time is spent, so a handler run by Spend sees exactly
    // those done so far, and later elements see what the handler wrote.
    batch(done, n);
    done += n;
    Spend(n * cost::kStringElement);
  }
}

void Cpu::MovsB(FarPtr dst, FarPtr src, std::uint16_t count) {
  StringOp([&](std::uint32_t first, std::uint32_t n) { mover_.Move(dst + int(first), src + int(first), n, 1); }, count);
}

// Batches count words while the mover is given bytes: first = 3 and n = 4 start 6 bytes in and
// cover 8.
void Cpu::MovsW(FarPtr dst, FarPtr src, std::uint16_t count) {
  StringOp([&](std::uint32_t first, std::uint32_t n) { mover_.Move(dst + int(2 * first), src + int(2 * first), 2 * n, 2); },
           count);
}

bool Cpu::PassIfQuietWithRequests(Nanoseconds cost) {
  if (!QuietFor(cost)) return false;
  // Advance is enough in place of Spend: QuietFor has ruled out both an event and an interrupt
  // within this time.
  scheduler_.Advance(cost);
  return true;
}

void Cpu::StosB(FarPtr dst, std::uint8_t value, std::uint16_t count) {
  StringOp([&](std::uint32_t first, std::uint32_t n) { mover_.Fill(dst + int(first), value, n, 1); }, count);
}

void Cpu::StosW(FarPtr dst, std::uint16_t value, std::uint16_t count) {
  StringOp([&](std::uint32_t first, std::uint32_t n) { mover_.Fill(dst + int(2 * first), value, 2 * n, 2); }, count);
}

void Cpu::Cli() {
  regs_.SetFlag(flag::kInterrupt, false);
  Spend(cost::kFlagChange);
}

// The flag is set before the time is spent, so an interrupt that was waiting is taken inside this
// call.
void Cpu::Sti() {
  regs_.SetFlag(flag::kInterrupt, true);
  Spend(cost::kFlagChange);
}

// SP moves before the time is spent; an interrupt taken by Spend then pushes its frame below the
// new word and does not overwrite it.
void Cpu::Push16(std::uint16_t v) {
  regs_.sp = static_cast<std::uint16_t>(regs_.sp - 2);
  memory_.Write16(FarPtr{regs_.ss, regs_.sp}, v);
  Spend(cost::kStackAccess);
}

std::uint16_t Cpu::Pop16() {
  // Read before SP goes up and time passes, since an interrupt frame may then reuse the slot.
  std::uint16_t v = memory_.Read16(FarPtr{regs_.ss, regs_.sp});
  regs_.sp = static_cast<std::uint16_t>(regs_.sp + 2);
  Spend(cost::kStackAccess);
  return v;
}

void Cpu::Int86(std::uint8_t vector, Registers& regs) {
  regs_.ax = regs.ax;
  regs_.bx = regs.bx;
  regs_.cx = regs.cx;
  regs_.dx = regs.dx;
  regs_.si = regs.si;
  regs_.di = regs.di;
  regs_.bp = regs.bp;
  regs_.ds = regs.ds;
  regs_.es = regs.es;
  Interrupt(vector);
  regs = regs_;
}

void Cpu::Interrupt(std::uint8_t vector) {
  // A vector is four bytes, offset first and then segment: INT 21h has its offset at 0000:0084 and
  // its segment at 0000:0086.
  FarPtr slot{0, static_cast<std::uint16_t>(vector * 4)};
  FarPtr target{memory_.Read16(slot + 2), memory_.Read16(slot)};
  FarPtr caller{regs_.cs, regs_.ip};
  // The frame is pushed as one instruction: no interrupt comes between its words.
  const std::uint16_t flags = regs_.flags;
  // The frame gets the flags as they were, saved above, so the return gives the caller its
  // interrupt flag back. The live flag must be off before the first push, because Push16 spends
  // time and could take an interrupt.
  regs_.SetFlag(flag::kInterrupt | flag::kTrap, false);
  Push16(flags);
  Push16(regs_.cs);
  Push16(regs_.ip);
  FarPtr frame{regs_.ss, regs_.sp};
  regs_.cs = target.segment;
  regs_.ip = target.offset;

  if (HasCode(target)) {
    RunRoutineOnFrame(vector);
    if (FarPtr{regs_.cs, regs_.ip} != caller) {
      throw MachineFault(fmt::format("the handler of INT {:02X}h returned to {}, not to its caller at {}", vector,
                                     ToString(FarPtr{regs_.cs, regs_.ip}), ToString(caller)));
    }
  } else {
    // The caller's address goes with SP as it was before the three pushes, six bytes above the
    // frame.
    processor_->Run(ReturnPoint{caller, frame + 6});
  }
  // An interrupt that is due now is taken by the caller's next operation (or the loop in
  // TakeInterrupts), not from inside this one, so back-to-back interrupts do not nest.
  scheduler_.Advance(cost::kInterrupt);
}

// Needs CS:IP at a registered address and SS:SP at a frame of IP, CS and flags, lowest first.
void Cpu::RunRoutineOnFrame(std::optional<std::uint8_t> vector) {
  const FarPtr target{regs_.cs, regs_.ip};
  const FarPtr frame{regs_.ss, regs_.sp};
  const auto described = [&] {
    return vector ? fmt::format("the handler of INT {:02X}h at {}", *vector, ToString(target))
                  : fmt::format("the routine at {}", ToString(target));
  };
  frames_.push_back(frame);
  // A destructor does the pop because handlers also leave by exception, as when DOS ends a
  // program; frames_ has to match the running handlers then too.
  struct PopFrame {
    std::vector<FarPtr>& frames;
    ~PopFrame() { frames.pop_back(); }
  } pop_frame{frames_};
  Handler handler = code_.at(target.Physical());  // a copy: the handler may register code itself
  if (vector) {
    handler();
  } else {
    // Reached from machine code: a fault names the code it returns to.
    try {
      handler();
    } catch (const MachineCodeFault&) {
      throw;
    } catch (const MachineFault& fault) {
      throw MachineCodeFault(fmt::format("{} (called from machine code returning to {})", fault.what(),
                                         ToString(FarPtr{memory_.Read16(frame + 2), memory_.Read16(frame)})));
    }
  }

  // Checked before the pops, which would otherwise load CS:IP and the flags from whatever words
  // lie at the wrong SP.
  if (FarPtr{regs_.ss, regs_.sp} != frame) {
    throw MachineFault(fmt::format("{} returned with SS:SP at {:04X}:{:04X}, not at its frame {}", described(), regs_.ss,
                                   regs_.sp, ToString(frame)));
  }
  regs_.ip = Pop16();
  regs_.cs = Pop16();
  // The last Pop16 spends its time before the flags are assigned, so an interrupt flag restored
  // here first counts at the caller's next operation.
  regs_.flags = static_cast<std::uint16_t>((Pop16() & flag::kDefined) | flag::kAlwaysSet);
}

// Changes the flags word in the innermost frame and not regs_.flags, which the return overwrites
// from that word. Bits outside the mask keep the caller's values.
void Cpu::SetReturnFlags(std::uint16_t mask, std::uint16_t values) {
  if (frames_.empty()) throw MachineFault("SetReturnFlags outside an interrupt handler");
  FarPtr flags_slot = frames_.back() + 4;
  std::uint16_t flags = memory_.Read16(flags_slot);
  memory_.Write16(flags_slot, static_cast<std::uint16_t>((flags & ~mask) | (values & mask)));
}

// Keyed by physical address, so 0070:0010 and 0071:0000 name the same routine and a second
// registration replaces the first. The map and the bit must be set together, as HasCode looks only
// at the bit: 0x710 is bit 16 of word 28.
void Cpu::RegisterCode(FarPtr address, Handler handler) {
  const std::uint32_t physical = address.Physical();
  code_[physical] = std::move(handler);
  code_bits_[physical / 64] |= std::uint64_t{1} << (physical % 64);
}

void Cpu::Poll() {
  Nanoseconds due = scheduler_.NextDue();
  Nanoseconds now = scheduler_.Now();
  // At least one memory access is spent, so polling moves the clock even with an event overdue:
  // 5000 ns to the event spends 5000, 200 ns spends 750.
  Spend(std::max<Nanoseconds>(cost::kMemoryAccess, due > now ? due - now : 0));
}

void Cpu::Idle(Nanoseconds duration) {
  // The end is fixed at the start, so time used by interrupt handlers counts as part of the
  // duration.
  Nanoseconds end = scheduler_.Now() + duration;
  while (scheduler_.Now() < end) {
    Nanoseconds step = std::min(end, scheduler_.NextDue()) - scheduler_.Now();
    Spend(step);
  }
}

void Cpu::IdleUntilInterrupt(FarPtr at) {
  // Tested before time passes, so a request already pending ends the halt at once. With interrupts
  // off the events still run, until none is left and the halt becomes a fault.
  while (!InterruptWaiting(InterruptsEnabled())) {
    if (scheduler_.NextDue() == Scheduler::kNever) {
      throw MachineCodeFault(fmt::format("machine code at {}: halts with nothing left to wake it", ToString(at)));
    }
    scheduler_.AdvanceTo(scheduler_.NextDue());
  }
  InterruptPoint();
}

void Cpu::TakeInterrupts() {
  // Hardware interrupts must leave the interrupted code exactly as they found it.
  while (pic_.HasPending() && InterruptsEnabled()) {
    std::uint8_t vector = pic_.Acknowledge();
    // The copy includes CS:IP, SS:SP and the flags. As the return restores the interrupt flag, the
    // loop goes on to requests raised meanwhile, one after another at the same stack depth.
    Registers before = regs_;
    Interrupt(vector);
    if (!(regs_ == before)) {
      throw MachineFault(fmt::format("the handler of hardware interrupt {:02X}h changed the interrupted code's registers",
                                     vector));
    }
  }
}

}  // namespace sixtyfour
