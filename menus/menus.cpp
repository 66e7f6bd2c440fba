/*
 * Shows a menu from its record, waits for a choice and reports it. Run goes through Draw, Choose,
 * Confirm and Close, while Show stops after Draw and leaves the menu up until Close is called.
 * Draw writes each item's screen address into its record, and InvertItem and HitTest read it back,
 * so both depend on Draw having run for current_menu_. The pointer is hidden around changes to the
 * menu's pixels.
 */
#include "menus/menus.h"

#include <algorithm>

#include "input/pointer_record.h"
#include "memory_map/language_format.h"
#include "platform/segment_access.h"

namespace sixtyfour {

namespace {

using namespace language;

// Sets no limit of the caller's own; the drawing still cuts each text at the end of its row.
constexpr std::uint16_t kAllCharacters = 0xFFFF;
// Function numbers of the BIOS keyboard interrupt 16h: 01h looks for a waiting key and leaves it
// in the buffer, 00h takes it out.
constexpr std::uint8_t kKeyAvailable = 0x01, kReadKey = 0x00;
// Colours of a frame box: a rim of 8, a rim of 7, the box in 15.
constexpr std::uint8_t kOuterRim = 8, kInnerRim = 7, kBox = 15;

constexpr std::uint16_t State(ItemState state) { return static_cast<std::uint16_t>(state); }

}  // namespace

std::uint16_t Menus::Item(std::uint16_t menu, std::uint16_t index) {
  return static_cast<std::uint16_t>(menu + kMenuItems + kItemBytes * index);
}

std::uint16_t Menus::ItemCount(std::uint16_t menu) {
  // BUGFIX: a damaged record's count would have thousands of items drawn from whatever follows
  // it; no more than the digit keys can reach are taken.
  return std::min<std::uint16_t>(block_.ReadWord(static_cast<std::uint16_t>(menu + kMenuItemCount)), kMostItems);
}

void Menus::Run(std::uint16_t menu_word, std::uint16_t list_word, std::uint8_t preset_count, std::uint8_t default_index,
                FarPtr out) {
  const std::uint16_t menu = block_.MenuRecord(menu_word);
  // The states have to be set before Draw, which looks for the default among them. A default_index
  // of preset_count or more marks no item, and a preset_count of 0 leaves the record's states as
  // they are.
  for (std::uint16_t i = 0; i < preset_count; ++i) {
    block_.WriteWord(static_cast<std::uint16_t>(Item(menu, i) + kItemState),
                     State(i == default_index ? ItemState::kDefault : ItemState::kOrdinary));
  }
  Draw(menu, block_.TextList(list_word));
  const std::uint16_t chosen = Choose();
  Confirm(chosen);
  Close();
  SegmentAccess(cpu_, out.segment).Write8(out.offset, static_cast<std::uint8_t>(chosen));
}

void Menus::Show(std::uint16_t menu_word, std::uint16_t list_word) {
  Draw(block_.MenuRecord(menu_word), block_.TextList(list_word));
}

void Menus::Draw(std::uint16_t menu, std::uint16_t list) {
  // The pointer goes before the background is kept, so that its image is not kept as part of the
  // screen and later put back.
  pointer_.Hide();
  drawn_ = true;
  current_menu_ = menu;
  const int x = Signed(menu + kMenuX), y = Signed(menu + kMenuY);
  const int width = Signed(menu + kMenuWidth), height = Signed(menu + kMenuHeight);
  ops_.SaveMenuBackground(x, y, width, height);

  const std::uint16_t count = ItemCount(menu);
  Frame(x, y, width, height);
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::uint16_t item = Item(menu, i);
    const int left = x + Signed(item + kItemX), top = y + Signed(item + kItemY);
    Frame(left, top, Signed(item + kItemWidth), Signed(item + kItemHeight));
    // Item positions are relative to the menu's corner, so the address is worked out here once and
    // stored in the record as two bytes.
    const std::uint16_t position = ops_.ScreenPosition(left, top);
    block_.WriteByte(static_cast<std::uint16_t>(item + kItemPositionLow), static_cast<std::uint8_t>(position));
    block_.WriteByte(static_cast<std::uint16_t>(item + kItemPositionHigh), static_cast<std::uint8_t>(position >> 8));
  }

  // The list is a run of NUL-terminated strings, the title first and then one per item. Each call
  // returns the address of the string's NUL, and one further on is the next string, even if the
  // text was cut.
  std::uint16_t text = ops_.Text(list, ops_.ScreenPosition(x, y), MenuText::kMenuTitle, kAllCharacters).string_end;
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::uint16_t item = Item(menu, i);
    const auto position = static_cast<std::uint16_t>(block_.ReadByte(item + kItemPositionLow) |
                                                     block_.ReadByte(item + kItemPositionHigh) << 8);
    text = ops_.Text(static_cast<std::uint16_t>(text + 1), position, MenuText::kMenuItem, kAllCharacters).string_end;
  }

  highlighted_ = 0;
  for (std::uint16_t i = 0; i < count; ++i) {
    const auto state = static_cast<std::uint16_t>(Item(menu, i) + kItemState);
    if (block_.ReadWord(state) != State(ItemState::kDefault)) continue;
    // The mark is used up here. Confirm puts it on the item chosen, which is then highlighted the
    // next time unless Run's presets replace it. Only the first marked item is taken.
    block_.WriteWord(state, State(ItemState::kOrdinary));
    highlighted_ = static_cast<std::uint16_t>(i + 1);
    InvertItem(i);
    break;
  }
  pointer_.Show();
}

