// A driver on one adapter with a data root of its own for language files, and the host's side of
// menus and the pull-down bar: pointer placement, input on the clock, captures during a service.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/driver_fixture.h"
#include "tests/support/temp_folder.h"

namespace sixtyfour::testing {

// A 4200-byte language block laid out by hand: words, bytes and NUL-terminated texts at offsets.
class RawBlock {
 public:
  RawBlock() : bytes_(4200, 0) {}
  void Word(std::uint16_t at, std::uint16_t value);
  void Text(std::uint16_t at, std::string_view text);  // with its NUL
  void Bytes(std::uint16_t at, std::initializer_list<std::uint8_t> bytes);
  // A menu record at `at`: header words, then items of {x offset, y offset, width, height} with
  // state 1; menu table entry `k` names it.
  struct Item {
    std::uint16_t x, y, width, height;
  };
  void Menu(int k, std::uint16_t at, std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height,
            const std::vector<Item>& items);
  // Text list `k` at `at`: the title, then one text per item.
  void TextList(int k, std::uint16_t at, const std::vector<std::string>& texts);
  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// A language source for the generator with menus 1..19 of one item each and the bar lines given.
std::string SourceWithBar(std::string_view bar_lines);

class MenuSession {
 public:
  // Initialises the driver (service 1) unless `initialise` is false.
  explicit MenuSession(Adapter adapter, bool initialise = true);

  DriverFixture& driver() { return driver_; }
  Machine& machine() { return driver_.machine(); }
  Adapter adapter() const { return adapter_; }

  // The folder the simulated DOS's files live in.
  const std::filesystem::path& root() const { return root_.path(); }
  // LANGUAGE\<name> under the session's root.
  void WriteLanguageFile(std::string_view name, std::span<const std::uint8_t> bytes);
  // Service 8 with `path`.
  void Load(std::string_view path);
  // Service `service` and the first `n` bytes it wrote.
  std::vector<std::uint8_t> Call(std::uint16_t service, const ServiceArgs& args = {}, std::size_t n = 0);

  // Input or an action `ms` virtual milliseconds from now (inside the next service, when one runs).
  void After(int ms, InputEvent event);
  void After(int ms, std::function<void()> action);
  // A left click: pressed `ms` from now, released 100 ms later.
  void ClickAfter(int ms);
  // Moves the pointer to (x, y) and waits for the tick that applies the motion.
  void MovePointerTo(int x, int y);
  std::pair<int, int> Pointer();

  PixelBytes Visible() { return driver_.Inspect(ProgramBuffer::kPage0); }
  // The EGA's two pages, or the CGA's screen and hidden page.
  std::pair<PixelBytes, PixelBytes> Pages() {
    return {driver_.Inspect(ProgramBuffer::kPage0), driver_.Inspect(ProgramBuffer::kPage1)};
  }
  // The colour a white box shows (EGA 15, CGA 3) and its opposite.
  std::uint8_t White() const { return adapter_ == Adapter::kEga ? 15 : 3; }

 private:
  Adapter adapter_;
  TempFolder root_{"sixtyfour-menus"};
  DriverFixture driver_;
};

}  // namespace sixtyfour::testing
