// The carried piece: the piece a drag or a move animation moves over the board, drawn from its
// reference point over the saved background of the hidden page, behind the pieces that stand
// nearer (the occlusion mask), and the square box test that finds the square under it.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "input/pointer.h"
#include "board/pick_buffer.h"
#include "platform/cpu.h"
#include "video/piece_sprites.h"
#include "video/screen.h"

namespace sixtyfour {

class CarriedPiece {
 public:
  // The target square when the piece is over no square.
  static constexpr std::uint16_t kNoSquare = 0xFFFF;
  // The flat view carries a piece from 29 rows below its anchor point.
  static constexpr std::int16_t kFlatReferenceBelowAnchor = 29;

  CarriedPiece(Cpu& cpu, Screen& screen, PieceSprites& sprites, Board& board, PickBuffer& pick_buffer)
      : cpu_(cpu), screen_(screen), sprites_(sprites), board_(board), pick_buffer_(pick_buffer) {}

  // Service 1: the rows of an upright carried image (40), then nothing carried, the slots empty.
  void SetRowCount(std::int16_t rows) { rows_ = rows; }
  void Clear();

  // The piece code carried and its type index (no image for a code outside the table).
  void Take(std::int8_t code);
  std::int8_t code() const { return code_; }
  // The square found by the last box test, move or drop (kNoSquare: none).
  std::uint16_t target_square() const { return target_square_; }
  void SetTargetSquare(std::uint16_t square) { target_square_ = square; }
  // While set, the carried piece's shown pixels get `pick_id` in the pick buffer.
  void SetPickWrite(bool on, std::uint8_t pick_id = 0) {
    pick_write_ = on;
    pick_id_ = pick_id;
  }

  // Retrace wait, the last background put back, the piece drawn at the anchor point (flat view:
  // 29 rows lower).
  void MoveToAnchor(Point anchor);
  // Retrace wait, the last background put back, the piece drawn at the pointer position (when
  // a piece is carried).
  void FollowPointer(const Pointer& pointer);
  // The carry overlay image over the piece: 10 rows down in the perspective view, 8 more for pawns.
  void DrawCarryOverlay();
  // The first playable square whose box holds the test point (12 pixels right of the pointer
  // position and 2 rows above it; 24 more rows up in the flat view) into the target square, with
  // interrupts disabled so the position cannot change half way.
  void SquareBoxTest(const Pointer& pointer);
  void EmptySlots() { sprites_.EmptyCarriedSlots(); }

 private:
  bool Flat();
  void SaveAndDraw(Point reference);
  // The highest square index whose pieces lie behind the reference point (0: none hides it).
  std::uint8_t DepthThreshold(Point reference);
  // The occlusion mask of the carried block at `reference`: a pixel may show the carried piece
  // where its pick id is a floor id or at most `threshold`; threshold 0: everywhere.
  void BuildOcclusionMask(Point reference, std::uint8_t threshold);
  // The carried piece's image on the hidden page through the occlusion mask, its rows ending at
  // reference y - 1 (upright, as many as the row count) or reference y - 21 (flat); with the pick
  // write flag its shown pixels get the pick id.
  void DrawImage(Point reference, bool flat);

  Cpu& cpu_;
  Screen& screen_;
  PieceSprites& sprites_;
  Board& board_;
  PickBuffer& pick_buffer_;
  std::int8_t code_ = 0;
  std::uint8_t type_index_ = 0;
  Point reference_;
  std::uint16_t target_square_ = 0;
  bool pick_write_ = false;
  std::uint8_t pick_id_ = 0;
  std::uint8_t depth_threshold_ = 0;
  std::int16_t rows_ = 0;
};

}  // namespace sixtyfour
