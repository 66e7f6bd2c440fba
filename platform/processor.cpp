#include "platform/processor.h"

#include <x86emu.h>

#include <algorithm>
#include <cstring>
#include <fmt/format.h>

#include "platform/cpu.h"

namespace sixtyfour {

namespace {

// The most instructions one slice runs when no event is due at all.
constexpr std::uint64_t kLongestSlice = 1u << 20;

constexpr std::uint32_t kAddressMask = kAddressSpace - 1;

int AccessBytes(unsigned type) {
  switch (type & 0xFF) {
    case X86EMU_MEMIO_16: return 2;
    case X86EMU_MEMIO_32: return 4;
    default: return 1;
  }
}

std::string FaultName(std::uint8_t vector) {
  switch (vector) {
    case 0x00: return "divide error";
    case 0x06: return "invalid opcode";
    case 0x0D: return "general protection fault";
    default: return fmt::format("processor exception {:02X}h", vector);
  }
}

}  // namespace

Processor::Processor(Cpu& cpu, Memory& memory, PortBus& ports, Scheduler& scheduler, Pic& pic)
    : cpu_(cpu), memory_(memory), ports_(ports), scheduler_(scheduler), pic_(pic) {}

Processor::~Processor() {
  for (Level& level : levels_) {
    if (level.emu) x86emu_done(level.emu);
  }
}

Processor::Level& Processor::Enter() {
  if (depth_ == kMaxDepth) {
    throw MachineCodeFault(fmt::format("machine code at {}: runs nest more than {} deep", ToString(FarPtr{cpu_.regs().cs, cpu_.regs().ip}), kMaxDepth));
  }
  Level& level = levels_[static_cast<std::size_t>(depth_)];
  if (!level.emu) {
    // Made once, the first time a run nests this deep; every later run reuses it.
    level.emu = x86emu_new(X86EMU_PERM_RWX, X86EMU_PERM_RW);
    if (!level.emu) throw std::bad_alloc();
    level.emu->_private = &level;
    level.processor = this;
    x86emu_set_code_handler(level.emu, &Processor::OnInstruction);
    x86emu_set_intr_handler(level.emu, &Processor::OnInterrupt);
    x86emu_set_memio_handler(level.emu, &Processor::OnAccess);
  }
  return level;
}

void Processor::Run(std::optional<ReturnPoint> until) {
  Level& level = Enter();
  ++depth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth_};
  level.until = until;
  level.until_physical = until ? until->code.Physical() : 0;
  level.returned = false;
  level.failure = nullptr;
  StoreRegisters(level);
  x86emu_t* emu = level.emu;
  level.charged = emu->x86.R_TSC;
  while (true) {
    TakeDueInterrupt(level);
    emu->max_instr = emu->x86.R_TSC + SliceLength(level);
    x86emu_run(emu, X86EMU_RUN_MAX_INSTR);
    if (level.failure) std::rethrow_exception(std::exchange(level.failure, nullptr));
    Charge(level);  // events that fall due at the slice's end run here, outside the library
    if (level.returned) {
      LoadRegisters(level);
      return;
    }
    if (emu->x86.mode & _MODE_HALTED) Halted(level);
  }
}

void Processor::TakeDueInterrupt(Level& level) {
  if (!cpu_.InterruptWaiting((level.emu->x86.R_FLG & flag::kInterrupt) != 0)) return;
  LoadRegisters(level);
  cpu_.InterruptPoint();
  StoreRegisters(level);
}

void Processor::Halted(Level& level) {
  LoadRegisters(level);
  const FarPtr at = LastInstruction(level);
  if (!cpu_.InterruptsEnabled()) {
    throw MachineCodeFault(fmt::format("machine code at {}: halts with interrupts disabled, for ever", ToString(at)));
  }
  cpu_.IdleUntilInterrupt(at);
  StoreRegisters(level);
  level.charged = level.emu->x86.R_TSC;
}

std::uint64_t Processor::SliceLength(const Level& level) const {
  const bool enabled = (level.emu->x86.R_FLG & flag::kInterrupt) != 0;
  // A request waiting (on the interrupt flag, the mask or an end of interrupt) or a storm: one
  // instruction at a time, so the interrupt comes at the first boundary that takes it.
  if (pic_.HasRequests() || (enabled && cpu_.tick_storm_)) return 1;
  const Nanoseconds now = scheduler_.Now(), due = scheduler_.NextDue();
  if (due == Scheduler::kNever) return kLongestSlice;
  if (due <= now) return 1;
  // Every instruction that starts before the event runs in this slice.
  return std::clamp<std::uint64_t>((due - now + cost::kInstruction - 1) / cost::kInstruction, 1, kLongestSlice);
}

