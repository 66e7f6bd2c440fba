// The adapter's numbers for the board drawing: the colour of each selector, where the flat
// board's corners and frame, the strips and the labels lie, and how the off-screen copy holds its
// pixels. The board code (board/) paints with them.
#pragma once

#include <array>
#include <cstdint>

#include "platform/far_ptr.h"
#include "video/pixel_packing.h"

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
  std::array<std::uint8_t, 5> selector_colours{};  // colour indexes, by selector
  std::int16_t flat_top_y = 0;     // the flat board's corners 0 and 1
  std::int16_t flat_bottom_y = 0;  // corners 2 and 3
  FlatFrame flat_frame{};
  EdgePlacement right_turned_on{};  // turn angle >= 0
  EdgePlacement right_turned_back{};  // turn angle < 0
  EdgePlacement left_turned_on{};
  EdgePlacement left_turned_back{};
  std::uint8_t label_colour = 0;  // as the label text routine takes it
};

// The board drawing's numbers on one adapter: its form, and the row table of the off-screen copy
// (a word a row: the offset of the row's first byte), whose geometry the screen gives.
class BoardOps {
 public:
  BoardOps(const BoardForm& form, FarPtr offscreen_rows) : form_(form), offscreen_rows_(offscreen_rows) {}

  const BoardForm& Form() const { return form_; }
  FarPtr OffscreenRows() const { return offscreen_rows_; }

 private:
  BoardForm form_;
  FarPtr offscreen_rows_;
};

}  // namespace sixtyfour
