// DOS as far as its programs use it: program start with a program segment prefix and a memory
// block, keep resident (31h), terminate (4Ch), free memory (49h), interrupt vectors (25h, 35h) and
// files (3Dh open, 3Fh read, 3Eh close) under one root folder. Errors come back with the carry flag
// set and the DOS error code in AX.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/cpu.h"
#include "platform/dos_files.h"
#include "platform/program.h"

namespace sixtyfour {

struct ProgramExit {
  std::uint8_t code = 0;
  bool resident = false;
  std::uint16_t paragraphs_kept = 0;  // the block's size when the program stayed resident
};

struct MemoryBlock {
  std::uint16_t segment = 0;     // the first paragraph of the block, which a program's PSP occupies
  std::uint16_t paragraphs = 0;
  std::uint16_t owner = 0;       // PSP segment of the process that owns it
};

class Dos {
 public:
  static constexpr std::uint8_t kVector = 0x21;
  // Conventional memory that DOS hands out.
  static constexpr std::uint16_t kFirstFreeSegment = 0x0100;
  static constexpr std::uint16_t kEndSegment = 0xA000;

  Dos(Cpu& cpu, Memory& memory, std::filesystem::path root);

  FarPtr Entry() const;

  // The host: a process with a block of `paragraphs` that DOS starts everything else from. Returns
  // its PSP segment; the CPU's SS:SP is set to the block's top and CS:IP into it.
  std::uint16_t CreateHostProcess(std::uint16_t paragraphs);

  // Starts `program` in the largest free block and returns how it ended. The caller's registers
  // come back as they were.
  ProgramExit Start(Program& program);

  const std::vector<MemoryBlock>& Blocks() const { return blocks_; }
  const DosFiles& files() const { return files_; }

 private:
  struct Terminated {
    ProgramExit exit;
  };

  void Serve();
  void KeepResident(Registers& r);
  void Terminate(Registers& r);
  void FreeMemory(Registers& r);
  void OpenFile(Registers& r);
  void ReadFile(Registers& r);
  void CloseFile(Registers& r);
  void Fail(Registers& r, DosError error);
  void Succeed();
  std::string ReadName(FarPtr at) const;
  std::optional<MemoryBlock> LargestFree() const;
  void WritePsp(std::uint16_t psp, std::uint16_t end_segment, std::uint16_t parent);

  Cpu& cpu_;
  Memory& memory_;
  DosFiles files_;
  std::vector<MemoryBlock> blocks_;  // allocated blocks in address order
  std::vector<std::uint8_t> read_buffer_;  // a read's bytes on their way into memory: CX at most
  std::uint16_t current_psp_ = 0;
};

}  // namespace sixtyfour
