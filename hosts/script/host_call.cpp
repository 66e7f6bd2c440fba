/*
 * Performs service calls as a host program would and judges what came back. Call places the
 * sentinels and the input in the host's buffer, loads the registers CallRegisters built, raises
 * the interrupt under a write watch, then hands over to CheckRegisters and Result. The watch ties
 * these steps together: it is cleared just before the interrupt and read by Result afterwards, so
 * the host's own filling of the buffer does not count as output.
 */
#include "hosts/script/host_call.h"

#include <array>
#include <fmt/format.h>
#include <string>

namespace sixtyfour {

namespace {

// 64 KiB: the buffer, the stack and room between.
constexpr std::uint16_t kHostParagraphs = 0x1000;
constexpr std::uint8_t kServiceVector = 0x06;
// Carry, parity, zero and interrupt flags, and bit 1 that always reads 1.
constexpr std::uint16_t kFlagPattern = flag::kCarry | flag::kParity | flag::kZero | flag::kInterrupt | flag::kAlwaysSet;

struct RegisterField {
  const char* name;
  std::uint16_t Registers::*field;
};

// The order here is the order in which CheckRegisters names changed registers in its message.
constexpr std::array<RegisterField, 14> kFields = {{
    {"AX", &Registers::ax},
    {"BX", &Registers::bx},
    {"CX", &Registers::cx},
    {"DX", &Registers::dx},
    {"SI", &Registers::si},
    {"DI", &Registers::di},
    {"BP", &Registers::bp},
    {"SP", &Registers::sp},
    {"DS", &Registers::ds},
    {"ES", &Registers::es},
    {"SS", &Registers::ss},
    {"CS", &Registers::cs},
    {"IP", &Registers::ip},
    {"flags", &Registers::flags},
}};

// Settings act one after another on the same registers, so order counts: bx=1234h then bl=56h
// gives 1256h, the reverse order gives 1234h.
void Apply(Registers& r, const RegisterSetting& setting) {
  const auto byte = static_cast<std::uint8_t>(setting.value);
  switch (setting.name) {
    case Register::kAx: r.ax = setting.value; break;
    case Register::kBx: r.bx = setting.value; break;
    case Register::kCx: r.cx = setting.value; break;
    case Register::kDx: r.dx = setting.value; break;
    case Register::kBp: r.bp = setting.value; break;
    case Register::kBl: r.set_bl(byte); break;
    case Register::kBh: r.set_bh(byte); break;
    case Register::kCl: r.set_cl(byte); break;
    case Register::kCh: r.set_ch(byte); break;
    case Register::kDl: r.set_dl(byte); break;
    case Register::kDh: r.set_dh(byte); break;
  }
}

// Restores "no watch" however the call ends.
class WatchScope {
 public:
  WatchScope(Memory& memory, WriteWatch& watch) : memory_(memory) { memory_.SetWatch(&watch); }
  WatchScope(const WatchScope&) = delete;
  WatchScope& operator=(const WatchScope&) = delete;
  ~WatchScope() { memory_.SetWatch(nullptr); }

 private:
  Memory& memory_;
};

}  // namespace

// The member order matters: watch_ is placed from psp_, and host_ copies the registers after the
// host process has been created.
HostCaller::HostCaller(Machine& machine)
    : machine_(machine),
      psp_(machine.dos().CreateHostProcess(kHostParagraphs)),
      host_(machine.cpu().regs()),
      watch_(FarPtr{psp_, 0}.Physical(), FarPtr{psp_, 0}.Physical() + kStackBottom) {
  sentinels_.fill(kSentinel);
}

// The general registers start with values that differ from one another, so a value that ends up in
// the wrong register is noticed. The script's settings come last and replace these defaults.
Registers HostCaller::CallRegisters(const CallService& call) const {
  Registers r = host_;
  r.ax = 0x1A2B;
  r.bx = 0x2B3C;
  r.cx = 0x3C4D;
  r.dx = 0x4D5E;
  r.bp = 0x5E6F;
  r.si = call.service;
  r.di = kBufferOffset;
  r.ds = r.es = psp_;
  r.flags = kFlagPattern;
  for (const RegisterSetting& setting : call.registers) Apply(r, setting);
  return r;
}

std::vector<std::uint8_t> HostCaller::Call(const CallService& call) {
  Memory& memory = machine_.memory();
  const Registers before = CallRegisters(call);
  const std::uint32_t buffer = FarPtr{psp_, kBufferOffset}.Physical();
  // The sentinels go first, so bytes past the input read CCh instead of what an earlier call left.
  memory.WriteBlock(buffer, sentinels_);
  memory.WriteBlock(buffer, call.input);

  watch_.Clear();
  {
    WatchScope scope(memory, watch_);
    machine_.cpu().regs() = before;
    machine_.cpu().Interrupt(kServiceVector);
  }
  // Registers are judged first: a call that breaks both rules is reported for its registers.
  CheckRegisters(call.service, before);
  return Result(call.service);
}

void HostCaller::CheckRegisters(std::uint16_t service, const Registers& expected) const {
  const Registers& now = machine_.cpu().regs();
  std::string changes;
  for (const RegisterField& f : kFields) {
    if (now.*f.field == expected.*f.field) continue;
    if (!changes.empty()) changes += ", ";
    changes += fmt::format("{} ({:04X}h, now {:04X}h)", f.name, expected.*f.field, now.*f.field);
  }
  if (!changes.empty()) throw HostCallFault(fmt::format("call {} changed the host's {}", service, changes));
}

std::vector<std::uint8_t> HostCaller::Result(std::uint16_t service) const {
  const std::uint32_t begin = FarPtr{psp_, kBufferOffset}.Physical();
  const std::uint32_t end = begin + static_cast<std::uint32_t>(kCallBufferBytes);
  // Ends up one past the highest byte written, so gaps belong to the result: writes at offsets 0
  // and 3 give four bytes, the two between holding what the host placed there.
  std::uint32_t result_end = begin;
  // Only the span from the lowest to the highest byte written can hold a written byte.
  for (std::uint32_t at = watch_.WrittenBegin(); at < watch_.WrittenEnd(); ++at) {
    if (!watch_.Written(at)) continue;
    if (at < begin || at >= end) {
      // The watch starts at offset 0 of the host's segment and ends at F000h, so this difference
      // is the offset and fits 16 bits.
      const FarPtr stray{psp_, static_cast<std::uint16_t>(at - watch_.begin())};
      throw HostCallFault(fmt::format("call {} wrote host memory at {} outside its result", service, ToString(stray)));
    }
    result_end = at + 1;
  }
  std::vector<std::uint8_t> bytes;
  for (std::uint32_t at = begin; at < result_end; ++at) bytes.push_back(machine_.memory().Read8(at));
  return bytes;
}

}  // namespace sixtyfour
