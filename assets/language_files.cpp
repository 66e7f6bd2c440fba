// Language files from their readable sources: parsing the source, laying out the block.
#include "assets/language_files.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <utility>

#include "assets/cp437.h"
#include "assets/language_sources.h"
#include "memory_map/language_format.h"

namespace sixtyfour::assets {
namespace {

using namespace language;

// Menus 1..19 come from the source, and any of 20..29 it adds (the driver centres only the first
// 20, so these are laid out centred already, as all are); menu 0 is the built-in language menu.
constexpr int kRequiredMenus = 19;
constexpr int kSourceMenus = 29;
constexpr std::uint8_t kFirstShown = 0x20, kLastShown = 0xBF;  // what the EGA font holds

// Menu geometry: items 8 pixels high, 18 apart, the first 18 pixels below the menu's top, their
// boxes one blank wider than the longest text on each side; 16 pixels of box either side.
constexpr int kItemHeight = 8, kItemStep = 18, kFirstItemY = 18, kBottomMargin = 12, kSideMargin = 16;
constexpr int kWidestMenu = 304, kTallestMenu = 184;

// The bar: the first title is 40 pixels wide; the one header of mode 1 ends at x = 160.
constexpr std::size_t kFirstTitleCharacters = 5;
constexpr int kSingleHeaderEnd = 160;
constexpr int kScreenWidth = 320;
constexpr int kMostEntries = 22;  // c = entries + 1 <= 23 keeps the box on the screen
constexpr std::uint8_t kOrdinaryFlag = 0x20, kEndFlag = 0xFF;

// The marker scans' reach (the driver's MarkerScan).
constexpr int kLookBack = 128, kScanPositions = 2000;

struct Menu {
  std::string title;
  std::vector<std::string> items;
};

struct Entry {
  bool dimmed = false;
  std::string text;
};

struct Header {
  std::string title;
  std::vector<Entry> entries;
};

struct Source {
  std::string file;
  std::array<std::optional<Menu>, kSourceMenus + 1> menus;
  std::vector<Header> bar;
  std::optional<Header> single;
  std::optional<std::string> host_string;
};

[[noreturn]] void Fail(int line, const std::string& what) {
  throw std::runtime_error(line > 0 ? "language source line " + std::to_string(line) + ": " + what
                                    : "language source: " + what);
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The text as font codes; every character must be one the EGA font holds.
std::string Encode(std::string_view utf8, int line) {
  std::string codes = EncodeCp437(utf8);
  if (std::count(codes.begin(), codes.end(), '?') != std::count(utf8.begin(), utf8.end(), '?')) {
    Fail(line, "a character code page 437 lacks in \"" + std::string(utf8) + "\"");
  }
  for (char c : codes) {
    const auto code = static_cast<unsigned char>(c);
    if (code < kFirstShown || code > kLastShown) {
      Fail(line, "a character the font does not hold (beyond BFh) in \"" + std::string(utf8) + "\"");
    }
  }
  return codes;
}

Source Parse(std::string_view text) {
  Source source;
  Menu* menu = nullptr;
  Header* header = nullptr;
  int line_number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++line_number;
    if (line.empty() || line.front() == '#') continue;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) Fail(line_number, "expected \"key: text\"");
    const std::string_view key = Trim(line.substr(0, colon));
    const std::string_view value = Trim(line.substr(colon + 1));
    if (value.empty()) Fail(line_number, "no text after \"" + std::string(key) + ":\"");
    if (key == "file") {
      source.file = std::string(value);
    } else if (key.starts_with("menu ")) {
      const std::string number(Trim(key.substr(5)));
      const int k =
          number.empty() || number.find_first_not_of("0123456789") != std::string::npos ? 0 : std::stoi(number);
      if (k < 1 || k > kSourceMenus) Fail(line_number, "menus are numbered 1.." + std::to_string(kSourceMenus));
      if (source.menus[k]) Fail(line_number, "menu " + number + " given twice");
      source.menus[k] = Menu{Encode(value, line_number), {}};
      menu = &*source.menus[k];
      header = nullptr;
    } else if (key == "item") {
      if (!menu) Fail(line_number, "an item outside a menu");
      menu->items.push_back(Encode(value, line_number));
    } else if (key == "bar") {
      source.bar.push_back(Header{Encode(value, line_number), {}});
      header = &source.bar.back();
      menu = nullptr;
    } else if (key == "single bar") {
      if (source.single) Fail(line_number, "the single bar given twice");
      source.single = Header{Encode(value, line_number), {}};
      header = &*source.single;
      menu = nullptr;
    } else if (key == "entry" || key == "dimmed") {
      if (!header) Fail(line_number, "an entry outside a bar header");
      header->entries.push_back(Entry{key == "dimmed", Encode(value, line_number)});
    } else if (key == "string 54") {
      source.host_string = Encode(value, line_number);
      menu = nullptr, header = nullptr;
    } else {
      Fail(line_number, "unknown key \"" + std::string(key) + "\"");
    }
  }
  if (source.file.empty()) Fail(0, "no \"file:\" line");
  for (int k = 1; k <= kSourceMenus; ++k) {
    if (!source.menus[k] && k <= kRequiredMenus) Fail(0, "menu " + std::to_string(k) + " is missing");
    if (source.menus[k] && source.menus[k]->items.empty()) Fail(0, "menu " + std::to_string(k) + " has no items");
  }
  if (source.bar.size() != 4) Fail(0, "the four-header bar needs exactly 4 \"bar:\" headers");
  if (!source.single) Fail(0, "no \"single bar:\" header");
  if (!source.host_string) Fail(0, "no \"string 54:\"");
  if (source.host_string->size() >= kHostStringBytes) Fail(0, "string 54 holds at most 9 characters");
  return source;
}

// The block being laid out: tables by offset, data appended after them.
class Image {
 public:
  Image() : bytes_(kBlockBytes, 0) {}

