// The desktop window: the monitor's picture at an integer scale, the person's mouse and keys fed
// into the machine, F12 for a screenshot, and a quit request.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontends/button_pacing.h"
#include "frontends/live_session.h"
#include "platform/frame.h"
#include "platform/machine.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace sixtyfour {

struct WindowOptions {
  // The window's first size, kMinScale..kMaxScale; made smaller when the screen cannot hold it.
  int scale = 3;
  // 320 x 200 pixels are shown 320·scale x 240·scale, each row 1.2 times as tall as wide, as a
  // 4:3 monitor shows them; off, every pixel is square.
  bool aspect_correction = true;
  // The mouse is captured (relative mouse mode: the desktop pointer hidden and held in the window)
  // while the window has focus; Ctrl+F10 and losing focus release it, a click captures it again.
  // Off, the desktop pointer stays free and its motion always reaches the machine.
  bool capture_mouse = true;
  bool fullscreen = false;  // full screen from the start (F11 or Alt+Enter switch)
  std::string title = "Sixty-Four";
  std::filesystem::path screenshot_folder = ".";
  // Ctrl+C puts what `copy_text` gives on the desktop's clipboard (nothing when that is empty);
  // Ctrl+V hands the clipboard's text to `paste_text`. Without them the keys do nothing.
  std::function<std::string()> copy_text;
  std::function<void(const std::string&)> paste_text;
};

// The picture keeps its shape (4:3, or 16:10 with square pixels) at any window size, in full
// screen too, scaled to fit and centred with black bars: first to whole multiples of its pixels
// (so that every row is equally tall), then smoothly to the size on screen. A picture is drawn
// only when it differs from the last one, or the window needs it again.
// Keys: printable ASCII text, Enter, Esc, Backspace and Tab reach the keyboard queue as characters.
// Mouse: motion becomes motion counts, one count per picture pixel on screen (remainders carried
// over); the left and right buttons are the mouse's, each change held back until the machine has
// read the one before (ButtonPacing).
// F12 writes the last picture as sixtyfour-NNN.png (the first free number) into the screenshot
// folder, at the first scale and in the shape the window gives it (4:3, or square pixels without
// aspect correction), and prints where on stdout. Ctrl+C and Ctrl+V copy and paste as the options say. The window's close button, Alt+F4 and Ctrl+Q ask to quit.
class Window final : public LiveView {
 public:
  static constexpr int kMinScale = 1;
  static constexpr int kMaxScale = 8;

  // Opens the window, showing black; throws std::invalid_argument for a bad scale and
  // std::runtime_error when no window can be opened (no display).
  explicit Window(WindowOptions options);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window() override;

  void Present(const Frame& frame) override;
  // Takes every waiting window event; false once a quit was asked for (and from then on).
  bool PollEvents(Machine& machine) override;

  // Writes the last picture presented (black before the first); returns the file's path. Throws
  // std::runtime_error when the file cannot be written.
  std::filesystem::path TakeScreenshot();

  struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;  // row by row from the top left
  };
  // The window's pixels as the renderer draws the last picture.
  Image ReadBack();

  // The size of the window's drawing area now.
  int width() const;
  int height() const;
  bool mouse_captured() const { return captured_; }
  // How many times a picture was drawn and presented.
  std::uint64_t pictures_shown() const { return pictures_shown_; }
  bool fullscreen() const;
  // Where the picture stands in the drawing area.
  struct Place {
    int x = 0, y = 0, width = 0, height = 0;
  };
  Place PicturePlace() const;
  // Shown in the title after the window's name (nothing when empty): what the game wants seen.
  void SetNote(const std::string& note);

  // The SDL window id, for events addressed to this window.
  std::uint32_t id() const;

 private:
  void Draw();
  void Show();  // draws and presents
  void Handle(const SDL_Event& event, Machine& machine);
  void HandleWindowEvent(const SDL_Event& event);
  void HandleButton(const SDL_Event& event);
  void HandleKey(const SDL_Event& event, Machine& machine);
  void Copy();
  void Paste();
  void HandleMotion(int dx, int dy, Machine& machine);
  void Capture(bool on);
  void ShowTitle();
  void ToggleFullscreen();

  // SDL's video subsystem, held for the window's lifetime (SDL counts the holders).
  struct SdlVideo {
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
  };
  struct SdlDeleter {
    void operator()(SDL_Window* window) const;
    void operator()(SDL_Renderer* renderer) const;
    void operator()(SDL_Texture* texture) const;
  };

  WindowOptions options_;
  SdlVideo video_;
  std::unique_ptr<SDL_Window, SdlDeleter> window_;
  std::unique_ptr<SDL_Renderer, SdlDeleter> renderer_;
  std::unique_ptr<SDL_Texture, SdlDeleter> texture_;
  std::unique_ptr<SDL_Texture, SdlDeleter> rows_;  // the picture at whole multiples, for smooth scaling
  int rows_width_ = 0, rows_height_ = 0;
  std::unique_ptr<Frame> last_frame_;  // kept off the stack
  std::vector<std::uint8_t> rgb_;      // the last picture as RGB bytes, for the texture
  bool have_frame_ = false;
  bool redraw_ = false;                // the window needs the picture again (resized, uncovered)
  // Motion not yet a whole count: window pixels times the picture's pixels across (down).
  long carry_x_ = 0, carry_y_ = 0;
  ButtonPacing buttons_;
  bool captured_ = false;
  std::optional<std::uint8_t> swallowed_release_;  // the button whose press captured the mouse
  std::uint64_t pictures_shown_ = 0;
  bool quit_ = false;
  std::string note_;
};

}  // namespace sixtyfour
