/*
 * Starts the display program beside a host process in an emulated machine and calls its services
 * through interrupt 0x06, with arguments in registers and data in a buffer in the host's segment.
 */
#include "support/driver_fixture.h"

namespace sixtyfour::testing {

DriverFixture::DriverFixture(Adapter adapter, MousePresence mouse, std::filesystem::path root, bool tick_storm)
    : machine_(std::make_unique<Machine>(
          MachineConfig{.adapter = adapter, .mouse = mouse, .root = std::move(root), .tick_storm = tick_storm})),
      program_(MakeDisplayProgram(adapter)) {
  host_ = machine_->dos().CreateHostProcess(0x1000);
  exit_ = machine_->dos().Start(*program_);
}

Registers DriverFixture::Call(std::uint16_t service, const ServiceArgs& args) {
  Memory& memory = machine_->memory();
  // Filling 4096 bytes with the sentinel wipes the last call's output and marks what the service
  // leaves unwritten, so Result has to be read before the next Call.
  for (int i = 0; i < 0x1000; ++i) memory.Write8(buffer() + i, kSentinel);
  for (std::size_t i = 0; i < args.input.size(); ++i) memory.Write8(buffer() + int(i), args.input[i]);
  Registers& r = machine_->cpu().regs();
  r.si = service;
  r.bx = args.bx;
  r.cx = args.cx;
  r.dx = args.dx;
  r.es = host_;
  r.di = kBufferOffset;
  machine_->cpu().Interrupt(0x06);
  // r refers to the live registers; returning by value gives the caller a snapshot that later
  // calls leave alone.
  return r;
}

std::vector<std::uint8_t> DriverFixture::Result(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = machine_->memory().Read8(buffer() + int(i));
  return bytes;
}

PixelBytes DriverFixture::Inspect(ProgramBuffer buffer) {
  auto bytes = program_->Inspect(buffer, *machine_);
  if (!bytes) throw std::runtime_error("the program has no such buffer");
  return *bytes;
}

}  // namespace sixtyfour::testing