  void Word(std::uint16_t at, int value) {
    bytes_[at] = static_cast<std::uint8_t>(value);
    bytes_[at + 1u] = static_cast<std::uint8_t>(value >> 8);
  }
  std::uint16_t Here() const { return static_cast<std::uint16_t>(end_); }
  void Seek(std::uint16_t at) { end_ = at; }
  void Byte(int value) {
    if (end_ >= kBlockBytes) Fail(0, "the texts do not fit the 4200-byte block");
    bytes_[end_++] = static_cast<std::uint8_t>(value);
  }
  void Words(std::initializer_list<int> values) {
    for (int v : values) Byte(v & 0xFF), Byte(v >> 8 & 0xFF);
  }
  void Text(std::string_view text) {
    for (char c : text) Byte(static_cast<unsigned char>(c));
    Byte(0);
  }
  std::uint8_t At(std::size_t at) const { return at < bytes_.size() ? bytes_[at] : 0; }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t end_ = kDataStart;
};

std::string Padded(std::string text, std::size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

int RoundUp8(int value) { return (value + 7) / 8 * 8; }

// Menu 0 and text list 0 exactly as the driver's built-in block has them.
void WriteLanguageMenu(Image& image) {
  image.Word(kMenuTable, kBuiltInMenu0);
  image.Word(kTextListTable, kBuiltInTextList0);
  image.Seek(kBuiltInMenu0);
  image.Words({8, 8, 304, 96, 5});
  for (int i = 0; i < 5; ++i) image.Words({0, 0, 1, 104, 8 + 18 * i, 96, 8});
  for (std::string_view text : {" ", "  English ", "  Francais", "  Deutsch ", "  Italiano", "  Espanol "}) {
    image.Text(text);
  }
}

void WriteMenu(Image& image, int k, const Menu& menu) {
  std::size_t longest = 0;
  for (const std::string& item : menu.items) longest = std::max(longest, item.size());
  const int item_width = 8 * static_cast<int>(longest + 2);
  const int count = static_cast<int>(menu.items.size());
  const int width = RoundUp8(std::max(8 * static_cast<int>(menu.title.size() + 2), item_width + 2 * kSideMargin));
  const int height = kFirstItemY + kItemStep * (count - 1) + kItemHeight + kBottomMargin;
  if (width > kWidestMenu) Fail(0, "menu " + std::to_string(k) + " is wider than 304 pixels");
  if (height > kTallestMenu) Fail(0, "menu " + std::to_string(k) + " has too many items for the screen");
  image.Word(static_cast<std::uint16_t>(kMenuTable + 2 * k), image.Here());
  // Already centred, as services 9 and 12 would put it.
  image.Words({(160 - width / 2) & ~7, 100 - height / 2, width, height, count});
  const int item_x = (width - item_width) / 2 & ~7;
  for (int i = 0; i < count; ++i) {
    image.Words(
        {0, 0, static_cast<int>(ItemState::kOrdinary), item_x, kFirstItemY + kItemStep * i, item_width, kItemHeight});
  }
}

void WriteTextList(Image& image, int k, const Menu& menu) {
  std::size_t longest = 0;
  for (const std::string& item : menu.items) longest = std::max(longest, item.size());
  image.Word(static_cast<std::uint16_t>(kTextListTable + 2 * k), image.Here());
  image.Text(" " + menu.title);
  for (const std::string& item : menu.items) image.Text(" " + Padded(item, longest + 1));
}

// The entry length s of a list: its flag byte, one blank either side of the longest text, its NUL.
int EntryBytes(const Header& header) {
  if (header.entries.empty() || static_cast<int>(header.entries.size()) > kMostEntries) {
    Fail(0, "the list of \"" + header.title + "\" needs 1.." + std::to_string(kMostEntries) + " entries");
  }
  std::size_t longest = 0;
  for (const Entry& entry : header.entries) longest = std::max(longest, entry.text.size());
  return static_cast<int>(longest + 2 + 2);
}

// A pull-down list of entry length `entry_bytes` (at least EntryBytes): its entries, their texts
// padded with blanks to fill the entry, then the end flag.
void WriteList(Image& image, const Header& header, int entry_bytes) {
  for (const Entry& entry : header.entries) {
    image.Byte(entry.dimmed ? kDimmedEntry : kOrdinaryFlag);
    image.Text(" " + Padded(entry.text, static_cast<std::size_t>(entry_bytes - 3)));
  }
  image.Byte(kEndFlag);
}

void WriteMarker(Image& image, Marker marker) { image.Words({static_cast<int>(marker)}); }

// How far a list must move left so that its box, 8 s pixels wide from x, ends on the screen.
int ShiftToFit(int x, int entry_bytes) { return RoundUp8(std::max(0, x + 8 * entry_bytes - kScreenWidth)); }

// The entry length that makes the list of the header from `start` to `end` (pixels) hold the
// pointer anywhere on the header: the list keeps itself open while the pointer is at most 8 s - 8
// pixels right of its left edge, so a list narrower than its header would close at once when
// opened from the header's right part. `shifts`: the list moves left to fit on the screen.
int EntryBytesCovering(int start, int end, int entry_bytes, bool shifts) {
  auto left = [&](int s) { return start - (shifts ? ShiftToFit(start, s) : 0); };
  while (left(entry_bytes) - 8 + 8 * entry_bytes < end - 1) ++entry_bytes;
  return entry_bytes;
}

// The driver's marker scans over the finished image: every marker of `markers` must be found
// where it was written.
void CheckMarkers(const Image& image, std::uint16_t text_area, std::initializer_list<std::pair<Marker, int>> markers) {
  int start = text_area - kLookBack;
  for (const auto& [marker, expected] : markers) {
    int found = -1;
    for (int i = 0; i < kScanPositions && found < 0; ++i) {
      const int at = start + i;
      if (at >= 0 && image.At(at) == static_cast<std::uint8_t>(marker) && image.At(at + 1) == 0) found = at;
    }
    if (found != expected) {
      Fail(0, "marker " + std::to_string(static_cast<int>(marker)) + " would be found in the wrong place");
    }
    start = found - kLookBack;
  }
}

}  // namespace

LanguageFile BuildLanguageFile(std::string_view text) {
  const Source source = Parse(text);
  Image image;
  WriteLanguageMenu(image);
  for (int k = 1; k <= kSourceMenus; ++k) {
    if (source.menus[k]) WriteMenu(image, k, *source.menus[k]);
  }

  image.Word(static_cast<std::uint16_t>(kStringTable + 2 * kHostString), image.Here());
  for (std::size_t i = 0; i < kHostStringBytes; ++i) {
    image.Byte(i < source.host_string->size() ? static_cast<unsigned char>((*source.host_string)[i]) : 0);
  }
  // The text lists lie directly before the text area: they hold no byte pair a marker scan could
  // take for a marker, which the menu records' small words would be.
  for (int k = 1; k <= kSourceMenus; ++k) {
    if (source.menus[k]) WriteTextList(image, k, *source.menus[k]);
  }

  const std::uint16_t text_area = image.Here();
  image.Word(kTextAreaWord, text_area);
  const std::array<Marker, 4> list_markers{Marker::kList1, Marker::kList2, Marker::kList3, Marker::kList4};
  std::array<int, 8> marker_at{};
  marker_at[1] = image.Here();
  WriteMarker(image, Marker::kBarTitles);
  std::array<int, 5> header_x{};  // header k starts at header_x[k - 1]; header_x[4] is header 4's end
  std::array<std::string, 4> titles;
  for (std::size_t k = 0; k < 4; ++k) {
    const std::string& title = source.bar[k].title;
    if (k == 0 && title.size() > kFirstTitleCharacters) Fail(0, "the first bar title holds at most 5 characters");
    titles[k] = k == 0 ? Padded(title, kFirstTitleCharacters) : " " + title;
    header_x[k + 1] = header_x[k] + 8 * static_cast<int>(titles[k].size());
    image.Text(titles[k]);
    image.Byte(0);
  }
  if (header_x[4] > kScreenWidth) Fail(0, "the four bar titles are wider than the screen");
  std::array<int, 4> entry_bytes{};
  for (std::size_t k = 0; k < 4; ++k) {
    // Lists 1 and 2 open at their header's start; lists 3 and 4 move left when they would run off.
    entry_bytes[k] = EntryBytesCovering(header_x[k], header_x[k + 1], EntryBytes(source.bar[k]), k >= 2);
    marker_at[2 + k] = image.Here();
    WriteMarker(image, list_markers[k]);
    WriteList(image, source.bar[k], entry_bytes[k]);
  }
  const int shift3 = ShiftToFit(header_x[2], entry_bytes[2]);
  const int shift4 = ShiftToFit(header_x[3], entry_bytes[3]);
  const std::array<int, 4> list_x{header_x[0], header_x[1], header_x[2] - shift3, header_x[3] - shift4};
  for (std::size_t k = 0; k < 4; ++k) {
    if (list_x[k] < 0 || list_x[k] + 8 * entry_bytes[k] > kScreenWidth) {
      Fail(0, "the list of \"" + source.bar[k].title + "\" is too wide for the screen");
    }
  }

  marker_at[6] = image.Here();
  WriteMarker(image, Marker::kSingleTitle);
  if (8 * static_cast<int>(source.single->title.size()) > kSingleHeaderEnd) {
    Fail(0, "the single bar title is wider than 160 pixels");
  }
  image.Text(source.single->title);
  marker_at[7] = image.Here();
  WriteMarker(image, Marker::kSingleList);
  // The one header runs from the first header's start to x = 160, whatever the title's width.
  const int single_bytes = EntryBytesCovering(header_x[0], kSingleHeaderEnd, EntryBytes(*source.single), false);
  if (header_x[0] + 8 * single_bytes > kScreenWidth) Fail(0, "the single bar's list is too wide");
  WriteList(image, *source.single, single_bytes);

  image.Word(kListShift3, shift3);
  image.Word(kListShift4, shift4);
  image.Word(kHeader1Start, header_x[0]);
  image.Word(kHeader2Start, header_x[1]);
  image.Word(kHeader3Start, header_x[2]);
  image.Word(kHeader4Start, header_x[3]);
  image.Word(kHeader4End, header_x[4]);

  CheckMarkers(image, text_area,
               {{Marker::kBarTitles, marker_at[1]},
                {Marker::kList1, marker_at[2]},
                {Marker::kList2, marker_at[3]},
                {Marker::kList3, marker_at[4]},
                {Marker::kList4, marker_at[5]}});
  CheckMarkers(image, text_area, {{Marker::kSingleTitle, marker_at[6]}, {Marker::kSingleList, marker_at[7]}});
  return LanguageFile{source.file, image.Take()};
}

std::vector<LanguageFile> LanguageFiles() {
  std::vector<LanguageFile> files;
  for (const LanguageSource& source : LanguageSources()) {
    try {
      files.push_back(BuildLanguageFile(source.text));
    } catch (const std::runtime_error& error) {
      throw std::runtime_error(std::string(source.name) + ".txt: " + error.what());
    }
  }
  return files;
}

}  // namespace sixtyfour::assets
