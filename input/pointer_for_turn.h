// The pointer as the board's turn uses it.
#pragma once

#include "board/turn_pointer.h"
#include "input/pointer.h"
#include "input/pointer_record.h"

namespace sixtyfour {

// The turn sees the pointer only through this adapter, which holds a reference, so the Pointer
// must outlive it.
class PointerForTurn final : public TurnPointer {
 public:
  explicit PointerForTurn(Pointer& pointer) : pointer_(pointer) {}

  bool MousePresent() const override { return pointer_.record().mouse_present != 0; }
  Motion LastMotion() const override {
    const PointerRecord& record = pointer_.record();
    // The release code stays in the record until a button is pressed again, so successive calls
    // can report the same release.
    return {record.delta_x, record.delta_y, record.release_byte == key_state::kRightRelease};
  }
  void OffPage(const std::function<void()>& work) override {
    // The guard's destructor runs after the work returns and shows the pointer again only if it
    // was shown before.
    const PointerRule off_page(pointer_, PointerRule::Use::kOffPage);
    work();
  }
  void ForgetBackgrounds() override { pointer_.ForgetBackgrounds(); }

 private:
  Pointer& pointer_;
};

}  // namespace sixtyfour
