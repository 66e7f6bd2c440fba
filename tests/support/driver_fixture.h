// A machine with one of the two driver programs started, and a host that calls its services.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "programs/display_programs.h"
#include "tests/support/adapter_param.h"

namespace sixtyfour::testing {

struct ServiceArgs {
  std::uint16_t bx = 0, cx = 0, dx = 0;
  std::vector<std::uint8_t> input{};  // placed at ES:DI before the call
};

class DriverFixture {
 public:
  static constexpr std::uint16_t kBufferOffset = 0x1000;
  static constexpr std::uint8_t kSentinel = 0xCC;

  // `tick_storm`: a timer tick at every interrupt point (Cpu::SetTickStorm).
  explicit DriverFixture(Adapter adapter, MousePresence mouse = MousePresence::kPresent,
                         std::filesystem::path root = ".", bool tick_storm = false);

  Machine& machine() { return *machine_; }
  Program& program() { return *program_; }
  const ProgramExit& exit() const { return exit_; }
  FarPtr buffer() const { return FarPtr{host_, kBufferOffset}; }
  std::uint16_t host_segment() const { return host_; }

  // INT 06h with SI = service; the host buffer at ES:DI is filled with the sentinel first.
  // Returns the registers as the host got them back.
  Registers Call(std::uint16_t service, const ServiceArgs& args = {});
  // The first n bytes of the host buffer.
  std::vector<std::uint8_t> Result(std::size_t n);
  PixelBytes Inspect(ProgramBuffer buffer);

 private:
  std::unique_ptr<Machine> machine_;
  std::unique_ptr<Program> program_;
  std::uint16_t host_ = 0;
  ProgramExit exit_;
};

}  // namespace sixtyfour::testing
