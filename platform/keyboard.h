// The BIOS keyboard buffer: keys typed (by the input timeline or the window) wait here until INT 16h
// takes them. Each key is a word: scan code in the high byte, character in the low byte.
#pragma once

#include <cstdint>
#include <array>
#include <optional>

namespace sixtyfour {

class Keyboard {
 public:
  // The BIOS buffer holds 15 keys; a key typed into a full buffer is lost.
  static constexpr std::size_t kCapacity = 15;

  void Type(std::uint8_t character) { Type(character, ScanCodeFor(character)); }
  void Type(std::uint8_t character, std::uint8_t scan_code) {
    if (count_ == kCapacity) return;
    keys_[(first_ + count_) % kCapacity] = static_cast<std::uint16_t>(scan_code << 8 | character);
    ++count_;
  }
  std::optional<std::uint16_t> Peek() const {
    if (count_ == 0) return std::nullopt;
    return keys_[first_];
  }
  std::optional<std::uint16_t> Take() {
    auto key = Peek();
    if (key) {
      first_ = (first_ + 1) % kCapacity;
      --count_;
    }
    return key;
  }

  // The scan code of the key that types `character` on a US keyboard; 0 when there is none.
  static std::uint8_t ScanCodeFor(std::uint8_t character);

 private:
  // A ring of the keys waiting, oldest at first_.
  std::array<std::uint16_t, kCapacity> keys_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

}  // namespace sixtyfour
