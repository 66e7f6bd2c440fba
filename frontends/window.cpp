// The desktop window through SDL2.
#include "frontends/window.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "files/capture.h"
#include "platform/monitor.h"

namespace sixtyfour {

namespace {

// With aspect correction the picture is shown 4:3, 320 x 240 at scale 1: each row 6/5 as tall as
// a pixel is wide.
constexpr int kAspectHeight = 240;
// The desktop keeps this much of the usable screen around a window at its first size.
constexpr int kScreenMargin = 32;
constexpr const char* kCapturedHint = " - Ctrl+F10 releases the mouse";
constexpr const char* kReleasedHint = " - click to capture the mouse";

constexpr int kMaxScreenshots = 9999;

constexpr const char* kNoDisplay = "no display to open a window on (set DISPLAY, or use `sixtyfour tour` without one)";

int CheckedScale(int scale) {
  if (scale < Window::kMinScale || scale > Window::kMaxScale) {
    throw std::invalid_argument(
        fmt::format("the window scale must be {}..{}, not {}", Window::kMinScale, Window::kMaxScale, scale));
  }
  return scale;
}

[[noreturn]] void FailSdl(const char* what) {
  throw std::runtime_error(fmt::format("cannot open the window: {} failed: {}", what, SDL_GetError()));
}

[[noreturn]] void FailToWriteScreenshot(const std::filesystem::path& path, const std::string& reason) {
  throw std::runtime_error(fmt::format("cannot write a screenshot to {}: {}", path.string(), reason));
}

// Whole counts out of `carry` at `unit` a count; the rest stays.
int TakeCounts(long& carry, long unit) {
  const long counts = carry / unit;
  carry -= counts * unit;
  return static_cast<int>(counts);
}

// The largest scale up to `scale` at which a window of `width` x `height` per scale fits the
// usable part of the screen; 1 at least.
int ScaleThatFits(int scale, int width, int height) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return scale;
  while (scale > 1 && (width * scale > usable.w - kScreenMargin || height * scale > usable.h - kScreenMargin)) --scale;
  return scale;
}

// Whole multiples of `picture` that reach `shown` at least.
int MultipleReaching(int shown, int picture) { return std::max(1, (shown + picture - 1) / picture); }

}  // namespace

Window::SdlVideo::SdlVideo() {
  // Told before SDL looks for one: its search warns on stderr (of XDG_RUNTIME_DIR) ahead of this.
  const bool display_named = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
                             std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (!display_named) throw std::runtime_error(kNoDisplay);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FailSdl("SDL_InitSubSystem");
  // Without a display SDL falls back to drivers that show nothing; a window nobody can see would
  // wait for input for ever.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(kNoDisplay);
  }
}

Window::SdlVideo::~SdlVideo() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The last holder also lets go of what SDL keeps beyond its subsystems (its D-Bus connection).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Window::SdlDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
void Window::SdlDeleter::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
void Window::SdlDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

Window::Window(WindowOptions options)
    : options_(std::move(options)), last_frame_(std::make_unique<Frame>()), rgb_(static_cast<std::size_t>(3 * Frame::kPixels)) {
  const int picture_height = options_.aspect_correction ? kAspectHeight : Frame::kHeight;
  const int scale = ScaleThatFits(CheckedScale(options_.scale), Frame::kWidth, picture_height);
  const Uint32 flags =
      SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | (options_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_.reset(SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 Frame::kWidth * scale, picture_height * scale, flags));
  if (!window_) FailSdl("SDL_CreateWindow");
  SDL_SetWindowMinimumSize(window_.get(), Frame::kWidth / 2, picture_height / 2);
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_TARGETTEXTURE));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) FailSdl("SDL_CreateRenderer");
  texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                   Frame::kWidth, Frame::kHeight));
  if (!texture_) FailSdl("SDL_CreateTexture");
  SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
  SDL_StartTextInput();
  Capture(options_.capture_mouse);
  Show();
}

Window::~Window() {
  if (captured_) SDL_SetRelativeMouseMode(SDL_FALSE);
}

int Window::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  return h;
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

Window::Place Window::PicturePlace() const {
  const int w = width(), h = height();
  const int shape_w = Frame::kWidth, shape_h = options_.aspect_correction ? kAspectHeight : Frame::kHeight;
  // As wide as the window, or as tall, whichever leaves the picture inside it.
  Place place;
  if (static_cast<long>(w) * shape_h <= static_cast<long>(h) * shape_w) {
    place.width = w;
    place.height = static_cast<int>(static_cast<long>(w) * shape_h / shape_w);
  } else {
    place.height = h;
    place.width = static_cast<int>(static_cast<long>(h) * shape_w / shape_h);
  }
  place.width = std::max(place.width, 1);
  place.height = std::max(place.height, 1);
  place.x = (w - place.width) / 2;
  place.y = (h - place.height) / 2;
  return place;
}

