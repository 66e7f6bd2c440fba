// What the demo host shows around its games: the board with every piece of a position, the icons
// of the side to move, check, thinking and a won game, messages, and putting back a refused drop.
// The board may stand turned by half a turn: the host's squares are then shown on the driver's
// square 99 − s, with the labels of the opposite orientation; every square passed here is the host's.
#pragma once

#include <cstdint>
#include <optional>

#include "hosts/demo/board_terms.h"
#include "hosts/demo/service_client.h"
#include "platform/clock.h"

namespace sixtyfour::demo {

struct StatusIcons {
  std::optional<Side> to_move;
  bool check = false;
  bool thinking = false;
  bool won = false;
  bool operator==(const StatusIcons&) const = default;
};

class BoardScreen {
 public:
  // Virtual time the host spends before it shows the computer's move.
  static constexpr Nanoseconds kThinkingTime = 600 * kMillisecond;

  explicit BoardScreen(ServiceClient& client) : client_(client) {}

  ServiceClient& client() { return client_; }

  // Builds the board from the view settings the driver holds and puts every piece of `board` on
  // it (services 20, 5 and 24), then the banner and the icons, with the pointer hidden meanwhile.
  void Show(const BoardArray& board);
  // Runs `draw` with the pointer hidden and shows it again at once after, so that the pointer's
  // saved background is never drawn over and the pointer stands again without waiting for motion.
  template <typename Draw>
  void WithPointerHidden(Draw&& draw) {
    client_.HidePointer();
    draw();
    client_.ShowPointer();
  }

  // The half turn: whether the board is seen from the positive side's rows. Set before a new
  // game's first Show with `orientation`, the view settings' orientation of the unturned board.
  bool turned() const { return turned_; }
  void ResetTurn(std::uint8_t orientation);
  // Turns the board by half a turn (the orientation and the squares' places) and shows `board`.
  void HalfTurn(const BoardArray& board);

  // The square under the pointer's hot spot (service 27); nothing off the squares.
  std::optional<int> SquareUnderPointer();
  // Lets the user carry the piece on `square` (service 28); the drop square, nothing when the
  // piece was not carried or was dropped beside the board.
  std::optional<int> Drag(int square);
  // Slides a piece along `path` (service 25).
  void MovePiece(const MovePath& path);
  // Shows the driver's board array again (service 24), after Set.
  void RedrawPieces();
  // The icons to show from now on; drawn at once.
  void SetStatus(const StatusIcons& status);
  // Draws the icons again: every copy of the play area covers them.
  void DrawStatus();

  // The host idles: ticks and input go on.
  void Idle(Nanoseconds duration);
  // Runs `menu` until the user chooses and shows the pointer again; the item, from 1.
  int Choose(int menu);
  // Shows the please-wait message while `think` runs and for kThinkingTime.
  template <typename Think>
  auto WhileThinking(Think&& think) {
    BeginThinking();
    auto result = think();
    EndThinking();
    return result;
  }

  // The user dropped the piece from `from` on `to` and the host refuses the move: the driver's
  // board array held `before` when the piece was lifted. Slides the piece back and restores what
  // the drop and the slide took off.
  void UndoDrop(int from, int to, const BoardArray& before);
  // Slides the piece along `path` and back again, then puts back every square the slides touched
  // as `board` has it: a hinted move, shown and taken back.
  void ShowAndTakeBack(const MovePath& path, const BoardArray& board);
  // Empties `square` or puts `code` on it, as part of a move the host completes (redraw with 24).
  void Set(int square, std::int8_t code);

 private:
  void BeginThinking();
  void EndThinking();
  // The icons of DrawStatus, drawn as the pointer stands.
  void DrawIcons();
  // The driver's square for the host's `square` and back: the same map both ways.
  int OnScreen(int square) const { return turned_ && IsPlayable(square) ? 99 - square : square; }

  ServiceClient& client_;
  StatusIcons status_;
  bool turned_ = false;
  std::uint8_t orientation_ = 0;  // of the unturned board
};

}  // namespace sixtyfour::demo
