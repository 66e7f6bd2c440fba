// The desktop window on a private X display: what the real window shows, and the mouse, keys,
// screenshots and quit requests that synthesised SDL events stand for.
#include "frontends/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "frontends/live_session.h"
#include "platform/machine.h"
#include "platform/monitor.h"
#include "tests/support/temp_folder.h"
#include "xvfb_server.h"

namespace sixtyfour {
namespace {

namespace fs = std::filesystem;

// Puts synthesised SDL events into the queue of a real window and checks what comes out: pixels
// read back, files written and the state of an emulated machine. A pushed event does nothing until
// PollEvents hands it on, so the tests push, poll, and only then look at the mouse driver, the
// keyboard queue or the window. Pictures take the other way, from video memory through the
// monitor's Capture to Present and ReadBack. Each test opens its window as a local, so that it
// closes before the fixture's display goes away.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest() : machine_(MachineConfig{}) {
    machine_.dos().CreateHostProcess(0x1000);
  }

  void SetUp() override {
    // A skip raised in SetUp keeps the test body from running, so without a display no window is
    // opened.
    if (auto reason = window_testing::NoDisplayReason(display_)) GTEST_SKIP() << *reason;
  }

  // The window is built straight in the caller's variable, with no move. Its screenshots land in
  // the fixture's temporary folder.
  Window Open(int scale, bool aspect_correction = true) {
    return Window(WindowOptions{.scale = scale, .aspect_correction = aspect_correction, .screenshot_folder = folder_});
  }

  // Mode 0Dh with 8 x 8 blocks of every colour: block (bx, by) has colour (bx + by) mod 16.
  void ShowPattern() {
    Registers r;
    r.ax = 0x000D;
    machine_.cpu().Int86(0x10, r);
    Cpu& cpu = machine_.cpu();
    for (int row = 0; row < Frame::kHeight; ++row) {
      for (int column = 0; column < Frame::kWidth / 8; ++column) {
        cpu.Out8(0x3C4, 0x02);  // sequencer map mask: the planes of the block's colour
        // Column 5 of row 20 gets (5 + 2) mod 16 = 7, so planes 0, 1 and 2 are written. Planes
        // left out keep their old bits, so the pattern relies on the mode set having cleared them.
        cpu.Out8(0x3C5, static_cast<std::uint8_t>((column + row / 8) % 16));
        // One byte holds 8 pixels of a plane, so a row of 320 takes 40 bytes and 0xFF lights the
        // whole width of a block.
        cpu.Write8(FarPtr{0xA000, static_cast<std::uint16_t>(row * 40 + column)}, 0xFF);
      }
    }
  }

  // SDL copies the event, so callers may change theirs and push it again. A failed assertion
  // leaves only this helper; the test itself goes on.
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  // The window ID stays 0 here, unlike in the mouse and focus events, which name their window.
  void PushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    Push(event);
  }

  // Calls the mouse driver as a DOS program would: function 0 resets it, 3 returns the buttons in
  // BX, and 0Bh returns the motion in CX and DX since it was last asked.
  Registers Mouse(std::uint16_t function) {
    Registers r;
    r.ax = function;
    machine_.cpu().Int86(0x33, r);
    return r;
  }

  // Members are built in this order and destroyed in reverse, so the display is up before
  // everything else and goes last.
  window_testing::XvfbServer display_;
  Machine machine_;
  // Must stay ahead of folder_, which is initialised from it.
  const sixtyfour::testing::TempFolder temp_{"sixtyfour-window"};
  const fs::path folder_ = temp_.path();
};

// The window options along with the size they must give. A 320 x 200 picture has its rows
// stretched to 240 for 4:3, so scale 3 gives 960 x 720, while square pixels at scale 2 give 640 x
// 400.
struct Look {
  int scale;
  bool aspect_correction;
  int width, height;
};
// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in failure
// messages.
void PrintTo(const Look& look, std::ostream* out) {
  *out << "scale " << look.scale << (look.aspect_correction ? ", 4:3" : ", square pixels");
}

