/*
 * Plays the ROM BIOS by registering host functions at fixed ROM addresses and pointing interrupt
 * vectors at them. A program's INT or a timer interrupt reaches a service through the vector
 * table, so a program can hook it by changing the entry. The services take their arguments from
 * the CPU registers and share their state with programs through the BIOS data area.
 */
#include "platform/bios.h"

#include <fmt/format.h>

#include "platform/bios_data_area.h"

namespace sixtyfour {

namespace {

constexpr FarPtr kTimerEntry{Bios::kSegment, 0xFEA5};
constexpr FarPtr kVideoEntry{Bios::kSegment, 0xF065};
constexpr FarPtr kKeyboardEntry{Bios::kSegment, 0xE82E};

constexpr std::uint16_t kCrtcColour = 0x3D4;

}  // namespace

void SetVector(Memory& memory, std::uint8_t vector, FarPtr handler) {
  // Entries are four bytes, offset first: vector 1Ch has its offset at 0000:0070 and its segment
  // at 0000:0072.
  FarPtr slot{0, static_cast<std::uint16_t>(vector * 4)};
  memory.Write16(slot, handler.offset);
  memory.Write16(slot + 2, handler.segment);
}

FarPtr GetVector(Memory& memory, std::uint8_t vector) {
  FarPtr slot{0, static_cast<std::uint16_t>(vector * 4)};
  return FarPtr{memory.Read16(slot + 2), memory.Read16(slot)};
}

Bios::Bios(Cpu& cpu, Memory& memory, VideoCard& card, Keyboard& keyboard)
    : cpu_(cpu), memory_(memory), card_(card), keyboard_(keyboard) {
  cpu_.RegisterCode(kIret, [] {});
  cpu_.RegisterCode(kTimerEntry, [this] { TimerTick(); });
  cpu_.RegisterCode(kVideoEntry, [this] { Video(); });
  cpu_.RegisterCode(kKeyboardEntry, [this] { KeyboardService(); });
}

void Bios::PowerOn() {
  // This fill has to come first, as it would overwrite the three services set below.
  for (int v = 0x00; v < 0x20; ++v) SetVector(memory_, static_cast<std::uint8_t>(v), kIret);
  SetVector(memory_, 0x08, kTimerEntry);
  SetVector(memory_, 0x10, kVideoEntry);
  SetVector(memory_, 0x16, kKeyboardEntry);
  memory_.Write16(bda::kCrtcBase, kCrtcColour);
  memory_.Write8(bda::kVideoMode, 0x03);
  memory_.Write16(bda::kColumns, 80);
}

// IRQ 0: count the tick, let INT 1Ch see it, then acknowledge the interrupt controller.
void Bios::TimerTick() {
  std::uint32_t ticks = memory_.Read16(bda::kTickCount) | std::uint32_t{memory_.Read16(bda::kTickCount + 2)} << 16;
  if (++ticks >= bda::kTicksPerDay) {
    ticks = 0;
    memory_.Write8(bda::kMidnight, 1);
  }
  // Stored before INT 1Ch is issued, so a hooked handler reads the new count.
  cpu_.Write16(bda::kTickCount, static_cast<std::uint16_t>(ticks));
  cpu_.Write16(bda::kTickCount + 2, static_cast<std::uint16_t>(ticks >> 16));
  cpu_.Interrupt(0x1C);
  cpu_.Out8(Pic::kCommandPort, Pic::kEndOfInterrupt);
}

void Bios::Video() {
  Registers& r = cpu_.regs();
  switch (r.ah()) {
    case 0x00: {
      std::uint8_t mode = r.al() & 0x7F;
      cpu_.Sti();
      // Bit 7 of AL asks for the display memory to be kept: AL = 84h sets mode 04h without
      // clearing.
      if (!card_.SetMode(mode, (r.al() & 0x80) != 0)) break;  // a mode the card lacks is ignored
      const bool cga_graphics = card_.Kind() == Adapter::kCga;
      memory_.Write8(bda::kVideoMode, mode);
      memory_.Write16(bda::kColumns, 40);
      memory_.Write16(bda::kPageSize, cga_graphics ? 0x4000 : 0x2000);
      memory_.Write16(bda::kCrtcBase, kCrtcColour);
      if (cga_graphics) {
        memory_.Write8(bda::kModeControl, 0x0A);
        memory_.Write8(bda::kColourSelect, 0x30);
      }
      cpu_.Spend(cost::kModeSet);
      break;
    }
    case 0x0F:
      r.set_al(memory_.Read8(bda::kVideoMode));
      r.set_ah(static_cast<std::uint8_t>(memory_.Read16(bda::kColumns)));
      r.set_bh(0);
      break;
    default:
      throw MachineFault(fmt::format("INT 10h function {:02X}h is not offered by this BIOS", r.ah()));
  }
}

void Bios::KeyboardService() {
  Registers& r = cpu_.regs();
  switch (r.ah()) {
    case 0x00:
    case 0x10:
      // An INT clears the interrupt flag, so it is set again before the wait, which may last until
      // a key is pressed.
      cpu_.Sti();
      while (!keyboard_.Peek()) cpu_.Poll();
      r.ax = *keyboard_.Take();
      break;
    case 0x01:
    case 0x11: {
      auto key = keyboard_.Peek();
      if (key) r.ax = *key;
      // A set zero flag tells the caller that no key waits, with AX unchanged. A waiting key is
      // only looked at and stays for function 00h.
      cpu_.SetReturnFlags(flag::kZero, key ? 0 : flag::kZero);
      break;
    }
    default:
      throw MachineFault(fmt::format("INT 16h function {:02X}h is not offered by this BIOS", r.ah()));
  }
  cpu_.Spend(cost::kInterrupt);
}

}  // namespace sixtyfour
