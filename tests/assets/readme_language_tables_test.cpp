// The README's tables of the language files say what the generated English file holds: each menu's
// title and items, the pull-down bar's headers and entries, and the letters of string 54 in every
// language.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "assets/language_files.h"
#include "memory_map/language_format.h"

namespace sixtyfour::assets {
namespace {

using namespace language;

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : ", ") + part;
  return joined;
}

// Reads a language file the way its format lays it out.
class LanguageImage {
 public:
  explicit LanguageImage(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

  int Word(std::size_t at) const { return bytes_.at(at) | bytes_.at(at + 1) << 8; }

  // The NUL-terminated text at `at`; `at` moves past its NUL.
  std::string Text(std::size_t& at) const {
    std::string text;
    while (bytes_.at(at) != 0) text += static_cast<char>(bytes_.at(at++));
    ++at;
    return text;
  }

  // The first position from `from` on that holds marker `marker` (the byte pair k, 00h).
  std::size_t Marker(language::Marker marker, std::size_t from) const {
    while (bytes_.at(from) != static_cast<std::uint8_t>(marker) || bytes_.at(from + 1) != 0) ++from;
    return from;
  }

  // A pull-down list from `at`, as the README writes one: "1 Move now, 2 Pause", a dimmed entry
  // followed by "(dimmed)".
  std::string List(std::size_t at) const {
    std::vector<std::string> entries;
    while (bytes_.at(at) < kEndOfList) {
      const bool dimmed = bytes_.at(at++) == kDimmedEntry;
      entries.push_back(std::to_string(entries.size() + 1) + " " + Trimmed(Text(at)) + (dimmed ? " (dimmed)" : ""));
    }
    return Joined(entries);
  }

 private:
  const std::vector<std::uint8_t>& bytes_;
};

struct Row {
  std::string title;
  std::string items;
  bool operator==(const Row&) const = default;
};

void PrintTo(const Row& row, std::ostream* out) { *out << "| " << row.title << " | " << row.items << " |"; }

// Menus by number, as the README's table gives them: a blank title as "(a blank)", the items
// joined by ", ", an item that holds a comma in quotes.
std::map<int, Row> MenusOf(const LanguageImage& image) {
  std::map<int, Row> menus;
  for (int k = 0; k < kTableEntries; ++k) {
    const int menu = image.Word(kMenuTable + 2 * k);
    std::size_t list = image.Word(kTextListTable + 2 * k);
    if (menu == 0 || list == 0) continue;
    Row row{Trimmed(image.Text(list)), ""};
    if (row.title.empty()) row.title = "(a blank)";
    std::vector<std::string> items;
    for (int i = image.Word(menu + kMenuItemCount); i > 0; --i) {
      const std::string item = Trimmed(image.Text(list));
      items.push_back(item.find(',') == std::string::npos ? item : "\"" + item + "\"");
    }
    row.items = Joined(items);
    menus[k] = row;
  }
  return menus;
}

// The pull-down bar's rows, "mode M, pull-down P: header | entries".
std::vector<std::string> BarOf(const LanguageImage& image) {
  std::vector<std::string> rows;
  std::size_t at = image.Marker(Marker::kBarTitles, image.Word(kTextAreaWord)) + 2;
  std::vector<std::string> titles;
  for (int k = 0; k < 4; ++k) {
    titles.push_back(Trimmed(image.Text(at)));
    ++at;  // the byte after each title
  }
  const Marker lists[] = {Marker::kList1, Marker::kList2, Marker::kList3, Marker::kList4};
  for (int k = 0; k < 4; ++k) {
    at = image.Marker(lists[k], at);
    rows.push_back("mode 0, pull-down " + std::to_string(k + 1) + ": " + titles[k] + " | " + image.List(at + 2));
  }
  at = image.Marker(Marker::kSingleTitle, at) + 2;
  const std::string single = Trimmed(image.Text(at));
  rows.push_back("mode 1, pull-down 1: " + single + " | " + image.List(image.Marker(Marker::kSingleList, at) + 2));
  return rows;
}

// The README's section on the language files.
std::string Section() {
  std::ifstream file(SIXTYFOUR_README, std::ios::binary);
  const std::string readme{std::istreambuf_iterator<char>(file), {}};
  const auto start = readme.find("\n## Language files\n");
  if (start == std::string::npos) return {};
  return readme.substr(start, readme.find("\n## ", start + 1) - start);
}

// The cells of the table rows in `section` whose first line of header cells starts with `first`.
std::vector<std::vector<std::string>> Table(const std::string& section, const std::string& first) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(section);
  bool inside = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("| " + first + " |", 0) == 0) {
      inside = true;
      std::getline(lines, line);  // the ruler
      continue;
    }
    if (!inside) continue;
    if (line.empty() || line[0] != '|') break;
    std::vector<std::string> cells;
    std::istringstream parts(line.substr(1));
    for (std::string cell; std::getline(parts, cell, '|');) cells.push_back(Trimmed(cell));
    rows.push_back(cells);
  }
  return rows;
}

const LanguageFile& English(const std::vector<LanguageFile>& files) {
  for (const LanguageFile& file : files) {
    if (file.name == "ENGLISH.LAN") return file;
  }
  throw std::runtime_error("no ENGLISH.LAN");
}

TEST(ReadmeLanguageTables, MenuTableIsTheEnglishFiles) {
  const std::vector<LanguageFile> files = LanguageFiles();
  const std::map<int, Row> shipped = MenusOf(LanguageImage(English(files).bytes));
  const std::string section = Section();
  ASSERT_FALSE(section.empty());
  std::map<int, Row> written;
  for (const std::vector<std::string>& cells : Table(section, "menu")) {
    ASSERT_GE(cells.size(), 3u);
    written[std::stoi(cells[0])] = Row{cells[1], cells[2]};
  }
  EXPECT_EQ(written, shipped);

  // The menus after the last one given are said not to be given, or that all thirty are.
  const int after = shipped.rbegin()->first + 1;
  EXPECT_EQ(static_cast<int>(shipped.size()), after) << "a menu missing in the middle";
  const std::string not_given = after == 30 ? "All thirty menus and text lists are given"
                                            : "Menus and text lists " + std::to_string(after) + "..29 are not given";
  EXPECT_NE(section.find(not_given), std::string::npos) << not_given;
}

TEST(ReadmeLanguageTables, BarTableIsTheEnglishFiles) {
  const std::vector<LanguageFile> files = LanguageFiles();
  const std::vector<std::string> shipped = BarOf(LanguageImage(English(files).bytes));
  std::vector<std::string> written;
  std::string mode;
  for (const std::vector<std::string>& cells : Table(Section(), "bar")) {
    ASSERT_GE(cells.size(), 4u);
    if (!cells[0].empty()) mode = cells[0].substr(0, cells[0].find(' ', 5));
    written.push_back(mode + ", pull-down " + cells[1] + ": " + cells[2] + " | " + cells[3]);
  }
  EXPECT_EQ(written, shipped);
}

TEST(ReadmeLanguageTables, MoveLettersOfEveryLanguage) {
  std::string letters;
  for (const LanguageFile& file : LanguageFiles()) {
    const LanguageImage image(file.bytes);
    std::size_t at = image.Word(kStringTable + 2 * kHostString);
    letters += (letters.empty() ? "`" : ", `") + image.Text(at) + "`";
  }
  EXPECT_NE(Section().find("notation, then NULs: " + letters + "."), std::string::npos) << letters;
}

}  // namespace
}  // namespace sixtyfour::assets
