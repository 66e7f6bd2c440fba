// The adapter back-end a program image binds to the shared driver code: the screen model and the
// adapter forms of the algorithms that differ between the two cards.
#pragma once

#include <memory>

#include "video/screen.h"

namespace sixtyfour {

struct Backend {
  std::unique_ptr<Screen> screen;
};

}  // namespace sixtyfour
