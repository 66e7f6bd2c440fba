// A raster of design colours with the drawing primitives the pictures are made of.
#pragma once

#include <span>
#include <vector>

#include "assets/palette.h"

namespace sixtyfour::assets {

struct PointF {
  double x = 0, y = 0;
};

// Pixel (x, y) covers [x, x + 1) × [y, y + 1); shapes fill the pixels whose centres they
// contain. Drawing outside the raster is clipped; reading outside gives Clear.
class Canvas {
 public:
  Canvas(int width, int height, Colour fill = Colour::Clear);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Colour At(int x, int y) const;
  void Set(int x, int y, Colour colour);

  void FillRect(int x, int y, int width, int height, Colour colour);
  // A checker of two colours: `even` where x + y is even.
  void FillChecker(int x, int y, int width, int height, Colour even, Colour odd);
  // The rectangle's one-pixel border.
  void FrameRect(int x, int y, int width, int height, Colour colour);
  void Line(int x0, int y0, int x1, int y1, Colour colour);
  void FillPolygon(std::span<const PointF> corners, Colour colour);
  void FillEllipse(double cx, double cy, double rx, double ry, Colour colour);
  // Copies `source` with its top-left at (x, y); Clear pixels of the source leave this canvas
  // as it is.
  void Blit(const Canvas& source, int x, int y);
  // The part of this canvas at (x, y), width × height.
  Canvas Crop(int x, int y, int width, int height) const;

 private:
  int width_;
  int height_;
  std::vector<Colour> pixels_;
};

}  // namespace sixtyfour::assets
