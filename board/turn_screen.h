// What the board turn needs of the adapter's screen, where the adapters differ: how the turn
// begins, where an outline pixel lies, how an outline toggled into display memory comes on show,
// and how the turned board is shown and the pages left.
#pragma once

#include <cstdint>

namespace sixtyfour {

class TurnScreen {
 public:
  virtual ~TurnScreen() = default;

  // Before the first outline: the board on show stays on show while outlines are drawn over it.
  virtual void BeginTurn() = 0;
  // The offset in display memory of the byte that holds pixel (x, y) of the page the outline goes on.
  virtual std::uint16_t OutlineOffset(std::int16_t x, std::int16_t y) = 0;
  // Right after an outline was toggled in: the outline on show.
  virtual void ShowToggledOutline() = 0;
  // After the board build and the redraw of all pieces: the turned board where the pages need it.
  virtual void ShowTurnedBoard() = 0;
  // Last, after the pointer's backgrounds were forgotten: the turned board on show, the pages as
  // every other service leaves them.
  virtual void SettleAfterTurn() = 0;
};

}  // namespace sixtyfour
