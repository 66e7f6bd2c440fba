// The BIOS keyboard buffer: keys typed (by the input timeline or the window) wait here until INT 16h
// takes them. Each key is a word: scan code in the high byte, character in the low byte.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

namespace sixtyfour {

class Keyboard {
 public:
  // The BIOS buffer holds 15 keys; a key typed into a full buffer is lost.
  static constexpr std::size_t kCapacity = 15;

  void Type(std::uint8_t character) { Type(character, ScanCodeFor(character)); }
  void Type(std::uint8_t character, std::uint8_t scan_code) {
    if (keys_.size() < kCapacity) keys_.push_back(static_cast<std::uint16_t>(scan_code << 8 | character));
  }
  std::optional<std::uint16_t> Peek() const {
    if (keys_.empty()) return std::nullopt;
    return keys_.front();
  }
  std::optional<std::uint16_t> Take() {
    auto key = Peek();
    if (key) keys_.pop_front();
    return key;
  }

  // The scan code of the key that types `character` on a US keyboard; 0 when there is none.
  static std::uint8_t ScanCodeFor(std::uint8_t character);

 private:
  std::deque<std::uint16_t> keys_;
};

}  // namespace sixtyfour
