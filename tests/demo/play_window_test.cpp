// The demo host in the desktop window on a private X display: the title, then the board, a drag
// made of synthetic mouse events that moves a piece, as the window's own pixels show, clicks
// shorter than the driver's tick that still choose, a window that answers while the engine is
// silent, Ctrl+V and Ctrl+C with a FEN and a PGN on the desktop's clipboard, and the player's
// settings back after a restart.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>

#include "files/capture.h"
#include "frontends/live_session.h"
#include "frontends/window.h"
#include "fake_engine.h"
#include "hosts/demo/bar_layout.h"
#include "hosts/demo/chess_match.h"
#include "hosts/demo/demo_host.h"
#include "hosts/demo/pgn.h"
#include "hosts/demo/language_menus.h"
#include "hosts/demo/scripted_user.h"
#include "../frontends/xvfb_server.h"
#include "tests/support/temp_folder.h"
#include "tools/sixtyfour/settings_file.h"

namespace sixtyfour::demo {
namespace {

namespace fs = std::filesystem;

// Wall-clock time that runs exactly as fast as the session asks: no waiting.
class InstantTime final : public RealTime {
 public:
  std::chrono::nanoseconds Now() override { return now_; }
  void SleepFor(std::chrono::nanoseconds duration) override { now_ += duration; }

 private:
  std::chrono::nanoseconds now_{};
};

void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

// The person's input as the window receives it from the desktop.
void PushInput(const Window& window, const InputEvent& input) {
  SDL_Event event{};
  if (const auto* motion = std::get_if<MouseMotion>(&input)) {
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window.id();
    event.motion.xrel = motion->dx;
    event.motion.yrel = motion->dy;
  } else if (const auto* button = std::get_if<MouseButtonChange>(&input)) {
    event.type = button->down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = window.id();
    event.button.button = button->button == MouseButton::kLeft ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
  } else {
    event.type = SDL_TEXTINPUT;
    event.text.windowID = window.id();
    event.text.text[0] = static_cast<char>(std::get<KeyTyped>(input).character);
  }
  Push(event);
}

bool Uniform(const Window::Image& image) {
  for (const Rgb& pixel : image.pixels) {
    if (!(pixel == image.pixels.front())) return false;
  }
  return true;
}

TEST(PlayWindowTest, ShowsTheTitleThenTheBoardAndASyntheticDragMovesAPiece) {
  window_testing::XvfbServer display;
  if (auto reason = window_testing::NoDisplayReason(display)) GTEST_SKIP() << *reason;
  const sixtyfour::testing::TempFolder temp("sixtyfour-play-window");
  const fs::path& folder = temp.path();

  Machine machine(MachineConfig{.root = SIXTYFOUR_DATA_ROOT});
  // One window pixel per mouse count.
  Window window(WindowOptions{.scale = 1, .aspect_correction = false, .capture_mouse = false, .screenshot_folder = folder});
  InstantTime real_time;
  DemoOptions options;  // no engine: chess is for two players
  DemoHost host(machine, options);
  ScriptedUser user(machine, host, [&window](const InputEvent& input) { PushInput(window, input); });

  std::optional<Window::Image> title, board, moved;
  std::vector<Rgb> monitor_then;
  fs::path screenshot;
  user.Wait(700 * kMillisecond)
      .Do([&] { title = window.ReadBack(); })
      .WaitFor(HostActivity::kChoosingLanguage)
      .Wait(300 * kMillisecond)
      .Type('1')
      .WaitFor(HostActivity::kWaitingForUser)
      .Wait(100 * kMillisecond)
      .Do([&] { board = window.ReadBack(); })
      .Drag(75, 55)  // e2-e4
      .WaitFor(HostActivity::kWaitingForUser)
      .Wait(100 * kMillisecond)
      .Do([&] {
        moved = window.ReadBack();
        monitor_then = ToRgb(machine.monitor().Capture());
        screenshot = window.TakeScreenshot();
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        Push(quit);
      });
  {
    LiveSession session(machine, window, real_time);
    user.Begin();
    EXPECT_THROW(host.Run(), SessionClosed);
  }
  host.Shutdown();

  ASSERT_TRUE(title && board && moved);
  EXPECT_FALSE(Uniform(*title));
  EXPECT_FALSE(Uniform(*board));
  EXPECT_NE(title->pixels, board->pixels);
  EXPECT_NE(board->pixels, moved->pixels);
  EXPECT_EQ(At(host.match()->board(), 55), -2);
  EXPECT_EQ(At(host.match()->board(), 75), 0);
  EXPECT_TRUE(fs::is_regular_file(screenshot));
  // The window shows what the monitor shows.
  EXPECT_EQ(moved->pixels, monitor_then);
  // Set SIXTYFOUR_KEEP_SCREENSHOT to a file name to look at the window after the drag.
  if (const char* keep = std::getenv("SIXTYFOUR_KEEP_SCREENSHOT")) fs::copy_file(screenshot, keep, fs::copy_options::overwrite_existing);
}

TEST(PlayWindowTest, ClicksOfFiveMillisecondsChooseFromTheDriversMenus) {
  window_testing::XvfbServer display;
  if (auto reason = window_testing::NoDisplayReason(display)) GTEST_SKIP() << *reason;
  Machine machine(MachineConfig{.root = SIXTYFOUR_DATA_ROOT});
  Window window(WindowOptions{.scale = 1, .aspect_correction = false, .capture_mouse = false});
  InstantTime real_time;
  DemoHost host(machine, DemoOptions{});
  ScriptedUser user(machine, host, [&window](const InputEvent& input) { PushInput(window, input); });
  // Each click is over between two ticks of the driver's: the window must hold its release back.
  constexpr Nanoseconds kTap = 5 * kMillisecond;
  bool on_the_board = false;
  user.WaitFor(HostActivity::kChoosingLanguage)
      .Wait(300 * kMillisecond)
      .PointAt(ScreenPoint{150, 20})  // English, in the built-in language menu
      .Press()
      .Wait(kTap)
      .Release()
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] {
        on_the_board = true;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        Push(quit);
      });
  // A lost click would leave the language menu waiting for good.
  const Scheduler::EventId deadline = machine.scheduler().At(machine.scheduler().Now() + 30 * kSecond, [] {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
  });
  {
    LiveSession session(machine, window, real_time);
    user.Begin();
    try {
      host.Run();
    } catch (const SessionClosed&) {
    }
  }
  machine.scheduler().Cancel(deadline);
  host.Shutdown();
  EXPECT_TRUE(on_the_board);
}

