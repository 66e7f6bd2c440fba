// A language file that breaks every limit of menus and lists: counts, coordinates and sizes
// beyond the screen, tables pointing outside the block, strings and lists without an end. The
// driver draws what fits and changes nothing outside the screen, its save areas and the block.
#include <gtest/gtest.h>

#include <vector>

#include "menus/menu_session.h"
#include "platform/bios.h"
#include "memory_map/data_segment.h"
#include "resident/driver.h"
#include "memory_map/resident_layout.h"

namespace sixtyfour {
namespace {

using testing::MenuSession;
using testing::RawBlock;
using testing::ServiceArgs;

RawBlock DamagedBlock() {
  RawBlock block;
  // Menu 1: far off the screen, enormous, 65535 items (their records run past the block).
  block.Menu(1, 0x0F00, 0x7FF0, 0xFFF0, 0xFFFF, 5000, {{0x8000, 0x7000, 0xFFFF, 0xFFFF}, {4, 4, 4000, 900}});
  block.Word(0x0F00 + 8, 0xFFFF);
  // Menu 2 lies outside the block; menu 3 straddles its end.
  block.Word(0x0004 + 2 * 2, 0xF000);
  block.Word(0x0004 + 2 * 3, 4200 - 12);
  block.Word(4200 - 12 + 8, 3);
  // Text lists 1..3: one string without a NUL up to the end of the block.
  for (int k = 1; k <= 3; ++k) block.Word(static_cast<std::uint16_t>(0x0040 + 2 * k), 0x0600);
  for (std::uint16_t at = 0x0600; at < 0x0800; ++at) block.Bytes(at, {'A'});
  // The bar: headers out of order and off the screen; list 1's first entry 600 bytes long, no end flag.
  block.Word(0x0000, 0x0900);
  block.Bytes(0x0900, {1, 0});
  for (std::uint16_t at = 0x0902; at < 0x0902 + 600; ++at) block.Bytes(at, {'B'});
  block.Bytes(0x0902 + 600, {0, 2, 0, 0x20});
  for (std::uint16_t at = 0x0902 + 604; at < 4200; ++at) block.Bytes(at, {'C'});
  block.Word(0x0080, 0x8000);  // list shifts
  block.Word(0x0082, 0x7FFF);
  block.Word(0x0084, 0xFF00);  // header 1 start: far left
  block.Word(0x0088, 0x0030);
  block.Word(0x008A, 0x0020);
  block.Word(0x008C, 0x7FFF);
  return block;
}

// What the driver owns outside the screen, its save areas, the block and its stack.
std::vector<std::uint8_t> Untouchable(MenuSession& session) {
  Memory& memory = session.machine().memory();
  const std::uint16_t code = GetVector(memory, Driver::kServiceVector).segment;
  const ResidentLayout layout = ResidentLayout::For(session.adapter() == Adapter::kEga ? kEgaImage : kCgaImage,
                                                    static_cast<std::uint16_t>(code - 0x10));
  std::vector<std::uint8_t> bytes;
  auto take = [&](std::uint16_t segment, std::uint32_t from, std::uint32_t to) {
    for (std::uint32_t at = from; at < to; ++at)
      bytes.push_back(memory.Read8(FarPtr{segment, static_cast<std::uint16_t>(at)}));
  };
  take(layout.data, 0, data::kLanguageBlock);
  take(layout.data, data::kLanguageBlock + 4200, data::kMenuArea);
  take(layout.data, data::kMenuArea + 64, data::kPrivateStackBottom);
  if (session.adapter() == Adapter::kEga) take(layout.file_buffer, 0, 21008);  // the CGA's is the hidden page
  take(layout.pick_buffer, 0, 64000);
  take(layout.offscreen, 0, session.adapter() == Adapter::kEga ? 32000 : 16000);
  take(layout.icon_strip, 0, session.adapter() == Adapter::kEga ? 3520 : 1760);
  return bytes;
}

class DamagedFileTest : public testing::BothAdapters {};

TEST_P(DamagedFileTest, MenusAndListsKeepToTheScreenAndTheBlock) {
  MenuSession session(GetParam());
  session.WriteLanguageFile("DAMAGED.LAN", DamagedBlock().bytes());
  session.Load("LANGUAGE\\DAMAGED.LAN");
  const std::vector<std::uint8_t> before = Untouchable(session);

  for (std::uint16_t menu = 1; menu <= 3; ++menu) {
    ServiceArgs args;
    args.bx = args.cx = static_cast<std::uint16_t>(2 * menu);
    session.Call(17, args);
    session.Call(15);
    // Menu 2 (read from the image tables) has no items, so nothing could ever be chosen in it.
    if (menu == 2) continue;
    args.dx = 0x0501;  // five presets, default item 2
    session.After(300, KeyTyped{'1'});
    EXPECT_EQ(session.Call(13, args, 1), std::vector<std::uint8_t>{1}) << "menu " << menu;
  }
  session.Call(9);
  session.MovePointerTo(10, 8);
  session.After(300, MouseMotion{0, 10});
  session.ClickAfter(500);
  EXPECT_EQ(session.Call(11, {}, 4), (std::vector<std::uint8_t>{1, 0, 1, 0}));
  // Mode 1 finds neither marker 6 nor 7: its one pull-down has no list and opens nothing.
  session.Call(12);
  session.MovePointerTo(10, 8);
  EXPECT_EQ(session.Call(11, {}, 4), (std::vector<std::uint8_t>{0, 0, 0, 0}));

  EXPECT_EQ(Untouchable(session), before);
}

SIXTYFOUR_ON_BOTH_ADAPTERS(DamagedFileTest);

}  // namespace
}  // namespace sixtyfour
