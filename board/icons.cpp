#include "board/icons.h"

namespace sixtyfour {

namespace {

constexpr std::uint16_t kBanner = 0;
constexpr std::uint16_t kFirstIcon = 1;
constexpr std::uint16_t kLastIcon = 6;
constexpr std::uint16_t kNegativeKing = 7;
constexpr std::uint16_t kPositiveKing = 8;
constexpr std::uint16_t kIconTriple = 9;  // icons 6, 7 and 8 side by side
constexpr std::uint8_t kTripleFirst = 6;
constexpr std::uint16_t kIconColumns = 4;  // 32 pixels

constexpr std::uint8_t kNegativeKingIndex = 11;
constexpr std::uint8_t kPositiveKingIndex = 5;
// Where a king stands relative to the cell's top: the flat image lower, any view kind but the
// two named ones higher.
constexpr std::int16_t kFlatKingBelow = 21;
constexpr std::int16_t kOtherViewAbove = 8;

}  // namespace

void Icons::Draw(std::uint16_t selector, std::uint16_t column, std::uint16_t row) {
  if (selector == kBanner) {
    ops_.DrawBanner();
  } else if (selector >= kFirstIcon && selector <= kLastIcon) {
    ops_.DrawIcon(static_cast<std::uint8_t>(selector - kFirstIcon), column, row);
  } else if (selector == kNegativeKing) {
    DrawKing(kNegativeKingIndex, column, row);
  } else if (selector == kPositiveKing) {
    DrawKing(kPositiveKingIndex, column, row);
  } else if (selector == kIconTriple) {
    for (std::uint8_t i = 0; i < 3; ++i) {
      ops_.DrawIcon(static_cast<std::uint8_t>(kTripleFirst + i), static_cast<std::uint16_t>(column + kIconColumns * i), row);
    }
  }
}

void Icons::DrawKing(std::uint8_t type_index, std::uint16_t column, std::uint16_t row) {
  PieceImageDrawing king{.type_index = type_index,
                         .x = static_cast<std::int16_t>(8 * column),
                         .y = static_cast<std::int16_t>(8 * row),
                         .target = PieceTarget::kPageZero,
                         .pick_id = std::nullopt};
  const std::uint8_t view_kind = view_settings_.ViewKindByte();
  if (view_kind == static_cast<std::uint8_t>(ViewKind::kFlat)) {
    king.kind = PieceImageKind::kFlat;
    king.y = static_cast<std::int16_t>(king.y + kFlatKingBelow);
  } else if (view_kind != static_cast<std::uint8_t>(ViewKind::kPerspective)) {
    king.y = static_cast<std::int16_t>(king.y - kOtherViewAbove);
  }
  // The king images write no pick ids: service 27 over them reports what the board drawing and
  // the pieces left there, never a square where no board square is.
  pieces_.DrawPieceImage(king);
}

}  // namespace sixtyfour