TEST(PlayWindowTest, AnswersF12AndClosingWhileTheEngineIsSilent) {
  window_testing::XvfbServer display;
  if (auto reason = window_testing::NoDisplayReason(display)) GTEST_SKIP() << *reason;
  std::string pattern = (fs::temp_directory_path() / "sixtyfour_play_window_test_XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  // Silent for far longer than the test takes: a window that waited for it would not answer in time.
  testing::FakeEngine fake(":", ":", std::chrono::milliseconds{60'000});
  Machine machine(MachineConfig{.root = SIXTYFOUR_DATA_ROOT});
  Window window(WindowOptions{.scale = 1, .aspect_correction = false, .capture_mouse = false, .screenshot_folder = folder});
  InstantTime real_time;
  DemoHost host(machine, DemoOptions{.engine = &fake.engine(), .run_during_search = true});
  ScriptedUser user(machine, host, [&window](const InputEvent& input) { PushInput(window, input); });
  user.WaitFor(HostActivity::kChoosingLanguage)
      .Wait(300 * kMillisecond)
      .Type('1')
      .WaitFor(HostActivity::kWaitingForUser)
      .Drag(75, 55)  // e2-e4, and the engine thinks
      .Wait(1000 * kMillisecond)
      .Do([&] {
        SDL_Event f12{};
        f12.type = SDL_KEYDOWN;
        f12.key.windowID = window.id();
        f12.key.keysym.sym = SDLK_F12;
        Push(f12);
      })
      .Wait(300 * kMillisecond)
      .Do([&] {
        SDL_Event close{};
        close.type = SDL_WINDOWEVENT;
        close.window.windowID = window.id();
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        Push(close);
      });
  {
    LiveSession session(machine, window, real_time);
    user.Begin();
    EXPECT_THROW(host.Run(), SessionClosed);
  }
  host.Shutdown();

  EXPECT_TRUE(fs::is_regular_file(folder / "sixtyfour-001.png"));
  const auto& chess = dynamic_cast<const ChessMatch&>(*host.match());
  EXPECT_EQ(chess.Record().uci, std::vector<std::string>{"e2e4"});
  EXPECT_FALSE(chess.engine_failed());  // closed while the engine still thought
  fs::remove_all(folder);
}

// A key pressed with Ctrl, as the window receives it.
void PushControlKey(const Window& window, SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = window.id();
  event.key.keysym.sym = key;
  event.key.keysym.mod = KMOD_LCTRL;
  Push(event);
}

// What `command` writes on its standard output, read while the window goes on answering the X
// server (the clipboard's owner must hand its text over).
std::string OutputWhilePumping(const std::string& command) {
  std::string output;
  std::atomic<bool> done = false;
  std::thread reader([&] {
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      std::array<char, 4096> buffer;
      for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) output.append(buffer.data(), n);
      ::pclose(pipe);
    }
    done = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done && std::chrono::steady_clock::now() < deadline) {
    SDL_PumpEvents();
    SDL_Delay(5);
  }
  reader.join();
  return output;
}

TEST(PlayWindowTest, CtrlVStartsFromTheFenOnTheClipboardAndCtrlCPutsThePgnThere) {
  window_testing::XvfbServer display;
  if (auto reason = window_testing::NoDisplayReason(display)) GTEST_SKIP() << *reason;
  // Another program owns the clipboard for a while: only on a display of the test's own.
  if (!display.running()) GTEST_SKIP() << "the clipboard is tried on a private Xvfb only";
  if (std::system("command -v xclip >/dev/null 2>&1") != 0) GTEST_SKIP() << "xclip is not installed";
  constexpr const char* kFen = "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1";
  ASSERT_EQ(std::system(fmt::format("printf '%s' '{}' | xclip -selection clipboard -i", kFen).c_str()), 0);

  Machine machine(MachineConfig{.root = SIXTYFOUR_DATA_ROOT});
  DemoHost host(machine, DemoOptions{});
  std::string refusals;
  Window window(WindowOptions{.scale = 1,
                              .aspect_correction = false,
                              .capture_mouse = false,
                              .copy_text = [&host] { return host.GamePgn(); },
                              .paste_text = [&](const std::string& text) { refusals += host.StartFrom(text).value_or(""); }});
  InstantTime real_time;
  ScriptedUser user(machine, host, [&window](const InputEvent& input) { PushInput(window, input); });
  std::string fen_pasted;
  user.WaitFor(HostActivity::kChoosingLanguage)
      .Wait(300 * kMillisecond)
      .Type('1')
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] { PushControlKey(window, SDLK_v); })
      .Wait(500 * kMillisecond)
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] { fen_pasted = host.GameFen(); })
      .Drag(75, 55)  // e2-e4
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] { PushControlKey(window, SDLK_c); })
      .Wait(300 * kMillisecond)
      .Do([&] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        Push(quit);
      });
  {
    LiveSession session(machine, window, real_time);
    user.Begin();
    EXPECT_THROW(host.Run(), SessionClosed);
  }
  host.Shutdown();

  EXPECT_EQ(refusals, "");
  EXPECT_EQ(fen_pasted, kFen);
  const std::string pgn = OutputWhilePumping("xclip -selection clipboard -o");
  const ChessGameRecord game = ReadGameText(pgn);
  EXPECT_EQ(game.start_fen, kFen) << pgn;
  EXPECT_EQ(game.uci, std::vector<std::string>{"e2e4"}) << pgn;
}