class WindowLookTest : public WindowTest, public ::testing::WithParamInterface<Look> {};

TEST_P(WindowLookTest, ShowsTheMonitorsPictureScaledWithRowsStretchedFourToThree) {
  const Look& look = GetParam();
  Window window = Open(look.scale, look.aspect_correction);
  ShowPattern();
  const Frame& frame = machine_.monitor().Capture();
  window.Present(frame);

  const Window::Image image = window.ReadBack();
  ASSERT_EQ(image.width, look.width);
  ASSERT_EQ(image.height, look.height);
  const std::vector<Rgb> expected = ToRgb(frame);
  // The middle of every block: well inside it at any stretch.
  for (int by = 0; by < Frame::kHeight / 8; ++by) {
    for (int bx = 0; bx < Frame::kWidth / 8; ++bx) {
      const int x = bx * 8 + 4, y = by * 8 + 4;
      // At scale 3 with 4:3, block (1, 1) has its middle at picture pixel (12, 12), which is
      // window pixel (36, 43): 12 * 720 / 200 is 43.2, rounded down.
      const int wx = x * image.width / Frame::kWidth, wy = y * image.height / Frame::kHeight;
      const Rgb shown = image.pixels[static_cast<std::size_t>(wy * image.width + wx)];
      const Rgb want = expected[static_cast<std::size_t>(y * Frame::kWidth + x)];
      // Stops at the first wrong block; a picture that is off altogether would otherwise report a
      // thousand.
      ASSERT_EQ(shown, want) << "block (" << bx << ", " << by << ") at window (" << wx << ", " << wy << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, WindowLookTest,
                         ::testing::Values(Look{1, true, 320, 240}, Look{3, true, 960, 720}, Look{2, false, 640, 400}),
                         [](const ::testing::TestParamInfo<Look>& info) {
                           // Test names may hold only letters, digits and underscores, and must
                           // differ, so a new Look needs its own pair of scale and shape.
                           return "Scale" + std::to_string(info.param.scale) +
                                  (info.param.aspect_correction ? "FourToThree" : "SquarePixels");
                         });

TEST_F(WindowTest, MouseMotionBecomesCountsOfPicturePixelsAndButtonsReachTheDriver) {
  Window window = Open(2);  // a count is 2 window pixels across and 2.4 down
  Mouse(0x0000);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = window.id();
  // 21 across is 10 counts with 1 pixel left over; 25 up is 10 counts, or 24 pixels, also with 1
  // left over.
  motion.motion.xrel = 21;
  motion.motion.yrel = -25;
  Push(motion);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.windowID = window.id();
  press.button.button = SDL_BUTTON_LEFT;
  Push(press);
  EXPECT_TRUE(window.PollEvents(machine_));

  Registers counts = Mouse(0x000B);
  // The registers are unsigned; the cast brings back the sign of upward motion, where -10 is held
  // as 0xFFF6.
  EXPECT_EQ(static_cast<std::int16_t>(counts.cx), 10);
  EXPECT_EQ(static_cast<std::int16_t>(counts.dx), -10);
  EXPECT_EQ(Mouse(0x0003).bx, 1);

  // The window pixel left over each way adds up with the next motion: 2 across, 3 down.
  motion.motion.xrel = 1;
  motion.motion.yrel = -2;
  Push(motion);
  press.type = SDL_MOUSEBUTTONUP;
  Push(press);
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_RIGHT;
  Push(press);
  EXPECT_TRUE(window.PollEvents(machine_));
  counts = Mouse(0x000B);
  EXPECT_EQ(static_cast<std::int16_t>(counts.cx), 1);
  EXPECT_EQ(static_cast<std::int16_t>(counts.dx), -1);
  // The right press waits until a read has seen the left release.
  EXPECT_EQ(Mouse(0x0003).bx, 0);
  // The read just above has seen the release, so this poll may let the right press through, which
  // shows as bit 1.
  EXPECT_TRUE(window.PollEvents(machine_));
  EXPECT_EQ(Mouse(0x0003).bx, 2);
}

TEST_F(WindowTest, EveryPressAndReleaseOfFiveMillisecondClicksIsSeenByARead) {
  Window window = Open(1);
  Mouse(0x0000);
  SDL_Event click{};
  click.button.windowID = window.id();
  click.button.button = SDL_BUTTON_LEFT;
  for (int i = 0; i < 3; ++i) {
    click.type = SDL_MOUSEBUTTONDOWN;
    Push(click);
    SDL_Delay(5);
    click.type = SDL_MOUSEBUTTONUP;
    Push(click);
    SDL_Delay(5);
  }
  // The driver reads the buttons once a tick, here once a picture: three clicks, six reads.
  std::vector<std::uint16_t> seen;
  // Two reads more than there are changes, to show that the button stays up once the held-back
  // events have run out.
  for (int read = 0; read < 8; ++read) {
    EXPECT_TRUE(window.PollEvents(machine_));
    seen.push_back(Mouse(0x0003).bx);
  }
  EXPECT_EQ(seen, (std::vector<std::uint16_t>{1, 0, 1, 0, 1, 0, 0, 0}));
  // Without a read nothing more goes: a press after a release waits too.
  click.type = SDL_MOUSEBUTTONDOWN;
  Push(click);
  click.type = SDL_MOUSEBUTTONUP;
  Push(click);
  EXPECT_TRUE(window.PollEvents(machine_));
  // A second poll with no read in between must not bring the release, or the read below would miss
  // the press.
  EXPECT_TRUE(window.PollEvents(machine_));
  EXPECT_EQ(Mouse(0x0003).bx, 1);
  EXPECT_TRUE(window.PollEvents(machine_));
  EXPECT_EQ(Mouse(0x0003).bx, 0);
}

TEST_F(WindowTest, TheMouseIsCapturedUntilAKeyOrLosingFocusReleasesItAndAClickCapturesItAgain) {
  Window window = Open(1);
  Mouse(0x0000);
  SDL_Window* sdl = SDL_GetWindowFromID(window.id());
  const std::string title = SDL_GetWindowTitle(sdl);
  EXPECT_TRUE(window.mouse_captured());
  EXPECT_NE(title.find("Ctrl+F10 releases the mouse"), std::string::npos) << title;

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = window.id();
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(focus);
  EXPECT_TRUE(window.PollEvents(machine_));
  EXPECT_FALSE(window.mouse_captured());
  EXPECT_NE(std::string(SDL_GetWindowTitle(sdl)).find("click to capture the mouse"), std::string::npos);

  // Released, the mouse is the desktop's: its motion does not reach the machine, and the click that
  // captures it again is not the game's either.
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = window.id();
  motion.motion.xrel = 30;
  Push(motion);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.windowID = window.id();
  click.button.button = SDL_BUTTON_LEFT;
  Push(click);
  click.type = SDL_MOUSEBUTTONUP;
  Push(click);
  EXPECT_TRUE(window.PollEvents(machine_));
  EXPECT_EQ(Mouse(0x000B).cx, 0);
  EXPECT_EQ(Mouse(0x0003).bx, 0);
  // A second poll and read, in case part of the capturing click was only held back rather than
  // swallowed.
  EXPECT_TRUE(window.PollEvents(machine_));
  EXPECT_EQ(Mouse(0x0003).bx, 0);
  EXPECT_TRUE(window.mouse_captured());
  // The same motion as before, now captured: at scale 1 its 30 pixels are 30 counts.
  Push(motion);
  EXPECT_TRUE(window.PollEvents(machine_));
  EXPECT_EQ(Mouse(0x000B).cx, 30);

  PushKey(SDLK_F10, KMOD_LCTRL);
  EXPECT_TRUE(window.PollEvents(machine_));
  EXPECT_FALSE(window.mouse_captured());
}

TEST_F(WindowTest, OpensNoLargerThanTheScreenAndSwitchesToFullScreenAndBack) {
  Window big = Open(8);  // 2560 x 1920 would not fit the 1280 x 1024 screen
  EXPECT_LE(big.width(), 1280);
  EXPECT_LE(big.height(), 1024);
  // The 4:3 shape, multiplied out so that no division rounds: 1280 x 960 would give 3840 on both
  // sides.
  EXPECT_EQ(big.width() * 3, big.height() * 4);
  EXPECT_FALSE(big.fullscreen());
  PushKey(SDLK_F11);
  EXPECT_TRUE(big.PollEvents(machine_));
  EXPECT_TRUE(big.fullscreen());
  PushKey(SDLK_RETURN, KMOD_LALT);
  EXPECT_TRUE(big.PollEvents(machine_));
  EXPECT_FALSE(big.fullscreen());
  // Alt+Enter is the window's: no Enter reaches the keyboard.
  EXPECT_EQ(machine_.keyboard().Take(), std::nullopt);
}

TEST_F(WindowTest, AResizedWindowShowsThePictureInItsShapeBetweenBlackBars) {
  Window window = Open(2);
  ShowPattern();
  const Frame& frame = machine_.monitor().Capture();
  window.Present(frame);
  SDL_SetWindowSize(SDL_GetWindowFromID(window.id()), 1000, 500);
  // The X server applies a resize in its own time, so this polls for up to about a second until
  // the new width has arrived.
  for (int i = 0; i < 100 && window.width() != 1000; ++i) {
    SDL_Delay(10);
    EXPECT_TRUE(window.PollEvents(machine_));
  }
  ASSERT_EQ(window.width(), 1000);
  ASSERT_EQ(window.height(), 500);
  window.Present(frame);

  const Window::Place place = window.PicturePlace();
  EXPECT_EQ(place.height, 500);
  // 500 * 4 / 3 is 666 rounded down, and the 334 columns left over are split into bars of 167.
  EXPECT_EQ(place.width, 666);  // 4:3
  EXPECT_EQ(place.x, 167);
  const Window::Image image = window.ReadBack();
  const std::vector<Rgb> expected = ToRgb(frame);
  for (int wy = 0; wy < image.height; wy += 50) {
    // The picture covers columns 167 to 832, so columns 100 and 900 lie well inside the bars.
    EXPECT_EQ(image.pixels[static_cast<std::size_t>(wy * image.width + 100)], (Rgb{0, 0, 0}));
    EXPECT_EQ(image.pixels[static_cast<std::size_t>(wy * image.width + 900)], (Rgb{0, 0, 0}));
  }
  for (int by = 0; by < Frame::kHeight / 8; ++by) {
    for (int bx = 0; bx < Frame::kWidth / 8; ++bx) {
      const int x = bx * 8 + 4, y = by * 8 + 4;
      // The same mapping as without bars, moved by the picture's corner: picture column 4 is
      // window column 167 + 8 = 175.
      const int wx = place.x + x * place.width / Frame::kWidth, wy = place.y + y * place.height / Frame::kHeight;
      ASSERT_EQ(image.pixels[static_cast<std::size_t>(wy * image.width + wx)],
                expected[static_cast<std::size_t>(y * Frame::kWidth + x)])
          << "block (" << bx << ", " << by << ")";
    }
  }
}

TEST_F(WindowTest, AnUnchangedPictureIsNotDrawnAgain) {
  Window window = Open(1);
  ShowPattern();
  const std::uint64_t at_start = window.pictures_shown();  // the black of the opening
  window.Present(machine_.monitor().Capture());
  window.Present(machine_.monitor().Capture());
  EXPECT_EQ(window.pictures_shown(), at_start + 1);
  machine_.cpu().Out8(0x3C4, 0x02);  // all four planes: the first 8 pixels turn white
  machine_.cpu().Out8(0x3C5, 0x0F);
  // Block (0, 0) of the pattern has colour 0, so this byte really changes the picture.
  machine_.cpu().Write8(FarPtr{0xA000, 0}, 0xFF);
  window.Present(machine_.monitor().Capture());
  EXPECT_EQ(window.pictures_shown(), at_start + 2);
  // Uncovered, the window draws it once more.
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.windowID = window.id();
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  Push(exposed);
  EXPECT_TRUE(window.PollEvents(machine_));
  // The picture is the same as the last one, so only the expose event can account for the extra
  // drawing.
  window.Present(machine_.monitor().Capture());
  EXPECT_EQ(window.pictures_shown(), at_start + 3);
}

TEST_F(WindowTest, TextAndEditingKeysReachTheKeyboardQueue) {
  Window window = Open(1);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = window.id();
  std::strcpy(text.text.text, "aZ\xC3\xA9");  // é is not ASCII and is dropped
  Push(text);
  // Letters arrive as text events, but these three keys arrive as key presses.
  PushKey(SDLK_RETURN);
  PushKey(SDLK_ESCAPE);
  PushKey(SDLK_BACKSPACE);
  EXPECT_TRUE(window.PollEvents(machine_));

  std::vector<std::uint16_t> keys;
  while (auto key = machine_.keyboard().Take()) keys.push_back(*key);
  // Each word has the scan code in its high byte and the ASCII code in its low byte, as the BIOS
  // gives them: 0x1E61 is scan code 1Eh with 'a'.
  EXPECT_EQ(keys, (std::vector<std::uint16_t>{0x1E61, 0x2C5A, 0x1C0D, 0x011B, 0x0E08}));
}

TEST_F(WindowTest, F12WritesNumberedScreenshotsOfTheLastPicture) {
  // The folder is made when missing; a name already taken is left as it is.
  const fs::path shots = folder_ / "new" / "shots";
  Window window(WindowOptions{.scale = 1, .screenshot_folder = shots});
  ShowPattern();
  window.Present(machine_.monitor().Capture());
  fs::create_directories(shots);
  // The temporary stream closes at the end of the statement, so the file is complete before F12
  // looks for a free name.
  std::ofstream(shots / "sixtyfour-002.png") << "someone else's";
  ::testing::internal::CaptureStdout();
  // Two presses in one poll must give two files: the first takes 001, the second passes over 002
  // and takes 003.
  PushKey(SDLK_F12);
  PushKey(SDLK_F12);
  EXPECT_TRUE(window.PollEvents(machine_));
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(fs::is_regular_file(shots / "sixtyfour-001.png"));
  EXPECT_EQ(fs::file_size(shots / "sixtyfour-002.png"), std::string("someone else's").size());
  EXPECT_TRUE(fs::is_regular_file(shots / "sixtyfour-003.png"));
  EXPECT_NE(out.find("screenshot: " + fs::absolute(shots / "sixtyfour-003.png").string()), std::string::npos)
      << out;
}

// The width and height a PNG's header gives.
std::pair<int, int> PngSize(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  // Starts as zeros, so a file that is missing gives 0 x 0 and fails the comparison.
  std::array<unsigned char, 24> header{};
  file.read(reinterpret_cast<char*>(header.data()), header.size());
  const auto big_endian = [&](std::size_t at) {
    return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
  };
  // After the 8-byte signature and the header chunk's length and type, the width is at byte 16 and
  // the height at 20. The bytes 00 00 03 C0 make 960.
  return {big_endian(16), big_endian(20)};
}

// A screenshot has the shape the window shows: 4:3, or square pixels without aspect correction.
class WindowShotTest : public WindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WindowShotTest, F12WritesThePictureInTheWindowsShape) {
  const bool aspect = GetParam();
  Window window = Open(3, aspect);
  ShowPattern();
  window.Present(machine_.monitor().Capture());
  PushKey(SDLK_F12);
  ::testing::internal::CaptureStdout();
  EXPECT_TRUE(window.PollEvents(machine_));
  ::testing::internal::GetCapturedStdout();
  // Scale 3 makes 200 rows 600, or 720 once they are stretched.
  EXPECT_EQ(PngSize(folder_ / "sixtyfour-001.png"), std::make_pair(960, aspect ? 720 : 600));
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShotTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "FourByThree" : "SquarePixels"; });

