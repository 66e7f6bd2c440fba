// The geometry of every piece family.
#include "assets/piece_shapes.h"

#include <algorithm>
#include <cmath>

namespace sixtyfour::assets {
namespace {

// Builds each piece from ellipses, tapers and polygons in image pixels, with y growing downwards
// and x 12 as the axis. UprightShape and FlatShape pick a builder by family; the builder collects
// parts, holes and detail lines, and Scaled derives the slim and most flat forms from upright
// ones. Contains then answers whether one part covers a point. The caller has to combine those
// answers, since a shape is only a list and nothing here merges its parts.
constexpr double kCentre = 12;

ShapePart Ellipse(double cx, double cy, double rx, double ry, PartRole role = PartRole::Body) {
  return {EllipsePart{cx, cy, rx, ry}, role};
}
ShapePart Taper(double y0, double y1, double w0, double w1) { return {TaperPart{y0, y1, w0, w1, kCentre}, PartRole::Body}; }
ShapePart Box(double x0, double y0, double x1, double y1, PartRole role = PartRole::Body) {
  return {PolygonPart{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}, role};
}
ShapePart Polygon(std::vector<PointF> corners, PartRole role = PartRole::Body) {
  return {PolygonPart{std::move(corners)}, role};
}
// A level line centred on the axis: Across(35, 9) runs from x 3 to x 21.
std::vector<PointF> Across(double y, double half_width) { return {{kCentre - half_width, y}, {kCentre + half_width, y}}; }

// An ellipse as a closed line of points.
std::vector<PointF> Ring(double cx, double cy, double rx, double ry) {
  std::vector<PointF> points;
  constexpr int kSteps = 24;
  // The loop includes kSteps, so the 25th point falls back on the first and closes the line.
  for (int i = 0; i <= kSteps; ++i) {
    const double a = 2 * M_PI * i / kSteps;
    points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return points;
}

// Every part and line mapped by x' = cx + (x - cx) * sx + dx, y' = y * sy + dy.
PieceShape Scaled(const PieceShape& shape, double sx, double sy, double dx, double dy) {
  // x scales about the axis, so a centred piece stays centred, while y scales from the top of the
  // frame.
  auto point = [&](PointF p) { return PointF{kCentre + (p.x - kCentre) * sx + dx, p.y * sy + dy}; };
  auto part = [&](const ShapePart& in) {
    // Working on a copy keeps the part's role and leaves the source shape unchanged.
    ShapePart out = in;
    if (auto* e = std::get_if<EllipsePart>(&out.geometry)) {
      // The centre moves as a point, but the radii are lengths: they take the scale and never the
      // offset.
      const PointF c = point({e->cx, e->cy});
      *e = {c.x, c.y, e->rx * sx, e->ry * sy};
    } else if (auto* t = std::get_if<TaperPart>(&out.geometry)) {
      *t = {t->y0 * sy + dy, t->y1 * sy + dy, t->w0 * sx, t->w1 * sx, point({t->cx, 0}).x};
    } else if (auto* p = std::get_if<PolygonPart>(&out.geometry)) {
      for (PointF& c : p->corners) c = point(c);
    }
    return out;
  };
  PieceShape result;
  for (const ShapePart& p : shape.parts) result.parts.push_back(part(p));
  for (const ShapePart& p : shape.holes) result.holes.push_back(part(p));
  for (const auto& line : shape.details) {
    std::vector<PointF> mapped;
    for (const PointF& p : line) mapped.push_back(point(p));
    result.details.push_back(std::move(mapped));
  }
  return result;
}

// The foot shared by all Staunton pieces, from y 33 to 40. A body has to reach down to y 33, or a
// gap would show above it.
void AddStauntonBase(PieceShape& s) {
  s.parts.push_back(Taper(35.5, 40, 9, 10.5));
  s.parts.push_back(Ellipse(kCentre, 35.5, 9, 1.2));
  s.parts.push_back(Taper(33, 35.5, 7, 8));
  s.details.push_back(Across(35, 9));
}

// The switch adds a body to the common foot. All parts here have the Body role, so their order
// does not affect the result.
PieceShape Staunton(PieceKind kind) {
  PieceShape s;
  AddStauntonBase(s);
  switch (kind) {
    case PieceKind::Pawn:
      s.parts.push_back(Taper(25, 33, 2.8, 6.5));
      s.parts.push_back(Ellipse(kCentre, 25, 5.8, 1.7));
      s.parts.push_back(Ellipse(kCentre, 19.5, 5, 5));
      s.details.push_back(Across(26, 5));
      break;
    case PieceKind::Knight:
      s.parts.push_back(Polygon({{5.5, 33.5}, {6.5, 29}, {8.5, 25.5}, {7.5, 23.5}, {4, 22.5}, {1.5, 21},
                                 {1.2, 18.5}, {3, 16}, {7, 12.5}, {8, 9.5}, {9.5, 6.5}, {11, 9}, {12.5, 6},
                                 {14.5, 8.5}, {18, 10.5}, {20.5, 15}, {21.5, 20}, {21, 26}, {19.5, 30},
                                 {19, 33.5}}));
      s.details.push_back({{9, 14.5}, {10, 14.5}});
      s.details.push_back({{1.8, 20.5}, {5, 21}});
      s.details.push_back({{14.5, 10}, {17.5, 14}, {18.5, 19}, {18.5, 26}});
      break;
    case PieceKind::Bishop:
      s.parts.push_back(Taper(22, 33, 2.6, 6.5));
      s.parts.push_back(Ellipse(kCentre, 22.5, 6, 1.7));
      s.parts.push_back(Ellipse(kCentre, 15, 5.2, 6.8));
      // Bridges the head, whose top is at y 8.2, and the ball, whose bottom is at y 6.4; without
      // it the ball would float.
      s.parts.push_back(Polygon({{kCentre, 5}, {kCentre - 3, 10}, {kCentre + 3, 10}}));
      s.parts.push_back(Ellipse(kCentre, 4.5, 1.9, 1.9));
      s.details.push_back({{13, 10.5}, {16, 15.5}});
      s.details.push_back(Across(20.5, 4));
      break;
    case PieceKind::Rook:
      s.parts.push_back(Taper(15, 33, 5.5, 7.5));
      s.parts.push_back(Ellipse(kCentre, 31.5, 7.5, 1.4));
      s.parts.push_back(Taper(7.5, 15, 8.5, 8.5));
      // The notches start at y 7, above the turret's top at 7.5, so they open upwards instead of
      // leaving a closed window.
      s.holes.push_back(Box(6.8, 7, 9.2, 10.5));
      s.holes.push_back(Box(14.8, 7, 17.2, 10.5));
      s.details.push_back(Across(14.5, 8));
      s.details.push_back(Across(30, 6.5));
      break;
    case PieceKind::Queen:
      s.parts.push_back(Taper(19, 33, 3, 7));
      s.parts.push_back(Ellipse(kCentre, 19, 6.5, 1.8));
      // Wider at the top than at the bottom: the half-width shrinks from 8 to 4 going down.
      s.parts.push_back(Taper(9, 19, 8, 4));
      for (const double x : {4.3, 8.2, 12.0, 15.8, 19.7}) s.parts.push_back(Ellipse(x, 7.8, 1.7, 1.7));
      s.parts.push_back(Ellipse(kCentre, 9, 4, 2.6));
      s.parts.push_back(Ellipse(kCentre, 4.3, 2, 2));
      s.details.push_back(Across(11, 6));
      break;
    case PieceKind::King:
      s.parts.push_back(Taper(18, 33, 3.5, 7));
      s.parts.push_back(Ellipse(kCentre, 18, 7, 1.8));
      s.parts.push_back(Taper(10, 18, 7.5, 4));
      s.parts.push_back(Ellipse(kCentre, 10, 7.5, 2.6));
      // The post runs down to y 8.5, past the top of the ellipse at 7.4, which joins the cross to
      // the head.
      s.parts.push_back(Box(10.6, 0.5, 13.4, 8.5));
      s.parts.push_back(Box(8.2, 2.5, 15.8, 5));
      s.details.push_back(Across(12.5, 6));
      break;
  }
  return s;
}

// Same scheme as Staunton with a plainer foot: bodies end at y 35, where the foot begins.
PieceShape Modern(PieceKind kind) {
  PieceShape s;
  s.parts.push_back(Taper(35, 40, 8, 9.5));
  s.details.push_back(Across(35.5, 8));
  switch (kind) {
    case PieceKind::Pawn:
      s.parts.push_back(Taper(22, 35, 2.5, 6.5));
      s.parts.push_back(Ellipse(kCentre, 19, 4.8, 4.8));
      break;
    case PieceKind::Knight:
      s.parts.push_back(Polygon({{5, 35}, {6.5, 27}, {2.5, 24.5}, {2.5, 17.5}, {9, 10}, {10, 5.5},
                                 {13, 9}, {17.5, 10.5}, {19.5, 16}, {19.5, 35}}));
      s.details.push_back({{8, 15}, {9, 15}});
      s.details.push_back({{2.5, 21}, {6, 21}});
      break;
    case PieceKind::Bishop:
      s.parts.push_back(Taper(13, 35, 2, 7));
      s.parts.push_back(Ellipse(kCentre, 10, 4, 4));
      s.parts.push_back(Box(10.8, 2.5, 13.2, 6.5));
      s.details.push_back({{10, 8}, {14, 12}});
      break;
    case PieceKind::Rook:
      s.parts.push_back(Taper(14, 35, 6, 7));
      s.parts.push_back(Taper(8, 14, 8.5, 8.5));
      s.holes.push_back(Box(10, 7, 14, 11));
      s.details.push_back(Across(14, 7.5));
      break;
    case PieceKind::Queen:
      s.parts.push_back(Taper(14, 35, 3.5, 7));
      s.parts.push_back(Taper(7, 14, 8, 3.5));
      // Triangles pointing down, open above the rim at y 7. They stay clear of the ball added
      // below, which spans x 9.6 to 14.4.
      s.holes.push_back(Polygon({{6, 6}, {9, 6}, {7.5, 10}}));
      s.holes.push_back(Polygon({{15, 6}, {18, 6}, {16.5, 10}}));
      s.parts.push_back(Ellipse(kCentre, 5, 2.4, 2.4));
      break;
    case PieceKind::King:
      s.parts.push_back(Taper(11, 35, 4.5, 7.5));
      s.parts.push_back(Taper(8, 11, 6.5, 6.5));
      s.parts.push_back(Box(10.5, 0, 13.5, 8));
      s.parts.push_back(Box(8, 2, 16, 5));
      s.details.push_back(Across(11.5, 6));
      break;
  }
  return s;
}

// The lower half of an ellipse, left to right: the front edge of a round face seen from above.
std::vector<PointF> FrontArc(double cx, double cy, double rx, double ry) {
  std::vector<PointF> points;
  constexpr int kSteps = 12;
  for (int i = 0; i <= kSteps; ++i) {
    // The angle falls from pi to 0, which gives left to right; the sine is not negative there, so
    // with y downwards the arc hangs below cy.
    const double a = M_PI * (kSteps - i) / kSteps;
    points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return points;
}

// A draughts man seen from the side: a short cylinder with its top face towards the viewer,
// its top at `top`.
void AddMan(PieceShape& s, double top, bool reeded) {
  // With top at 29.5 the wall ends at 36.5 and the lower ellipse at 39.5, just inside the 40 rows.
  constexpr double kHeight = 7, kRadius = 10.5;
  s.parts.push_back(Taper(top, top + kHeight, kRadius, kRadius));
  s.parts.push_back(Ellipse(kCentre, top, kRadius, 3.5));
  s.parts.push_back(Ellipse(kCentre, top + kHeight, kRadius, 3));
  if (!reeded) s.details.push_back(Ring(kCentre, top, 6.5, 2));
  s.details.push_back(FrontArc(kCentre, top, kRadius, 3.5));
  s.details.push_back(FrontArc(kCentre, top + kHeight, kRadius, 3));
  if (reeded) {
    // The grooves crowd towards the sides, as even ones on a cylinder appear to.
    for (const double x : {2.5, 4.5, 7.5, 12.0, 16.5, 19.5, 21.5}) {
      const double dx = (x - kCentre) / kRadius;
      // Height of the front curve at x, 1 in the middle and 0 at the rim. At x 12 the groove runs
      // from top + 5 to top + 9, between the two arcs. The max keeps the root valid should an x
      // lie beyond the radius.
      const double front = std::sqrt(std::max(0.0, 1 - dx * dx));
      s.details.push_back({{x, top + 3.5 * front + 1.5}, {x, top + kHeight + 3 * front - 1}});
    }
  }
}

std::vector<PointF> CrownCorners(double x0, double y_bottom, double width, double height) {
  const double w = width, h = height;
  // Three tips with two valleys, the middle tip a tenth higher. For (5.5, 23, 13, 9) the outer
  // tips are at y 14, the valleys at 18.95 and the middle tip at (12, 13.1).
  return {{x0, y_bottom}, {x0, y_bottom - h}, {x0 + w * 0.25, y_bottom - h * 0.45}, {x0 + w * 0.5, y_bottom - h * 1.1},
          {x0 + w * 0.75, y_bottom - h * 0.45}, {x0 + w, y_bottom - h}, {x0 + w, y_bottom}};
}

PieceShape Draughts(PieceKind kind, bool reeded) {
  PieceShape s;
  // Every kind except the king gives a single man.
  if (kind != PieceKind::King) {
    AddMan(s, 29.5, reeded);
    return s;
  }
  AddMan(s, 29.5, reeded);
  // The upper man's wall is 7 high, so it ends at 29.5, exactly on the lower man's top.
  AddMan(s, 22.5, reeded);
  // Added last, because the last part covering a point decides its role; the crown overlaps the
  // upper man's top face.
  s.parts.push_back(Polygon(CrownCorners(5.5, 23, 13, 9), PartRole::Accent));
  return s;
}

PieceShape FlatDraughts(PieceKind kind, bool reeded) {
  PieceShape s;
  // Seen from above, so one disc stands for the whole man; it spans y 0.8 to 19.2 of the 20 rows.
  s.parts.push_back(Ellipse(kCentre, 10, 10.5, 9.2));
  s.details.push_back(Ring(kCentre, 10, 7, 6));
  if (reeded) s.details.push_back(Ring(kCentre, 10, 4, 3.4));
  if (kind == PieceKind::King) s.parts.push_back(Polygon(CrownCorners(6.5, 14, 11, 7.5), PartRole::Accent));
  return s;
}

}  // namespace

// Points on the boundary of an ellipse or taper count as inside. Radii must not be zero, as they
// divide.
bool Contains(const ShapePart& part, PointF p) {
  if (const auto* e = std::get_if<EllipsePart>(&part.geometry)) {
    const double u = (p.x - e->cx) / e->rx, v = (p.y - e->cy) / e->ry;
    return u * u + v * v <= 1.0;
  }
  if (const auto* t = std::get_if<TaperPart>(&part.geometry)) {
    if (p.y < t->y0 || p.y > t->y1) return false;
    // Needs y1 above y0 in value, since their difference divides. Taper(25, 33, 2.8, 6.5) at y 29
    // gives a half-width of 4.65.
    const double w = t->w0 + (t->w1 - t->w0) * (p.y - t->y0) / (t->y1 - t->y0);
    return std::abs(p.x - t->cx) <= w;
  }
  const auto& corners = std::get<PolygonPart>(part.geometry).corners;
  bool inside = false;
  // j trails i and starts at the last corner, so the closing edge is included. With no corners the
  // loop does not run and the answer is false.
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const PointF& a = corners[i];
    const PointF& b = corners[j];
    // Counts the edges to the right of the point; an odd count means inside. Comparing both ends
    // with the same > skips level edges, which would divide by zero, and counts a shared corner
    // once. In a box from x 6.8 to 9.2, a point at x 8 meets only the right edge.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

PieceShape UprightShape(PieceFamily family, PieceKind kind) {
  switch (family) {
    case PieceFamily::Staunton: return Staunton(kind);
    case PieceFamily::Modern: return Modern(kind);
    // Only the width shrinks, so the piece keeps its height and still stands on the bottom edge.
    case PieceFamily::Slim: return Scaled(Staunton(kind), 0.8, 1, 0, 0);
    case PieceFamily::ReededDraughts: return Draughts(kind, true);
    case PieceFamily::PlainDraughts: return Draughts(kind, false);
  }
  // Reached only for a value outside the enumerators; the empty shape covers no point.
  return {};
}

PieceShape FlatShape(PieceFamily family, PieceKind kind) {
  switch (family) {
    case PieceFamily::ReededDraughts: return FlatDraughts(kind, true);
    case PieceFamily::PlainDraughts: return FlatDraughts(kind, false);
    // The foot at y 40 lands at 40 * 0.47 + 0.9 = 19.7, just inside the 20 rows.
    default:
      // The upright silhouette at half height: a diagram-like piece on its square.
      return Scaled(UprightShape(family, kind), 0.7, 0.47, 0, 0.9);
  }
}

}  // namespace sixtyfour::assets