// One start of the game in the window, its settings kept in `settings_file` as play keeps them: the
// user's steps, then the window's picture with the pointer in a corner, then Game, Quit.
Window::Image PlayOnce(const fs::path& settings_file, const std::function<void(ScriptedUser&)>& steps) {
  Machine machine(MachineConfig{.root = SIXTYFOUR_DATA_ROOT});
  Window window(WindowOptions{.scale = 1, .aspect_correction = false, .capture_mouse = false});
  InstantTime real_time;
  DemoHost host(machine, DemoOptions{.settings = ReadSettingsFile(settings_file),
                                     .settings_changed = [&](const Settings& settings) {
                                       WriteSettingsFile(settings_file, settings);
                                     }});
  ScriptedUser user(machine, host, [&window](const InputEvent& input) { PushInput(window, input); });
  const BarLayout german(fs::path(SIXTYFOUR_DATA_ROOT) / "LANGUAGE" / "DEUTSCH.LAN");
  std::optional<Window::Image> picture;
  steps(user);
  user.WaitFor(HostActivity::kWaitingForUser)
      .PointAt(ScreenPoint{300, 190})
      .Wait(300 * kMillisecond)
      .Do([&] { picture = window.ReadBack(); })
      .ChooseFromBar(german, bar::kGame, bar::kQuit)
      .Wait(500 * kMillisecond)
      .Type('1');
  // A script left waiting (a language menu where none should be) ends the session.
  const Scheduler::EventId deadline = machine.scheduler().At(machine.scheduler().Now() + 60 * kSecond, [] {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
  });
  {
    LiveSession session(machine, window, real_time);
    user.Begin();
    EXPECT_NO_THROW(host.Run());
  }
  machine.scheduler().Cancel(deadline);
  host.Shutdown();
  return picture.value_or(Window::Image{});
}

