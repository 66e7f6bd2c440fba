// The mouse and its driver behind INT 33h (functions 00h reset, 03h buttons and position, 07h and 08h
// ranges, 0Bh motion counters). Motion arrives in mickeys; this driver moves its own position one
// pixel per mickey in both directions.
#pragma once

#include <cstdint>

#include "platform/cpu.h"

namespace sixtyfour {

enum class MousePresence {
  kPresent,   // a driver answers and a mouse is there
  kAbsent,    // INT 33h leads to an IRET: the reset leaves AX = 0
  kNoVector,  // INT 33h holds 0000:0000
};

enum class MouseButton { kLeft, kRight };

class Mouse {
 public:
  static constexpr std::uint8_t kVector = 0x33;
  static constexpr FarPtr kDriverEntry{0xC800, 0x0000};

  Mouse(Cpu& cpu, MousePresence presence);

  // The vector INT 33h must hold for this presence; `iret` is the BIOS's do-nothing handler.
  FarPtr VectorFor(FarPtr iret) const;

  // The hand on the mouse.
  void Move(int dx, int dy);
  void SetButton(MouseButton button, bool down);

  MousePresence presence() const { return presence_; }
  // How many INT 33h calls reached the driver, and how many of them read the buttons (03h).
  std::uint64_t calls() const { return calls_; }
  std::uint64_t button_reads() const { return button_reads_; }

 private:
  void Serve();
  void Reset();

  Cpu& cpu_;
  MousePresence presence_;
  std::uint16_t buttons_ = 0;  // bit 0 left, bit 1 right
  std::uint16_t mickeys_x_ = 0, mickeys_y_ = 0;  // 16-bit counters that wrap, read as signed
  int x_ = 0, y_ = 0;
  int min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 199;
  std::uint64_t calls_ = 0;
  std::uint64_t button_reads_ = 0;
};

}  // namespace sixtyfour
