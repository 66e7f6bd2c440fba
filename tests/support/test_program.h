// A small resident program for host tests. Its start puts an INT 06h dispatcher at an address in
// its own block, remembering the vector it replaces, and stays resident (code 47h, 29C0h
// paragraphs). The dispatcher saves the caller's registers on the caller's stack, runs the service
// SI names on a stack of its own and gives the registers back. Each service shows one thing a host
// must cope with:
//   0  puts the old vector back             4  returns with BX = 0000h
//   1  writes 01 02 03 at ES:DI             5  writes one byte just before ES:DI
//   2  changes every register, restores     6  never returns (a busy loop on memory)
//   3  waits for a key, writes its character
//   7  sets the adapter's graphics mode and paints the first byte of display memory in the top
//      colour (EGA: pixels 0..7 of row 0 in colour 15; CGA: pixels 0..3 in colour 3)
// Its pick buffer (64000 bytes in its block) holds the low byte of each byte's offset.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/program.h"
#include "platform/video_card.h"

namespace sixtyfour {

class TestProgram : public Program {
 public:
  static constexpr std::uint8_t kExitCode = 0x47;
  static constexpr std::uint16_t kResidentParagraphs = 0x29C0;

  explicit TestProgram(Adapter adapter) : adapter_(adapter) {}

  std::string_view Name() const override { return "testprog"; }
  void Start(Cpu& cpu) override;
  std::optional<PixelBytes> Inspect(ProgramBuffer buffer, Machine& machine) const override;

 private:
  void Dispatch(Cpu& cpu);
  // Runs one service; false when it "forgets" to give BX back.
  bool Serve(Cpu& cpu, std::uint16_t service);
  FarPtr PickBuffer() const;

  Adapter adapter_;
  std::uint16_t psp_ = 0;  // 0 until started
  FarPtr old_vector_;
};

}  // namespace sixtyfour