void Window::Capture(bool on) {
  captured_ = on && options_.capture_mouse;
  // A desktop without relative mode still sends motion with its relative part.
  SDL_SetRelativeMouseMode(captured_ ? SDL_TRUE : SDL_FALSE);
  ShowTitle();
}

void Window::SetNote(const std::string& note) {
  note_ = note;
  ShowTitle();
}

void Window::ShowTitle() {
  std::string title = options_.title;
  if (!note_.empty()) title += " - " + note_;
  if (options_.capture_mouse) title += captured_ ? kCapturedHint : kReleasedHint;
  SDL_SetWindowTitle(window_.get(), title.c_str());
}

void Window::ToggleFullscreen() {
  SDL_SetWindowFullscreen(window_.get(), fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redraw_ = true;
}

std::uint32_t Window::id() const { return SDL_GetWindowID(window_.get()); }

void Window::Present(const Frame& frame) {
  // An unchanged picture costs nothing: the window still shows it.
  if (have_frame_ && !redraw_ && frame.rgbi == last_frame_->rgbi) return;
  have_frame_ = true;
  *last_frame_ = frame;
  std::array<Rgb, 16> colours;
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = RgbiToRgb(static_cast<std::uint8_t>(i));
  for (std::size_t i = 0; i < frame.rgbi.size(); ++i) {
    const Rgb& rgb = colours[frame.rgbi[i] & 0x0F];
    rgb_[3 * i] = rgb.r;
    rgb_[3 * i + 1] = rgb.g;
    rgb_[3 * i + 2] = rgb.b;
  }
  SDL_UpdateTexture(texture_.get(), nullptr, rgb_.data(), 3 * Frame::kWidth);
  Show();
}

void Window::Show() {
  Draw();
  SDL_RenderPresent(renderer_.get());
  redraw_ = false;
  ++pictures_shown_;
}

void Window::Draw() {
  // Failures here leave the window showing its last picture; the next frame tries again.
  const Place place = PicturePlace();
  const SDL_Rect to{place.x, place.y, place.width, place.height};
  SDL_SetRenderTarget(renderer_.get(), nullptr);
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  const int across = MultipleReaching(place.width, Frame::kWidth);
  const int down = MultipleReaching(place.height, Frame::kHeight);
  if (place.width == across * Frame::kWidth && place.height == down * Frame::kHeight) {
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &to);
    return;
  }
  // Whole multiples first, every row as tall as the next; then smoothly to the place on screen.
  if (!rows_ || rows_width_ != across * Frame::kWidth || rows_height_ != down * Frame::kHeight) {
    rows_width_ = across * Frame::kWidth;
    rows_height_ = down * Frame::kHeight;
    rows_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, rows_width_,
                                  rows_height_));
    if (rows_) SDL_SetTextureScaleMode(rows_.get(), SDL_ScaleModeLinear);
  }
  if (!rows_ || SDL_SetRenderTarget(renderer_.get(), rows_.get()) != 0) {
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &to);  // no target textures: plain scaling
    return;
  }
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
  SDL_SetRenderTarget(renderer_.get(), nullptr);
  SDL_RenderCopy(renderer_.get(), rows_.get(), nullptr, &to);
}

Window::Image Window::ReadBack() {
  Draw();
  const int w = width(), h = height();
  Image image{w, h, std::vector<Rgb>(static_cast<std::size_t>(w * h))};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(3 * w * h));
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB24, bytes.data(), 3 * w) != 0) {
    throw std::runtime_error(fmt::format("cannot read the window's pixels: {}", SDL_GetError()));
  }
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] = Rgb{bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]};
  }
  return image;
}

bool Window::PollEvents(Machine& machine) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, machine);
  buttons_.Flush(machine);
  if (redraw_ && have_frame_) Show();
  return !quit_;
}

void Window::Handle(const SDL_Event& event, Machine& machine) {
  switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event); break;
    case SDL_KEYDOWN: HandleKey(event, machine); break;
    case SDL_TEXTINPUT:
      for (const char* c = event.text.text; *c; ++c) {
        const auto character = static_cast<unsigned char>(*c);
        // Printable ASCII only: the bytes of other UTF-8 characters are not code page 437.
        if (character >= 0x20 && character < 0x7F) machine.Apply(KeyTyped{character});
      }
      break;
    case SDL_MOUSEMOTION:
      // A released mouse belongs to the desktop.
      if (captured_ || !options_.capture_mouse) HandleMotion(event.motion.xrel, event.motion.yrel, machine);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: HandleButton(event); break;
    default: break;
  }
}

void Window::HandleWindowEvent(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Capture(false); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED: redraw_ = true; break;
    default: break;
  }
}

