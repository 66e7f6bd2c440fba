#include "programs/cgadisp/cgadisp.h"

#include "platform/machine.h"
#include "video/cga/cga_screen.h"
#include "video/pixel_layouts.h"

namespace sixtyfour {

Backend CgaDisplayProgram::MakeBackend(Cpu& cpu, const ResidentLayout& layout) {
  Backend backend;
  backend.screen = std::make_unique<CgaScreen>(cpu, CgaSegments{layout.data, layout.file_buffer, layout.offscreen, layout.pick_buffer});
  return backend;
}

std::optional<PixelBytes> CgaDisplayProgram::Inspect(ProgramBuffer buffer, Machine& machine) const {
  if (!layout()) return std::nullopt;
  Memory& memory = machine.memory();
  auto segment_byte = [&memory](std::uint16_t segment) {
    return [&memory, segment](std::uint32_t offset) {
      return memory.Read8(FarPtr{segment, static_cast<std::uint16_t>(offset)});
    };
  };
  switch (buffer) {
    case ProgramBuffer::kPage0: return ReadInterleaved(segment_byte(CgaScreen::kVideoSegment));
    case ProgramBuffer::kPage1: return ReadInterleaved(segment_byte(layout()->file_buffer));
    case ProgramBuffer::kOffscreen: return ReadLinear(segment_byte(layout()->offscreen));
    case ProgramBuffer::kPick: return ReadBytes(segment_byte(layout()->pick_buffer));
  }
  return std::nullopt;
}

}  // namespace sixtyfour
