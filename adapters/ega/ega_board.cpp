/*
 * Supplies the board drawing's EGA constants together with the far address of the scanline table,
 * which it passes on without reading.
 */
#include "adapters/ega/ega_board.h"

#include "video/scanline_tables.h"

namespace sixtyfour {

namespace {

// The flat frame leaves 3 rows above the flat board's row 19 and 2 below row 179.
constexpr BoardForm kEgaBoardForm{
    .selector_colours = {7, 4, 15, 12, 6},
    .flat_top_y = 19,
    .flat_bottom_y = 179,
    .flat_frame = {.left = 61, .top = 16, .right = 258, .bottom = 181, .selector = BoardSelector::kFrame},
    .right_turned_on = {.strip = {1, 0}, .label = {8, -8}},
    .right_turned_back = {.strip = {0, 0}, .label = {8, -9}},
    .left_turned_on = {.strip = {-2, -1}, .label = {-25, -8}},
    .left_turned_back = {.strip = {-1, 0}, .label = {-24, -8}},
    .label_colour = 15,
};

}  // namespace

BoardOps EgaBoard(std::uint16_t data_segment) {
  return {kEgaBoardForm, FarPtr{data_segment, scanline::kScanlineTable}};
}

}  // namespace sixtyfour