void Window::HandleButton(const SDL_Event& event) {
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  const std::uint8_t button = event.button.button;
  if (options_.capture_mouse && !captured_ && down) {
    // The click that captures the mouse is the window's, not the game's.
    Capture(true);
    swallowed_release_ = button;
    return;
  }
  if (!down && swallowed_release_ == button) {
    swallowed_release_.reset();
    return;
  }
  if (button == SDL_BUTTON_LEFT) buttons_.Push(MouseButtonChange{MouseButton::kLeft, down});
  if (button == SDL_BUTTON_RIGHT) buttons_.Push(MouseButtonChange{MouseButton::kRight, down});
}

void Window::HandleKey(const SDL_Event& event, Machine& machine) {
  const SDL_Keycode key = event.key.keysym.sym;
  const Uint16 modifiers = event.key.keysym.mod;
  if ((key == SDLK_q && (modifiers & KMOD_CTRL)) || (key == SDLK_F4 && (modifiers & KMOD_ALT))) {
    quit_ = true;
    return;
  }
  if (key == SDLK_F10 && (modifiers & KMOD_CTRL)) return Capture(false);
  if ((key == SDLK_c || key == SDLK_v) && (modifiers & KMOD_CTRL)) {
    if (!event.key.repeat) key == SDLK_c ? Copy() : Paste();
    return;
  }
  if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT))) {
    if (!event.key.repeat) ToggleFullscreen();
    return;
  }
  // Ctrl+N, Ctrl+T and Ctrl+Z reach the PC as their control characters (the host's commands).
  if ((modifiers & KMOD_CTRL) && (key == SDLK_n || key == SDLK_t || key == SDLK_z)) {
    machine.Apply(KeyTyped{static_cast<std::uint8_t>(key - SDLK_a + 1)});
    return;
  }
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: machine.Apply(KeyTyped{0x0D}); break;
    case SDLK_ESCAPE: machine.Apply(KeyTyped{0x1B}); break;
    case SDLK_BACKSPACE: machine.Apply(KeyTyped{0x08}); break;
    case SDLK_TAB: machine.Apply(KeyTyped{0x09}); break;
    case SDLK_F12:
      if (event.key.repeat) break;
      // A failed screenshot is reported and the session goes on.
      try {
        fmt::print("screenshot: {}\n", TakeScreenshot().lexically_normal().string());
        std::fflush(stdout);
      } catch (const std::exception& e) {
        fmt::print(stderr, "{}\n", e.what());
      }
      break;
    default: break;
  }
}

void Window::Copy() {
  if (!options_.copy_text) return;
  const std::string text = options_.copy_text();
  if (!text.empty() && SDL_SetClipboardText(text.c_str()) != 0) {
    fmt::print(stderr, "cannot copy to the clipboard: {}\n", SDL_GetError());
  }
}

void Window::Paste() {
  if (!options_.paste_text) return;
  // Empty when the clipboard holds no text.
  std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
  options_.paste_text(text ? text.get() : "");
}

void Window::HandleMotion(int dx, int dy, Machine& machine) {
  // A count is one picture pixel as large as the picture is shown now.
  const Place place = PicturePlace();
  carry_x_ += static_cast<long>(dx) * Frame::kWidth;
  carry_y_ += static_cast<long>(dy) * Frame::kHeight;
  const int counts_x = TakeCounts(carry_x_, place.width);
  const int counts_y = TakeCounts(carry_y_, place.height);
  if (counts_x != 0 || counts_y != 0) machine.Apply(MouseMotion{counts_x, counts_y});
}

std::filesystem::path Window::TakeScreenshot() {
  std::error_code error;
  std::filesystem::create_directories(options_.screenshot_folder, error);
  if (error) FailToWriteScreenshot(options_.screenshot_folder, error.message());
  for (int number = 1; number <= kMaxScreenshots; ++number) {
    const std::filesystem::path path = options_.screenshot_folder / fmt::format("sixtyfour-{:03}.png", number);
    // The first free name is claimed by creating it, so no file of another program is replaced.
    const int claimed = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (claimed < 0 && errno == EEXIST) continue;
    if (claimed < 0) FailToWriteScreenshot(path, std::generic_category().message(errno));
    close(claimed);
    try {
      WritePng(path, *last_frame_, options_.scale,
               options_.aspect_correction ? PixelShape::kMonitor : PixelShape::kSquare);
    } catch (...) {
      std::filesystem::remove(path, error);  // the claimed name is free again
      throw;
    }
    return std::filesystem::absolute(path);
  }
  FailToWriteScreenshot(options_.screenshot_folder, fmt::format("all {} screenshot names are taken", kMaxScreenshots));
}

}  // namespace sixtyfour
