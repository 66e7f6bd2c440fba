// A started driver after service 1, with helpers to set a view, build the board and read what
// the board drawing left in the off-screen copy, the pick buffer and the board area.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "board/point.h"
#include "platform/program.h"
#include "support/driver_fixture.h"
#include "tests/support/temp_folder.h"

namespace sixtyfour::testing {

// The 9-byte view settings record.
struct ViewRecord {
  std::int16_t turn_angle = 8;
  std::uint16_t tilt_divisor = 40;
  std::uint8_t view_kind = 3;
  std::uint8_t game_kind = 0;
  std::uint8_t label_switch = 0;
  std::uint8_t orientation = 0;
  std::uint8_t piece_set = 0;

  std::vector<std::uint8_t> Bytes() const;
};

class BoardScene {
 public:
  explicit BoardScene(Adapter adapter, std::filesystem::path root = ".");

  DriverFixture& driver() { return driver_; }
  Adapter adapter() const { return adapter_; }

  // Service 22 with `view`, then service 20.
  void Build(const ViewRecord& view);
  // The record as service 21 returns it.
  std::vector<std::uint8_t> ReadRecord();

  std::uint8_t Pick(int x, int y);
  std::uint8_t Offscreen(int x, int y);
  PixelBytes PickBuffer() { return driver_.Inspect(ProgramBuffer::kPick); }
  PixelBytes OffscreenCopy() { return driver_.Inspect(ProgramBuffer::kOffscreen); }

  // The driver data segment.
  std::uint16_t DataSegment();
  std::int8_t Square(int square);
  void SetSquare(int square, std::int8_t code);
  // Corners of the last build, and point j of column line k.
  Point Corner(int i);
  Point ColumnPoint(int k, int j);

  // The colour indexes the board drawing uses on this adapter.
  std::uint8_t LightColour() const { return adapter_ == Adapter::kEga ? 7 : 3; }
  std::uint8_t DarkColour() const { return adapter_ == Adapter::kEga ? 4 : 2; }
  std::uint8_t StripColour(bool beside_light) const;
  std::uint8_t LabelColour() const { return adapter_ == Adapter::kEga ? 15 : 1; }
  // The flat board's top and bottom edge rows.
  int FlatTop() const { return adapter_ == Adapter::kEga ? 19 : 20; }

 private:
  Point ReadPoint(std::uint16_t area_offset);

  Adapter adapter_;
  DriverFixture driver_;
};

// A data root of a test's own with a font whose digits and letters are solid 8 x 8 boxes (the
// space stays empty), removed at the end.
class BoxFontRoot {
 public:
  BoxFontRoot();
  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  TempFolder folder_{"sixtyfour-board"};
};

}  // namespace sixtyfour::testing
