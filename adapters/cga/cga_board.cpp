/*
 * Supplies the fixed coordinates and colours that the shared board drawing uses on this adapter,
 * together with a far pointer to its row table.
 */
#include "adapters/cga/cga_board.h"

#include "video/scanline_tables.h"

namespace sixtyfour {

namespace {

constexpr BoardForm kCgaBoardForm{
    .selector_colours = {3, 2, 2, 3, 3},
    .flat_top_y = 20,
    .flat_bottom_y = 180,
    .flat_frame = {.left = 61, .top = 17, .right = 258, .bottom = 182, .selector = BoardSelector::kStripBesideLight},
    .right_turned_on = {.strip = {0, 0}, .label = {7, -8}},
    .right_turned_back = {.strip = {0, 0}, .label = {8, -8}},
    .left_turned_on = {.strip = {0, 0}, .label = {-23, -8}},
    .left_turned_back = {.strip = {0, 0}, .label = {-23, -8}},
    .label_colour = 1,  // the label text's colour code 1: colour 1
};

}  // namespace

// The linear table is the right one here because the off-screen copy is not interleaved: row y
// starts at y x 80.
BoardOps CgaBoard(std::uint16_t data_segment) {
  return {kCgaBoardForm, FarPtr{data_segment, scanline::kLinearScanlineTable}};
}

}  // namespace sixtyfour
