// The resident driver: installation at program start, the service interrupt 06h with its
// dispatcher and service table, and removal. One body of code for both adapters; the screen
// back-end it is given is the only difference.
#pragma once

#include <array>
#include <cstdint>

#include "platform/cpu.h"
#include "resident/data_segment.h"
#include "resident/resident_layout.h"
#include "video/backend.h"

namespace sixtyfour {

class Driver {
 public:
  static constexpr std::uint8_t kServiceVector = 0x06;
  // Near addresses in the code segment.
  static constexpr std::uint16_t kDispatcherEntry = 0x0100;
  static constexpr std::uint16_t kServiceEntries = 0x0200;  // service n at kServiceEntries + 16 n

  Driver(Cpu& cpu, Backend& backend, const ResidentLayout& layout);
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Program start: takes over vector 06h and stays resident; does not return.
  void Install();

 private:
  using Routine = void (Driver::*)();

  void Dispatch();
  void CallService(std::uint16_t number);

  void RemoveDriver();      // 0
  void Initialise();        // 1
  void ClearStatusLine();   // 4
  void ReadAdapterLetter(); // 30
  void NotYetOffered() {}

  FarPtr Data(std::uint16_t offset) const { return FarPtr{layout_.data, offset}; }

  Cpu& cpu_;
  Screen& screen_;
  ResidentLayout layout_;
  std::array<Routine, data::kServiceCount> routines_{};
};

}  // namespace sixtyfour
