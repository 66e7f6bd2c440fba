#include "pieces/drag.h"

#include "input/pointer_record.h"
#include "pieces/animation_frame.h"
#include "platform/segment_access.h"

namespace sixtyfour {

namespace {

constexpr std::uint16_t kSquareBits = 0x7F;  // a pick id without its floor bit

}  // namespace

void Drag::LiftAndDrag(std::uint8_t square, FarPtr out) {
  if (p_.board.array().At(square) == kEmpty) return;
  Lift();
  SegmentAccess(p_.cpu, out.segment).Write8(out.offset, static_cast<std::uint8_t>(p_.carried.target_square()));
}

void Drag::Lift() {
  const std::uint16_t lifted = p_.picking.last() & kSquareBits;
  const std::int8_t code = p_.board.array().At(lifted);
  const auto anchor = p_.board.geometry().PieceAnchor(lifted);
  // A code on a square without an anchor point (the host may set a border square) is never drawn
  // and cannot be carried either.
  if (code == kEmpty || code == kBorder || !anchor) {
    p_.carried.Take(kEmpty);
    p_.carried.SetTargetSquare(0);
    return;
  }
  p_.carried.Take(code);
  if (p_.pointer.record().scan_byte == key_state::kLeftScan) Run(lifted, code, *anchor);
}

void Drag::Run(std::uint16_t lifted, std::int8_t code, Point anchor) {
  p_.picking.Pick();
  {
    // BUGFIX: the pointer stays on show for the frames, each of which takes it off the page it
    // changes first; the whole-page rewrites before and after them run with it off the page and
    // end with forget pointer backgrounds, so a shown pointer neither pastes an old background
    // back nor is copied into a page.
    const PointerRule off_page(p_.pointer, PointerRule::Use::kOffPage);
    if (!p_.pages.BeginDrag(static_cast<std::uint8_t>(p_.picking.last()), p_.picking.AfterHotSpot())) {
      p_.pointer.SetDragging(false);
      return;
    }
    p_.carried.SquareBoxTest(p_.pointer);

    p_.board.array().Set(lifted, kEmpty);
    p_.board.RedrawFloor();
    p_.drawing.RedrawAllPieces();
    p_.pages.ShowTakeOff();
    p_.carried.EmptySlots();
  }

  const bool flat = ImageKindFor(p_.board.view_settings()) == PieceImageKind::kFlat;
  p_.pointer.SetPosition(anchor.x, static_cast<std::int16_t>(flat ? anchor.y + CarriedPiece::kFlatReferenceBelowAnchor : anchor.y));
  p_.pointer.SetDragging(true);

  do {
    p_.picking.Pick();
    p_.carried.SquareBoxTest(p_.pointer);
    ShowAnimationFrame(p_.pointer, p_.pages, [this] {
      p_.carried.FollowPointer(p_.pointer);
      p_.carried.DrawCarryOverlay();
    });
  } while (p_.pointer.record().release_byte != key_state::kLeftRelease);

  {
    const PointerRule off_page(p_.pointer, PointerRule::Use::kOffPage);
    Drop(lifted, code);
    p_.pages.EndDrag();
  }
  p_.pointer.SetDragging(false);
}

void Drag::Drop(std::uint16_t lifted, std::int8_t code) {
  std::uint16_t target = p_.carried.target_square();
  bool occupied = false;
  if (target == CarriedPiece::kNoSquare) {
    target = lifted;
  } else {
    occupied = p_.board.array().At(target) != kEmpty;
  }
  p_.board.array().Set(target, code);
  p_.carried.SetTargetSquare(target);
  if (occupied) {
    p_.board.RedrawFloor();
    p_.drawing.RedrawAllPieces();
  } else if (const auto anchor = p_.board.geometry().PieceAnchor(target)) {
    p_.carried.SetPickWrite(true, static_cast<std::uint8_t>(target));
    p_.carried.MoveToAnchor(*anchor);
    p_.carried.SetPickWrite(false);
  }
  p_.screen.ShowHiddenPlayArea();
  p_.carried.EmptySlots();
}

}  // namespace sixtyfour
