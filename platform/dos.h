// DOS as far as its programs use it: processes (program start, EXEC of a .COM or .EXE from the root
// or of a registered program image through its stub, keep resident, terminate, the exit code), the
// memory arena, interrupt vectors, character output to the standard handles, files under one root
// folder, the version, date and time. Errors come back with the carry flag set and the DOS error
// code in AX.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cpu.h"
#include "platform/dos_arena.h"
#include "platform/dos_files.h"
#include "platform/program.h"

namespace sixtyfour {

struct ProgramExit {
  std::uint8_t code = 0;
  bool resident = false;
  std::uint16_t paragraphs_kept = 0;  // the block's size when the program stayed resident
};

// Where the bytes a program writes to its standard output (handle 1) and error (handle 2) go.
using DosOutput = std::function<void(std::uint16_t handle, std::string_view bytes)>;

class Dos {
 public:
  static constexpr std::uint8_t kVector = 0x21;
  static constexpr std::uint8_t kTerminateVector = 0x20;
  // Conventional memory that DOS hands out.
  static constexpr std::uint16_t kFirstFreeSegment = 0x0100;
  static constexpr std::uint16_t kEndSegment = 0xA000;
  // The longest command tail a PSP holds.
  static constexpr std::size_t kMaxTail = 126;

  Dos(Cpu& cpu, Memory& memory, std::filesystem::path root);

  FarPtr Entry() const;

  // The host: a process with a block of `paragraphs` that DOS starts everything else from. Returns
  // its PSP segment; the CPU's SS:SP is set to the block's top and CS:IP into it.
  std::uint16_t CreateHostProcess(std::uint16_t paragraphs);

  // Starts `program` in the largest free block and returns how it ended. The caller's registers
  // come back as they were.
  ProgramExit Start(Program& program);

  // The program image a stub names `name` (see platform/program_stub.h): EXEC of the stub starts
  // it. The program must outlive the machine.
  void RegisterProgram(std::string name, Program& program);
  // Loads the program file `path` (a DOS name inside the root) and runs it with `tail` as its
  // command tail (at most kMaxTail bytes), as EXEC does; the caller's registers come back as they
  // were. A file that cannot be read or loaded gives its DOS error.
  DosResult<ProgramExit> Exec(std::string_view path, std::string_view tail);
  // The registered program that EXEC started last, if any.
  Program* LastRegisteredStarted() const { return last_registered_; }

  void SetOutput(DosOutput output) { output_ = std::move(output); }

  const std::vector<MemoryBlock>& Blocks() const { return arena_.Blocks(); }
  const DosFiles& files() const { return files_; }

 private:
  struct Terminated {
    ProgramExit exit;
  };

  void Serve();
  void KeepResident(Registers& r);
  void Terminate(std::uint8_t code);
  void Allocate(Registers& r);
  void FreeMemory(Registers& r);
  void ResizeMemory(Registers& r);
  void ExecFromProgram(Registers& r);
  void OpenFile(Registers& r);
  void ReadFile(Registers& r);
  void WriteFile(Registers& r);
  void SeekFile(Registers& r);
  void CloseFile(Registers& r);
  void GetDate(Registers& r);
  void GetTime(Registers& r);
  void Write(std::uint16_t handle, std::string_view bytes);
  void Fail(Registers& r, DosError error);
  void Succeed();
  std::string ReadName(FarPtr at) const;
  void WritePsp(std::uint16_t psp, std::uint16_t end_segment, std::uint16_t parent, std::uint16_t environment,
                std::string_view tail);
  // The environment block of a program loaded from `path`, owned by `owner` once it is known.
  DosResult<std::uint16_t> MakeEnvironment(std::string_view path);
  DosResult<std::vector<std::uint8_t>> ReadWholeFile(std::string_view path);
  // Runs the process `name` at `psp` from the registers `entry` leaves until it ends through DOS.
  ProgramExit RunProcess(std::string_view name, std::uint16_t psp, const std::function<void()>& entry);

  Cpu& cpu_;
  Memory& memory_;
  DosFiles files_;
  DosArena arena_{kFirstFreeSegment, kEndSegment};
  std::vector<std::uint8_t> read_buffer_;  // a read's bytes on their way into memory: CX at most
  std::uint16_t current_psp_ = 0;
  ProgramExit last_exit_;                  // what function 4Dh reports
  std::map<std::string, Program*, std::less<>> programs_;
  Program* last_registered_ = nullptr;
  DosOutput output_;
};

}  // namespace sixtyfour
