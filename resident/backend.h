// The adapter back-end a program image binds to the shared driver code: the screen model and the
// adapter forms of the algorithms that differ between the two cards.
// The back ends (adapters/ega/, adapters/cga/) sit above every subsystem whose adapter forms they give.
#pragma once

#include <memory>

#include "board/icon_ops.h"
#include "board/rotation_ops.h"
#include "input/pointer_ops.h"
#include "menus/menu_drawing.h"
#include "video/animation_pages.h"
#include "video/board_ops.h"
#include "video/picture_ops.h"
#include "video/piece_sprites.h"
#include "video/picture_paths.h"
#include "video/screen.h"
#include "video/text_ops.h"

namespace sixtyfour {

struct Backend {
  std::unique_ptr<Screen> screen;
  std::unique_ptr<PointerOps> pointer;
  std::unique_ptr<PictureOps> pictures;
  std::unique_ptr<TextOps> text;
  std::unique_ptr<BoardOps> board;
  std::unique_ptr<MenuDrawing> menus;
  std::unique_ptr<PieceSprites> pieces;
  std::unique_ptr<AnimationPages> animation_pages;
  std::unique_ptr<RotationOps> rotation;
  std::unique_ptr<IconOps> icons;
  PicturePaths picture_paths;
};

}  // namespace sixtyfour