void Processor::Charge(Level& level) {
  const std::uint64_t now = level.emu->x86.R_TSC;
  const std::uint64_t ran = now - level.charged;
  level.charged = now;
  if (ran) scheduler_.Advance(ran * cost::kInstruction);
}

int Processor::OnInstruction(x86emu_s* emu) {
  Level& level = *static_cast<Level*>(emu->_private);
  try {
    if (level.processor->BeforeInstruction(level)) return 0;
  } catch (...) {
    level.failure = std::current_exception();
  }
  x86emu_stop(emu);
  return 1;
}

bool Processor::BeforeInstruction(Level& level) {
  x86emu_t* emu = level.emu;
  // A routine returns where the code jumped to it, which may hold a routine or the end of the run.
  while (true) {
    const std::uint32_t at = (emu->x86.R_CS_BASE + emu->x86.R_IP) & kAddressMask;
    if (level.until && at == level.until_physical && emu->x86.R_CS == level.until->code.segment &&
        emu->x86.R_IP == level.until->code.offset) {
      const FarPtr stack{emu->x86.R_SS, emu->x86.R_SP};
      if (stack != level.until->stack) {
        throw MachineCodeFault(fmt::format("machine code returned to {} with SS:SP at {}, not at {}",
                                           ToString(level.until->code), ToString(stack), ToString(level.until->stack)));
      }
      level.returned = true;
      return false;
    }
    if (cpu_.HasCodeAt(at)) {
      RunRoutine(level);
      continue;
    }
    // Two equal bytes of 00h or FFh are what empty or missing memory reads as, not an instruction.
    if (at + 1 < Memory::kVideoBegin || at >= Memory::kVideoEnd) {
      const std::uint8_t* bytes = memory_.Ram() + at;
      if (at + 1 < kAddressSpace && bytes[0] == bytes[1] && (bytes[0] == 0x00 || bytes[0] == 0xFF)) {
        throw MachineCodeFault(fmt::format("machine code at {}: there is no code here (the bytes read {:02X} {:02X})",
                                           ToString(FarPtr{emu->x86.R_CS, emu->x86.R_IP}), bytes[0], bytes[1]));
      }
    }
    return true;
  }
}

void Processor::RunRoutine(Level& level) {
  Charge(level);
  LoadRegisters(level);
  cpu_.RunRoutineOnFrame(std::nullopt);
  // An interrupt that fell due inside the routine comes before the next instruction.
  cpu_.InterruptPoint();
  StoreRegisters(level);
  level.charged = level.emu->x86.R_TSC;
  level.emu->max_instr = level.emu->x86.R_TSC + SliceLength(level);
}

int Processor::OnInterrupt(x86emu_s* emu, std::uint8_t vector, unsigned type) {
  // INT n goes through the vector table as on a PC; a registered routine there is caught before
  // its first instruction. An exception of the processor itself (its instruction would run again
  // after the handler) ends the run: the BIOS has no handler that could mend it.
  if (!(type & (INTR_TYPE_FAULT | INTR_MODE_RESTART))) return 0;
  Level& level = *static_cast<Level*>(emu->_private);
  level.failure = std::make_exception_ptr(MachineCodeFault(fmt::format(
      "machine code at {}: {}", ToString(level.processor->LastInstruction(level)), FaultName(vector))));
  x86emu_stop(emu);
  return 1;
}

