/*
 * Builds the input side of the picture tests and reads back the output side. Bytes from BodyFile
 * or PictureFile go to disk through DataRoot::Write, under a name that GraphicsFile can supply.
 * Once a driver has run, LayoutOf and Shown look at the machine's memory and monitor.
 */
#include "pictures/picture_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "assets/ilbm_writer.h"
#include "assets/palette.h"
#include "pictures/picture_records.h"
#include "platform/bios.h"
#include "resident/driver.h"

namespace sixtyfour::testing {

DataRoot::DataRoot() {
  // An output stream creates files but not directories, so both must exist before the first Write.
  std::filesystem::create_directories(folder_ / "GRAPHICS");
  std::filesystem::create_directories(folder_ / "ADVERTS");
}

void DataRoot::Write(const std::string& relative, std::span<const std::uint8_t> bytes) const {
  std::ofstream out(folder_ / relative, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A fatal assertion returns from this function only; the calling test runs on, marked as failed.
  ASSERT_TRUE(out.good()) << relative;
}

namespace {

void Append32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  // IFF sizes are big-endian, so the top byte goes first: 22 becomes 00 00 00 16 hex.
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

void AppendId(std::vector<std::uint8_t>& bytes, const char* id) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(id[i]));
}

}  // namespace

std::vector<std::uint8_t> BodyFile(std::span<const std::uint8_t> body) {
  std::vector<std::uint8_t> bytes;
  AppendId(bytes, "FORM");
  // The FORM size counts what follows it: 4 for the ILBM id, 8 for the BODY header, then the data.
  // A 10-byte body gives 22, in a 30-byte file.
  Append32(bytes, static_cast<std::uint32_t>(4 + 8 + body.size()));
  AppendId(bytes, "ILBM");
  AppendId(bytes, "BODY");
  Append32(bytes, static_cast<std::uint32_t>(body.size()));
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

std::vector<std::uint8_t> PictureFile(const assets::IndexedPicture& picture, Adapter adapter) {
  const std::vector<assets::Rgb> map = assets::ColourMap(adapter);
  std::vector<std::uint8_t> file = assets::WriteIlbm(picture, assets::PlaneCount(adapter), map);
  EXPECT_LE(file.size(), pictures::kPictureBytes);
  return file;
}

assets::IndexedPicture Filled(std::uint8_t index) {
  assets::IndexedPicture picture;
  std::fill(picture.pixels.begin(), picture.pixels.end(), index);
  return picture;
}

ResidentLayout LayoutOf(DriverFixture& driver) {
  // The vector must already point at the driver, since the whole layout is derived from its
  // segment.
  const FarPtr dispatcher = GetVector(driver.machine().memory(), Driver::kServiceVector);
  const ImageSizes& sizes = driver.machine().card().Kind() == Adapter::kEga ? kEgaImage : kCgaImage;
  return ResidentLayout::For(sizes, static_cast<std::uint16_t>(dispatcher.segment - 0x10));
}

std::vector<std::uint8_t> Shown(DriverFixture& driver) {
  const Frame& frame = driver.machine().monitor().Capture();
  return {frame.index.begin(), frame.index.end()};
}

std::string GraphicsFile(Adapter adapter, const std::string& ega_name) {
  std::string name = ega_name;
  // "Etitle.lbm" becomes "Ctitle.lbm"; the name must not be empty.
  if (adapter == Adapter::kCga) name[0] = 'C';  // DOS names match without regard to case
  return "GRAPHICS/" + name;
}

}  // namespace sixtyfour::testing
