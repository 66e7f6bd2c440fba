#include "programs/egadisp/egadisp.h"

#include "platform/machine.h"
#include "video/ega/ega_screen.h"
#include "video/pixel_layouts.h"

namespace sixtyfour {

Backend EgaDisplayProgram::MakeBackend(Cpu& cpu, const ResidentLayout& layout) {
  Backend backend;
  backend.screen = std::make_unique<EgaScreen>(cpu, layout.data, layout.offscreen);
  return backend;
}

std::optional<PixelBytes> EgaDisplayProgram::Inspect(ProgramBuffer buffer, Machine& machine) const {
  if (!layout()) return std::nullopt;
  Memory& memory = machine.memory();
  auto segment_byte = [&memory](std::uint16_t segment) {
    return [&memory, segment](std::uint32_t offset) {
      return memory.Read8(FarPtr{segment, static_cast<std::uint16_t>(offset)});
    };
  };
  auto page = [&machine](std::uint32_t page_offset) {
    return ReadPlanar([&machine, page_offset](int plane, std::uint32_t offset) {
      return machine.card().Plane(plane)[(page_offset + offset) & 0xFFFF];
    });
  };
  switch (buffer) {
    case ProgramBuffer::kPage0: return page(0);
    case ProgramBuffer::kPage1: return page(EgaScreen::kPage1);
    case ProgramBuffer::kOffscreen: {
      auto byte = segment_byte(layout()->offscreen);
      return ReadPlanar([&byte](int plane, std::uint32_t offset) { return byte(plane * EgaScreen::kPlaneBytes + offset); });
    }
    case ProgramBuffer::kPick: return ReadBytes(segment_byte(layout()->pick_buffer));
  }
  return std::nullopt;
}

}  // namespace sixtyfour