unsigned Processor::OnAccess(x86emu_s* emu, std::uint32_t address, std::uint32_t* value, unsigned type) {
  Level& level = *static_cast<Level*>(emu->_private);
  Processor& self = *level.processor;
  const int bytes = AccessBytes(type);
  const unsigned kind = type & ~0xFFu;
  // Most accesses are instruction fetches, reads and writes of plain RAM below the display
  // memory: made at its plain bytes, here (a write only outside the write watch); the rest through
  // Memory.
  const std::uint32_t at = address & kAddressMask;
  const auto count = static_cast<std::uint32_t>(bytes);
  if (at + count <= Memory::kVideoBegin) {
    if (kind == X86EMU_MEMIO_X || kind == X86EMU_MEMIO_R) {
      *value = 0;
      std::memcpy(value, self.memory_.Ram() + at, count);
      return 0;
    }
    if (kind == X86EMU_MEMIO_W && !self.memory_.WatchTouches(at, count)) {
      std::memcpy(self.memory_.Ram() + at, value, count);
      return 0;
    }
  }
  try {
    switch (kind) {
      case X86EMU_MEMIO_R:
      case X86EMU_MEMIO_X: *value = self.ReadMemory(address, bytes); break;
      case X86EMU_MEMIO_W: self.WriteMemory(address, bytes, *value); break;
      case X86EMU_MEMIO_I: *value = self.InPort(level, static_cast<std::uint16_t>(address), bytes); break;
      case X86EMU_MEMIO_O: self.OutPort(level, static_cast<std::uint16_t>(address), bytes, *value); break;
      default: break;
    }
  } catch (...) {
    if (!level.failure) level.failure = std::current_exception();
    x86emu_stop(emu);
  }
  return 0;
}

std::uint32_t Processor::ReadMemory(std::uint32_t address, int bytes) {
  address &= kAddressMask;
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= std::uint32_t{memory_.Read8(address + static_cast<std::uint32_t>(i))} << (8 * i);
  return value;
}

void Processor::WriteMemory(std::uint32_t address, int bytes, std::uint32_t value) {
  address &= kAddressMask;
  for (int i = 0; i < bytes; ++i) memory_.Write8(address + static_cast<std::uint32_t>(i), static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t Processor::InPort(Level& level, std::uint16_t port, int bytes) {
  Charge(level);  // a port may tell the time (the display's retrace)
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= std::uint32_t{ports_.In(static_cast<std::uint16_t>(port + i))} << (8 * i);
  return value;
}

void Processor::OutPort(Level& level, std::uint16_t port, int bytes, std::uint32_t value) {
  Charge(level);
  for (int i = 0; i < bytes; ++i) ports_.Out(static_cast<std::uint16_t>(port + i), static_cast<std::uint8_t>(value >> (8 * i)));
  // An end of interrupt or a new mask may let a waiting request through after this instruction.
  if (pic_.HasRequests()) level.emu->max_instr = std::min<std::uint64_t>(level.emu->max_instr, level.emu->x86.R_TSC + 1);
}

void Processor::LoadRegisters(const Level& level) {
  const x86emu_regs_t& x = level.emu->x86;
  Registers& r = cpu_.regs();
  r.ax = x.R_AX;
  r.bx = x.R_BX;
  r.cx = x.R_CX;
  r.dx = x.R_DX;
  r.si = x.R_SI;
  r.di = x.R_DI;
  r.bp = x.R_BP;
  r.sp = x.R_SP;
  r.cs = x.R_CS;
  r.ds = x.R_DS;
  r.es = x.R_ES;
  r.ss = x.R_SS;
  r.ip = x.R_IP;
  r.flags = static_cast<std::uint16_t>((x.R_FLG & flag::kDefined) | flag::kAlwaysSet);
}

void Processor::StoreRegisters(Level& level) {
  x86emu_t* emu = level.emu;
  x86emu_regs_t& x = emu->x86;
  const Registers& r = cpu_.regs();
  x.R_AX = r.ax;
  x.R_BX = r.bx;
  x.R_CX = r.cx;
  x.R_DX = r.dx;
  x.R_SI = r.si;
  x.R_DI = r.di;
  x.R_BP = r.bp;
  x.R_SP = r.sp;
  x.R_EIP = r.ip;
  x.R_FLG = (r.flags & flag::kDefined) | flag::kAlwaysSet;
  x86emu_set_seg_register(emu, x.R_CS_SEL, r.cs);
  x86emu_set_seg_register(emu, x.R_DS_SEL, r.ds);
  x86emu_set_seg_register(emu, x.R_ES_SEL, r.es);
  x86emu_set_seg_register(emu, x.R_SS_SEL, r.ss);
}

FarPtr Processor::LastInstruction(const Level& level) const {
  return FarPtr{level.emu->x86.saved_cs, static_cast<std::uint16_t>(level.emu->x86.saved_eip)};
}

}  // namespace sixtyfour
