/*
 * Hooks INT 06h, stays resident and serves numbered calls, some of which test a host with awkward
 * behaviour. Start has to run first: it records psp_ and the replaced vector, which the pick
 * buffer's address, Inspect and service 0 depend on. On each call Dispatch parks the host's
 * registers on the host's stack, moves to a private one, lets Serve act and then undoes both steps
 * in reverse. Serve's result decides only whether BX is restored.
 */
#include "tests/support/test_program.h"

#include <array>

#include "platform/machine.h"

namespace sixtyfour {

namespace {

constexpr FarPtr kVectorSlot{0x0000, 0x06 * 4};
constexpr std::uint16_t kDispatcherOffset = 0x0100;
constexpr std::uint16_t kStackTop = 0x0300;  // the private stack: CS:0200h..02FFh
constexpr std::uint16_t kPickParagraph = 0x1000;

// In the order the dispatcher pushes them.
constexpr std::array<std::uint16_t Registers::*, 9> kSaved = {
    &Registers::ax, &Registers::bx, &Registers::cx, &Registers::dx, &Registers::si,
    &Registers::di, &Registers::bp, &Registers::ds, &Registers::es,
};

}  // namespace

void TestProgram::Start(Cpu& cpu) {
  Registers& r = cpu.regs();
  psp_ = r.ds;
  const FarPtr dispatcher{r.cs, kDispatcherOffset};
  cpu.RegisterCode(dispatcher, [this, &cpu] { Dispatch(cpu); });
  old_vector_ = FarPtr{cpu.Read16(kVectorSlot + 2), cpu.Read16(kVectorSlot)};
  cpu.Write16(kVectorSlot, dispatcher.offset);
  cpu.Write16(kVectorSlot + 2, dispatcher.segment);

  // The buffer starts 1000h paragraphs (64 KiB) past psp_; its 64000 bytes end at paragraph 1FA0h,
  // inside the 29C0h kept resident.
  const FarPtr pick = PickBuffer();
  for (int i = 0; i < Frame::kPixels; ++i) cpu.Write8(pick + i, static_cast<std::uint8_t>(i));

  r.set_ax(0x31, kExitCode);
  r.dx = kResidentParagraphs;
  cpu.Interrupt(0x21);
}

void TestProgram::Dispatch(Cpu& cpu) {
  Registers& r = cpu.regs();
  const std::uint16_t service = r.si;
  for (auto reg : kSaved) cpu.Push16(r.*reg);
  // Taken after the nine pushes, so that the pops below find them. Interrupts go on only once SS
  // and SP both name the private stack, or a handler could push through a half-changed pair.
  const FarPtr host_stack{r.ss, r.sp};
  r.ss = r.cs;
  r.sp = kStackTop;
  cpu.Sti();

  const bool give_bx_back = Serve(cpu, service);

  cpu.Cli();
  r.ss = host_stack.segment;
  r.sp = host_stack.offset;
  for (auto reg = kSaved.rbegin(); reg != kSaved.rend(); ++reg) {
    // BX is popped even when it is not given back; without the pop, AX would receive the saved BX
    // and SP would end one word off.
    const std::uint16_t saved = cpu.Pop16();
    if (*reg != &Registers::bx || give_bx_back) r.**reg = saved;
  }
}

bool TestProgram::Serve(Cpu& cpu, std::uint16_t service) {
  Registers& r = cpu.regs();
  const FarPtr result{r.es, r.di};
  switch (service) {
    case 0:
      cpu.Write16(kVectorSlot, old_vector_.offset);
      cpu.Write16(kVectorSlot + 2, old_vector_.segment);
      break;
    case 1:
      for (int i = 0; i < 3; ++i) cpu.Write8(result + i, static_cast<std::uint8_t>(i + 1));
      break;
    case 2:
      for (auto reg : kSaved) r.*reg = 0xDEAD;
      r.bp = 0xBEEF;
      r.SetFlag(flag::kCarry | flag::kZero | flag::kDirection, false);
      break;
    case 3:
      r.set_ah(0x00);
      cpu.Interrupt(0x16);
      cpu.Write8(result, r.al());
      break;
    case 4:
      r.bx = 0;
      return false;
    case 5:
      cpu.Write8(result + -1, 0x55);
      break;
    case 6:
      // The loop has no exit, so control cannot fall through into case 7.
      for (;;) cpu.Poll();
    case 7: {
      const bool ega = adapter_ == Adapter::kEga;
      r.set_ax(0x00, ega ? 0x0D : 0x04);
      cpu.Interrupt(0x10);
      cpu.Write8(FarPtr{static_cast<std::uint16_t>(ega ? 0xA000 : 0xB800), 0}, 0xFF);
      break;
    }
    default:
      break;
  }
  return true;
}

FarPtr TestProgram::PickBuffer() const { return FarPtr{static_cast<std::uint16_t>(psp_ + kPickParagraph), 0}; }

std::optional<PixelBytes> TestProgram::Inspect(ProgramBuffer buffer, Machine& machine) const {
  if (buffer != ProgramBuffer::kPick || psp_ == 0) return std::nullopt;
  PixelBytes bytes;
  const FarPtr pick = PickBuffer();
  for (int i = 0; i < Frame::kPixels; ++i) bytes[static_cast<std::size_t>(i)] = machine.memory().Read8(pick + i);
  return bytes;
}

}  // namespace sixtyfour