TEST_F(WindowTest, F12IntoAFolderThatCannotBeMadeSaysSo) {
  // A plain file where a parent folder would have to be makes creating the folder fail, whatever
  // the user's permissions.
  std::ofstream(folder_ / "a-file") << "x";
  Window window(WindowOptions{.scale = 1, .screenshot_folder = folder_ / "a-file" / "shots"});
  ShowPattern();
  window.Present(machine_.monitor().Capture());
  ::testing::internal::CaptureStderr();
  PushKey(SDLK_F12);
  // The failure is only reported; the window does not ask to quit over it.
  EXPECT_TRUE(window.PollEvents(machine_));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("a-file/shots"), std::string::npos) << err;
}

struct QuitCase {
  const char* name;
  SDL_Event event;
};
void PrintTo(const QuitCase& c, std::ostream* out) { *out << c.name; }

SDL_Event KeyEvent(SDL_Keycode key, Uint16 modifiers) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.mod = modifiers;
  return event;
}

// Leaves the window ID at 0, because the cases are built when the tests are registered, before a
// window exists.
SDL_Event Closing() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  return event;
}

SDL_Event Quitting() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  return event;
}

class WindowQuitTest : public WindowTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(WindowQuitTest, AsksToQuitForGood) {
  Window window = Open(1);
  // Handles whatever events opening the window caused, and shows that the quit below comes from
  // the pushed event.
  EXPECT_TRUE(window.PollEvents(machine_));
  Push(GetParam().event);
  EXPECT_FALSE(window.PollEvents(machine_));
  // The queue no longer holds the request, so the window must have remembered it.
  EXPECT_FALSE(window.PollEvents(machine_));
}

