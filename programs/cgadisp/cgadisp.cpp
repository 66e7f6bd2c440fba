/*
 * Assembles the CGA drawing objects around one shared CgaScreen and reads the program's pixel
 * buffers back for inspection. MakeBackend takes its memory segments from the resident layout,
 * creates the screen first because later constructors need it, and hands ownership of everything
 * to the returned Backend. Inspect uses the same layout to find the buffers, so it answers only
 * once a layout exists. A segment given a new role in one method must be changed in the other as
 * well.
 */
#include "programs/cgadisp/cgadisp.h"

#include "adapters/cga/cga_animation_pages.h"
#include "adapters/cga/cga_board.h"
#include "adapters/cga/cga_carried_room.h"
#include "adapters/cga/cga_menus.h"
#include "adapters/cga/cga_pictures.h"
#include "adapters/cga/cga_pieces.h"
#include "adapters/cga/cga_pointer.h"
#include "adapters/cga/cga_rotation.h"
#include "adapters/cga/cga_screen.h"
#include "adapters/cga/cga_text.h"
#include "board/icon_ops.h"
#include "input/input_area.h"
#include "menus/menu_area.h"
#include "pieces/pieces_area.h"
#include "platform/machine.h"
#include "text/text_drawing.h"
#include "video/pixel_layouts.h"

namespace sixtyfour {

// The icon blits take the icons and the banner in the sizes the pictures cut them to.
static_assert(IconOps::IconBytes(CgaScreen::kGeometry) == CgaPictures::kIconBytes);
static_assert(IconOps::BannerBytes(CgaScreen::kGeometry) == CgaPictures::kBannerBytes);

Backend CgaDisplayProgram::MakeBackend(Cpu& cpu, const ResidentLayout& layout) {
  Backend backend;
  // The screen lives on the heap, so references to it taken below stay valid when ownership later
  // moves into the backend. The file buffer passed here also goes to the menu background, the
  // pieces and the carried room, and Inspect reads it as page 1.
  auto screen = std::make_unique<CgaScreen>(cpu, CgaSegments{layout.data, layout.file_buffer, layout.offscreen, layout.pick_buffer});
  backend.pointer = std::make_unique<PointerDrawing>(cpu, *screen, CgaPointer::kLayout, std::make_unique<CgaPointer>(*screen),
                                                     FarPtr{layout.data, data::kInputArea + input_area::kPointerImage},
                                                     layout.pointer_save);
  backend.pictures = std::make_unique<CgaPictures>(cpu, *screen, layout.pick_buffer);
  backend.text = std::make_unique<TextDrawing>(cpu, *screen, layout.data, std::make_unique<CgaText>(*screen));
  backend.board = std::make_unique<BoardOps>(CgaBoard(layout.data));
  // The menus draw through the text object, so backend.text must already be filled in when it is
  // dereferenced here.
  backend.menus = std::make_unique<MenuDrawing>(
      cpu, *screen, *backend.text, layout.data, data::kMenuArea + menu_area::kTextScratch, kCgaMenuForm,
      std::make_unique<CgaMenuBackground>(cpu, *screen, CgaMenuSegments{layout.file_buffer, layout.status_save}));
  backend.pieces = std::make_unique<PieceSprites>(
      cpu, *screen, std::make_unique<CgaPieces>(cpu, *screen, layout.data, layout.file_buffer),
      std::make_unique<CgaCarriedRoom>(FarPtr{layout.data, pieces_area::At(pieces_area::kCarriedRoom)}, layout.file_buffer),
      CgaPieces::SpriteLayout(layout.pick_buffer));
  backend.animation_pages = std::make_unique<CgaAnimationPages>(*screen);
  backend.rotation = std::make_unique<RotationOps>(cpu, *screen, CgaRotation::kLayout, std::make_unique<CgaRotation>(cpu, *screen));
  backend.icons = std::make_unique<IconOps>(cpu, *screen, layout.data, layout.icon_strip);
  backend.picture_paths = kPicturePaths;
  // Moved last, because the local pointer is null afterwards and the constructors above
  // dereference it.
  backend.screen = std::move(screen);
  return backend;
}

std::optional<PixelBytes> CgaDisplayProgram::Inspect(ProgramBuffer buffer, Machine& machine) const {
  // Without a layout even page 0 is refused, although its segment is a constant.
  if (!layout()) return std::nullopt;
  Memory& memory = machine.memory();
  auto segment_byte = [&memory](std::uint16_t segment) {
    return [&memory, segment](std::uint32_t offset) {
      return memory.Read8(FarPtr{segment, 0} + offset);
    };
  };
  // Offscreen rows follow one another, while both pages use the CGA's two banks. With 80-byte
  // rows, row 3 starts at 240 here but at 8192 + 80 = 8272 on a page.
  auto linear_rows = [](int y) { return y * CgaScreen::kBytesPerRow; };
  auto interleaved_rows = [](int y) { return CgaScreen::kGeometry.RowOffset(y); };
  switch (buffer) {
    case ProgramBuffer::kPage0: return ReadTwoBitPixels(segment_byte(CgaScreen::kVideoSegment), interleaved_rows);
    case ProgramBuffer::kPage1: return ReadTwoBitPixels(segment_byte(layout()->file_buffer), interleaved_rows);
    case ProgramBuffer::kOffscreen: return ReadTwoBitPixels(segment_byte(layout()->offscreen), linear_rows);
    // Pick data is taken as whole bytes, not unpacked into two-bit pixels.
    case ProgramBuffer::kPick: return ReadBytes(segment_byte(layout()->pick_buffer));
  }
  return std::nullopt;
}

}  // namespace sixtyfour
