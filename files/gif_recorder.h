// An animated GIF of the monitor's pictures, paced by virtual time: each picture is shown until
// the next one came.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "files/pending_file.h"
#include "platform/clock.h"
#include "platform/frame.h"

struct GifFileType;

namespace sixtyfour {

// Writes one GIF: a global map of the 16 RGBI colours, looping for ever, each picture a frame whose
// delay is the virtual time until the next picture, in hundredths of a second.
//
// Delays are counted from the first picture and rounded to the nearest hundredth at every frame
// boundary, so the remainders carry over and the total stays right. A picture identical to the one
// before lengthens that frame. Viewers show delays under kMinDelay as a tenth of a second, so a
// picture that would be shown for less is replaced by the one after it, which starts in its place;
// the last picture lasts at least kMinDelay. A delay longer than a GIF frame can hold becomes
// several frames. Each frame after the first holds only the rectangle that changed.
//
// The file is written through a PendingFile (pending_file.h): a regular file appears on Finish,
// whole, and until then is a temporary file beside it, removed if the recorder is destroyed
// unfinished or a write fails; a FIFO or a device takes the frames as they come. Failures throw std::runtime_error naming the
// file; calls out of order (times going backwards, a frame after Finish) throw std::logic_error.
class GifRecorder {
 public:
  static constexpr int kMinDelay = 2;          // hundredths of a second
  static constexpr int kMaxDelay = 65'535;     // what a GIF frame's delay field holds

  // `scale` as for the PNG writer (capture.h): each pixel becomes scale x scale pixels.
  explicit GifRecorder(std::filesystem::path path, int scale = 1);
  GifRecorder(const GifRecorder&) = delete;
  GifRecorder& operator=(const GifRecorder&) = delete;

  // The monitor showed `frame` from virtual time `at` on; `at` never goes backwards.
  void AddFrame(const Frame& frame, Nanoseconds at);
  // The last picture is shown until `end`; writes the rest and renames the file into place.
  void Finish(Nanoseconds end);

 private:
  using Picture = std::array<std::uint8_t, Frame::kPixels>;  // RGBI colour per pixel
  struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
  };

  void CheckRecording() const;
  int Boundary(Nanoseconds at) const;  // hundredths of a second since the first picture
  void Emit(const Picture& picture, int delay);
  void EmitFrame(const Picture& picture, int delay);
  Rect ChangedRect(const Picture& picture) const;
  [[noreturn]] void FailGif();

  enum class State { kRecording, kFinished, kFailed };
  // Closing writes the GIF trailer into the temporary file, which is then dropped unless committed.
  struct GifCloser {
    void operator()(GifFileType* gif) const;
  };

  std::filesystem::path path_;
  int scale_;
  PendingFile file_;
  std::unique_ptr<GifFileType, GifCloser> gif_;  // closed before file_ goes
  State state_ = State::kRecording;
  std::optional<Nanoseconds> first_time_;
  Nanoseconds last_time_ = 0;
  std::unique_ptr<Picture> incoming_;  // the picture AddFrame was given, as colours
  std::unique_ptr<Picture> pending_;  // the picture shown now, not yet written
  int pending_start_ = 0;
  std::unique_ptr<Picture> shown_;  // what the frames written so far add up to
  bool any_shown_ = false;
};

}  // namespace sixtyfour