TEST(PlayWindowTest, TheLanguagePieceSetAndViewComeBackAtTheNextStart) {
  window_testing::XvfbServer display;
  if (auto reason = window_testing::NoDisplayReason(display)) GTEST_SKIP() << *reason;
  // SDL's video stays up between the windows, as it does not come up twice in one process.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  struct VideoHeld {
    ~VideoHeld() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  } video_held;
  const sixtyfour::testing::TempFolder temp("sixtyfour-play-settings");
  const fs::path settings_file = temp / "config" / "sixtyfour" / "settings";
  const BarLayout german(fs::path(SIXTYFOUR_DATA_ROOT) / "LANGUAGE" / "DEUTSCH.LAN");
  const Window::Image chosen = PlayOnce(settings_file, [&](ScriptedUser& user) {
    user.WaitFor(HostActivity::kChoosingLanguage)
        .Wait(300 * kMillisecond)
        .Type('3')  // Deutsch
        .WaitFor(HostActivity::kWaitingForUser)
        .ChooseFromBar(german, bar::kOptions, bar::kPieceSet)
        .Wait(500 * kMillisecond)
        .Type('2')
        .WaitFor(HostActivity::kWaitingForUser)
        .ChooseFromBar(german, bar::kBoard, bar::kFlatView);
  });
  EXPECT_EQ(ReadSettingsFile(settings_file), (Settings{.language = "Deutsch", .chess_set = 2, .flat_view = true}));
  // Started again, the game goes straight to the board as it was left.
  const Window::Image again = PlayOnce(settings_file, [](ScriptedUser&) {});
  EXPECT_FALSE(Uniform(chosen));
  EXPECT_EQ(again.pixels, chosen.pixels);
  // Another start with no settings is the default game: another picture.
  const sixtyfour::testing::TempFolder fresh("sixtyfour-play-settings");
  const Window::Image afresh = PlayOnce(fresh / "settings", [](ScriptedUser& user) {
    user.WaitFor(HostActivity::kChoosingLanguage).Wait(300 * kMillisecond).Type('3');
  });
  EXPECT_NE(afresh.pixels, chosen.pixels);
}

}  // namespace
}  // namespace sixtyfour::demo
