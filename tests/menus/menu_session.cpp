/*
 * Builds language blocks byte by byte and drives the driver through its numbered services. A block
 * is filled through Word and Text, written under the session's LANGUAGE folder, then read by the
 * driver through Load. Input is queued on the machine's virtual clock before the service that
 * should receive it is called, since Call returns only after the service has ended.
 */
#include "menus/menu_session.h"

#include <fstream>

#include "input/pointer_scene.h"

namespace sixtyfour::testing {

// Low byte first. The 1u keeps the second index from wrapping at 0xFFFF, and at() throws for a
// byte outside the block.
void RawBlock::Word(std::uint16_t at, std::uint16_t value) {
  bytes_.at(at) = static_cast<std::uint8_t>(value);
  bytes_.at(at + 1u) = static_cast<std::uint8_t>(value >> 8);
}

void RawBlock::Text(std::uint16_t at, std::string_view text) {
  for (char c : text) bytes_.at(at++) = static_cast<std::uint8_t>(c);
  bytes_.at(at) = 0;
}

void RawBlock::Bytes(std::uint16_t at, std::initializer_list<std::uint8_t> bytes) {
  for (std::uint8_t b : bytes) bytes_.at(at++) = b;
}

// The header takes five words with the item count at offset 8, and each item takes seven words.
// With two items at 0x0300, the items start at 0x030A and 0x0318, and the record ends at 0x0326.
void RawBlock::Menu(int k, std::uint16_t at, std::uint16_t x, std::uint16_t y, std::uint16_t width,
                    std::uint16_t height, const std::vector<Item>& items) {
  Word(static_cast<std::uint16_t>(0x0004 + 2 * k), at);
  for (std::uint16_t value : {x, y, width, height, static_cast<std::uint16_t>(items.size())}) {
    Word(at, value);
    at = static_cast<std::uint16_t>(at + 2);
  }
  for (const Item& item : items) {
    for (std::uint16_t value :
         {std::uint16_t{0}, std::uint16_t{0}, std::uint16_t{1}, item.x, item.y, item.width, item.height}) {
      Word(at, value);
      at = static_cast<std::uint16_t>(at + 2);
    }
  }
}

// Texts lie end to end, so each starts just after the previous NUL: " Twelve" at 0x0400 puts the
// next at 0x0408.
void RawBlock::TextList(int k, std::uint16_t at, const std::vector<std::string>& texts) {
  Word(static_cast<std::uint16_t>(0x0040 + 2 * k), at);
  for (const std::string& text : texts) {
    Text(at, text);
    at = static_cast<std::uint16_t>(at + text.size() + 1);
  }
}

std::string SourceWithBar(std::string_view bar_lines) {
  std::string source = "file: TEST.LAN\n";
  for (int k = 1; k <= 19; ++k) source += "menu " + std::to_string(k) + ": Menu " + std::to_string(k) + "\nitem: One\n";
  source += bar_lines;
  source += "\nstring 54: KQRBNP\n";
  return source;
}

MenuSession::MenuSession(Adapter adapter, bool initialise)
    : adapter_(adapter), driver_(adapter, MousePresence::kPresent, root_.path()) {
  std::filesystem::create_directories(root_ / "LANGUAGE");
  if (initialise) driver_.Call(1);
}

// The stream closes on return, so a Load that follows finds the whole file.
void MenuSession::WriteLanguageFile(std::string_view name, std::span<const std::uint8_t> bytes) {
  std::ofstream out(root_ / "LANGUAGE" / std::string(name), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void MenuSession::Load(std::string_view path) {
  ServiceArgs args;
  args.input.assign(path.begin(), path.end());
  args.input.push_back(0);
  driver_.Call(8, args);
}

std::vector<std::uint8_t> MenuSession::Call(std::uint16_t service, const ServiceArgs& args, std::size_t n) {
  driver_.Call(service, args);
  return driver_.Result(n);
}

void MenuSession::After(int ms, InputEvent event) {
  machine().ScheduleInput(machine().scheduler().Now() + static_cast<Nanoseconds>(ms) * kMillisecond, event);
}

void MenuSession::After(int ms, std::function<void()> action) {
  machine().scheduler().At(machine().scheduler().Now() + static_cast<Nanoseconds>(ms) * kMillisecond,
                           std::move(action));
}

void MenuSession::ClickAfter(int ms) {
  After(ms, MouseButtonChange{MouseButton::kLeft, true});
  After(ms + 100, MouseButtonChange{MouseButton::kLeft, false});
}

// Service 10 gives x, then y, as little-endian words; the casts keep negative coordinates
// negative.
std::pair<int, int> MenuSession::Pointer() {
  const auto out = Call(10, {}, 4);
  return {static_cast<std::int16_t>(out[0] | out[1] << 8), static_cast<std::int16_t>(out[2] | out[3] << 8)};
}

// Mouse motion is relative, so the distance is taken from where the pointer stands now.
void MenuSession::MovePointerTo(int x, int y) {
  const auto [from_x, from_y] = Pointer();
  After(1, MouseMotion{x - from_x, y - from_y});
  WaitTicks(machine(), 2);
}

}  // namespace sixtyfour::testing
