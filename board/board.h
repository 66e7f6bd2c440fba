// The board view as the driver's services see it: the board array, the view settings, the
// geometry and the drawing of the board without pieces, and the services that reset the board,
// exchange the view settings, put the pointer on a square and redraw the board's floor.
#pragma once

#include <cstdint>
#include <optional>

#include "board/board_array.h"
#include "board/board_drawing.h"
#include "board/board_geometry.h"
#include "board/label_sets.h"
#include "board/square_references.h"
#include "board/view_settings.h"
#include "board/pick_buffer.h"
#include "platform/cpu.h"
#include "video/board_ops.h"
#include "video/screen.h"
#include "video/text_ops.h"

namespace sixtyfour {

class Board {
 public:
  // The view service 1 starts with.
  static constexpr std::int16_t kStartTurnAngle = 8;
  static constexpr std::uint16_t kStartTiltDivisor = 40;

  Board(Cpu& cpu, std::uint16_t data_segment, Screen& screen, BoardOps& ops, TextOps& text, PickBuffer& pick_buffer);
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  // Program start: the view settings, the starting position, the square reference table and the
  // label strings.
  void Load();

  // Service 1's steps: the perspective view; the orientation 0 that the mode set brings; the
  // starting turn angle and tilt divisor.
  void SelectPerspectiveView() { view_settings_.SetViewKind(ViewKind::kPerspective); }
  void ResetOrientation() { view_settings_.SetOrientation(0); }
  void SetStartingTurnAndTilt();

  // Service 20: every playable square empty, the board built and shown.
  void ClearBoard();
  // Services 21 and 22.
  void ReadViewSettings(FarPtr to) { view_settings_.ReadRecord(to); }
  void WriteViewSettings(FarPtr from) { view_settings_.WriteRecord(from); }
  // Service 26: the pointer position that puts the hot spot 3 pixels left of and above the
  // square's corner opposite its reference point, for BX = 4 x square; nothing where the square
  // has no such corner.
  std::optional<Point> PointerPositionOnSquare(std::uint16_t bx);

  // Board build with the view settings as they stand (services 20 and 29).
  void Build();
  // The pick buffer cleared and the board redrawn with the geometry of the last build (service 31
  // and the redraws of a drag or a move).
  void RedrawFloor();

  BoardArray& array() { return array_; }
  ViewSettings& view_settings() { return view_settings_; }
  BoardGeometry& geometry() { return geometry_; }

 private:
  Screen& screen_;
  PickBuffer& pick_buffer_;
  ViewSettings view_settings_;
  BoardArray array_;
  SquareReferences references_;
  LabelSets labels_;
  BoardGeometry geometry_;
  BoardDrawing drawing_;
};

}  // namespace sixtyfour
