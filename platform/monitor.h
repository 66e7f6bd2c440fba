// The colour monitor on the card: it shows the RGBI signal the card sends, in the 16 colours of a
// 200-line colour display.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/frame.h"
#include "platform/video_card.h"

namespace sixtyfour {

// The colour an RGBI value (bit 0 blue, 1 green, 2 red, 3 intensity; higher bits ignored) shows
// as. Dark yellow (6) shows brown, as the monitor halves its green.
Rgb RgbiToRgb(std::uint8_t rgbi);

// Every pixel of a picture in its colour, row by row from the top left.
std::vector<Rgb> ToRgb(const Frame& frame);

class Monitor {
 public:
  explicit Monitor(const VideoCard& card) : card_(card), frame_(std::make_unique<Frame>()) {}

  // Takes the picture the card sends now; the reference stays valid, and is overwritten by the
  // next Capture.
  const Frame& Capture() {
    card_.Scan(*frame_);
    return *frame_;
  }

 private:
  const VideoCard& card_;
  std::unique_ptr<Frame> frame_;  // 128 KiB, kept off the stack
};

}  // namespace sixtyfour
