/*
 * Joins picking, drawing and the carried piece to the services that share them, and does the
 * redraw and pick services itself.
 */
#include "pieces/pieces.h"

#include "platform/segment_access.h"

namespace sixtyfour {

// The services receive picking_, drawing_ and carried_ from this object, so those members must
// stay declared before them.
Pieces::Pieces(const PiecesParts& parts)
    : cpu_(parts.cpu),
      screen_(parts.screen),
      pages_(parts.pages),
      picking_(parts.pick_buffer, parts.pointer),
      drawing_(parts.screen, parts.sprites, parts.board),
      carried_(parts.cpu, parts.screen, parts.sprites, parts.board, parts.pick_buffer),
      drag_(DragParts{parts.cpu, parts.screen, parts.pages, parts.board, parts.pointer, picking_, drawing_, carried_}),
      move_(MoveParts{parts.cpu, parts.data_segment, parts.screen, parts.pages, parts.board, parts.pointer, parts.pick_buffer,
                      picking_, drawing_, carried_}),
      square_update_(SquareUpdateParts{parts.cpu, parts.screen, parts.pages, parts.board, carried_}) {}

void Pieces::RedrawPieces() {
  pages_.SettleOnPageZero();
  drawing_.RedrawAllPieces();
  screen_.ShowHiddenPlayArea();
}

void Pieces::WhatIsUnderPointer(FarPtr out) {
  // Pick also replaces the last pick that a lift reads; the mask drops the floor bit, so 0xAD is
  // written as square 45.
  SegmentAccess(cpu_, out.segment).Write8(out.offset, static_cast<std::uint8_t>(picking_.Pick() & 0x7F));
}

}  // namespace sixtyfour
