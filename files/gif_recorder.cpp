// The animated GIF writer, through giflib.
#include "files/gif_recorder.h"

#include <gif_lib.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "files/capture.h"
#include "platform/monitor.h"

namespace sixtyfour {

namespace {

// Has to stay a power of two, because AddFrame uses kColours - 1 as a bit mask.
constexpr int kColours = 16;
constexpr Nanoseconds kCentisecond = 10 * kMillisecond;

int CheckedScale(const std::filesystem::path& path, int scale) {
  if (scale < kMinCaptureScale || scale > kMaxCaptureScale) {
    FailToWrite(path, fmt::format("scale {} is outside {}..{}", scale, kMinCaptureScale, kMaxCaptureScale));
  }
  return scale;
}

// giflib compares the returned count with the size it asked for, so a short write surfaces as
// GIF_ERROR in the call that caused it.
int WriteToFile(GifFileType* gif, const GifByteType* bytes, int size) {
  auto* file = static_cast<std::FILE*>(gif->UserData);
  return static_cast<int>(std::fwrite(bytes, 1, static_cast<std::size_t>(size), file));
}

struct MapDeleter {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// GifErrorString gives null for a code it does not know, and a std::string must not be built from
// null.
std::string GifError(int code) {
  const char* text = GifErrorString(code);
  return text ? text : fmt::format("giflib error {}", code);
}

}  // namespace

// The members are built in the order the class declares them, so a bad scale throws before file_
// is constructed. The path is read from path_ because the argument has already been moved from.
GifRecorder::GifRecorder(std::filesystem::path path, int scale)
    : path_(std::move(path)),
      scale_(CheckedScale(path_, scale)),
      file_(path_),
      incoming_(std::make_unique<Picture>()),
      pending_(std::make_unique<Picture>()),
      shown_(std::make_unique<Picture>()) {
  int error = 0;
  gif_.reset(EGifOpen(file_.get(), WriteToFile, &error));
  if (!gif_) FailToWrite(path_, GifError(error));

  std::array<GifColorType, kColours> colours{};
  for (int i = 0; i < kColours; ++i) {
    const Rgb rgb = RgbiToRgb(static_cast<std::uint8_t>(i));
    colours[static_cast<std::size_t>(i)] = GifColorType{rgb.r, rgb.g, rgb.b};
  }
  // EGifPutScreenDesc copies the map, so this one can be freed when the constructor ends.
  std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(kColours, colours.data()));
  if (!map) FailToWrite(path_, "giflib could not make the colour map");

