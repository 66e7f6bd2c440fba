#include "pieces/square_update.h"

#include "platform/segment_access.h"

namespace sixtyfour {

namespace {

// The piece type index formula on bytes without its range test; an empty square is a kind of
// its own.
int KindOf(std::int8_t code) {
  constexpr int kEmptyKind = 0x100;
  if (code > 0) return static_cast<std::uint8_t>(code - 2);
  if (code < 0) return static_cast<std::uint8_t>(4 - code);
  return kEmptyKind;
}

}  // namespace

std::optional<bool> SquareUpdate::Change(std::uint8_t square, std::int8_t code) {
  // BUGFIX: the board array has 100 entries; a square index above 99 changes nothing instead of
  // writing into the bytes after it.
  if (square >= kSquareCount) return std::nullopt;
  if (code == 1 || code == -1) return std::nullopt;
  const std::int8_t present = p_.board.array().At(square);
  if (KindOf(code) == KindOf(present)) return std::nullopt;

  const bool occupied = present != kEmpty;
  p_.board.array().Set(square, code);
  p_.carried.Take(code);
  if (!occupied) {
    if (const auto anchor = p_.board.geometry().PieceAnchor(square)) {
      p_.carried.SetPickWrite(true, square);
      p_.carried.MoveToAnchor(*anchor);
      p_.carried.SetPickWrite(false);
    }
  }
  p_.carried.EmptySlots();
  return occupied;
}

void SquareUpdate::SetSquare(std::uint8_t square, std::uint8_t negated_code, std::uint8_t show_flag, FarPtr out) {
  const auto code = static_cast<std::int8_t>(-static_cast<std::int8_t>(negated_code));
  const auto occupied = Change(square, code);
  if (occupied && p_.pages.ShowsSetSquare(show_flag)) p_.screen.ShowHiddenPlayArea();
  SegmentAccess(p_.cpu, out.segment).Write8(out.offset, occupied.value_or(false) ? 1 : 0);
}

}  // namespace sixtyfour
