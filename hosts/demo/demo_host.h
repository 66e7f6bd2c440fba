// The demo game host: starts a driver program on the simulated PC and plays chess against a UCI
// engine (or, without one, between two players) and draughts against its own opponent,
// with the driver's drag and drop, move animation, icons, menus and pull-down bar.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "hosts/demo/board_screen.h"
#include "hosts/demo/chess_match.h"
#include "hosts/demo/draughts.h"
#include "hosts/demo/match.h"
#include "hosts/demo/pgn.h"
#include "hosts/demo/pgn_archive.h"
#include "hosts/demo/service_client.h"
#include "hosts/demo/typed_line.h"
#include "hosts/demo/uci_engine.h"
#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/program.h"
#include "platform/video_card.h"

namespace sixtyfour::demo {

struct DemoOptions {
  Adapter adapter = Adapter::kEga;  // which driver program is started; the machine's adapter
  UciEngine* engine = nullptr;      // chess against it; without one, chess is for two players
  std::uint64_t engine_nodes = kLevelNodes[2];
  Draughts draughts_start{};        // where every draughts game starts
  ChessGameRecord chess_opening{};  // where the first chess game against the engine starts
  // Every chess game against the engine is kept there as a PGN file, when given.
  std::optional<std::filesystem::path> pgn_folder{};
  std::ostream* messages = nullptr;  // where the games' files are told
  std::ostream* errors = nullptr;    // where failures to write them are told
  // The machine runs while the engine searches (virtual time follows the wall clock, as in a live
  // session): the screen and the user's input go on, and Play, Move now stops the search. Off, a
  // search takes no virtual time and the same engine gives the same pictures at the same times.
  bool run_during_search = false;
  // Called with the move being typed whenever it changes (empty once entered or wiped), for the
  // frontend to show.
  std::function<void(const std::string&)> show_typed{};
};

// What the host is doing, for a scripted user that must not act too early.
enum class HostActivity {
  kStarting,          // before the language menu: the title and the advert
  kChoosingLanguage,  // service 13 with the language menu runs
  kWaitingForUser,    // polling the key byte and the bar for the user's next action
  kBusy,              // anything else: a drag, a move, a menu, the computer thinking
  kFinished,          // Run has returned
};

class DemoHost {
 public:
  // How often the host polls the key byte and the bar while the user thinks.
  static constexpr Nanoseconds kPollPeriod = 50 * kMillisecond;
  // How long the advert stands before the language menu comes over it.
  static constexpr Nanoseconds kAdvertTime = 1500 * kMillisecond;
  // The bar's strip: service 11 opens a list only with the pointer at most this far down.
  static constexpr int kBarBottom = 12;

  DemoHost(Machine& machine, DemoOptions options);

  // Starts the driver, lets the user choose a language and plays until the user quits through the
  // bar. Whatever the machine throws (a closed window, a test's deadline) passes through.
  void Run();
  // Services 19 and 0, then the host's own video mode; safe after Run ended in any way, and once.
  void Shutdown();

  HostActivity activity() const { return activity_; }
  // The game on the board; null before the first game.
  const Match* match() const { return match_.get(); }
  // The driver program, once started.
  const Program* program() const { return program_.get(); }
  ServiceClient& client() { return client_; }

 private:
  void StartUp();
  void ClearAdvertAway();
  void ChooseLanguage();
  void NewGame(GameKind kind);
  // One round of the main loop: the computer's move, or one poll of the user's mouse and the bar.
  void Step();
  void UserMove();
  // The keys typed since the last poll: a move entered or a command key ends the round.
  bool UserKeys();
  // One poll period while the engine searches, with the bar's Move now; see EngineWait.
  std::chrono::steady_clock::time_point DuringSearch(UciEngine& engine);
  // The right button (`by_mouse`) or the bar's entry: the perspective board turns and tilts with
  // the mouse; the flat one turns by half a turn.
  void TurnBoard(bool by_mouse);
  void Command(const BarChoice& choice);
  void GameCommand(int entry);
  void BoardCommand(int entry);
  void PlayCommand(int entry);
  void OptionsCommand(int entry);
  void SetView(std::uint8_t view_kind);
  void ChoosePieceSet();
  // Writes the chess game on the board to its PGN file when it has moves; a failure is told and
  // the game goes on.
  void RecordGame();
  bool Confirm(int menu);
  void Idle(Nanoseconds duration) { client_.machine().cpu().Idle(duration); }

  DemoOptions options_;
  ServiceClient client_;
  BoardScreen screen_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<Match> match_;
  std::uint64_t engine_nodes_;
  std::uint8_t chess_set_ = 0;      // piece set numbers 0..5 are chess sets
  std::uint8_t draughts_set_ = 6;   // 6..8 draughts sets
  bool pages_blank_needed_ = true;  // the screen holds something the board does not cover
  bool started_ = false;
  bool first_chess_game_ = true;
  bool record_failed_ = false;  // the game on the board could not be written
  std::optional<PgnArchive> archive_;
  std::string game_date_;  // "YYYY.MM.DD", the day the game on the board began
  HostActivity activity_ = HostActivity::kStarting;
  // An entry of the bar chosen while the engine searched, carried out once its move is played.
  std::optional<BarChoice> deferred_;
  bool quit_ = false;
  TypedLine typed_;
};

}  // namespace sixtyfour::demo
