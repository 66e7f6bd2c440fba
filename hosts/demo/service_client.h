// The demo host's side of the driver: a DOS host process that starts one driver program and calls
// its 33 services through INT 06h, each as a typed function. Arguments go in registers and in the
// host's own buffer at ES:DI; results are read back from that buffer.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "hosts/demo/board_terms.h"
#include "hosts/demo/enter_answers.h"
#include "platform/machine.h"
#include "platform/program.h"

namespace sixtyfour::demo {

// The 9-byte record of services 21 and 22.
struct ViewSettings {
  static constexpr std::uint8_t kFlatView = 2;
  static constexpr std::uint8_t kPerspectiveView = 3;

  std::int16_t turn_angle = 8;
  std::uint16_t tilt_divisor = 40;
  std::uint8_t view_kind = kPerspectiveView;
  std::uint8_t game_kind = 0;    // 0 chess labels, 1 draughts labels
  std::uint8_t labels = 0;       // 1 draws the edge label texts
  std::uint8_t orientation = 0;  // 0..3
  std::uint8_t piece_set = 0;    // service 23 loads set piece_set + 1
  bool operator==(const ViewSettings&) const = default;
};

struct PointerPosition {
  int x = 0, y = 0;
};

// Service 11's two words: the pull-down (1..4) and its entry (1..), 0 for none.
struct BarChoice {
  int pull_down = 0;
  int entry = 0;
};

// DL of service 5.
enum class ShowSquare : std::uint8_t { kHidden = 0, kShow = 1, kHiddenPageOnly = 2 };

// The key byte of service 18.
inline constexpr std::uint8_t kLeftButtonHeld = 0xF7;
inline constexpr std::uint8_t kRightButtonHeld = 0xF6;

// The argument registers of one call; the others hold the host's values.
struct CallRegisters {
  std::uint16_t bx = 0, cx = 0, dx = 0;
};

class ServiceClient {
 public:
  // The host's block: 64 KiB; the buffer at ES:DI lies at kBufferOffset.
  static constexpr std::uint16_t kHostParagraphs = 0x1000;
  static constexpr std::uint16_t kBufferOffset = 0x1000;
  static constexpr std::uint16_t kBufferBytes = 0x100;
  // The longest path the driver's receiving areas take (20 characters and the NUL).
  static constexpr std::size_t kLongestPath = 20;
  // Where the host's keyboard filter lives, past the buffer.
  static constexpr std::uint16_t kEnterFilterOffset = 0x1200;

  // Creates the host process on `machine`.
  explicit ServiceClient(Machine& machine);

  Machine& machine() { return machine_; }

  // Called with each service's number, argument registers and the bytes placed at ES:DI just
  // before the service runs: a trace of the host's calls.
  using CallObserver =
      std::function<void(int service, const CallRegisters& registers, std::span<const std::uint8_t> input)>;
  void ObserveCalls(CallObserver observer) { observer_ = std::move(observer); }

  // Reads and drops every key waiting in the BIOS keyboard buffer (INT 16h), so that keys typed
  // earlier cannot answer the next question.
  void DiscardTypedKeys();
  // The character of the next key waiting in the BIOS keyboard buffer, taken from it; nothing
  // when none waits.
  std::optional<std::uint8_t> TakeTypedKey();

  // Runs the driver program; true when it stayed resident.
  bool StartDriver(Program& program);

  void RemoveDriver();                                           // 0
  void Initialise();                                             // 1
  void ShowAdvert(std::string_view path);                        // 2
  void DrawIcon(int selector, int column, int row);              // 3
  void ClearStatusLine();                                        // 4
  // Service 5: square := code; true when the square held a piece (the host redraws with 24).
  bool SetSquare(int square, std::int8_t code, ShowSquare show);
  void ShowPointer(std::uint8_t colour_flag = 0);                // 6
  void HidePointer();                                            // 7
  void LoadLanguage(std::string_view path);                      // 8
  void PrepareBar();                                             // 9
  PointerPosition ReadPointer();                                 // 10
  BarChoice PollBar();                                           // 11
  void PrepareSingleBar();                                       // 12
  // Service 13: menu and text list `menu`; with `preset` items, item `default_item` (from 0) is
  // the highlighted default. Returns the chosen item, counted from 1. Enter chooses the first item,
  // as the key 1 does (enter_answers.h).
  int RunMenu(int menu, int preset = 0, int default_item = 0);
  void ShowWaitMessage();                                        // 14
  void CloseMenu();                                              // 15
  std::array<std::uint8_t, 10> ReadString54();                   // 16
  void ShowMenu(int menu);                                       // 17
  std::uint8_t ReadKeyByte();                                    // 18
  void RemoveHooks();                                            // 19
  void ClearBoard();                                             // 20
  ViewSettings ReadViewSettings();                               // 21
  void WriteViewSettings(const ViewSettings& settings);         // 22
  void LoadPieceSet();                                           // 23
  void RedrawPieces();                                           // 24
  void MovePiece(const MovePath& path);                          // 25
  void PointerOntoSquare(int square);                            // 26
  int WhatIsUnderPointer();                                      // 27
  // Service 28: the drop square (FFh beside the board), nothing when the square was empty.
  std::optional<int> LiftAndDrag(int square);
  void TurnBoard();                                              // 29
  char ReadAdapterLetter();                                      // 30
  void RedrawBoard(bool leave_visible_page = false);             // 31
  std::string ReadLanguageName(int language);                    // 32

 private:
  static constexpr std::uint8_t kSentinel = 0xCC;

  // Fills the buffer with the sentinel, places `input` at its start and issues INT 06h.
  void Call(int service, CallRegisters registers = {}, std::span<const std::uint8_t> input = {});
  void CallWithString(int service, std::string_view text);
  std::uint8_t ResultByte(int index = 0) const;
  std::uint16_t ResultWord(int index) const;
  FarPtr Buffer() const { return FarPtr{psp_, kBufferOffset}; }

  Machine& machine_;
  std::uint16_t psp_;
  Registers host_;  // as DOS set the host up: its SS:SP and CS:IP
  CallObserver observer_;
  EnterAnswers enter_answers_;
};

}  // namespace sixtyfour::demo
