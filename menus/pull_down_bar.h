// The pull-down bar: a strip of up to four headers along the top of the screen whose titles,
// lists and header positions come from the language block. Services 9 and 12 prepare it in
// mode 0 (four headers) or mode 1 (one header up to x = 160); service 11, with the pointer over a
// header, paints the bar, opens that header's list, tracks the pointer until a click or until it
// leaves, closes the list and reports the pull-down and the entry.
#pragma once

#include <array>
#include <cstdint>

#include "input/pointer.h"
#include "menus/language_block.h"
#include "menus/menu_drawing.h"
#include "menus/menus.h"
#include "platform/cpu.h"

namespace sixtyfour {

enum class BarMode { kFourHeaders = 0, kOneHeader = 1 };

class PullDownBar {
 public:
  static constexpr std::int16_t kBarBottom = 12;  // a pointer at y 0..12 is over the headers
  static constexpr std::uint16_t kPullDowns = 4;

  PullDownBar(Cpu& cpu, LanguageBlock& block, Menus& menus, MenuDrawing& ops, Pointer& pointer)
      : cpu_(cpu), block_(block), menus_(menus), ops_(ops), pointer_(pointer) {}

  // Services 9 and 12: header 2 starts at 40 or 160, the titles and lists are found and measured,
  // and menus 0..19 are centred. Nothing happens before a language file was loaded.
  void Prepare(BarMode mode);
  // Service 11: writes the pull-down number and the entry number (words) at `out`.
  void Poll(FarPtr out);

 private:
  struct List {
    std::uint16_t address = 0;  // the first entry's flag byte; 0 for a null list
    std::uint16_t entry_bytes = 0;
    std::uint16_t entry_count = 0;
  };
  List Measure(std::uint16_t address);
  // The pull-down whose header span holds x (1..4), 0 for none.
  std::uint16_t HeaderAt(std::int16_t x);
  std::int16_t Header(std::uint16_t block_offset) { return static_cast<std::int16_t>(block_.Word(block_offset)); }
  ListBox BoxOf(std::uint16_t pull_down);

  void Open(std::uint16_t pull_down, const ListBox& box);
  void DrawTitles();
  void Track(std::uint16_t pull_down, const ListBox& box);
  // Whether the pointer, in the bar, has reached a place that closes pull-down `pull_down`.
  bool LeavesThroughBar(std::uint16_t pull_down, std::int16_t px);
  void Close(const ListBox& box);
  // The flag byte of entry `entry` (1-based) of the list open now.
  std::uint16_t EntryAddress(std::uint16_t entry) const;

  Cpu& cpu_;
  LanguageBlock& block_;
  Menus& menus_;
  MenuDrawing& ops_;
  Pointer& pointer_;
  bool prepared_ = false;
  BarMode mode_ = BarMode::kFourHeaders;
  std::uint16_t title_ = 0;  // 0 when its marker was not found
  std::array<List, kPullDowns> lists_{};
  List open_;  // the list open now, as measured (its box may have been cut to the screen)
  std::uint16_t result_pull_down_ = 0;
  std::uint16_t result_entry_ = 0;
};

}  // namespace sixtyfour
