// The script host's side of a service call: a host process with a buffer, one fixed register
// pattern for every INT 06h, and the checks that the service gave back the host's registers and
// flags and wrote nothing but its result.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "hosts/script/script_parser.h"
#include "platform/machine.h"

namespace sixtyfour {

// A service broke the calling convention; the message names the call and what it did.
class HostCallFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class HostCaller {
 public:
  // ES:DI of every call, the start of the host's buffer; the buffer's bytes read CCh before a call.
  static constexpr std::uint16_t kBufferOffset = 0x1000;
  static constexpr std::uint8_t kSentinel = 0xCC;
  // The host's stack, where the interrupt frames go, takes the block's top 4 KiB above this.
  static constexpr std::uint16_t kStackBottom = 0xF000;

  // Creates the host process (a 64 KiB block) on `machine`.
  explicit HostCaller(Machine& machine);

  // Issues INT 06h for `call` and returns the bytes it wrote from ES:DI on (empty when none).
  // Throws HostCallFault when the service changed a register or the flags, or wrote host memory
  // outside its result; anything the machine throws passes through.
  std::vector<std::uint8_t> Call(const CallService& call);

  std::uint16_t psp() const { return psp_; }

 private:
  // The registers every call starts with, then the call's own settings.
  Registers CallRegisters(const CallService& call) const;
  void CheckRegisters(std::uint16_t service, const Registers& expected) const;
  // The bytes of the last call's result; throws when it wrote host memory outside it.
  std::vector<std::uint8_t> Result(std::uint16_t service) const;

  Machine& machine_;
  std::uint16_t psp_;
  Registers host_;  // as DOS set them up: the host's SS:SP and CS:IP
  WriteWatch watch_;  // the host's block below its stack, cleared for every call
  std::array<std::uint8_t, kCallBufferBytes> sentinels_;
};

}  // namespace sixtyfour
