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
#include <string>
#include <string_view>

#include "hosts/demo/board_screen.h"
#include "hosts/demo/chess_match.h"
#include "hosts/demo/draughts.h"
#include "hosts/demo/match.h"
#include "hosts/demo/pgn.h"
#include "hosts/demo/pgn_archive.h"
#include "hosts/demo/service_client.h"
#include "hosts/demo/settings.h"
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
  // What the player chose before: a remembered language skips the language menu. Every change
  // the player makes is told to `settings_changed`, with all the settings as they now stand.
  Settings settings{};
  std::function<void(const Settings&)> settings_changed{};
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

  // The chess game on the board: as its PGN file keeps it, the position it stands in (FEN), and
  // its moves numbered as a game record numbers them ("1. e4 e5 2. Nf3"). Each is empty while
  // draughts is played and before the first game.
  std::string GamePgn() const;
  std::string GameFen() const;
  std::string MoveList() const;
  // Starts a chess game where `text` stands, a PGN game or a FEN record read by ReadGameText as
  // the command line's are read; the game begins at the host's next step, once an open menu is
  // answered (a search of the engine's is cut short). When the text is refused, returns the
  // reader's message and the game on the board goes on as it was.
  std::optional<std::string> StartFrom(std::string_view text);

 private:
  void StartUp();
  void ClearAdvertAway();
  // The language menu, or at the start the remembered language when the driver has it.
  void ChooseLanguage(bool at_start);
  // The remembered view and labels, into the driver's settings before the first board.
  void ApplyRememberedView();
  // Records a change of the player's and tells it.
  void Remember(const std::function<void(Settings&)>& change);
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
  const ChessMatch* chess() const { return dynamic_cast<const ChessMatch*>(match_.get()); }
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
  Settings settings_;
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
  std::optional<ChessGameRecord> pasted_start_;  // a game StartFrom accepted, begun at the next step
  bool quit_ = false;
  TypedLine typed_;
};

}  // namespace sixtyfour::demo
