// Sampling a silhouette at pixel centres and colouring it.
#include "assets/piece_painter.h"

#include <cmath>
#include <optional>
#include <vector>

namespace sixtyfour::assets {
namespace {

// The role of the last part that covers the point, or nothing outside the piece.
std::optional<PartRole> RoleAt(const PieceShape& shape, PointF p) {
  // Holes are tested before the parts, so a hole wins over every part, whatever order they were
  // added in.
  for (const ShapePart& hole : shape.holes) {
    if (Contains(hole, p)) return std::nullopt;
  }
  std::optional<PartRole> role;
  // No early exit: a later part must be able to override an earlier one, as a crown does over the
  // man beneath it.
  for (const ShapePart& part : shape.parts) {
    if (Contains(part, p)) role = part.role;
  }
  return role;
}

}  // namespace

Canvas PaintShape(const PieceShape& shape, int width, int height, Finish finish, const PieceColours& colours) {
  std::vector<std::optional<PartRole>> roles(static_cast<std::size_t>(width * height));
  auto role = [&](int x, int y) -> std::optional<PartRole> {
    // Beyond the image counts as outside, so a piece that touches the border still gets its
    // outline there.
    if (x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
    return roles[static_cast<std::size_t>(y * width + x)];
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) roles[static_cast<std::size_t>(y * width + x)] = RoleAt(shape, {x + 0.5, y + 0.5});
  }
  auto inside = [&](int x, int y) { return role(x, y).has_value(); };
  auto on_edge = [&](int x, int y) {
    return !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
  };

  // The lines go to a canvas of their own, where White only marks a hit. The loop below can then
  // clip them to the piece and let outline and accent win over them.
  Canvas lines(width, height);
  for (const auto& line : shape.details) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      lines.Line(static_cast<int>(std::floor(line[i].x)), static_cast<int>(std::floor(line[i].y)),
                 static_cast<int>(std::floor(line[i + 1].x)), static_cast<int>(std::floor(line[i + 1].y)),
                 Colour::White);
    }
  }
  const Colour line_colour = finish == Finish::Shaded ? colours.detail : colours.outline;

  Canvas image(width, height);
  for (int y = 0; y < height; ++y) {
    // An empty row keeps left = width and right = -1, but the division below is never reached for
    // it.
    int left = width, right = -1;
    for (int x = 0; x < width; ++x) {
      if (inside(x, y)) left = std::min(left, x), right = std::max(right, x);
    }
    for (int x = 0; x < width; ++x) {
      if (!inside(x, y)) continue;
      Colour c = colours.body;
      // Position across this row's span, between 0 and 1. For a span of x 4 to 13, x 6 gives 0.25
      // (light) and x 11 gives 0.75 (shade).
      const double u = (x - left + 0.5) / (right - left + 1);
      if (on_edge(x, y)) {
        c = colours.outline;
      } else if (role(x, y) == PartRole::Accent) {
        c = colours.accent;
      } else if (lines.At(x, y) != Colour::Clear) {
        c = line_colour;
      } else if (finish == Finish::Shaded) {
        if (u > 0.15 && u < 0.35) c = colours.light;
        if (u > 0.7) c = colours.shade;
      } else if (finish == Finish::Bold) {
        auto outline_at = [&](int nx, int ny) { return inside(nx, ny) && on_edge(nx, ny); };
        // A pixel that is not on the edge itself but touches one that is belongs to the second
        // contour.
        if (outline_at(x - 1, y) || outline_at(x + 1, y) || outline_at(x, y - 1) || outline_at(x, y + 1)) c = colours.shade;
      }
      image.Set(x, y, c);
    }
  }
  return image;
}

}  // namespace sixtyfour::assets
