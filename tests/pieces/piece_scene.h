// A started driver with an empty board built and solid piece images (every pixel of an image
// opaque, one colour for each side), so that tests can tell by one pixel which piece shows; with
// helpers to put pieces, move the mouse on the virtual clock and look at what is shown.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "board/point.h"
#include "board/board_scene.h"

namespace sixtyfour::testing {

class PieceScene {
 public:
  // Service 1, the block images, the view (service 22) and an empty board (service 20).
  PieceScene(Adapter adapter, std::uint8_t view_kind = 3);

  DriverFixture& driver() { return scene_.driver(); }
  Machine& machine() { return driver().machine(); }
  Adapter adapter() const { return scene_.adapter(); }
  BoardScene& board() { return scene_; }

  // The colours of the block images: positive codes but the queen, the positive queen (code 6),
  // and negative codes.
  std::uint8_t WhiteColour() const { return adapter() == Adapter::kEga ? 14 : 1; }
  std::uint8_t QueenColour() const { return adapter() == Adapter::kEga ? 11 : 3; }
  std::uint8_t BlackColour() const { return adapter() == Adapter::kEga ? 9 : 0; }

  // Service 5: `code` on `square`; returns the result byte.
  std::uint8_t SetSquare(int square, int code, int show_flag);
  // Codes put with service 5 and shown with service 24.
  void Place(const std::vector<std::pair<int, int>>& pieces);
  std::int8_t Square(int square) { return scene_.Square(square); }

  // Where a piece on `square` stands, from the geometry of the last build.
  Point Anchor(int square);
  // The pointer position (service 10), and mouse motion that takes the pointer to (x, y).
  Point PointerPosition();
  void MovePointerTo(Point to);
  // Input `ms` virtual milliseconds from now.
  void At(int ms, InputEvent event);
  void Press(int ms, MouseButton button) { At(ms, MouseButtonChange{button, true}); }
  void Release(int ms, MouseButton button) { At(ms, MouseButtonChange{button, false}); }
  // `action` runs `ms` virtual milliseconds from now, even inside a service.
  void During(int ms, std::function<void()> action);
  void WaitTicks(int n);

  // Service 27; service 28 on `square` (nothing written: the sentinel).
  std::uint8_t WhatIsUnder();
  std::uint8_t LiftAndDrag(int square);

  // The colour indexes the monitor shows now, and of the hidden page (EGA page 1, CGA buffer).
  PixelBytes Shown();
  PixelBytes Hidden() { return driver().Inspect(ProgramBuffer::kPage1); }
  std::uint8_t Pick(int x, int y) { return scene_.Pick(x, y); }
  // EGA: the start address high byte now in the CRTC.
  std::uint8_t StartAddressHigh();

 private:
  void InstallBlockImages();

  BoardScene scene_;
};

inline std::uint8_t PixelAt(const PixelBytes& pixels, int x, int y) { return pixels[y * 320 + x]; }

}  // namespace sixtyfour::testing
