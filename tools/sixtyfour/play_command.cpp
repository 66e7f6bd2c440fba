#include "tools/sixtyfour/play_command.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <string_view>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "files/text_file.h"
#include "frontends/live_session.h"
#include "frontends/window.h"
#include "hosts/demo/demo_host.h"
#include "hosts/demo/pgn.h"
#include "platform/machine.h"
#include "tools/sixtyfour/command_line.h"
#include "tools/sixtyfour/engine_choice.h"
#include "tools/sixtyfour/play_dos.h"
#include "tools/sixtyfour/settings_file.h"

namespace sixtyfour {

namespace {

// Where the games go unless --pgn says: $XDG_DATA_HOME/sixtyfour/games, else
// ~/.local/share/sixtyfour/games, else sixtyfour-games in the current folder.
std::filesystem::path DefaultGamesFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // A relative value is passed over like an unset or empty one, here and for HOME below, so only
  // the last fallback depends on the current folder.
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
  // If the file is missing, the stream starts out failed, the loop reads nothing and ~/Pictures
  // stands.
  std::ifstream dirs(home_path / ".config" / "user-dirs.dirs");
  for (std::string line; std::getline(dirs, line);) {
    // XDG_PICTURES_DIR="$HOME/Bilder"
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
    // The prefix test comes first, so back() is never called on an empty line.
    if (!line.starts_with(kKey) || line.back() != '"') continue;
    // Cuts off the key with its opening quote, and the closing quote: the line above has 31
    // characters, and 31 - 18 - 1 leaves the 12 of $HOME/Bilder.
    std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
    if (value.starts_with("$HOME/")) value = (home_path / value.substr(6)).string();
    // Only an absolute path replaces the guess, and the last such line in the file wins.
    if (value.starts_with("/")) pictures = value;
  }
  std::error_code error;
  // With the error_code overload, a folder that is missing or cannot be examined counts as absent
  // instead of throwing.
  return std::filesystem::is_directory(pictures, error) ? pictures : std::filesystem::path(".");
}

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
  std::string dos;                    // a DOS program, run in place of the demo game
  std::vector<std::string> dos_words;  // and its command tail
  std::optional<std::filesystem::path> settings = DefaultSettingsFile();
  bool no_settings = false;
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
    return demo::ReadPgnGame(ReadTextFile(arguments.pgn_in, demo::kMaxPgnBytes));
  } catch (const TextFileError& e) {
    throw TextFileError(fmt::format("cannot read {}: {}", arguments.pgn_in.string(), e.what()));
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(fmt::format("{}: {}", arguments.pgn_in.string(), e.what()));
  }
}

// Takes the remembered settings from the file, and writes it after each change the player makes;
// a file that cannot be read or written is told once and the game goes on.
void RememberSettings(const std::filesystem::path& file, demo::DemoOptions& options) {
  try {
    options.settings = ReadSettingsFile(file);
  } catch (const TextFileError& e) {
    std::cerr << fmt::format("play: cannot read {}: {}; the settings start afresh\n", file.string(), e.what());
  }
  options.settings_changed = [file, told = false](const demo::Settings& settings) mutable {
    try {
      WriteSettingsFile(file, settings);
    } catch (const std::runtime_error& e) {
      if (!std::exchange(told, true)) std::cerr << fmt::format("play: {}\n", e.what()) << std::flush;
    }
  };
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
  demo::DemoOptions options;
  if (arguments.settings && !arguments.no_settings) RememberSettings(*arguments.settings, options);
  Machine machine(MachineConfig{.adapter = adapter, .root = arguments.root});
  SteadyRealTime real_time;
  options.adapter = adapter;
  options.engine = engine.get();
  options.chess_opening = std::move(opening);
  options.pgn_folder = arguments.pgn_folder;
  options.messages = &std::cout;
  options.errors = &std::cerr;  // as a failed screenshot is
  options.run_during_search = true;  // the window goes on while the engine thinks
  // The host and the window each call the other: the window, made once the host is, is told the
  // typed move through this.
  Window* typed_shown_on = nullptr;
  options.show_typed = [&typed_shown_on](const std::string& text) {
    if (typed_shown_on) typed_shown_on->SetNote(text.empty() ? "" : "typed: " + text);
  };
  demo::DemoHost host(machine, options);
  WindowOptions window_options = WindowOf(arguments, "");
  // Ctrl+C copies the chess game as PGN; Ctrl+V starts one from a PGN or FEN, checked as
  // --pgn-in and --fen are. Refusals go to standard error and the game on the board goes on.
  window_options.copy_text = [&host] {
    std::string pgn = host.GamePgn();
    if (pgn.empty()) std::cerr << "copy: only a chess game is copied\n";
    return pgn;
  };
  window_options.paste_text = [&host](const std::string& text) {
    if (const std::optional<std::string> refusal = host.StartFrom(text)) std::cerr << fmt::format("paste: {}\n", *refusal);
  };
  Window window(std::move(window_options));
  typed_shown_on = &window;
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

void SetUpPlayCommand(CLI::App& play, int& exit_code, std::vector<std::string> dos_words) {
  auto arguments = std::make_shared<PlayArguments>();
  arguments->dos_words = std::move(dos_words);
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
  CLI::Option* settings =
      play.add_option("--settings", arguments->settings, "The file where the language, the view and the player's other choices are remembered "
                      "(by default $XDG_CONFIG_HOME/sixtyfour/settings, else ~/.config/sixtyfour/settings)");
  play.add_flag("--no-settings", arguments->no_settings, "Start with no remembered settings and remember none")
      ->excludes(settings);
  CLI::Option* dos = play.add_option("--dos", arguments->dos,
                  "Run this DOS program from the root in place of the demo game; give play's options before --dos: every "
                  "word after the program is its command tail, as it is")
      ->excludes(pgn_in)
      ->excludes(fen);
  play.callback([arguments, dos, &exit_code] {
    try {
      if (*dos) {
        exit_code = PlayDos(DosPlayOptions{.adapter = AdapterOf(*arguments),
                                           .root = arguments->root,
                                           .program = arguments->dos,
                                           .arguments = arguments->dos_words,
                                           .window = WindowOf(*arguments, fmt::format(": {}", arguments->dos))});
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
