// Picture files for the picture tests: a data root of a test's own, hand-made files around a
// given body, and ILBM files of a given picture, and what the tests read back from the driver.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "assets/indexed_picture.h"
#include "platform/frame.h"
#include "memory_map/resident_layout.h"
#include "support/driver_fixture.h"
#include "tests/support/temp_folder.h"

namespace sixtyfour::testing {

// GRAPHICS and ADVERTS under a fresh temporary folder, removed when the test ends.
class DataRoot {
 public:
  DataRoot();

  const std::filesystem::path& path() const { return folder_.path(); }
  // Writes a file at `relative` ("GRAPHICS/Etitle.lbm").
  void Write(const std::string& relative, std::span<const std::uint8_t> bytes) const;

 private:
  TempFolder folder_{"sixtyfour-pictures"};
};

// A FORM ILBM file whose only chunk is BODY with `body`: the "BODY" id at byte 12, its data at 20.
inline constexpr std::size_t kBodyData = 20;
std::vector<std::uint8_t> BodyFile(std::span<const std::uint8_t> body);

// The picture as the adapter's ILBM file: 4 planes on the EGA, 2 on the CGA. Fails the test when
// it would be longer than the driver reads.
std::vector<std::uint8_t> PictureFile(const assets::IndexedPicture& picture, Adapter adapter);

// A picture of one colour.
assets::IndexedPicture Filled(std::uint8_t index);

// Where the started driver's parts lie.
ResidentLayout LayoutOf(DriverFixture& driver);

// What the monitor shows now, as colour indexes.
std::vector<std::uint8_t> Shown(DriverFixture& driver);

// The file under GRAPHICS for the adapter, from its EGA name ("Etitle.lbm"): the adapter letter
// first.
std::string GraphicsFile(Adapter adapter, const std::string& ega_name);

}  // namespace sixtyfour::testing
