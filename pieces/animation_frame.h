// One frame of a moving piece (a drag, a move animation): drawn on the hidden page, then shown,
// with a pointer on show kept over it and no background of it saved before the frame put back.
#pragma once

#include <utility>

#include "input/pointer.h"
#include "video/animation_pages.h"

namespace sixtyfour {

template <typename Draw>
void ShowAnimationFrame(Pointer& pointer, AnimationPages& pages, Draw&& draw) {
  pointer.BeginFrame();
  std::forward<Draw>(draw)();
  pointer.BeforeFrameShown();
  pages.ShowFrame();
  pointer.EndFrame();
}

}  // namespace sixtyfour
