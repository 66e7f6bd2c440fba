// Menus: a framed box with a title and framed items, taken from the language block's menu
// records and text lists. Service 13 draws one, waits for a choice by mouse or digit key,
// confirms it with a flash and removes the menu; services 14 and 17 only draw one, and service
// 15 removes the one drawn last. Preparing the pull-down bar centres menus 0..19.
#pragma once

#include <cstdint>

#include "input/pointer.h"
#include "menus/language_block.h"
#include "menus/menu_drawing.h"
#include "platform/cpu.h"
#include "video/screen.h"

namespace sixtyfour {

class Menus {
 public:
  // The most items a menu is drawn with (the digit keys reach at most the count's low byte).
  static constexpr std::uint16_t kMostItems = 255;
  static constexpr std::uint16_t kMessageMenu = 19;

  Menus(Cpu& cpu, LanguageBlock& block, MenuDrawing& ops, Screen& screen, Pointer& pointer)
      : cpu_(cpu), block_(block), ops_(ops), screen_(screen), pointer_(pointer) {}

  // Service 13: `menu_word` and `list_word` are 2 x the menu and text-list numbers; when
  // `preset_count` is not 0, items 0..preset_count - 1 get state 3 for `default_index` and 1 for
  // the others. Writes the chosen item's number (from 1) at `out`; leaves the pointer hidden.
  void Run(std::uint16_t menu_word, std::uint16_t list_word, std::uint8_t preset_count, std::uint8_t default_index,
           FarPtr out);
  // Service 17 (and 14 with menu 19 and text list 19): the menu is drawn and stays; the pointer
  // is shown.
  void Show(std::uint16_t menu_word, std::uint16_t list_word);
  void ShowMessage() { Show(2 * kMessageMenu, 2 * kMessageMenu); }
  // Service 15: the screen under the menu drawn last comes back; the pointer stays hidden.
  void Close();
  // Services 9 and 12: menus 0..19 of their own are put in the middle of the screen.
  void CentreMenus();

 private:
  void Draw(std::uint16_t menu, std::uint16_t list);
  void Frame(int x, int y, int width, int height);
  std::uint16_t Choose();
  void Confirm(std::uint16_t chosen);
  // The item under the pointer (1-based), 0 for none.
  std::uint16_t HitTest();
  bool KeyAvailable();
  std::uint8_t ReadKey();

  std::uint16_t ItemCount(std::uint16_t menu);
  static std::uint16_t Item(std::uint16_t menu, std::uint16_t index);
  std::int16_t Signed(std::uint16_t address) { return static_cast<std::int16_t>(block_.ReadWord(address)); }
  void InvertItem(std::uint16_t index);

  Cpu& cpu_;
  LanguageBlock& block_;
  MenuDrawing& ops_;
  Screen& screen_;
  Pointer& pointer_;
  bool drawn_ = false;              // a menu was drawn since installation
  std::uint16_t current_menu_ = 0;  // the menu record drawn last
  std::uint16_t highlighted_ = 0;   // 1-based, 0 for none
};

}  // namespace sixtyfour
