// Piece images are drawn, and the carried block saved and put back, in one go on plain bytes row
// by row where nothing can happen before a row ends: the same bytes, clock and ticks as the
// accesses one by one (which they take while a write watch is set), on both adapters, wherever a
// tick falls.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "adapters/cga/cga_carried_room.h"
#include "adapters/cga/cga_pieces.h"
#include "adapters/ega/ega_carried_room.h"
#include "adapters/ega/ega_pieces.h"
#include "memory_map/image_tables.h"
#include "platform/machine.h"
#include "tests/support/plain_paths.h"

namespace sixtyfour {
namespace {

constexpr std::uint16_t kData = 0x2000, kRoom = 0xF000, kHidden = 0x4000, kPicks = 0x5000;

// Every image, upright and flat, at every place in a byte, on both targets, with and without ids;
// the carried block saved and put back between them.
void DrawMix(PieceSprites& pieces) {
  for (std::uint8_t i = 0; i < 24; ++i) {
    if (i % 6 == 1) pieces.SaveCarriedBackground(static_cast<std::int16_t>(40 + i * 9), static_cast<std::int16_t>(60 + i * 4));
    if (i % 6 == 4) pieces.RestoreCarriedBackground();
    pieces.DrawPieceImage(PieceImageDrawing{
        .type_index = static_cast<std::uint8_t>(i % images::kPieceImageCount),
        .kind = i % 3 == 0 ? PieceImageKind::kFlat : PieceImageKind::kUpright,
        .x = static_cast<std::int16_t>(i * 13),
        .y = static_cast<std::int16_t>(i * 6),
        .target = i % 4 == 0 ? PieceTarget::kPageZero : PieceTarget::kHiddenPage,
        .pick_id = i % 5 == 0 ? std::nullopt : std::optional<std::uint8_t>(i)});
  }
}

std::vector<std::uint8_t> Bytes(Machine& machine) {
  std::vector<std::uint8_t> bytes;
  for (const std::uint16_t segment : {kHidden, kPicks, std::uint16_t{0xB800}}) {
    for (std::uint32_t i = 0; i < 0x10000; ++i) bytes.push_back(machine.memory().Read8(FarPtr{segment, 0} + int(i)));
  }
  for (int plane = 0; plane < 4; ++plane) {
    const std::span<const std::uint8_t> in_plane = machine.card().Plane(plane);
    bytes.insert(bytes.end(), in_plane.begin(), in_plane.end());
  }
  return bytes;
}

void FillMemory(Machine& machine) {
  for (std::uint32_t i = 0; i < 0x10000; ++i) {
    machine.memory().Write8(FarPtr{kData, 0} + int(i), static_cast<std::uint8_t>(i * 7 + (i >> 8)));
    machine.memory().Write8(FarPtr{kHidden, 0} + int(i), static_cast<std::uint8_t>(i * 3));
  }
}

// The screen's mode and scanline tables are set up before the drawing, which alone is timed.
template <typename Screen>
auto ScreenSetUp(Screen make) {
  return [make](Machine& machine) {
    FillMemory(machine);
    auto screen = make(machine);
    screen.SetVideoMode();
    screen.BuildScanlineTables();
  };
}

TEST(PieceImagesTest, EgaDrawsWhatTheAccessesOneByOneDrawWhereverTheTickFalls) {
  const auto screen = [](Machine& machine) { return EgaScreen(machine.cpu(), kData, kHidden); };
  testing::ExpectPlainPathsMatch(Adapter::kEga, ScreenSetUp(screen), [&](Machine& machine) {
    EgaScreen ega = screen(machine);
    PieceSprites pieces(machine.cpu(), ega, std::make_unique<EgaPieces>(machine.cpu(), ega, kData),
                        std::make_unique<EgaCarriedRoom>(ega, FarPtr{kData, kRoom}), EgaPieces::SpriteLayout(kPicks));
    DrawMix(pieces);
  }, Bytes);
}

TEST(PieceImagesTest, CgaDrawsWhatTheAccessesOneByOneDrawWhereverTheTickFalls) {
  const auto screen = [](Machine& machine) {
    return CgaScreen(machine.cpu(), CgaSegments{.data = kData, .hidden_page = kHidden, .offscreen = 0x6000, .scratch = kPicks});
  };
  testing::ExpectPlainPathsMatch(Adapter::kCga, ScreenSetUp(screen), [&](Machine& machine) {
    CgaScreen cga = screen(machine);
    PieceSprites pieces(machine.cpu(), cga, std::make_unique<CgaPieces>(machine.cpu(), cga, kData, kHidden),
                        std::make_unique<CgaCarriedRoom>(FarPtr{kData, kRoom}, kHidden), CgaPieces::SpriteLayout(kPicks));
    DrawMix(pieces);
  }, Bytes);
}

}  // namespace
}  // namespace sixtyfour
