// The carry overlay's rows merged into the carried block on the hidden page, each part through the
// occlusion mask's row under it, as far as they lie in the block.
#pragma once

#include "platform/cpu.h"
#include "platform/far_ptr.h"
#include "video/piece_sprites.h"
#include "video/screen.h"

namespace sixtyfour {

// The overlay's rows from `top_row`, row `first` of the carried block (which may lie above or
// below the block's rows), shifted right by `shift` bits: each part's mask, shifted, through the
// occlusion mask, and each plane of `screen` gets its bits under that.
void DrawCarryOverlayRows(Cpu& cpu, Screen& screen, PieceSprites& sprites, FarPtr top_row, int first, int shift);

}  // namespace sixtyfour
