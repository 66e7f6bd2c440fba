/*
 * Filters keyboard interrupt 16h so that a program asking for a key gets '1' when Enter was
 * pressed. Install saves the current vector, which Filter calls and Remove restores, so it must
 * run before either.
 */
#include "hosts/demo/enter_answers.h"

#include "platform/bios.h"

namespace sixtyfour::demo {

namespace {

constexpr std::uint8_t kKeyboardVector = 0x16;
constexpr std::uint8_t kReadKey = 0x00, kKeyAvailable = 0x01;
constexpr std::uint8_t kEnter = 0x0D;

}  // namespace

EnterAnswers::EnterAnswers(Machine& machine, FarPtr routine) : machine_(machine), routine_(routine) {
  machine_.cpu().RegisterCode(routine_, [this] { Filter(); });
}

void EnterAnswers::Install() {
  chained_ = GetVector(machine_.memory(), kKeyboardVector);
  SetVector(machine_.memory(), kKeyboardVector, routine_);
}

void EnterAnswers::Remove() { SetVector(machine_.memory(), kKeyboardVector, chained_); }

void EnterAnswers::Filter() {
  Cpu& cpu = machine_.cpu();
  Registers r = cpu.regs();
  const std::uint8_t function = r.ah();
  // The chained handler is reached through the vector itself, for the length of the call.
  SetVector(machine_.memory(), kKeyboardVector, chained_);
  // A destructor does this so that the filter is back in place even when the chained call throws.
  struct Reinstall {
    EnterAnswers& filter;
    ~Reinstall() { SetVector(filter.machine_.memory(), kKeyboardVector, filter.routine_); }
  } reinstall{*this};
  cpu.Int86(kKeyboardVector, r);
  // Function 1 sets the zero flag when no key is waiting, and AL then holds no key to translate.
  const bool key_given = function == kReadKey || (function == kKeyAvailable && !(r.flags & flag::kZero));
  if (key_given && r.al() == kEnter) r.set_al('1');
  Registers& out = cpu.regs();
  out.ax = r.ax;
  if (function == kKeyAvailable) cpu.SetReturnFlags(flag::kZero, r.flags & flag::kZero);
}

}  // namespace sixtyfour::demo
