// What the demo host shows around its games: the board with every piece of a position, the icons
// of the side to move, check, thinking and a won game, messages, and putting back a refused drop.
#pragma once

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
  // it (services 20, 5 and 24), then the banner and the icons.
  void Show(const BoardArray& board);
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
  // Empties `square` or puts `code` on it, as part of a move the host completes (redraw with 24).
  void Set(int square, std::int8_t code);

 private:
  void BeginThinking();
  void EndThinking();

  ServiceClient& client_;
  StatusIcons status_;
};

}  // namespace sixtyfour::demo
