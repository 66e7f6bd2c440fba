#include "tools/sixtyfour/play_command.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <string_view>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "frontends/live_session.h"
#include "frontends/text_file.h"
#include "frontends/window.h"
#include "hosts/demo/demo_host.h"
#include "hosts/demo/pgn.h"
#include "platform/machine.h"
#include "tools/sixtyfour/command_line.h"
#include "tools/sixtyfour/engine_choice.h"
#include "tools/sixtyfour/play_dos.h"

namespace sixtyfour {

namespace {

// Where the games go unless --pgn says: $XDG_DATA_HOME/sixtyfour/games, else
// ~/.local/share/sixtyfour/games, else sixtyfour-games in the current folder.
std::filesystem::path DefaultGamesFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data == '/') return std::filesystem::path(data) / "sixtyfour" / "games";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::filesystem::path(home) / ".local" / "share" / "sixtyfour" / "games";
  return "sixtyfour-games";
}

// Where F12 puts screenshots unless --shots says: the desktop's pictures folder (XDG_PICTURES_DIR
// of ~/.config/user-dirs.dirs, else ~/Pictures) when there is one, else the current folder.
std::filesystem::path DefaultShotsFolder() {
  const char* home = std::getenv("HOME");
  if (!home || *home != '/') return ".";
  const std::filesystem::path home_path = home;
  std::filesystem::path pictures = home_path / "Pictures";
  std::ifstream dirs(home_path / ".config" / "user-dirs.dirs");
  for (std::string line; std::getline(dirs, line);) {
    // XDG_PICTURES_DIR="$HOME/Bilder"
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
    if (!line.starts_with(kKey) || line.back() != '"') continue;
    std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
    if (value.starts_with("$HOME/")) value = (home_path / value.substr(6)).string();
    if (value.starts_with("/")) pictures = value;
  }
  std::error_code error;
  return std::filesystem::is_directory(pictures, error) ? pictures : std::filesystem::path(".");
}

// The longest PGN file --pgn-in reads.
constexpr std::size_t kMaxPgnBytes = 1 << 20;

struct PlayArguments {
  std::string adapter = "ega";
  std::string engine = "stockfish";
  std::filesystem::path root = SIXTYFOUR_DATA_ROOT;
  int scale = 3;
  bool no_aspect = false;
  bool fullscreen = false;
  std::filesystem::path shots = DefaultShotsFolder();
  std::filesystem::path pgn_folder = DefaultGamesFolder();
  std::filesystem::path pgn_in;
  std::string fen;
  int think_time_ms = 0;  // 0: the level's node count alone ends a search
  std::vector<std::string> dos;  // a DOS program and its arguments, run in place of the demo game
};

Adapter AdapterOf(const PlayArguments& arguments) { return arguments.adapter == "cga" ? Adapter::kCga : Adapter::kEga; }

WindowOptions WindowOf(const PlayArguments& arguments, const std::string& title) {
  return WindowOptions{.scale = arguments.scale,
                       .aspect_correction = !arguments.no_aspect,
                       .fullscreen = arguments.fullscreen,
                       .title = fmt::format("Sixty-Four ({}){}", AdapterOf(arguments) == Adapter::kEga ? "EGA" : "CGA", title),
                       .screenshot_folder = arguments.shots};
}

// The position the first chess game starts from, read and checked before the window opens.
// Throws std::invalid_argument (a bad game or position) or TextFileError (an unreadable file).
demo::ChessGameRecord ChessOpening(const PlayArguments& arguments) {
  if (arguments.pgn_in.empty() && arguments.fen.empty()) return {};
  if (!arguments.fen.empty()) return demo::GameFromFen(arguments.fen);
  try {
    return demo::ReadPgnGame(ReadTextFile(arguments.pgn_in, kMaxPgnBytes));
  } catch (const TextFileError& e) {
    throw TextFileError(fmt::format("cannot read {}: {}", arguments.pgn_in.string(), e.what()));
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(fmt::format("{}: {}", arguments.pgn_in.string(), e.what()));
  }
}

