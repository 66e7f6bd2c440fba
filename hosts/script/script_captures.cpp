/*
 * Compares single pixels with what a script expects and writes pictures to files. The data comes
 * either from the monitor's captured frame, which needs no program, or from a buffer of the
 * started program, fetched through Inspect. A failed expectation, an absent program or an absent
 * buffer is thrown as std::runtime_error with a message for the script's user.
 */
#include "hosts/script/script_captures.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "files/capture.h"

namespace sixtyfour {

namespace {

// The program's buffer behind a dump; nothing for the monitor's picture.
std::optional<ProgramBuffer> ProgramBufferFor(DumpSource source) {
  // kAll names no single buffer and ends up as nothing, just like kVisible, so TakeDump has to
  // deal with it before asking here.
  switch (source) {
    case DumpSource::kVisible: return std::nullopt;
    case DumpSource::kPage0: return ProgramBuffer::kPage0;
    case DumpSource::kPage1: return ProgramBuffer::kPage1;
    case DumpSource::kOffscreen: return ProgramBuffer::kOffscreen;
    case DumpSource::kPick: return ProgramBuffer::kPick;
    case DumpSource::kAll: break;
  }
  return std::nullopt;
}

// The words complete "the program has no ...", which is why the fallback reads "such buffer".
const char* Described(ProgramBuffer buffer) {
  switch (buffer) {
    case ProgramBuffer::kPage0: return "page 0";
    case ProgramBuffer::kPage1: return "page 1";
    case ProgramBuffer::kOffscreen: return "off-screen copy";
    case ProgramBuffer::kPick: return "pick buffer";
  }
  return "such buffer";
}

// A null pointer stands for no program started; going through here turns it into an error before
// it is dereferenced.
const Program& Started(const Program* program) {
  if (!program) throw std::runtime_error("no program has been started");
  return *program;
}

PixelBytes Inspect(Machine& machine, const Program* program, ProgramBuffer buffer) {
  std::optional<PixelBytes> bytes = Started(program).Inspect(buffer, machine);
  if (!bytes) throw std::runtime_error(fmt::format("the program has no {}", Described(buffer)));
  return *bytes;
}

}  // namespace

void CheckPixel(Machine& machine, const ExpectPixel& expect) {
  const std::uint8_t shown = machine.monitor().Capture().IndexAt(expect.x, expect.y);
  if (shown != expect.colour) {
    throw std::runtime_error(fmt::format("expected pixel ({}, {}) to be {}, the screen shows {}{}", expect.x, expect.y,
                                         expect.colour, shown, shown == Frame::kNothing ? " (nothing)" : ""));
  }
}

void CheckPick(Machine& machine, const Program* program, const ExpectPick& expect) {
  const PixelBytes pick = Inspect(machine, program, ProgramBuffer::kPick);
  // The buffer is read row by row: (3, 2) is found at 2 * kWidth + 3.
  const std::uint8_t held = pick[static_cast<std::size_t>(expect.y * Frame::kWidth + expect.x)];
  if (held != expect.value) {
    throw std::runtime_error(fmt::format("expected pick ({}, {}) to be {}, the pick buffer holds {}", expect.x,
                                         expect.y, expect.value, held));
  }
}

void TakeScreenshot(Machine& machine, const Screenshot& shot, int scale) {
  WriteImage(shot.file, machine.monitor().Capture(), scale);
}

void TakeDump(Machine& machine, const Program* program, const Dump& dump) {
  if (dump.source == DumpSource::kAll) {
    // Every buffer the program has, into a file of its own.
    const Program& started = Started(program);
    for (const auto& [name, source] : kDumpBuffers) {
      const std::optional<ProgramBuffer> buffer = ProgramBufferFor(source);
      // A buffer this program lacks is skipped here, whereas a dump that asks for it by name fails
      // in Inspect. A source without a program buffer passes on to be dumped from the monitor.
      if (buffer && !started.Inspect(*buffer, machine)) continue;
      // Calls itself with a single source, and the dump's file serves as a prefix: "out" becomes
      // "out-", the buffer's name and ".raw".
      TakeDump(machine, program, Dump{source, dump.file.string() + "-" + std::string(name) + ".raw"});
    }
    return;
  }
  if (std::optional<ProgramBuffer> buffer = ProgramBufferFor(dump.source)) {
    WriteRaw(dump.file, Inspect(machine, program, *buffer));
  } else {
    // Reached for the monitor's picture, which can be dumped even when `program` is null.
    WriteRaw(dump.file, machine.monitor().Capture().index);
  }
}

}  // namespace sixtyfour
