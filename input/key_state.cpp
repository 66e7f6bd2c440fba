/*
 * Compares the buttons held now with those remembered in the record, and so tells a held button
 * from one just released.
 */
#include "input/key_state.h"

namespace sixtyfour {

namespace {

struct ButtonCodes {
  std::uint16_t bit;
  std::uint8_t scan, key, release;
};

constexpr ButtonCodes kLeft{button::kLeft, key_state::kLeftScan, key_state::kLeftKey, key_state::kLeftRelease};
constexpr ButtonCodes kRight{button::kRight, key_state::kRightScan, key_state::kRightKey, key_state::kRightRelease};

void Apply(PointerRecord& record, std::uint16_t held, const ButtonCodes& codes) {
  if (held & codes.bit) {
    // A held button rewrites its codes on every tick.
    record.scan_byte = codes.scan;
    record.key_byte = codes.key;
    record.release_byte = 0;
    record.buttons = static_cast<std::uint16_t>(record.buttons | codes.bit);
  } else if (record.buttons & codes.bit) {
    // Clearing the remembered bit makes the release happen on one tick only. If the left button is
    // still held when the right is released, the codes it has just written are zeroed here and
    // return on the next tick.
    record.buttons = static_cast<std::uint16_t>(record.buttons & ~codes.bit);
    record.release_byte = codes.release;
    record.scan_byte = 0;
    record.key_byte = 0;
  }
}

}  // namespace

void ApplyButtons(PointerRecord& record, std::uint16_t held) {
  Apply(record, held, kLeft);
  Apply(record, held, kRight);
}

}  // namespace sixtyfour
