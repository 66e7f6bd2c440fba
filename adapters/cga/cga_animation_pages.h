// How moving pieces reach the screen on the CGA: the hidden page is a buffer, so each frame drawn
// into it is copied to the screen's play area; nothing flips and nothing is copied before.
#pragma once

#include "adapters/cga/cga_screen.h"
#include "video/animation_pages.h"

namespace sixtyfour {

class CgaAnimationPages final : public AnimationPages {
 public:
  // The pick bytes that refuse a drag.
  static constexpr std::uint8_t kRefusedAtHotSpot = 0xFF;
  static constexpr std::uint8_t kRefusedAfter = 0x00;

  explicit CgaAnimationPages(CgaScreen& screen) : screen_(screen) {}

  bool BeginDrag(std::uint8_t pick_at_hot_spot, std::uint8_t pick_after) override {
    return !(pick_at_hot_spot == kRefusedAtHotSpot && pick_after == kRefusedAfter);
  }
  void BeginMove() override {}
  void ShowTakeOff() override {}
  // BUGFIX: the frame began with its retrace wait; copying through show hidden play area would
  // wait for a second one and show a frame only every other retrace.
  void ShowFrame() override { screen_.CopyHiddenPlayArea(); }
  void EndDrag() override {}
  void SettleOnPageZero() override {}
  bool ShowsSetSquare(std::uint8_t show_flag) const override { return show_flag != 2; }

 private:
  CgaScreen& screen_;
};

}  // namespace sixtyfour
