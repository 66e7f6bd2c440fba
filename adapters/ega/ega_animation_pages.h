// How moving pieces reach the screen on the EGA: frames drawn into the hidden page and shown by
// flipping pages, both pages made equal before an animation and page 0 shown again after it.
#pragma once

#include "adapters/ega/ega_screen.h"
#include "video/animation_pages.h"

namespace sixtyfour {

class EgaAnimationPages final : public AnimationPages {
 public:
  explicit EgaAnimationPages(EgaScreen& screen) : screen_(screen) {}

  bool BeginDrag(std::uint8_t pick_at_hot_spot, std::uint8_t pick_after) override;
  void BeginMove() override { screen_.CopyVisibleToHidden(); }
  void ShowTakeOff() override { screen_.ShowHiddenPlayArea(); }
  void ShowFrame() override { screen_.PageFlip(); }
  void EndDrag() override;
  void SettleOnPageZero() override;
  bool ShowsSetSquare(std::uint8_t show_flag) const override { return show_flag == 1; }

 private:
  EgaScreen& screen_;
};

}  // namespace sixtyfour
