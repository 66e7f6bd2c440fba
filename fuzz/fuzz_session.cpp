#include "fuzz/fuzz_session.h"

#include "memory_map/data_segment.h"
#include "memory_map/resident_layout.h"

namespace sixtyfour::fuzz {

namespace {

constexpr std::uint16_t kRunMenu = 13;
// The menu table's place in the language block, and the item count's in a menu record.
constexpr std::uint16_t kMenuTable = 0x0004;
constexpr std::uint16_t kItemCount = 8;

}  // namespace

bool FuzzSession::MenuHasItems(std::uint16_t menu_word_offset) {
  Machine& machine = host_.machine();
  // The driver's block follows the host's, which DOS gave out first.
  const std::uint16_t driver_psp = machine.dos().Blocks().back().segment;
  const std::uint16_t data =
      ResidentLayout::For(adapter_ == Adapter::kEga ? kEgaImage : kCgaImage, driver_psp).data;
  const auto entry = static_cast<std::uint16_t>(data::kLanguageBlock + kMenuTable + menu_word_offset);
  const std::uint16_t record = machine.memory().Read16(FarPtr{data, entry});
  // A digit chooses an item up to the low byte of the count; the host keeps typing "1".
  return machine.memory().Read8(FarPtr{data, static_cast<std::uint16_t>(record + kItemCount)}) != 0;
}

void FuzzSession::Call(const exercise::ServiceCall& call) {
  if (call.service == kRunMenu && !MenuHasItems(call.bx)) return;
  host_.Call(call);
}

}  // namespace sixtyfour::fuzz
