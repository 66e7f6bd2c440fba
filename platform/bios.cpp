/*
 * Runs the ROM BIOS services as host functions tied to fixed ROM addresses. The constructor
 * registers each function with the CPU, and PowerOn writes the same addresses into the vector
 * table, so an interrupt that follows an unchanged vector ends up in the matching handler.
 * Handlers take their arguments from the CPU registers, leave results there, and keep what must
 * last between calls in the BIOS data area in emulated memory. Video calls go on to the card's
 * mode set or its ports. A function number without a service raises MachineFault.
 */
#include "platform/bios.h"

#include <array>
#include <fmt/format.h>
#include <utility>

#include "platform/bios_data_area.h"

namespace sixtyfour {

namespace {

// These addresses join two places: RegisterCode in the constructor and SetVector in PowerOn. Both
// must use the same constant, or the vector leads to an address with no handler behind it.
constexpr FarPtr kTimerEntry{Bios::kSegment, 0xFEA5};
constexpr FarPtr kVideoEntry{Bios::kSegment, 0xF065};
constexpr FarPtr kKeyboardEntry{Bios::kSegment, 0xE82E};
constexpr FarPtr kEquipmentEntry{Bios::kSegment, 0xF84D};
constexpr FarPtr kMemorySizeEntry{Bios::kSegment, 0xF841};
constexpr FarPtr kTimeOfDayEntry{Bios::kSegment, 0xFE6E};

// Equipment word: one floppy drive, the initial video mode (00b: an EGA's own BIOS, 10b: 80 x 25
// colour), no serial or parallel ports.
constexpr std::uint16_t kEquipmentEga = 0x0001;
constexpr std::uint16_t kEquipmentCga = 0x0021;
constexpr std::uint16_t kMemoryKiB = 640;

// Index and value go through this one port in turn, and a flip-flop in the card decides which of
// the two a write is.
constexpr std::uint16_t kAttributePort = 0x3C0;
constexpr std::uint16_t kInputStatusPort = 0x3DA;  // a read resets the attribute flip-flop
constexpr std::uint8_t kOverscanIndex = 0x11;
constexpr std::uint8_t kPaletteAddressSource = 0x20;
constexpr std::uint16_t kColourSelectPort = 0x3D9;

constexpr std::uint16_t kCrtcColour = 0x3D4;

}  // namespace

void SetVector(Memory& memory, std::uint8_t vector, FarPtr handler) {
  // An entry is four bytes, offset word first and segment word second, so vector 10h lies at
  // 0000:0040h.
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
  // The handlers capture this object's address, so it must stay in place for as long as the CPU
  // can run them.
  cpu_.RegisterCode(kIret, [] {});
  cpu_.RegisterCode(kTimerEntry, [this] { TimerTick(); });
  cpu_.RegisterCode(kVideoEntry, [this] { Video(); });
  cpu_.RegisterCode(kKeyboardEntry, [this] { KeyboardService(); });
  cpu_.RegisterCode(kEquipmentEntry, [this] { cpu_.regs().ax = memory_.Read16(bda::kEquipment); });
  cpu_.RegisterCode(kMemorySizeEntry, [this] { cpu_.regs().ax = memory_.Read16(bda::kMemorySize); });
  cpu_.RegisterCode(kTimeOfDayEntry, [this] { TimeOfDay(); });
}

void Bios::PowerOn() {
  // The default goes into all 32 entries first; done after the lines below, it would wipe out the
  // services. INT 1Ch keeps it, so the call in TimerTick returns at once until a program hooks
  // that vector.
  for (int v = 0x00; v < 0x20; ++v) SetVector(memory_, static_cast<std::uint8_t>(v), kIret);
  SetVector(memory_, 0x08, kTimerEntry);
  SetVector(memory_, 0x10, kVideoEntry);
  SetVector(memory_, 0x11, kEquipmentEntry);
  SetVector(memory_, 0x12, kMemorySizeEntry);
  SetVector(memory_, 0x16, kKeyboardEntry);
  SetVector(memory_, 0x1A, kTimeOfDayEntry);
  memory_.Write16(bda::kEquipment, card_.Kind() == Adapter::kCga ? kEquipmentCga : kEquipmentEga);
  memory_.Write16(bda::kMemorySize, kMemoryKiB);
  memory_.Write16(bda::kCrtcBase, kCrtcColour);
  memory_.Write8(bda::kVideoMode, 0x03);
  memory_.Write16(bda::kColumns, 80);
}

// IRQ 0: count the tick, let INT 1Ch see it, then acknowledge the interrupt controller.
void Bios::TimerTick() {
  std::uint32_t ticks = memory_.Read16(bda::kTickCount) | std::uint32_t{memory_.Read16(bda::kTickCount + 2)} << 16;
  // At 1800AFh the next tick reaches 1800B0h, so 0 is stored and the midnight flag is raised for
  // TimeOfDay to report.
  if (++ticks >= bda::kTicksPerDay) {
    ticks = 0;
    memory_.Write8(bda::kMidnight, 1);
  }
  cpu_.Write16(bda::kTickCount, static_cast<std::uint16_t>(ticks));
  cpu_.Write16(bda::kTickCount + 2, static_cast<std::uint16_t>(ticks >> 16));
  // The new count is already stored, so a hooked handler reads the current tick. The end of
  // interrupt comes after it, which makes the controller hold back another IRQ 0 while the hook
  // runs.
  cpu_.Interrupt(0x1C);
  cpu_.Out8(Pic::kCommandPort, Pic::kEndOfInterrupt);
}

void Bios::Video() {
  Registers& r = cpu_.regs();
  switch (r.ah()) {
    case 0x00: {
      // Bit 7 of AL asks to keep display memory: AL = 84h sets mode 04h without clearing it.
      std::uint8_t mode = r.al() & 0x7F;
      cpu_.Sti();
      // The card decides before the data area is touched, so a refused mode leaves the recorded
      // mode and columns as they were.
      if (!card_.SetMode(mode, (r.al() & 0x80) != 0)) break;  // a mode the card lacks is ignored
      const bool cga_graphics = card_.Kind() == Adapter::kCga;
      memory_.Write8(bda::kVideoMode, mode);
      memory_.Write16(bda::kColumns, 40);
      memory_.Write16(bda::kPageSize, cga_graphics ? 0x4000 : 0x2000);
      memory_.Write16(bda::kCrtcBase, kCrtcColour);
      if (cga_graphics) {
        // The same values Cga::SetMode loads. The card's registers are write-only, so these copies
        // are the only place the BIOS can read them back, and SetColourSelect builds on the
        // second.
        memory_.Write8(bda::kModeControl, 0x0A);
        memory_.Write8(bda::kColourSelect, 0x30);
      }
      cpu_.Spend(cost::kModeSet);
      break;
    }
    case 0x0B: SetColourSelect(r.bh(), r.bl()); break;
    case 0x0F:
      r.set_al(memory_.Read8(bda::kVideoMode));
      r.set_ah(static_cast<std::uint8_t>(memory_.Read16(bda::kColumns)));
      r.set_bh(0);
      break;
    case 0x10:
      if (card_.Kind() == Adapter::kEga) SetPalette(r.al());  // a CGA's BIOS has no palette function
      break;
    default:
      throw MachineFault(fmt::format("INT 10h function {:02X}h is not offered by this BIOS", r.ah()));
  }
}

// AH=0Bh: BH=0 sets the background (and border) colour from BL, BH=1 the CGA palette from BL bit 0.
void Bios::SetColourSelect(std::uint8_t which, std::uint8_t value) {
  if (which > 1) throw MachineFault(fmt::format("INT 10h function 0Bh with BH = {:02X}h is not offered by this BIOS", which));
  if (card_.Kind() == Adapter::kCga) {
    std::uint8_t select = memory_.Read8(bda::kColourSelect);
    // Works on the stored copy to keep the bits the call does not name. From 30h, BH = 0 with BL =
    // 01h gives 21h, as bit 4 is taken from BL too; BH = 1 with BL = 00h gives 10h.
    select = which == 0 ? static_cast<std::uint8_t>((select & 0xE0) | (value & 0x1F))
                        : static_cast<std::uint8_t>((select & ~0x20) | (value & 1 ? 0x20 : 0));
    memory_.Write8(bda::kColourSelect, select);
    cpu_.Out8(kColourSelectPort, select);
    return;
  }
  if (which == 1) return;  // no CGA palette in the EGA's 16-colour modes
  // The colour as a palette value: RGB in bits 0..2, the intensity from BL bit 4 in bit 4.
  const std::uint8_t colour = static_cast<std::uint8_t>((value & 0x07) | (value & 0x10));
  // BL = 1Fh becomes 17h, bit 3 being dropped. Palette register 0 and the border get the same
  // colour.
  const std::pair<std::uint8_t, std::uint8_t> writes[] = {{0x00, colour}, {kOverscanIndex, colour}};
  WriteAttributes(writes);
}

// AH=10h: AL=00h palette register BL := BH, 01h overscan := BH, 02h all sixteen and the overscan
// from the 17 bytes at ES:DX.
void Bios::SetPalette(std::uint8_t function) {
  const Registers& r = cpu_.regs();
  switch (function) {
    case 0x00: {
      // Indexes from 10h on are no palette registers but the attribute controller's other
      // settings, so they must not be reached from here.
      if (r.bl() > 0x0F) return;
      const std::pair<std::uint8_t, std::uint8_t> writes[] = {{r.bl(), r.bh()}};
      return WriteAttributes(writes);
    }
    case 0x01: {
      const std::pair<std::uint8_t, std::uint8_t> writes[] = {{kOverscanIndex, r.bh()}};
      return WriteAttributes(writes);
    }
    case 0x02: {
      std::array<std::pair<std::uint8_t, std::uint8_t>, 17> writes;
      for (std::uint8_t i = 0; i < 17; ++i) {
        // The last byte of the table goes to index 11h, not 10h, which is the attribute mode
        // control register.
        writes[i] = {i < 16 ? i : kOverscanIndex, cpu_.Read8(FarPtr{r.es, r.dx} + i)};
      }
      return WriteAttributes(writes);
    }
    default:
      throw MachineFault(fmt::format("INT 10h function 10h with AL = {:02X}h is not offered by this BIOS", function));
  }
}

// The read puts the flip-flop at index, and each pair of writes brings it back there, so the
// closing 20h is taken as an index too. Its bit 5 gives the palette back to the display; the
// indexes written before lack that bit, and the picture would stay blank without the last write.
void Bios::WriteAttributes(std::span<const std::pair<std::uint8_t, std::uint8_t>> writes) {
  cpu_.In8(kInputStatusPort);
  for (const auto& [index, value] : writes) {
    cpu_.Out8(kAttributePort, index);
    cpu_.Out8(kAttributePort, value);
  }
  cpu_.Out8(kAttributePort, kPaletteAddressSource);
}

void Bios::KeyboardService() {
  Registers& r = cpu_.regs();
  switch (r.ah()) {
    case 0x00:
    case 0x10:
      // INT enters with interrupts off; they are turned on before a wait that may last until a key
      // arrives.
      cpu_.Sti();
      while (!keyboard_.Peek()) cpu_.Poll();
      r.ax = *keyboard_.Take();
      break;
    case 0x01:
    case 0x11: {
      // Looks without removing, so a later AH = 00h still gets the key. With none waiting, AX is
      // unchanged and the zero flag is set in the flags the caller gets back.
      auto key = keyboard_.Peek();
      if (key) r.ax = *key;
      cpu_.SetReturnFlags(flag::kZero, key ? 0 : flag::kZero);
      break;
    }
    case 0x02: r.set_al(memory_.Read8(bda::kShiftFlags)); break;
    default:
      throw MachineFault(fmt::format("INT 16h function {:02X}h is not offered by this BIOS", r.ah()));
  }
  cpu_.Spend(cost::kInterrupt);
}

// INT 1Ah AH=00h: CX:DX the tick count, AL whether midnight passed since the last read (cleared).
void Bios::TimeOfDay() {
  Registers& r = cpu_.regs();
  if (r.ah() != 0x00) throw MachineFault(fmt::format("INT 1Ah function {:02X}h is not offered by this BIOS", r.ah()));
  r.dx = memory_.Read16(bda::kTickCount);
  r.cx = memory_.Read16(bda::kTickCount + 2);
  r.set_al(memory_.Read8(bda::kMidnight));
  // Reading uses up the flag: a second call before the next midnight gets AL = 0.
  memory_.Write8(bda::kMidnight, 0);
  cpu_.Spend(cost::kInterrupt);
}

}  // namespace sixtyfour
