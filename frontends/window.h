// The desktop window: the monitor's picture at an integer scale, the person's mouse and keys fed
// into the machine, F12 for a screenshot, and a quit request.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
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
  int scale = 3;  // kMinScale..kMaxScale
  // 320 x 200 pixels are shown 320·scale x 240·scale, each row 1.2 times as tall as wide, as a
  // 4:3 monitor shows them; off, every pixel is square.
  bool aspect_correction = true;
  // Relative mouse mode: the desktop pointer is hidden and held in the window while it has focus.
  bool capture_mouse = true;
  std::string title = "Sixty-Four";
  std::filesystem::path screenshot_folder = ".";
};

// Keys: printable ASCII text, Enter, Esc, Backspace and Tab reach the keyboard queue as characters.
// Mouse: motion becomes motion counts, one count per picture pixel (window pixels divided by the
// scale and the row stretch, remainders carried over); the left and right buttons are the mouse's,
// each change held back until the machine has read the one before (ButtonPacing).
// F12 writes the last picture as sixtyfour-NNN.png (the first free number) into the screenshot
// folder and prints where on stdout. The window's close button, Alt+F4 and Ctrl+Q ask to quit.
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

  int width() const { return width_; }
  int height() const { return height_; }
  // The SDL window id, for events addressed to this window.
  std::uint32_t id() const;

 private:
  void Draw();
  void Handle(const SDL_Event& event, Machine& machine);
  void HandleKey(const SDL_Event& event, Machine& machine);
  void HandleMotion(int dx, int dy, Machine& machine);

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
  int width_, height_;
  SdlVideo video_;
  std::unique_ptr<SDL_Window, SdlDeleter> window_;
  std::unique_ptr<SDL_Renderer, SdlDeleter> renderer_;
  std::unique_ptr<SDL_Texture, SdlDeleter> texture_;
  std::unique_ptr<Frame> last_frame_;  // kept off the stack
  std::vector<std::uint8_t> rgb_;      // the last picture as RGB bytes, for the texture
  int carry_x_ = 0, carry_y_ = 0;      // motion not yet a whole count, in fifths of window pixels
  ButtonPacing buttons_;
  bool quit_ = false;
};

}  // namespace sixtyfour