  // Extension blocks belong to GIF89a, and the version goes out with the screen descriptor, so it
  // must be set before that call.
  EGifSetGifVersion(gif_.get(), true);
  if (EGifPutScreenDesc(gif_.get(), Frame::kWidth * scale_, Frame::kHeight * scale_, 8, 0, map.get()) == GIF_ERROR) {
    FailGif();
  }
  // Loop for ever: the application extension every viewer knows.
  static constexpr GifByteType kLoopApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  // Sub-block id 1, then a 16-bit repeat count whose 0 means without end.
  static constexpr GifByteType kLoopForever[] = {1, 0, 0};
  if (EGifPutExtensionLeader(gif_.get(), APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(gif_.get(), sizeof kLoopApplication, kLoopApplication) == GIF_ERROR ||
      EGifPutExtensionBlock(gif_.get(), sizeof kLoopForever, kLoopForever) == GIF_ERROR ||
      EGifPutExtensionTrailer(gif_.get()) == GIF_ERROR) {
    FailGif();
  }
}

// A deleter has no way to report an error, so Finish closes the file itself to learn whether the
// last bytes went out.
void GifRecorder::GifCloser::operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }

// The state changes before the throw, so later AddFrame and Finish calls are refused by
// CheckRecording.
void GifRecorder::FailGif() {
  const int code = gif_ ? gif_->Error : 0;
  state_ = State::kFailed;
  FailToWrite(path_, GifError(code));
}

void GifRecorder::CheckRecording() const {
  if (state_ == State::kFinished) throw std::logic_error(fmt::format("{} is already finished", path_.string()));
  if (state_ == State::kFailed) throw std::logic_error(fmt::format("{} failed before", path_.string()));
}

// Needs first_time_ set. Halves round up: 14 ms after the first picture is 1, 15 ms is 2. Pictures
// at 0, 33 and 67 ms fall on 0, 3 and 7, giving delays of 3 and 4.
int GifRecorder::Boundary(Nanoseconds at) const {
  const Nanoseconds since = at - *first_time_;
  const Nanoseconds hundredths = (since + kCentisecond / 2) / kCentisecond;
  // Beyond this the clock would have run for over 200 days; the count stays an int.
  if (hundredths > static_cast<Nanoseconds>(std::numeric_limits<int>::max() / 2)) {
    throw std::logic_error(fmt::format("{}: a recording cannot last {} s", path_.string(), since / kSecond));
  }
  return static_cast<int>(hundredths);
}

// Holds each picture back in pending_ until a different one arrives, since only then is its delay
// known.
void GifRecorder::AddFrame(const Frame& frame, Nanoseconds at) {
  CheckRecording();
  if (first_time_ && at < last_time_) {
    throw std::logic_error(fmt::format("{}: a frame at {} ns comes after one at {} ns", path_.string(), at,
                                       last_time_));
  }
  std::transform(frame.rgbi.begin(), frame.rgbi.end(), incoming_->begin(),
                 [](std::uint8_t rgbi) { return static_cast<std::uint8_t>(rgbi & (kColours - 1)); });
  if (!first_time_) {
    first_time_ = last_time_ = at;
    std::swap(pending_, incoming_);
    pending_start_ = 0;
    return;
  }
  // Boundary may throw, so it runs before last_time_ or the pending picture is touched.
  const int start = Boundary(at);
  last_time_ = at;
  // pending_start_ stays as it was, so the repeated picture's time is added to the pending one.
  if (*incoming_ == *pending_) return;
  // With a picture pending from 10, a new one at 11 takes its place and keeps the start 10;
  // another at 13 then writes that second picture with a delay of 3.
  if (start - pending_start_ >= kMinDelay) {
    Emit(*pending_, start - pending_start_);
    pending_start_ = start;
  }
  // Swapping the pointers avoids copying a picture; the buffer left in incoming_ is overwritten by
  // the next AddFrame.
  std::swap(pending_, incoming_);
}

void GifRecorder::Finish(Nanoseconds end) {
  CheckRecording();
  if (!first_time_) throw std::logic_error(fmt::format("{}: a GIF needs at least one frame", path_.string()));
  if (end < last_time_) {
    throw std::logic_error(fmt::format("{}: the end at {} ns comes before the last frame at {} ns",
                                       path_.string(), end, last_time_));
  }
  // When `end` falls on or just after the pending picture's start the difference can be 0 or 1,
  // which is raised to kMinDelay.
  Emit(*pending_, std::max(Boundary(end) - pending_start_, kMinDelay));
  int error = 0;
  // Closing writes the trailer, so it comes before Commit. release() gives up ownership first, or
  // the deleter would close the same handle again.
  if (EGifCloseFile(gif_.release(), &error) == GIF_ERROR) {
    state_ = State::kFailed;
    FailToWrite(path_, GifError(error));
  }
  try {
    file_.Commit();
  } catch (...) {
    state_ = State::kFailed;
    throw;
  }
  state_ = State::kFinished;
}

void GifRecorder::Emit(const Picture& picture, int delay) {
  // For a delay of 65536 a full part would leave 1, so 65533 is written first and then 3; 65537
  // splits into 65535 and 2.
  while (delay > kMaxDelay) {
    // Never leave a remainder too short to be shown as it is.
    const int part = delay - kMaxDelay < kMinDelay ? kMaxDelay - kMinDelay : kMaxDelay;
    EmitFrame(picture, part);
    delay -= part;
  }
  EmitFrame(picture, delay);
}

// Finds the smallest rectangle around all pixels that differ from shown_; right keeps its -1 only
// when none does.
GifRecorder::Rect GifRecorder::ChangedRect(const Picture& picture) const {
  if (!any_shown_) return {0, 0, Frame::kWidth, Frame::kHeight};
  int left = Frame::kWidth, right = -1, top = Frame::kHeight, bottom = -1;
  for (int y = 0; y < Frame::kHeight; ++y) {
    for (int x = 0; x < Frame::kWidth; ++x) {
      const auto i = static_cast<std::size_t>(y * Frame::kWidth + x);
      if (picture[i] == (*shown_)[i]) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // Nothing changed (a long frame continued): one unchanged pixel carries the delay.
  if (right < 0) return {0, 0, 1, 1};
  // right and bottom are inclusive, hence the + 1.
  return {left, top, right - left + 1, bottom - top + 1};
}

void GifRecorder::EmitFrame(const Picture& picture, int delay) {
  const Rect rect = ChangedRect(picture);
  GraphicsControlBlock control{};
  // The earlier picture must stay on the viewer's canvas, because a later frame covers only its
  // own rectangle.
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = delay;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const auto length = EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(gif_.get(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_ERROR ||
      EGifPutImageDesc(gif_.get(), rect.left * scale_, rect.top * scale_, rect.width * scale_, rect.height * scale_,
                       false, nullptr) == GIF_ERROR) {
    FailGif();
  }
  // One picture row widened by scale_ and then written scale_ times; its values index the global
  // map, as the image descriptor brings no local one.
  std::vector<GifPixelType> row(static_cast<std::size_t>(rect.width * scale_));
  for (int y = rect.top; y < rect.top + rect.height; ++y) {
    const auto* source = picture.data() + static_cast<std::size_t>(y * Frame::kWidth + rect.left);
    for (int x = 0; x < rect.width; ++x) {
      std::fill_n(row.begin() + x * scale_, scale_, source[x]);
    }
    for (int copy = 0; copy < scale_; ++copy) {
      if (EGifPutLine(gif_.get(), row.data(), static_cast<int>(row.size())) == GIF_ERROR) FailGif();
    }
  }
  *shown_ = picture;
  // shown_ starts as all colour 0, so without this flag a first picture entirely of colour 0 would
  // count as unchanged and shrink to one pixel.
  any_shown_ = true;
}

}  // namespace sixtyfour
