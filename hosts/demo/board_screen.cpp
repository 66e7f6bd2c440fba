#include "hosts/demo/board_screen.h"

#include <cstdlib>

namespace sixtyfour::demo {

namespace {

// Icon selectors of service 3: the banner, then icons 0..5 of the icon strip. Icons 0 and 1 show a
// pawn of the positive and of the negative side, in the colours of the piece sets.
constexpr int kBanner = 0;
constexpr int kPositiveToMove = 1, kNegativeToMove = 2, kThinking = 3, kCheck = 4, kWon = 5;
// Cells of 8 pixels: a column of icons at the left edge, clear of the board in both views.
constexpr int kIconColumn = 0;
constexpr int kToMoveRow = 2, kCheckRow = 5, kThinkingRow = 8;

// The square between the two of a leg that the move service takes for a draughts jump.
std::optional<int> JumpedSquare(int from, int to) {
  const int difference = from - to;
  if (std::abs(difference) != 18 && std::abs(difference) != 22) return std::nullopt;
  return to + difference / 2;
}

}  // namespace

void BoardScreen::Show(const BoardArray& board) {
  WithPointerHidden([&] {
    client_.ClearBoard();
    for (int square = 11; square <= 88; ++square) {
      if (IsPlayable(square) && board[static_cast<std::size_t>(square)] != 0) Set(square, At(board, square));
    }
    client_.RedrawPieces();
    client_.DrawIcon(kBanner, 0, 0);
    DrawIcons();
  });
}

void BoardScreen::ResetTurn(std::uint8_t orientation) {
  turned_ = false;
  orientation_ = orientation;
}

void BoardScreen::HalfTurn(const BoardArray& board) {
  turned_ = !turned_;
  ViewSettings settings = client_.ReadViewSettings();
  // Orientations 0 and 2 (1 and 3) see the board from opposite sides with the same colour phase.
  settings.orientation = static_cast<std::uint8_t>(orientation_ ^ (turned_ ? 2 : 0));
  client_.WriteViewSettings(settings);
  Show(board);
}

std::optional<int> BoardScreen::SquareUnderPointer() {
  const int square = client_.WhatIsUnderPointer();
  if (!IsPlayable(square)) return std::nullopt;
  return OnScreen(square);
}

std::optional<int> BoardScreen::Drag(int square) {
  const std::optional<int> target = client_.LiftAndDrag(OnScreen(square));
  if (!target || !IsPlayable(*target)) return std::nullopt;
  return OnScreen(*target);
}

void BoardScreen::MovePiece(const MovePath& path) {
  MovePath shown = path;
  for (std::uint8_t& square : shown) square = static_cast<std::uint8_t>(OnScreen(square));
  client_.MovePiece(shown);
}

void BoardScreen::RedrawPieces() {
  WithPointerHidden([&] { client_.RedrawPieces(); });
}

void BoardScreen::SetStatus(const StatusIcons& status) {
  status_ = status;
  DrawStatus();
}

void BoardScreen::DrawStatus() {
  WithPointerHidden([&] { DrawIcons(); });
}

void BoardScreen::DrawIcons() {
  if (status_.to_move) {
    client_.DrawIcon(*status_.to_move == Side::kNegative ? kNegativeToMove : kPositiveToMove, kIconColumn, kToMoveRow);
  }
  if (status_.won) {
    client_.DrawIcon(kWon, kIconColumn, kCheckRow);
  } else if (status_.check) {
    client_.DrawIcon(kCheck, kIconColumn, kCheckRow);
  }
  if (status_.thinking) client_.DrawIcon(kThinking, kIconColumn, kThinkingRow);
}

void BoardScreen::Idle(Nanoseconds duration) { client_.machine().cpu().Idle(duration); }

int BoardScreen::Choose(int menu) {
  // Keys typed before the question must not answer it.
  client_.DiscardTypedKeys();
  const int item = client_.RunMenu(menu);
  client_.ShowPointer();
  return item;
}

void BoardScreen::BeginThinking() {
  status_.thinking = true;
  DrawStatus();
  client_.ShowWaitMessage();
}

void BoardScreen::EndThinking() {
  Idle(kThinkingTime);
  client_.CloseMenu();
  client_.ShowPointer();
  status_.thinking = false;
}

void BoardScreen::Set(int square, std::int8_t code) {
  client_.SetSquare(OnScreen(square), code, ShowSquare::kHiddenPageOnly);
}

void BoardScreen::ShowAndTakeBack(const MovePath& path, const BoardArray& board) {
  MovePiece(path);
  MovePath back(path.rbegin() + 1, path.rend());  // the squares in reverse, without the closing 0
  back.push_back(0);
  MovePiece(back);
  // The slides took off what stood on the squares passed and jumped over.
  for (std::size_t i = 0; i + 1 < back.size(); ++i) {
    Set(back[i], At(board, back[i]));
    if (i + 2 < back.size()) {
      if (std::optional<int> jumped = JumpedSquare(back[i], back[i + 1])) Set(*jumped, At(board, *jumped));
    }
  }
  RedrawPieces();
  DrawStatus();
}

void BoardScreen::UndoDrop(int from, int to, const BoardArray& before) {
  MovePiece(MakeMovePath({to, from}));
  Set(to, At(before, to));
  if (std::optional<int> jumped = JumpedSquare(to, from)) Set(*jumped, At(before, *jumped));
  RedrawPieces();
  DrawStatus();
}

}  // namespace sixtyfour::demo
