// The adapter forms of the board drawing: colour selectors turned into colours, spans and strip
// columns painted into the off-screen copy, and where the two adapters put the flat board's
// corners and frame, the strips and the labels. The shared board code (board/) decides what to paint.
#pragma once

#include <cstdint>

namespace sixtyfour {

// Colour selectors: what the board drawing names; each back-end turns them into colour indexes.
enum class BoardSelector : std::uint8_t {
  kLightSquare = 0,
  kDarkSquare = 1,
  kStripBesideLight = 2,  // also the CGA flat frame
  kStripBesideDark = 3,
  kFrame = 4,             // the EGA flat frame
};

struct BoardOffset {
  std::int16_t dx = 0;
  std::int16_t dy = 0;
};

// Where a strip lies and its label is drawn relative to an edge point, for one edge of the
// perspective board and one sign of the turn angle.
struct EdgePlacement {
  BoardOffset strip{};
  BoardOffset label{};
};

// The flat frame: a rectangle, both corners inclusive, in one selector.
struct FlatFrame {
  std::int16_t left = 0, top = 0, right = 0, bottom = 0;
  BoardSelector selector = BoardSelector::kFrame;
};

// What differs between the adapters in the board's layout.
struct BoardForm {
  std::int16_t flat_top_y = 0;     // the flat board's corners 0 and 1
  std::int16_t flat_bottom_y = 0;  // corners 2 and 3
  FlatFrame flat_frame{};
  EdgePlacement right_turned_on{};  // turn angle >= 0
  EdgePlacement right_turned_back{};  // turn angle < 0
  EdgePlacement left_turned_on{};
  EdgePlacement left_turned_back{};
  std::uint8_t label_colour = 0;  // as the label text routine takes it
};

class BoardOps {
 public:
  virtual ~BoardOps() = default;

  virtual const BoardForm& Form() const = 0;

  // Every pixel of the off-screen copy becomes colour 0.
  virtual void ClearOffscreen() = 0;
  // Pixels left..right of row y (on the screen, left <= right) get the selector's colour in the
  // off-screen copy: whole bytes between two masked end bytes.
  virtual void FillSpan(std::int16_t y, std::int16_t left, std::int16_t right, BoardSelector selector) = 0;
  // Pixels (x, y) .. (x, y + rows - 1) (on the screen) get the selector's colour, through a
  // single-pixel mask.
  virtual void PaintColumn(std::int16_t x, std::int16_t y, std::uint8_t rows, BoardSelector selector) = 0;
};

}  // namespace sixtyfour
