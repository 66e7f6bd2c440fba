// Silhouettes of the pieces, as unions of simple parts in the frame of one piece image.
#pragma once

#include <variant>
#include <vector>

#include "assets/canvas.h"

namespace sixtyfour::assets {

enum class PieceKind { Pawn, Knight, Bishop, Rook, Queen, King };

// Shape families; the draughts families give men for the pawn and crowned kings for the king.
enum class PieceFamily { Staunton, Modern, Slim, ReededDraughts, PlainDraughts };

struct EllipsePart {
  double cx, cy, rx, ry;
};
// A solid of revolution's slice: rows y0..y1, half-width growing linearly from w0 to w1.
struct TaperPart {
  double y0, y1, w0, w1, cx = 12;
};
struct PolygonPart {
  std::vector<PointF> corners;
};

// Accent parts are painted in the set's accent colour (the crowns of draughts kings).
enum class PartRole { Body, Accent };

struct ShapePart {
  std::variant<EllipsePart, TaperPart, PolygonPart> geometry;
  PartRole role = PartRole::Body;
};

struct PieceShape {
  std::vector<ShapePart> parts;               // their union is the piece
  std::vector<ShapePart> holes;               // cut out of it
  std::vector<std::vector<PointF>> details;   // lines drawn inside the piece
};

bool Contains(const ShapePart& part, PointF point);

// In the 24 × 40 frame of an upright image, standing on its bottom edge.
PieceShape UprightShape(PieceFamily family, PieceKind kind);
// In the 24 × 20 frame of a flat image.
PieceShape FlatShape(PieceFamily family, PieceKind kind);

}  // namespace sixtyfour::assets
