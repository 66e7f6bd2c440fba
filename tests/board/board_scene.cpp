/*
 * Steers a started driver by its numbered services and looks into its memory afterwards, so a test
 * can compare pixels, pick ids and board data. Build hands over the view record before it asks for
 * the board, and the readers then show the state that the last call left. Squares and points come
 * straight from the driver's data segment, while pixels come from unpacked buffers of 320 bytes a
 * row.
 */
#include "board_scene.h"

#include <fstream>
#include <string>

#include "board/board_area.h"
#include "platform/bios.h"
#include "resident/driver.h"
#include "memory_map/resident_layout.h"

namespace sixtyfour::testing {

std::vector<std::uint8_t> ViewRecord::Bytes() const {
  // Going through the unsigned type keeps the sign bits in the high byte: a turn of -20 is FFECh
  // and goes out as ECh, FFh.
  const auto turn = static_cast<std::uint16_t>(turn_angle);
  return {static_cast<std::uint8_t>(turn & 0xFF), static_cast<std::uint8_t>(turn >> 8),
          static_cast<std::uint8_t>(tilt_divisor & 0xFF), static_cast<std::uint8_t>(tilt_divisor >> 8),
          view_kind, game_kind, label_switch, orientation, piece_set};
}

BoardScene::BoardScene(Adapter adapter, std::filesystem::path root) : adapter_(adapter), driver_(adapter, MousePresence::kPresent, std::move(root)) {
  driver_.Call(1);
}

void BoardScene::Build(const ViewRecord& view) {
  driver_.Call(22, {.input = view.Bytes()});
  driver_.Call(20);
}

std::vector<std::uint8_t> BoardScene::ReadRecord() {
  driver_.Call(21);
  return driver_.Result(9);
}

// Nothing checks the range, and the whole buffer is fetched for one pixel, so loops do better to
// hold PickBuffer() once.
std::uint8_t BoardScene::Pick(int x, int y) { return PickBuffer()[y * 320 + x]; }
std::uint8_t BoardScene::Offscreen(int x, int y) { return OffscreenCopy()[y * 320 + x]; }

std::uint16_t BoardScene::DataSegment() {
  // The service vector must still point into the driver, as its segment is the base for the data
  // segment.
  const FarPtr dispatcher = GetVector(driver_.machine().memory(), Driver::kServiceVector);
  return static_cast<std::uint16_t>(dispatcher.segment + kCodeParagraphs);
}

std::int8_t BoardScene::Square(int square) {
  return static_cast<std::int8_t>(driver_.machine().memory().Read8(
      FarPtr{DataSegment(), board_area::At(static_cast<std::uint16_t>(board_area::kBoardArray + square))}));
}

void BoardScene::SetSquare(int square, std::int8_t code) {
  // Only the byte changes; no service runs, so the picture stays as it was.
  driver_.machine().memory().Write8(FarPtr{DataSegment(), board_area::At(static_cast<std::uint16_t>(board_area::kBoardArray + square))},
                                    static_cast<std::uint8_t>(code));
}

Point BoardScene::ReadPoint(std::uint16_t area_offset) {
  Memory& memory = driver_.machine().memory();
  const FarPtr at{DataSegment(), board_area::At(area_offset)};
  // x comes first, then y, both signed: FFFFh reads as -1.
  return Point{static_cast<std::int16_t>(memory.Read16(at)), static_cast<std::int16_t>(memory.Read16(at + 2))};
}

Point BoardScene::Corner(int i) { return ReadPoint(static_cast<std::uint16_t>(board_area::kCorners + i * board_area::kPointBytes)); }

Point BoardScene::ColumnPoint(int k, int j) {
  return ReadPoint(static_cast<std::uint16_t>(board_area::kColumnLines + k * board_area::kLineBytes + j * board_area::kPointBytes));
}

std::uint8_t BoardScene::StripColour(bool beside_light) const {
  if (adapter_ == Adapter::kEga) return beside_light ? 15 : 12;
  return beside_light ? 2 : 3;
}

BoxFontRoot::BoxFontRoot() {
  std::filesystem::create_directories(folder_ / "GRAPHICS");
  auto box_font = [](std::size_t slot_bytes, std::size_t glyph_bytes) {
    // 160 codes from 20h to BFh in slots of 32 bytes make 5120; slots of 16 fill only the first
    // half.
    std::string font(5120, '\0');
    for (int code = 0x20; code < 0xC0; ++code) {
      const bool drawn = (code >= '0' && code <= '9') || (code >= 'a' && code <= 'z');
      if (drawn) font.replace((code - 0x20) * slot_bytes, glyph_bytes, glyph_bytes, '\xFF');
    }
    return font;
  };
  std::ofstream(folder_ / "GRAPHICS" / "Echset.dat", std::ios::binary) << box_font(32, 8);
  std::ofstream(folder_ / "GRAPHICS" / "Cchset.dat", std::ios::binary) << box_font(16, 16);
}

}  // namespace sixtyfour::testing
