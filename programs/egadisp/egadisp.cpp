/*
 * Assembles the EGA drawing objects around one shared EgaScreen and reads the program's pixel
 * buffers back for inspection. MakeBackend creates the screen before the objects that draw on it
 * and gives the returned Backend ownership of them all. Inspect draws on two sources: both display
 * pages come from the card's planes, while the offscreen and pick buffers come from main memory at
 * segments named in the layout.
 */
#include "programs/egadisp/egadisp.h"

#include "adapters/ega/ega_animation_pages.h"
#include "adapters/ega/ega_board.h"
#include "adapters/ega/ega_carried_room.h"
#include "adapters/ega/ega_menus.h"
#include "adapters/ega/ega_pictures.h"
#include "adapters/ega/ega_pieces.h"
#include "adapters/ega/ega_pointer.h"
#include "adapters/ega/ega_rotation.h"
#include "adapters/ega/ega_screen.h"
#include "adapters/ega/ega_text.h"
#include "board/icon_ops.h"
#include "input/input_area.h"
#include "memory_map/image_tables.h"
#include "menus/menu_area.h"
#include "pieces/pieces_area.h"
#include "platform/machine.h"
#include "text/text_drawing.h"
#include "video/pixel_layouts.h"

namespace sixtyfour {

// The icon blits take the icons and the banner in the sizes the pictures cut them to.
static_assert(IconOps::IconBytes(EgaScreen::kGeometry) == EgaPictures::kIconBytes);
static_assert(IconOps::BannerBytes(EgaScreen::kGeometry) == images::kBannerBytesMost);

Backend EgaDisplayProgram::MakeBackend(Cpu& cpu, const ResidentLayout& layout) {
  Backend backend;
  // Later constructors take references to this heap object. Moving the unique_ptr at the end
  // changes its owner, not its address, so they remain valid.
  auto screen = std::make_unique<EgaScreen>(cpu, layout.data, layout.offscreen);
  backend.pointer = std::make_unique<PointerDrawing>(cpu, *screen, EgaPointer::kLayout, std::make_unique<EgaPointer>(*screen),
                                                     FarPtr{layout.data, data::kInputArea + input_area::kPointerImage},
                                                     layout.pointer_save);
  backend.pictures = std::make_unique<EgaPictures>(cpu, *screen);
  backend.text = std::make_unique<TextDrawing>(cpu, *screen, layout.data, std::make_unique<EgaText>(*screen));
  backend.board = std::make_unique<BoardOps>(EgaBoard(layout.data));
  // Needs backend.text to exist already, since the menus are given a reference to it.
  backend.menus = std::make_unique<MenuDrawing>(cpu, *screen, *backend.text, layout.data, data::kMenuArea + menu_area::kTextScratch,
                                                kEgaMenuForm, std::make_unique<EgaMenuBackground>(cpu, *screen));
  backend.pieces = std::make_unique<PieceSprites>(
      cpu, *screen, std::make_unique<EgaPieces>(cpu, *screen, layout.data),
      std::make_unique<EgaCarriedRoom>(*screen, FarPtr{layout.data, pieces_area::At(pieces_area::kCarriedRoom)}),
      EgaPieces::SpriteLayout(layout.pick_buffer));
  backend.animation_pages = std::make_unique<EgaAnimationPages>(*screen);
  backend.rotation = std::make_unique<RotationOps>(cpu, *screen, EgaRotation::kLayout, std::make_unique<EgaRotation>(*screen));
  backend.icons = std::make_unique<IconOps>(cpu, *screen, layout.data, layout.icon_strip);
  backend.picture_paths = kPicturePaths;
  backend.screen = std::move(screen);
  return backend;
}

std::optional<PixelBytes> EgaDisplayProgram::Inspect(ProgramBuffer buffer, Machine& machine) const {
  // This also refuses the two display pages, though reading them needs nothing from the layout.
  if (!layout()) return std::nullopt;
  Memory& memory = machine.memory();
  auto segment_byte = [&memory](std::uint16_t segment) {
    return [&memory, segment](std::uint32_t offset) {
      return memory.Read8(FarPtr{segment, 0} + offset);
    };
  };
  // Reads the planes directly because a read through the CPU window depends on the card's
  // registers and loads its latches. The mask keeps the sum inside a 65536-byte plane: 0xFFFF + 1
  // comes back to offset 0.
  auto page = [&machine](std::uint32_t page_offset) {
    return ReadPlanar([&machine, page_offset](int plane, std::uint32_t offset) {
      return machine.card().Plane(plane)[(page_offset + offset) & 0xFFFF];
    });
  };
  switch (buffer) {
    case ProgramBuffer::kPage0: return page(0);
    case ProgramBuffer::kPage1: return page(EgaScreen::kPage1);
    case ProgramBuffer::kOffscreen: {
      // The four planes lie one after another in this segment, so byte 10 of plane 2 is at 2 *
      // kPlaneBytes + 10. The reader is captured by reference, which holds because it outlives the
      // ReadPlanar call.
      auto byte = segment_byte(layout()->offscreen);
      return ReadPlanar([&byte](int plane, std::uint32_t offset) { return byte(plane * EgaScreen::kPlaneBytes + offset); });
    }
    case ProgramBuffer::kPick: return ReadBytes(segment_byte(layout()->pick_buffer));
  }
  return std::nullopt;
}

}  // namespace sixtyfour
