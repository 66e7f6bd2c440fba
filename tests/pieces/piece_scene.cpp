/*
 * Starts a driver with a board and plain piece images, then lets tests drive it through numbered
 * services and inspect results and pixels. The service helpers pass arguments in registers and
 * read the result bytes right after the call. At and During just queue events on the virtual
 * clock, so nothing happens until a later service call or WaitTicks lets time pass.
 */
#include "piece_scene.h"

#include <algorithm>

#include "board/board_area.h"
#include "memory_map/image_tables.h"
#include "platform/ega.h"

namespace sixtyfour::testing {

PieceScene::PieceScene(Adapter adapter, std::uint8_t view_kind) : scene_(adapter) {
  InstallBlockImages();
  ViewRecord view;
  view.view_kind = view_kind;
  scene_.Build(view);
}

void PieceScene::InstallBlockImages() {
  Memory& memory = machine().memory();
  const std::uint16_t data = scene_.DataSegment();
  auto fill = [&](std::uint16_t offset, int bytes, std::uint8_t value) {
    for (int i = 0; i < bytes; ++i) memory.Write8(FarPtr{data, static_cast<std::uint16_t>(offset + i)}, value);
  };
  for (std::uint16_t t = 0; t < images::kPieceImageCount; ++t) {
    // Images 0 to 3 and 5 get the white colour, image 4 the queen's, and 6 upwards black.
    const std::uint8_t colour = t == 4 ? QueenColour() : t < 6 ? WhiteColour() : BlackColour();
    for (const auto& [offset, rows] : {std::pair{images::PieceImage(t), 40}, std::pair{images::FlatPieceImage(t), 20}}) {
      if (adapter() == Adapter::kEga) {
        for (int plane = 0; plane < 4; ++plane) {
          // The four planes lie one after another, three bytes to a row, and bit p of the colour
          // fills plane p. Colour 11 (1011b) sets planes 0, 1 and 3 and clears plane 2, which
          // starts 240 bytes into a 40-row image.
          fill(static_cast<std::uint16_t>(offset + plane * rows * 3), rows * 3, (colour >> plane) & 1 ? 0xFF : 0x00);
        }
      } else {
        // Multiplying by 55h repeats the two-bit colour in all four pixels of a byte: 1 gives 55h,
        // 3 gives FFh.
        fill(offset, rows * 6, static_cast<std::uint8_t>(colour * 0x55));
        fill(static_cast<std::uint16_t>(offset + rows * 6), rows * 6, 0xFF);
      }
    }
  }
  fill(images::kCarryOverlay, images::kCarryOverlayBytes, 0x00);
}

std::uint8_t PieceScene::SetSquare(int square, int code, int show_flag) {
  // The code is negated and cut to a byte before it is widened, so CH stays zero: 6 goes out as
  // 00FAh, -6 as 0006h.
  driver().Call(5, {.bx = static_cast<std::uint16_t>(square), .cx = static_cast<std::uint16_t>(static_cast<std::uint8_t>(-code)),
                    .dx = static_cast<std::uint16_t>(show_flag), .input = {}});
  return driver().Result(1)[0];
}

void PieceScene::Place(const std::vector<std::pair<int, int>>& pieces) {
  for (const auto& [square, code] : pieces) SetSquare(square, code, 0);
  driver().Call(24);
}

Point PieceScene::Anchor(int square) {
  Memory& memory = machine().memory();
  const std::uint16_t data = scene_.DataSegment();
  auto word = [&](std::uint16_t area_offset) {
    return static_cast<std::int16_t>(memory.Read16(FarPtr{data, board_area::At(area_offset)}));
  };
  // The decimal digits of a square are its row and column counted from 1: 38 gives row 2, column
  // 7.
  const int row = square / 10 - 1;
  const int column = square % 10 - 1;
  const auto point = static_cast<std::uint16_t>(board_area::kRowLines + row * board_area::kLineBytes + column * board_area::kPointBytes);
  return Point{static_cast<std::int16_t>(word(point) - 1 + word(board_area::kPieceAnchorOffsetX)),
               static_cast<std::int16_t>(word(point + 2) + 9 + word(board_area::kPieceAnchorOffsetY))};
}

Point PieceScene::PointerPosition() {
  driver().Call(10);
  const auto out = driver().Result(4);
  return Point{static_cast<std::int16_t>(out[0] | out[1] << 8), static_cast<std::int16_t>(out[2] | out[3] << 8)};
}

void PieceScene::MovePointerTo(Point to) {
  const Point from = PointerPosition();
  At(1, MouseMotion{to.x - from.x, to.y - from.y});
  WaitTicks(1);
}

void PieceScene::At(int ms, InputEvent event) {
  machine().ScheduleInput(machine().scheduler().Now() + static_cast<Nanoseconds>(ms) * kMillisecond, event);
}

void PieceScene::During(int ms, std::function<void()> action) {
  machine().scheduler().At(machine().scheduler().Now() + static_cast<Nanoseconds>(ms) * kMillisecond, std::move(action));
}

void PieceScene::WaitTicks(int n) {
  // Counting may start in the middle of a tick, so the first of the n ticks can come early.
  const std::uint64_t until = machine().timer().ticks() + n;
  while (machine().timer().ticks() < until) machine().cpu().Idle(kMillisecond);
}

std::uint8_t PieceScene::WhatIsUnder() {
  driver().Call(27);
  return driver().Result(1)[0];
}

// Returns when the service ends, so input meant to arrive during the drag must be queued
// beforehand.
std::uint8_t PieceScene::LiftAndDrag(int square) {
  driver().Call(28, {.bx = static_cast<std::uint16_t>(square), .input = {}});
  return driver().Result(1)[0];
}

PixelBytes PieceScene::Shown() {
  const Frame& frame = machine().monitor().Capture();
  PixelBytes pixels;
  std::copy(frame.index.begin(), frame.index.end(), pixels.begin());
  return pixels;
}

std::uint8_t PieceScene::StartAddressHigh() {
  // The driver leaves the CRTC index at the start address register.
  return machine().card().In(Ega::kCrtcDataPort);
}

}  // namespace sixtyfour::testing
