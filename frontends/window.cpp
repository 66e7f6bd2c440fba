// The desktop window through SDL2.
#include "frontends/window.h"

#include <SDL.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "frontends/capture.h"
#include "platform/monitor.h"

namespace sixtyfour {

namespace {

// With aspect correction a picture row is 6/5 of a pixel column's width tall; motion is counted in
// fifths of window pixels so that both directions divide exactly.
constexpr int kFifths = 5;
constexpr int kStretchedFifths = 6;
constexpr int kAspectHeight = 240;

constexpr int kMaxScreenshots = 9999;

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

// Whole counts out of `carry` (fifths of window pixels) at `unit` fifths a count; the rest stays.
int TakeCounts(int& carry, int unit) {
  const int counts = carry / unit;
  carry -= counts * unit;
  return counts;
}

}  // namespace

Window::SdlVideo::SdlVideo() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FailSdl("SDL_InitSubSystem");
  // Without a display SDL falls back to drivers that show nothing; a window nobody can see would
  // wait for input for ever.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("no display to open a window on (set DISPLAY, or use `sixtyfour tour` without one)");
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
    : options_(std::move(options)),
      width_(Frame::kWidth * CheckedScale(options_.scale)),
      height_((options_.aspect_correction ? kAspectHeight : Frame::kHeight) * options_.scale),
      last_frame_(std::make_unique<Frame>()),
      rgb_(static_cast<std::size_t>(3 * Frame::kPixels)) {
  window_.reset(SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_,
                                 height_, SDL_WINDOW_SHOWN));
  if (!window_) FailSdl("SDL_CreateWindow");
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) FailSdl("SDL_CreateRenderer");
  texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                   Frame::kWidth, Frame::kHeight));
  if (!texture_) FailSdl("SDL_CreateTexture");
  SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
  // A desktop without relative mode still sends motion with its relative part.
  if (options_.capture_mouse) SDL_SetRelativeMouseMode(SDL_TRUE);
  SDL_StartTextInput();
  Draw();
  SDL_RenderPresent(renderer_.get());
}

Window::~Window() {
  if (options_.capture_mouse) SDL_SetRelativeMouseMode(SDL_FALSE);
}

std::uint32_t Window::id() const { return SDL_GetWindowID(window_.get()); }

void Window::Present(const Frame& frame) {
  *last_frame_ = frame;
  std::array<Rgb, 16> colours;
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = RgbiToRgb(static_cast<std::uint8_t>(i));
  for (std::size_t i = 0; i < frame.rgbi.size(); ++i) {
    const Rgb& rgb = colours[frame.rgbi[i] & 0x0F];
    rgb_[3 * i] = rgb.r;
    rgb_[3 * i + 1] = rgb.g;
    rgb_[3 * i + 2] = rgb.b;
  }
  Draw();
  SDL_RenderPresent(renderer_.get());
}

void Window::Draw() {
  // Failures here leave the window showing its last picture; the next frame tries again.
  SDL_UpdateTexture(texture_.get(), nullptr, rgb_.data(), 3 * Frame::kWidth);
  SDL_RenderClear(renderer_.get());
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
}

Window::Image Window::ReadBack() {
  Draw();
  Image image{width_, height_, std::vector<Rgb>(static_cast<std::size_t>(width_ * height_))};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(3 * width_ * height_));
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB24, bytes.data(), 3 * width_) != 0) {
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
  return !quit_;
}

void Window::Handle(const SDL_Event& event, Machine& machine) {
  switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
      break;
    case SDL_KEYDOWN: HandleKey(event, machine); break;
    case SDL_TEXTINPUT:
      for (const char* c = event.text.text; *c; ++c) {
        const auto character = static_cast<unsigned char>(*c);
        // Printable ASCII only: the bytes of other UTF-8 characters are not code page 437.
        if (character >= 0x20 && character < 0x7F) machine.Apply(KeyTyped{character});
      }
      break;
    case SDL_MOUSEMOTION: HandleMotion(event.motion.xrel, event.motion.yrel, machine); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (event.button.button == SDL_BUTTON_LEFT) buttons_.Push(MouseButtonChange{MouseButton::kLeft, down});
      if (event.button.button == SDL_BUTTON_RIGHT) buttons_.Push(MouseButtonChange{MouseButton::kRight, down});
      break;
    }
    default: break;
  }
}

void Window::HandleKey(const SDL_Event& event, Machine& machine) {
  const SDL_Keycode key = event.key.keysym.sym;
  const Uint16 modifiers = event.key.keysym.mod;
  if ((key == SDLK_q && (modifiers & KMOD_CTRL)) || (key == SDLK_F4 && (modifiers & KMOD_ALT))) {
    quit_ = true;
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
        fmt::print("screenshot: {}\n", TakeScreenshot().string());
        std::fflush(stdout);
      } catch (const std::exception& e) {
        fmt::print(stderr, "{}\n", e.what());
      }
      break;
    default: break;
  }
}

void Window::HandleMotion(int dx, int dy, Machine& machine) {
  carry_x_ += dx * kFifths;
  carry_y_ += dy * kFifths;
  const int x_unit = kFifths * options_.scale;
  const int y_unit = (options_.aspect_correction ? kStretchedFifths : kFifths) * options_.scale;
  const int counts_x = TakeCounts(carry_x_, x_unit);
  const int counts_y = TakeCounts(carry_y_, y_unit);
  if (counts_x != 0 || counts_y != 0) machine.Apply(MouseMotion{counts_x, counts_y});
}

std::filesystem::path Window::TakeScreenshot() {
  for (int number = 1; number <= kMaxScreenshots; ++number) {
    const std::filesystem::path path = options_.screenshot_folder / fmt::format("sixtyfour-{:03}.png", number);
    std::error_code error;
    const bool taken = std::filesystem::exists(path, error);
    if (error) FailToWriteScreenshot(path, error.message());
    if (taken) continue;
    WritePng(path, *last_frame_, options_.scale);
    return std::filesystem::absolute(path);
  }
  FailToWriteScreenshot(options_.screenshot_folder, fmt::format("all {} screenshot names are taken", kMaxScreenshots));
}

}  // namespace sixtyfour
