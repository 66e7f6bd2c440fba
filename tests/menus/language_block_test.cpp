// Services 8, 16 and 32: the built-in block, loading and relocating a language file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "menus/menu_session.h"

namespace sixtyfour {
namespace {

using testing::BothAdapters;
using testing::MenuSession;
using testing::RawBlock;
using testing::ServiceArgs;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t kBlock = 0x5000;  // the block's address in the driver data segment

Bytes Name(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes LanguageName(MenuSession& session, std::uint8_t number) {
  ServiceArgs args;
  args.bx = number;
  return session.Call(32, args, 9);
}

// A block whose names (at the built-in places) read "Name n  " and whose string 54 is "abc".
RawBlock NamedBlock(char tag) {
  RawBlock block;
  for (int n = 0; n < 5; ++n)
    block.Text(static_cast<std::uint16_t>(0x024A + 11 * n), std::string("Name") + char('1' + n) + tag + "  ");
  block.Word(0x008E + 2 * 54, 0x0400);
  block.Text(0x0400, "abc");
  block.Bytes(0x0404, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
  return block;
}

class LanguageBlockTest : public BothAdapters {};

TEST_P(LanguageBlockTest, BuiltInBlockNamesTheFiveLanguages) {
  MenuSession session(GetParam(), false);
  const char* names[] = {"English ", "Francais", "Deutsch ", "Italiano", "Espanol "};
  for (std::uint8_t n = 1; n <= 5; ++n) {
    Bytes expected = Name(names[n - 1]);
    expected.push_back(testing::DriverFixture::kSentinel);
    EXPECT_EQ(LanguageName(session, n), expected) << "language " << int(n);
  }
  // Before any load the string table is all null: ten 0 bytes, and no more.
  Bytes zeros(10, 0);
  zeros.push_back(testing::DriverFixture::kSentinel);
  EXPECT_EQ(session.Call(16, {}, 11), zeros);
}

TEST_P(LanguageBlockTest, LoadReplacesTheBlockWholeAndRelocatesItsTables) {
  MenuSession session(GetParam(), false);
  session.WriteLanguageFile("A.LAN", NamedBlock('a').bytes());
  RawBlock second = NamedBlock('b');
  second.Word(0x008E + 2 * 54, 0);  // string 54 at offset 0: the block's first byte
  second.Word(0x0000, 0x0123);      // text area
  second.Word(0x0002, 0xBEEF);      // reserved, not relocated
  session.WriteLanguageFile("B.LAN", second.bytes());

  session.Load("LANGUAGE\\A.LAN");
  EXPECT_EQ(LanguageName(session, 3), (Bytes{'N', 'a', 'm', 'e', '3', 'a', ' ', ' ', 0xCC}));
  // Service 16 copies ten bytes whatever they hold, the NUL and what follows it included.
  EXPECT_EQ(session.Call(16, {}, 11), (Bytes{'a', 'b', 'c', 0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0xCC}));

  session.Load("LANGUAGE\\B.LAN");
  EXPECT_EQ(LanguageName(session, 3), (Bytes{'N', 'a', 'm', 'e', '3', 'b', ' ', ' ', 0xCC}));
  // The text area word and the menu table entries (0 in the file) now hold addresses.
  EXPECT_EQ(session.Call(16, {}, 10),
            (Bytes{0x23, 0x01 + (kBlock >> 8), 0xEF, 0xBE, 0x00, kBlock >> 8, 0x00, kBlock >> 8, 0x00, kBlock >> 8}));
}

TEST_P(LanguageBlockTest, LoadThatCannotHappenChangesNothing) {
  MenuSession session(GetParam(), false);
  session.WriteLanguageFile("A.LAN", NamedBlock('a').bytes());
  session.WriteLanguageFile("LONGNAME1.LAN", NamedBlock('z').bytes());
  // The file is opened for reading and writing: one no one may write does not open, even for root.
  session.WriteLanguageFile("READONLY.LAN", NamedBlock('r').bytes());
  std::filesystem::permissions(session.root() / "LANGUAGE" / "READONLY.LAN",
                               std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  session.Load("LANGUAGE\\MISSING.LAN");
  EXPECT_EQ(LanguageName(session, 1), (Bytes{'E', 'n', 'g', 'l', 'i', 's', 'h', ' ', 0xCC}));

  session.Load("LANGUAGE\\A.LAN");
  const Bytes loaded = session.Call(16, {}, 10);
  // LONGNAME1 makes a path of 22 characters.
  for (const char* path : {"LANGUAGE\\MISSING.LAN", "LANGUAGE\\LONGNAME1.LAN", "LANGUAGE\\READONLY.LAN"}) {
    session.Load(path);
    EXPECT_EQ(LanguageName(session, 1), (Bytes{'N', 'a', 'm', 'e', '1', 'a', ' ', ' ', 0xCC})) << path;
    EXPECT_EQ(session.Call(16, {}, 10), loaded) << path;
  }
}

TEST_P(LanguageBlockTest, ShortFileRelocatesOnlyTheEntriesItSupplied) {
  MenuSession session(GetParam(), false);
  session.WriteLanguageFile("A.LAN", NamedBlock('a').bytes());
  RawBlock full = NamedBlock('a');
  // 100 bytes: word 0, the menu table and part of the text-list table; not the string table.
  const Bytes front(full.bytes().begin(), full.bytes().begin() + 100);
  session.WriteLanguageFile("SHORT.LAN", front);
  session.Load("LANGUAGE\\A.LAN");
  session.Load("LANGUAGE\\SHORT.LAN");
  EXPECT_EQ(session.Call(16, {}, 4), (Bytes{'a', 'b', 'c', 0}));
}

SIXTYFOUR_ON_BOTH_ADAPTERS(LanguageBlockTest);

}  // namespace
}  // namespace sixtyfour
