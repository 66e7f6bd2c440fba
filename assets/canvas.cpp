// Drawing primitives over a raster of design colours.
#include "assets/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sixtyfour::assets {

// Holds a picture as one row-major array of colours and draws shapes into it. Writes go through
// Set and reads by coordinate through At; both check the bounds, so shapes may hang over the
// edges. Negative sizes give an empty canvas. Clear serves as transparency: Crop preserves it and
// Blit skips it, so a cut-out can be laid over another picture.
Canvas::Canvas(int width, int height, Colour fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

Colour Canvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Colour::Clear;
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Canvas::Set(int x, int y, Colour colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = colour;
}

// The loop bounds are clipped first, so a large rectangle costs only its visible pixels. A zero or
// negative size draws nothing.
void Canvas::FillRect(int x, int y, int width, int height, Colour colour) {
  for (int row = std::max(y, 0); row < std::min(y + height, height_); ++row) {
    for (int col = std::max(x, 0); col < std::min(x + width, width_); ++col) Set(col, row, colour);
  }
}

// The pattern follows canvas coordinates, not the rectangle's corner, so neighbouring areas join
// without a seam.
void Canvas::FillChecker(int x, int y, int width, int height, Colour even, Colour odd) {
  for (int row = std::max(y, 0); row < std::min(y + height, height_); ++row) {
    for (int col = std::max(x, 0); col < std::min(x + width, width_); ++col) Set(col, row, (col + row) % 2 == 0 ? even : odd);
  }
}

void Canvas::FrameRect(int x, int y, int width, int height, Colour colour) {
  // Without this check a rectangle of zero width would still get its side lines, as those are
  // always one pixel wide.
  if (width <= 0 || height <= 0) return;
  FillRect(x, y, width, 1, colour);
  FillRect(x, y + height - 1, width, 1, colour);
  FillRect(x, y, 1, height, colour);
  FillRect(x + width - 1, y, 1, height, colour);
}

void Canvas::Line(int x0, int y0, int x1, int y1, Colour colour) {
  // Bresenham, both ends included.
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    Set(x0, y0, colour);
    if (x0 == x1 && y0 == y1) return;
    // Both tests use the error from before this step, so x and y can advance together on a
    // diagonal. From (0, 0) to (3, 1) this sets (0, 0), (1, 0), (2, 1) and (3, 1).
    const int twice = 2 * error;
    if (twice >= dy) error += dy, x0 += sx;
    if (twice <= dx) error += dx, y0 += sy;
  }
}

void Canvas::FillPolygon(std::span<const PointF> corners, Colour colour) {
  if (corners.size() < 3) return;
  // Even-odd scanline fill sampled at pixel centres.
  for (int row = 0; row < height_; ++row) {
    const double y = row + 0.5;
    std::vector<double> crossings;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const PointF& a = corners[i];
      const PointF& b = corners[(i + 1) % corners.size()];
      // Counts an edge only if its ends lie on different sides of the scanline, with a point on
      // the line taken as above it. A shared corner is thus not counted twice, crossings come in
      // pairs, and horizontal edges never reach the division below.
      if ((a.y <= y) == (b.y <= y)) continue;
      crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // A pixel belongs to the span if its centre is at or after the left crossing and before the
      // right one. Crossings 2.5 and 5.5 fill columns 2 to 4; a polygon starting at 5.5 begins
      // with column 5, so adjoining shapes neither overlap nor leave gaps.
      const int first = static_cast<int>(std::ceil(crossings[i] - 0.5));
      const int last = static_cast<int>(std::ceil(crossings[i + 1] - 0.5)) - 1;
      for (int col = std::max(first, 0); col <= std::min(last, width_ - 1); ++col) Set(col, row, colour);
    }
  }
}

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, Colour colour) {
  // Also keeps the divisions by the radii below from dividing by zero.
  if (rx <= 0 || ry <= 0) return;
  const int top = std::max(0, static_cast<int>(std::floor(cy - ry)));
  const int bottom = std::min(height_ - 1, static_cast<int>(std::ceil(cy + ry)));
  const int left = std::max(0, static_cast<int>(std::floor(cx - rx)));
  const int right = std::min(width_ - 1, static_cast<int>(std::ceil(cx + rx)));
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      // Measures from the pixel's centre. With cx = 73.5 and rx = 5.5, column 68 is 5 away and can
      // be filled, while column 67 is 6 away and cannot.
      const double u = (col + 0.5 - cx) / rx, v = (row + 0.5 - cy) / ry;
      if (u * u + v * v <= 1.0) Set(col, row, colour);
    }
  }
}

void Canvas::Blit(const Canvas& source, int x, int y) {
  for (int row = 0; row < source.Height(); ++row) {
    for (int col = 0; col < source.Width(); ++col) {
      const Colour c = source.At(col, row);
      if (c != Colour::Clear) Set(x + col, y + row, c);
    }
  }
}

Canvas Canvas::Crop(int x, int y, int width, int height) const {
  Canvas part(width, height);
  for (int row = 0; row < height; ++row) {
    // Parts of the area outside this canvas read as Clear, so the result keeps the requested size.
    for (int col = 0; col < width; ++col) part.Set(col, row, At(x + col, y + row));
  }
  return part;
}

}  // namespace sixtyfour::assets
