// Service 3, draw icon: the banner, the icons of the icon strip and the two king images of the
// piece set, put straight into display memory at a place the host names in units of 8 pixels.
#pragma once

#include <cstdint>

#include "board/icon_ops.h"
#include "board/view_settings.h"
#include "video/piece_sprites.h"

namespace sixtyfour {

class Icons {
 public:
  Icons(ViewSettings& view_settings, IconOps& ops, PieceSprites& pieces)
      : view_settings_(view_settings), ops_(ops), pieces_(pieces) {}

  // Service 3: BX = `selector`, CX = `column`, DX = `row`. Selector 0 the banner at (96, 0);
  // 1..6 icon selector - 1; 7 and 8 the kings of type index 11 and 5; 9 icons 6, 7 and 8 side by
  // side; above 9 nothing.
  void Draw(std::uint16_t selector, std::uint16_t column, std::uint16_t row);

 private:
  void DrawKing(std::uint8_t type_index, std::uint16_t column, std::uint16_t row);

  ViewSettings& view_settings_;
  IconOps& ops_;
  PieceSprites& pieces_;
};

}  // namespace sixtyfour
