// The ROM BIOS: the vector table at power-on, the BIOS data area, the timer tick (INT 08h, which
// issues INT 1Ch), video (INT 10h: mode set and read, the CGA colour select, the EGA palette),
// the equipment and memory size (INT 11h, 12h), the keyboard (INT 16h), the time of day
// (INT 1Ah) and a do-nothing handler.
#pragma once

#include "platform/cpu.h"
#include "platform/keyboard.h"
#include "platform/video_card.h"

namespace sixtyfour {

class Bios {
 public:
  static constexpr std::uint16_t kSegment = 0xF000;
  // The BIOS's IRET: the INT 1Ch default and the handler of every vector 00h..1Fh without a service.
  static constexpr FarPtr kIret{kSegment, 0xFF53};

  Bios(Cpu& cpu, Memory& memory, VideoCard& card, Keyboard& keyboard);

  // Fills the vector table (00h..1Fh) and the BIOS data area.
  void PowerOn();

 private:
  void TimerTick();
  void Video();
  void SetColourSelect(std::uint8_t which, std::uint8_t value);
  void SetPalette(std::uint8_t function);
  // Attribute controller registers (index, value) written as the EGA BIOS does, display on after.
  void WriteAttributes(std::span<const std::pair<std::uint8_t, std::uint8_t>> writes);
  void KeyboardService();
  void TimeOfDay();

  Cpu& cpu_;
  Memory& memory_;
  VideoCard& card_;
  Keyboard& keyboard_;
};

// Writes a vector table entry directly (for the platform's own set-up).
void SetVector(Memory& memory, std::uint8_t vector, FarPtr handler);
FarPtr GetVector(Memory& memory, std::uint8_t vector);

}  // namespace sixtyfour
