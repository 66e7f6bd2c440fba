#include "menus/pull_down_bar.h"

#include <algorithm>

#include "input/pointer_record.h"
#include "memory_map/language_format.h"
#include "menus/marker_scan.h"
#include "platform/segment_access.h"
#include "video/text_string.h"

namespace sixtyfour {

namespace {

using namespace language;

constexpr std::uint16_t kBarCharacters = 40;  // 320 pixels of 8-pixel cells
constexpr std::int16_t kTrackTop = 12;        // entry rows start here
constexpr std::int16_t kBarRows = 8;          // a pointer at y 0..8 is in the bar
constexpr std::int16_t kLastHeaderSlack = 16;

}  // namespace

void PullDownBar::Prepare(BarMode mode) {
  // BUGFIX: the built-in block has no text area, so before a language file is loaded the marker
  // scans would start from nowhere in particular; preparing then does nothing.
  if (!block_.Loaded()) return;
  mode_ = mode;
  const bool four = mode == BarMode::kFourHeaders;
  block_.SetWord(kHeader2Start, four ? 40 : 160);
  MarkerScan scan(block_, block_.TextArea());
  title_ = scan.Next(four ? Marker::kBarTitles : Marker::kSingleTitle);
  std::array<std::uint16_t, kPullDowns> addresses{};
  addresses[0] = scan.Next(four ? Marker::kList1 : Marker::kSingleList);
  addresses[1] = scan.Next(Marker::kList2);
  addresses[2] = scan.Next(Marker::kList3);
  addresses[3] = scan.Next(Marker::kList4);
  for (std::uint16_t k = 0; k < kPullDowns; ++k) {
    lists_[k] = four || k == 0 ? Measure(addresses[k]) : List{};
  }
  menus_.CentreMenus();
  prepared_ = true;
}

PullDownBar::List PullDownBar::Measure(std::uint16_t address) {
  if (address == 0) return {};
  // The first entry's text length, counted modulo 256 (a text without a NUL ends with the segment).
  std::uint16_t length = 0;
  while (length < 0xFFFF && block_.ReadByte(static_cast<std::uint16_t>(address + 1 + length)) != 0) ++length;
  const auto entry_bytes = static_cast<std::uint16_t>((length & 0xFF) + 2);
  // Entries until a flag byte with bit 7 set, counted modulo 256; a list without an end flag stops
  // once it has gone round the whole segment.
  std::uint32_t entries = 0;
  for (std::uint16_t at = address; entries <= 0x10000u / entry_bytes;
       at = static_cast<std::uint16_t>(at + entry_bytes)) {
    if (block_.ReadByte(at) & kEndOfList) break;
    ++entries;
  }
  return List{address, entry_bytes, static_cast<std::uint16_t>((entries & 0xFF) + 1)};
}

std::uint16_t PullDownBar::HeaderAt(std::int16_t x) {
  if (x < Header(kHeader1Start)) return 0;
  if (x < Header(kHeader2Start)) return 1;
  if (mode_ == BarMode::kOneHeader) return 0;
  if (x < Header(kHeader3Start)) return 2;
  if (x < Header(kHeader4Start)) return 3;
  if (x < Header(kHeader4End)) return 4;
  return 0;
}

ListBox PullDownBar::BoxOf(std::uint16_t pull_down) {
  int x = 0;
  switch (pull_down) {
    case 1:
      x = Header(kHeader1Start);
      break;
    case 2:
      x = Header(kHeader2Start);
      break;
    case 3:
      x = Header(kHeader3Start) - Header(kListShift3);
      break;
    default:
      x = Header(kHeader4Start) - Header(kListShift4);
      break;
  }
  const List& list = lists_[pull_down - 1];
  return ops_.FitList(ListBox{static_cast<std::uint16_t>(std::clamp(x, 0, 319)), list.entry_bytes, list.entry_count});
}

void PullDownBar::Poll(FarPtr out) {
  // BUGFIX: before the bar was prepared there is nothing to open; the words stand as they are.
  if (prepared_ && pointer_.record().y <= kBarBottom) {
    result_pull_down_ = result_entry_ = 0;
    const std::uint16_t pull_down = HeaderAt(pointer_.record().x);
    // BUGFIX: a pull-down whose list was not found opens nothing rather than a list read from the
    // segment's first bytes.
    if (pull_down != 0 && lists_[pull_down - 1].address != 0) {
      const ListBox box = BoxOf(pull_down);
      Open(pull_down, box);
      Track(pull_down, box);
    }
  }
  SegmentAccess host(cpu_, out.segment);
  host.Write16(out.offset, result_pull_down_);
  host.Write16(out.offset + 2, result_entry_);
}

std::uint16_t PullDownBar::EntryAddress(std::uint16_t entry) const {
  return static_cast<std::uint16_t>(open_.address + open_.entry_bytes * (entry - 1));
}

void PullDownBar::Open(std::uint16_t pull_down, const ListBox& box) {
  pointer_.Hide();
  open_ = lists_[pull_down - 1];
  pointer_.SetLock();
  ops_.OpenBar();
  DrawTitles();
  ops_.OpenList(box);
  for (std::uint16_t j = 1; j < box.entry_count; ++j) {
    const std::uint16_t entry = EntryAddress(j);
    const MenuText kind = block_.ReadByte(entry) == kDimmedEntry ? MenuText::kDimmedEntry : MenuText::kEntry;
    ops_.Text(static_cast<std::uint16_t>(entry + 1), ops_.EntryPosition(box, j), kind,
              static_cast<std::uint16_t>(box.entry_bytes - 2));
  }
  pointer_.ClearLock();
  result_pull_down_ = pull_down;
  while (pointer_.record().scan_byte != 0) cpu_.Poll();
  pointer_.Show();
}

void PullDownBar::DrawTitles() {
  if (title_ == 0) return;
  const std::uint16_t titles = mode_ == BarMode::kFourHeaders ? 4 : 1;
  std::uint16_t string = title_;
  std::uint16_t position = ops_.ScreenPosition(0, 0);
  std::uint16_t room = kBarCharacters;
  SegmentAccess driver_data(cpu_, block_.DataSegment());
  for (std::uint16_t t = 0; t < titles; ++t) {
    const std::uint16_t length = TextLength(driver_data, string);
    const TextEnd end = ops_.Text(string, position, MenuText::kBarTitle, room);
    room = static_cast<std::uint16_t>(room - std::min(length, room));
    position = end.next_offset;
    string = static_cast<std::uint16_t>(end.string_end + 2);  // past the NUL and the byte after it
  }
}

void PullDownBar::Track(std::uint16_t pull_down, const ListBox& box) {
  const int left = box.x - 8, right = box.x - 8 + 8 * box.entry_bytes;
  std::uint16_t hover = 0;
  for (;;) {
    const std::int16_t px = pointer_.record().x, py = pointer_.record().y;
    const bool in_range = left <= px && px <= right;
    const auto row = static_cast<std::uint16_t>((static_cast<std::uint16_t>(py - kTrackTop) >> 3) + 1);
    std::uint16_t now = 0;
    if (row >= 1 && row < box.entry_count && in_range && block_.ReadByte(EntryAddress(row)) != kDimmedEntry) now = row;
    if (now != hover) {
      pointer_.Hide();
      if (hover != 0) ops_.InvertEntry(box, hover);
      if (now != 0) ops_.InvertEntry(box, now);
      pointer_.Show();
      hover = now;
    }
    if (pointer_.record().scan_byte == key_state::kLeftScan) {
      result_entry_ = hover;
      break;
    }
    const bool leaves = !in_range || (py <= kBarRows && LeavesThroughBar(pull_down, px));
    if (leaves) {
      result_pull_down_ = result_entry_ = 0;
      break;
    }
    cpu_.Poll();
  }
  Close(box);
}

bool PullDownBar::LeavesThroughBar(std::uint16_t pull_down, std::int16_t px) {
  switch (pull_down) {
    case 1:
      return px >= Header(kHeader2Start);
    case 2:
      return px >= Header(kHeader3Start);
    case 3:
      return px >= Header(kHeader4Start) || px < Header(kHeader3Start);
    default:
      return px <= Header(kHeader4Start) - kLastHeaderSlack;
  }
}

void PullDownBar::Close(const ListBox& box) {
  pointer_.Hide();
  pointer_.SetLock();
  ops_.CloseList(box);
  ops_.CloseBar();
  pointer_.ClearLock();
  pointer_.Show();
}

}  // namespace sixtyfour