int Play(const PlayArguments& arguments) {
  const Adapter adapter = AdapterOf(arguments);
  std::optional<std::chrono::milliseconds> think_time;
  if (arguments.think_time_ms > 0) think_time = std::chrono::milliseconds{arguments.think_time_ms};
  std::unique_ptr<demo::UciEngine> engine = StartChessEngine(arguments.engine, std::cerr, think_time);
  demo::ChessGameRecord opening;
  try {
    opening = ChessOpening(arguments);
  } catch (const std::invalid_argument& e) {
    std::cerr << fmt::format("play: {}\n", e.what());
    return kExitUsage;
  } catch (const TextFileError& e) {
    std::cerr << fmt::format("play: {}\n", e.what());
    return kExitUsage;
  }
  Machine machine(MachineConfig{.adapter = adapter, .root = arguments.root});
  Window window(WindowOf(arguments, ""));
  SteadyRealTime real_time;
  demo::DemoOptions options;
  options.adapter = adapter;
  options.engine = engine.get();
  options.chess_opening = std::move(opening);
  options.pgn_folder = arguments.pgn_folder;
  options.messages = &std::cout;
  options.errors = &std::cerr;  // as a failed screenshot is
  options.run_during_search = true;  // the window goes on while the engine thinks
  options.show_typed = [&window](const std::string& text) { window.SetNote(text.empty() ? "" : "typed: " + text); };
  demo::DemoHost host(machine, options);
  {
    LiveSession session(machine, window, real_time);
    try {
      host.Run();
    } catch (const SessionClosed&) {
      // The window was closed: the driver is removed all the same.
    }
  }
  host.Shutdown();
  return 0;
}

}  // namespace

void SetUpPlayCommand(CLI::App& play, int& exit_code) {
  auto arguments = std::make_shared<PlayArguments>();
  play.add_option("--adapter", arguments->adapter, "The adapter, and with it the driver program")
      ->check(CLI::IsMember({"ega", "cga"}))
      ->capture_default_str();
  play.add_option("--engine", arguments->engine, "The UCI chess engine: a path, or a name on $PATH or in /usr/games")
      ->capture_default_str();
  play.add_option("--think-time", arguments->think_time_ms,
                  "The longest the engine thinks about a move, in milliseconds (0: as long as its level's search takes)")
      ->check(CLI::Range(0, 3'600'000))
      ->capture_default_str();
  play.add_option("--root", arguments->root, "The folder of the data files")->capture_default_str();
  play.add_option("--scale", arguments->scale, "Window pixels per screen pixel at first, as far as the screen holds them")
      ->check(CLI::Range(Window::kMinScale, Window::kMaxScale))
      ->capture_default_str();
  play.add_flag("--no-aspect", arguments->no_aspect, "Square pixels instead of the 4:3 monitor's taller rows");
  play.add_flag("--fullscreen", arguments->fullscreen, "Start in full screen (F11 or Alt+Enter switch)");
  play.add_option("--shots", arguments->shots, "The folder F12 writes screenshots to")->capture_default_str();
  play.add_option("--pgn", arguments->pgn_folder, "The folder where every chess game is kept as a PGN file")
      ->capture_default_str();
  CLI::Option* pgn_in =
      play.add_option("--pgn-in", arguments->pgn_in, "Start the first chess game where the PGN file's first game stands");
  CLI::Option* fen = play.add_option("--fen", arguments->fen, "Start the first chess game from this position (FEN)")->excludes(pgn_in);
  play.add_option("--dos", arguments->dos,
                  "Run this DOS program from the root in place of the demo game; the words after it, up to the next option, "
                  "are its command tail")
      ->expected(1, CLI::detail::expected_max_vector_size)
      ->excludes(pgn_in)
      ->excludes(fen);
  play.callback([arguments, &exit_code] {
    try {
      if (!arguments->dos.empty()) {
        exit_code = PlayDos(DosPlayOptions{.adapter = AdapterOf(*arguments),
                                           .root = arguments->root,
                                           .program = arguments->dos.front(),
                                           .arguments = {arguments->dos.begin() + 1, arguments->dos.end()},
                                           .window = WindowOf(*arguments, fmt::format(": {}", arguments->dos.front()))});
        return;
      }
      if (!DataRootUsable(arguments->root, DataRootNeed::kEveryFile, "play", std::cerr)) {
        exit_code = kExitUsage;
        return;
      }
      exit_code = Play(*arguments);
    } catch (const std::exception& e) {
      std::cerr << fmt::format("play: {}\n", e.what());
      exit_code = kExitFailure;
    }
  });
}

}  // namespace sixtyfour
