// Whether the board's runs charge the cost of their stores into plain bytes as they go, or leave it
// to the batch around them, which charges at its end what its bound leaves over.
#pragma once

namespace sixtyfour {

enum class PlainCost { kCharged, kCountedByBatch };

}  // namespace sixtyfour
