// The five generated language files: each keeps the built-in places, runs every one of its menus
// and opens every pull-down list on both drivers; the generator refuses sources it cannot lay out.
#include "assets/language_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "menus/menu_session.h"

namespace sixtyfour {
namespace {

using testing::MenuSession;
using testing::ServiceArgs;
using Bytes = std::vector<std::uint8_t>;

// Reads a little-endian word as signed, so a start left of the screen stays negative: bytes F8 FF
// give 0xFFF8, which becomes -8 and not 65528.
int Word(const std::vector<std::uint8_t>& file, int at) {
  return static_cast<std::int16_t>(file[at] | file[at + 1] << 8);
}

// The int is an index into assets::LanguageFiles(), 0 to 4.
class LanguageFilesTest : public ::testing::TestWithParam<std::tuple<Adapter, int>> {};

TEST_P(LanguageFilesTest, FileServesEveryMenuAndList) {
  const auto [adapter, index] = GetParam();
  const std::vector<assets::LanguageFile> files = assets::LanguageFiles();
  ASSERT_EQ(files.size(), 5u);
  const assets::LanguageFile& file = files[index];
  ASSERT_EQ(file.bytes.size(), 4200u);
  MenuSession session(adapter);
  session.WriteLanguageFile(file.name, file.bytes);
  const std::string path = "LANGUAGE\\" + file.name;
  // "LANGUAGE\" takes 9 of the 21 characters, which leaves 12 for the name. A path of 22 is not
  // loaded, and the built-in block would stay in place.
  ASSERT_LE(path.size(), 21u);
  session.Load(path);

  for (std::uint8_t n = 1; n <= 5; ++n) {
    ServiceArgs args;
    args.bx = n;
    const Bytes name = session.Call(32, args, 8);
    const char* names[] = {"English ", "Francais", "Deutsch ", "Italiano", "Espanol "};
    EXPECT_EQ(std::string(name.begin(), name.end()), names[n - 1]);
  }
  // The built-in block has the same five names, so the checks above would pass without a load. Its
  // string 54 reads as ten zeros, so the six capitals here show that the file was really taken in.
  const Bytes letters = session.Call(16, {}, 10);
  EXPECT_TRUE(std::all_of(letters.begin(), letters.begin() + 6, [](auto c) { return c >= 'A' && c <= 'Z'; }));
  EXPECT_TRUE(std::all_of(letters.begin() + 6, letters.end(), [](auto c) { return c == 0; }));

  session.Call(9);
  for (std::uint16_t menu = 0; menu < 20; ++menu) {
    ServiceArgs args;
    args.bx = args.cx = static_cast<std::uint16_t>(2 * menu);
    // Service 13 returns only once an item is chosen, so the key is queued first and arrives 300
    // ms into the call.
    session.After(300, KeyTyped{'1'});
    EXPECT_EQ(session.Call(13, args, 1), Bytes{1}) << "menu " << menu;
  }

  // Every header opens its list; entry 1 is chosen with a click.
  const int header_start[] = {Word(file.bytes, 0x84), 40, Word(file.bytes, 0x88), Word(file.bytes, 0x8A)};
  // The pointer starts 4 pixels inside the header and moves from row 8 to row 15, onto entry 1,
  // before the click at 500 ms. The result is two words, low byte first: pull-down k, then the
  // entry.
  for (int k = 1; k <= 4; ++k) {
    session.MovePointerTo(header_start[k - 1] + 4, 8);
    session.After(300, MouseMotion{0, 7});
    session.ClickAfter(500);
    EXPECT_EQ(session.Call(11, {}, 4), (Bytes{static_cast<std::uint8_t>(k), 0, 1, 0})) << "pull-down " << k;
  }
  session.Call(12);
  session.MovePointerTo(4, 8);
  session.After(300, MouseMotion{0, 7});
  session.ClickAfter(500);
  EXPECT_EQ(session.Call(11, {}, 4), (Bytes{1, 0, 1, 0}));
}

TEST_P(LanguageFilesTest, EveryListStaysOpenFromAnywhereOnItsHeader) {
  // With the pointer anywhere on a header's span of the bar, the list it opens must count the
  // pointer as within its columns, or it would close at once and could never be chosen.
  const auto [adapter, index] = GetParam();
  // A copy, because the vector returned by LanguageFiles() is gone at the end of this statement
  // and a reference into it would dangle.
  const assets::LanguageFile file = assets::LanguageFiles()[index];
  MenuSession session(adapter);
  session.WriteLanguageFile(file.name, file.bytes);
  session.Load("LANGUAGE\\" + file.name);
  struct Header {
    // The span includes start and excludes end.
    int bar_service, pull_down, start, end;
  };
  // Each header ends where the next one starts; the second always starts at 40. The last row is
  // the single header that service 12 shows.
  const std::vector<Header> headers{{9, 1, Word(file.bytes, 0x84), 40},
                                    {9, 2, 40, Word(file.bytes, 0x88)},
                                    {9, 3, Word(file.bytes, 0x88), Word(file.bytes, 0x8A)},
                                    {9, 4, Word(file.bytes, 0x8A), Word(file.bytes, 0x8C)},
                                    {12, 1, Word(file.bytes, 0x84), 160}};
  constexpr int kRightmostPointer = 296;
  for (const Header& header : headers) {
    session.Call(static_cast<std::uint16_t>(header.bar_service));
    const int last = std::min(header.end - 1, kRightmostPointer);
    // Tries the left edge, middle and right edge. A header from 0 to 40 gives 1, 19 and 39; one
    // that ends at 320 is tried up to 296, not 319.
    for (int x : {std::max(header.start, 1), (header.start + last) / 2, last}) {
      session.MovePointerTo(x, 8);
      session.ClickAfter(300);
      // Entry 0 means the click fell on the header with no entry chosen, while the pull-down
      // number shows that its list was open.
      EXPECT_EQ(session.Call(11, {}, 4), (Bytes{static_cast<std::uint8_t>(header.pull_down), 0, 0, 0}))
          << "service " << header.bar_service << ", pull-down " << header.pull_down << ", x " << x;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Files, LanguageFilesTest,
                         ::testing::Combine(::testing::Values(Adapter::kEga, Adapter::kCga), ::testing::Range(0, 5)));

TEST(LanguageSourceTest, SourcesTheDriverCannotShowAreRefused) {
  const std::string good = testing::SourceWithBar(
      "bar: A\nentry: a\nbar: B\nentry: b\nbar: C\nentry: c\nbar: D\nentry: d\n"
      "single bar: E\nentry: e\n");
  // The unbroken source has to build, or the refusals below could come from something other than
  // the replaced text.
  EXPECT_EQ(assets::BuildLanguageFile(good).bytes.size(), 4200u);
  const std::pair<std::string, std::string> broken[] = {
      {"menu 1: Menu 1", "menu 1: Stra\u00dfe"},              // beyond the EGA font
      {"menu 19: Menu 19\nitem: One\n", ""},                  // a missing menu
      {"bar: A", "bar: Abcdef"},                              // a first title wider than 40 pixels
      {"menu 3: Menu 3", "menu 3: " + std::string(40, 'x')},  // wider than the screen
      {"entry: d",
       "entry: d\nentry: d\nentry: d\nentry: d\nentry: d\nentry: d\nentry: d\nentry: d\n"
       "entry: d\nentry: d\nentry: d\nentry: d\nentry: d\nentry: d\nentry: d\nentry: d\n"
       "entry: d\nentry: d\nentry: d\nentry: d\nentry: d\nentry: d\nentry: d"},  // 23 entries
  };
  for (const auto& [find, replace] : broken) {
    // Each case starts from a fresh copy, so it carries one defect. The text to find must occur in
    // the good source: otherwise replace() itself throws, outside the EXPECT_THROW.
    std::string source = good;
    source.replace(source.find(find), find.size(), replace);
    EXPECT_THROW(assets::BuildLanguageFile(source), std::runtime_error) << replace;
  }
}

}  // namespace
}  // namespace sixtyfour
