/*
 * Keeps the driver's menu and text data in one block of the data segment, filled first with a
 * built-in menu and later overwritten by a file read through DOS. A file's tables hold offsets
 * from the block's start, and relocation turns them into data-segment addresses, the form the
 * built-in tables have from the outset. Word and SetWord therefore take block offsets, while
 * ReadWord and WriteWord take addresses. The constructor writes nothing to the segment, so
 * InstallBuiltIn must run before the block is queried.
 */
#include "menus/language_block.h"

#include <array>
#include <string_view>

#include "memory_map/data_segment.h"
#include "memory_map/language_format.h"
#include "platform/segment_access.h"

namespace sixtyfour {

namespace {

using namespace language;

constexpr std::string_view kInitialPath = "LANGUAGE\\12345678.123";
static_assert(kInitialPath.size() + 1 == LanguageBlock::kPathBytes);
static_assert(data::kLanguagePath + LanguageBlock::kPathBytes == data::kPrivateStackBottom);
static_assert(data::kLanguageBlock + kBlockBytes <= data::kMenuArea);

constexpr std::uint8_t kDosOpen = 0x3D, kDosRead = 0x3F, kDosClose = 0x3E;
constexpr std::uint8_t kReadWrite = 2;

// The built-in language-selection menu: five items of 96 x 8 pixels, 18 pixels apart.
constexpr std::uint16_t kBuiltInItems = 5;
// In the order of a menu record's words: x, y, width, height, item count.
constexpr std::array<std::uint16_t, 5> kBuiltInHeader{8, 8, 304, 96, kBuiltInItems};
constexpr std::uint16_t kBuiltInItemX = 104, kBuiltInItemWidth = 96, kBuiltInItemHeight = 8;
// Item tops come out at 8, 26, 44, 62 and 80.
constexpr std::uint16_t kBuiltInFirstItemY = 8, kBuiltInItemStep = 18;
// Each name string must stay 10 characters, which with its NUL gives the stride of 11. The first
// string takes 2 bytes at 0x0246 and two spaces lead the next, so the first name starts at 0x024A,
// where kLanguageNames points.
constexpr std::array<std::string_view, 6> kBuiltInTexts{" ",          "  English ", "  Francais",
                                                        "  Deutsch ", "  Italiano", "  Espanol "};

constexpr std::uint16_t Address(std::uint16_t block_offset) {
  return static_cast<std::uint16_t>(data::kLanguageBlock + block_offset);
}

}  // namespace

LanguageBlock::LanguageBlock(Cpu& cpu, std::uint16_t data_segment) : cpu_(cpu), data_(cpu, data_segment) {}

void LanguageBlock::InstallBuiltIn() {
  // Clearing first leaves every table entry not set below null, and zeroes the item position
  // words.
  data_.Fill(data::kLanguageBlock, 0, kBlockBytes);
  // Stored as an address (0x51F6), because Relocate does not run on the built-in block.
  SetWord(kMenuTable, Address(kBuiltInMenu0));
  SetWord(kTextListTable, Address(kBuiltInTextList0));
  for (std::uint16_t i = 0; i < kBuiltInHeader.size(); ++i) {
    SetWord(static_cast<std::uint16_t>(kBuiltInMenu0 + 2 * i), kBuiltInHeader[i]);
  }
  for (std::uint16_t i = 0; i < kBuiltInItems; ++i) {
    const auto item = static_cast<std::uint16_t>(kBuiltInMenu0 + kMenuItems + kItemBytes * i);
    SetWord(item + kItemState, static_cast<std::uint16_t>(ItemState::kOrdinary));
    SetWord(item + kItemX, kBuiltInItemX);
    SetWord(item + kItemY, static_cast<std::uint16_t>(kBuiltInFirstItemY + kBuiltInItemStep * i));
    SetWord(item + kItemWidth, kBuiltInItemWidth);
    SetWord(item + kItemHeight, kBuiltInItemHeight);
  }
  std::uint16_t at = Address(kBuiltInTextList0);
  for (std::string_view text : kBuiltInTexts) {
    for (char c : text) data_.Write8(at++, static_cast<std::uint8_t>(c));
    data_.Write8(at++, 0);
  }
  for (std::uint16_t i = 0; i < kPathBytes; ++i) {
    data_.Write8(data::kLanguagePath + i, i < kInitialPath.size() ? static_cast<std::uint8_t>(kInitialPath[i]) : 0);
  }
  loaded_ = false;
  null_in_file_ = 0;
}

void LanguageBlock::Load(FarPtr path) {
  // BUGFIX: the path is copied only when it fits the buffer with its NUL; a longer one would run
  // over the private stack that follows. It is refused and nothing changes.
  SegmentAccess host(cpu_, path.segment);
  std::uint16_t length = 0;
  while (length < kPathBytes && host.Read8(path.offset + length) != 0) ++length;
  // 21 characters and a NUL stop the scan at length 21 and pass; 22 bytes without a NUL are
  // refused.
  if (length == kPathBytes) return;
  for (std::uint16_t i = 0; i <= length; ++i) data_.Write8(data::kLanguagePath + i, host.Read8(path.offset + i));

  Registers open;
  open.set_ax(kDosOpen, kReadWrite);
  // DOS takes the file name at DS:DX, so DS must be the driver's data segment, not the host's.
  open.ds = data_.segment();
  open.dx = data::kLanguagePath;
  cpu_.Int86(0x21, open);
  if (open.Flag(flag::kCarry)) return;
  const std::uint16_t handle = open.ax;

  Registers read;
  read.set_ax(kDosRead, 0);
  read.bx = handle;
  read.cx = kBlockBytes;
  read.ds = data_.segment();
  read.dx = data::kLanguageBlock;
  cpu_.Int86(0x21, read);
  // On failure AX holds an error code, not a count; taking 0 makes Relocate leave every table word
  // alone.
  const std::uint16_t bytes_read = read.Flag(flag::kCarry) ? 0 : read.ax;

  // Reached after a failed read too, so the handle is not left open.
  Registers close;
  close.set_ax(kDosClose, 0);
  close.bx = handle;
  cpu_.Int86(0x21, close);

  Relocate(bytes_read);
  loaded_ = true;
}

void LanguageBlock::Relocate(std::uint16_t bytes_read) {
  // BUGFIX: only the table words the file supplied are relocated; words a short file left in
  // place already hold addresses, and adding the base again would send them astray.
  auto relocate = [&](std::uint16_t word) {
    // A word cut in half by the end of the file counts as not supplied: with 5 bytes read, word 0
    // is relocated but word 4 is not.
    if (word + 2u > bytes_read) return false;
    const std::uint16_t offset = Word(word);
    SetWord(word, Address(offset));
    // Offset 0 turns into 0x5000 and can no longer be told from the entry, so the caller learns of
    // it here.
    return offset == 0;
  };
  relocate(kTextAreaWord);
  // Sixty words run through the menu table and on into the text-list table at 0x0040.
  for (std::uint16_t i = 0; i < 2 * kTableEntries; ++i) {
    const auto word = static_cast<std::uint16_t>(kMenuTable + 2 * i);
    const bool supplied = word + 2u <= bytes_read;
    const bool null_offset = relocate(word);
    if (supplied && i < kCentredMenus) {
      // Entries the file did not supply keep their bit from before, matching the address they
      // still hold.
      null_in_file_ = null_offset ? null_in_file_ | (1u << i) : null_in_file_ & ~(1u << i);
    }
  }
  for (std::uint16_t i = 0; i < kStringCount; ++i) relocate(static_cast<std::uint16_t>(kStringTable + 2 * i));
}

void LanguageBlock::ReadHostString(FarPtr to) {
  // BUGFIX: before any load the string table is all null; the host gets ten 0 bytes rather than
  // whatever lies at the start of the segment.
  SegmentAccess host(cpu_, to.segment);
  if (!loaded_) {
    host.Fill(to.offset, 0, kHostStringBytes);
    return;
  }
  const std::uint16_t string = Word(static_cast<std::uint16_t>(kStringTable + 2 * kHostString));
  // Copies a fixed ten bytes without stopping at a NUL.
  for (std::uint16_t i = 0; i < kHostStringBytes; ++i) {
    host.Write8(to.offset + i, ReadByte(static_cast<std::uint16_t>(string + i)));
  }
}

void LanguageBlock::ReadLanguageName(std::uint8_t number, FarPtr to) {
  // Number 0 wraps to index 255, the largest, whose name ends at block offset 3399, still inside
  // the 4200 bytes.
  const auto index = static_cast<std::uint8_t>(number - 1);
  const auto name = Address(static_cast<std::uint16_t>(kLanguageNames + kLanguageNameStride * index));
  SegmentAccess(cpu_, to.segment).CopyFrom(to.offset, data_, name, kLanguageNameBytes);
}

std::uint16_t LanguageBlock::MenuRecord(std::uint16_t word_offset) {
  return ReadWord(static_cast<std::uint16_t>(Address(kMenuTable) + word_offset));
}

std::uint16_t LanguageBlock::TextList(std::uint16_t word_offset) {
  return ReadWord(static_cast<std::uint16_t>(Address(kTextListTable) + word_offset));
}

std::uint16_t LanguageBlock::TextArea() { return Word(kTextAreaWord); }

bool LanguageBlock::HasOwnMenu(std::uint16_t number) {
  if (number >= kCentredMenus) return false;
  // Both tests are needed: an entry never filled is 0, while one relocated from offset 0 holds
  // 0x5000 and shows only in its bit.
  return MenuRecord(static_cast<std::uint16_t>(2 * number)) != 0 && !(null_in_file_ & (1u << number));
}

std::uint16_t LanguageBlock::Word(std::uint16_t block_offset) { return ReadWord(Address(block_offset)); }

void LanguageBlock::SetWord(std::uint16_t block_offset, std::uint16_t value) {
  WriteWord(Address(block_offset), value);
}

void LanguageBlock::WriteWord(std::uint16_t address, std::uint16_t value) {
  // The sum is wider than 16 bits, so address 0xFFFF cannot wrap past the check. The last word
  // accepted starts at 0x6066; others are dropped silently, including those from SetWord.
  if (address < data::kLanguageBlock || address + 2u > data::kLanguageBlock + kBlockBytes) return;
  data_.Write16(address, value);
}

void LanguageBlock::WriteByte(std::uint16_t address, std::uint8_t value) {
  if (address < data::kLanguageBlock || address >= data::kLanguageBlock + kBlockBytes) return;
  data_.Write8(address, value);
}

}  // namespace sixtyfour