INSTANTIATE_TEST_SUITE_P(Requests, WindowQuitTest,
                         ::testing::Values(QuitCase{"Quit", Quitting()}, QuitCase{"CloseButton", Closing()},
                                           QuitCase{"CtrlQ", KeyEvent(SDLK_q, KMOD_LCTRL)},
                                           QuitCase{"AltF4", KeyEvent(SDLK_F4, KMOD_LALT)}),
                         [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

TEST_F(WindowTest, ALiveSessionKeepsTheWindowGoingInRealTimeUntilItIsClosed) {
  Window window = Open(1);
  ShowPattern();
  SteadyRealTime real_time;
  machine_.cpu().Sti();
  LiveSession session(machine_, window, real_time);
  const auto started = std::chrono::steady_clock::now();
  machine_.cpu().Idle(200 * kMillisecond);  // a service waiting for the person
  const auto took = std::chrono::steady_clock::now() - started;
  // Frames 0 to 12 of a grid of about 60 a second fall within 200 ms; the bounds here and below
  // leave some slack.
  EXPECT_GE(session.frames(), 12u);
  EXPECT_GE(took, std::chrono::milliseconds(180));
  EXPECT_EQ(window.ReadBack().pixels[0], ToRgb(machine_.monitor().Capture())[0]);

  // Only queued here: the session finds it when it next polls the window during Idle, which then
  // ends by exception long before its 10 seconds.
  Push(Quitting());
  EXPECT_THROW(machine_.cpu().Idle(10 * kSecond), SessionClosed);
  EXPECT_TRUE(session.closed());
}

}  // namespace
}  // namespace sixtyfour