// The three fills overlap from the outside in, so their order matters. The rims lie outside the
// box given: x = 100 and width = 80 put the outer rim on 96 to 183, the inner on 98 to 181 and the
// box on 100 to 179.
void Menus::Frame(int x, int y, int width, int height) {
  ops_.Fill(x - 4, y - 4, x + width + 4, y + height + 4, kOuterRim);
  ops_.Fill(x - 2, y - 2, x + width + 2, y + height + 2, kInnerRim);
  ops_.Fill(x, y, x + width, y + height, kBox);
}

// `index` counts from 0, unlike highlighted_ and the chosen number. Inverting twice restores the
// item, which both the highlight and the flash rely on.
void Menus::InvertItem(std::uint16_t index) {
  const std::uint16_t item = Item(current_menu_, index);
  const auto position = static_cast<std::uint16_t>(block_.ReadByte(item + kItemPositionLow) |
                                                   block_.ReadByte(item + kItemPositionHigh) << 8);
  ops_.InvertBox(position, block_.ReadWord(static_cast<std::uint16_t>(item + kItemWidth)),
                 block_.ReadWord(static_cast<std::uint16_t>(item + kItemHeight)));
}

std::uint16_t Menus::HitTest() {
  const std::int16_t px = pointer_.record().x, py = pointer_.record().y;
  const int x = Signed(current_menu_ + kMenuX), y = Signed(current_menu_ + kMenuY);
  const std::uint16_t count = ItemCount(current_menu_);
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::uint16_t item = Item(current_menu_, i);
    if (block_.ReadByte(static_cast<std::uint16_t>(item + kItemPositionHigh)) == 0) continue;
    // The hit rectangle lies 4 pixels left of the drawn box, edges included.
    const int left = x - 4 + Signed(item + kItemX), top = y + Signed(item + kItemY);
    const int right = left + Signed(item + kItemWidth), bottom = top + Signed(item + kItemHeight);
    // Both edges count: menu x 80, item x 8 and width 64 give columns 84 to 148. Where rectangles
    // overlap, the lower-numbered item wins.
    if (left <= px && px <= right && top <= py && py <= bottom) return static_cast<std::uint16_t>(i + 1);
  }
  return 0;
}

bool Menus::KeyAvailable() {
  Registers r;
  r.set_ax(kKeyAvailable, 0);
  cpu_.Int86(0x16, r);
  // The BIOS sets the zero flag when no key is waiting. Choose asks this first because function
  // 00h would otherwise wait for a key and hold up the pointer test.
  return !r.Flag(flag::kZero);
}

std::uint8_t Menus::ReadKey() {
  Registers r;
  r.set_ax(kReadKey, 0);
  cpu_.Int86(0x16, r);
  return r.al();
}

std::uint16_t Menus::Choose() {
  const auto digits =
      static_cast<std::uint8_t>(block_.ReadWord(static_cast<std::uint16_t>(current_menu_ + kMenuItemCount)));
  for (;;) {
    std::uint16_t candidate = HitTest();
    bool from_key = false;
    if (KeyAvailable()) {
      // A waiting key is taken out even if it is no choice, so it cannot block later ones. With 4
      // items '3' gives 3 and is accepted, while '0' gives 0 and a space wraps round to 240, and
      // both are dropped.
      const auto digit = static_cast<std::uint8_t>(ReadKey() - '0');
      if (digit >= 1 && digit <= digits) candidate = digit, from_key = true;
    }
    // A valid digit wins over the item under the pointer and needs no button; the pointer's item
    // counts only while scan_byte holds the left button's code.
    if (candidate != 0 && (from_key || pointer_.record().scan_byte == key_state::kLeftScan)) return candidate;
    cpu_.Poll();
  }
}

void Menus::Confirm(std::uint16_t chosen) {
  const auto index = static_cast<std::uint16_t>(chosen - 1);
  if (highlighted_ != 0) {
    // BUGFIX: the default's highlight is taken off with the pointer hidden, like every other
    // change to the menu, so that the tick never pastes an old background over it.
    pointer_.Hide();
    InvertItem(static_cast<std::uint16_t>(highlighted_ - 1));
    pointer_.Show();
    // Written only if the menu was drawn with a default, so a menu without one does not gain one
    // by being used.
    block_.WriteWord(static_cast<std::uint16_t>(Item(current_menu_, index) + kItemState), State(ItemState::kDefault));
  }
  // Two inversions make one flash and leave the item as it was; the retrace wait before each keeps
  // the two apart on the screen.
  for (int flash = 0; flash < 2; ++flash) {
    screen_.WaitRetrace();
    pointer_.Hide();
    InvertItem(index);
    pointer_.Show();
  }
}

void Menus::Close() {
  // BUGFIX: with no menu drawn since installation there is nothing to put back.
  if (!drawn_) return;
  pointer_.Hide();
  ops_.RestoreMenuBackground();
}

void Menus::CentreMenus() {
  for (std::uint16_t k = 0; k < LanguageBlock::kCentredMenus; ++k) {
    if (!block_.HasOwnMenu(k)) continue;
    const std::uint16_t menu = block_.MenuRecord(static_cast<std::uint16_t>(2 * k));
    const std::uint16_t width = block_.ReadWord(static_cast<std::uint16_t>(menu + kMenuWidth));
    const std::uint16_t height = block_.ReadWord(static_cast<std::uint16_t>(menu + kMenuHeight));
    // The middle of a 320 by 200 screen, with x rounded down to a multiple of 8: width 100 gives
    // 110, then 104, and height 60 gives y = 70. A menu wider than the screen gets a negative x,
    // which Signed reads back correctly.
    block_.WriteWord(static_cast<std::uint16_t>(menu + kMenuX), static_cast<std::uint16_t>((160 - width / 2) & ~7));
    block_.WriteWord(static_cast<std::uint16_t>(menu + kMenuY), static_cast<std::uint16_t>(100 - height / 2));
  }
}

}  // namespace sixtyfour
