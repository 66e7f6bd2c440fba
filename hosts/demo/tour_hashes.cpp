/*
 * Plays the scripted session with callbacks that append a line of text per picture instead of
 * writing image files. The lines follow the order of the callbacks, so a periodic picture and a
 * stage at the same moment keep their sequence.
 */
#include "hosts/demo/tour_hashes.h"

#include <fmt/format.h>

namespace sixtyfour::demo {

namespace {

constexpr std::uint64_t kFnvOffset = 0xCBF29CE484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001B3ULL;

// The division drops the fraction: 66,666,666 ns gives 66.
long long Milliseconds(Nanoseconds time) { return static_cast<long long>(time / kMillisecond); }

}  // namespace

std::uint64_t FrameHash(const Frame& frame) {
  std::uint64_t hash = kFnvOffset;
  // The order of the two arrays is part of the hash; swapping them would change the printed
  // values.
  for (const auto* bytes : {&frame.index, &frame.rgbi}) {
    for (std::uint8_t byte : *bytes) hash = (hash ^ byte) * kFnvPrime;
  }
  return hash;
}

std::string TourHashes(const TourSessionOptions& options) {
  std::string text;
  const TourRecorder recorder{
      .frame = [&text](const Frame& frame, Nanoseconds time) {
        text += fmt::format("frame {} {:016x}\n", Milliseconds(time), FrameHash(frame));
      },
      .stage = [&text](const std::string& name, const Frame& frame, Nanoseconds time) {
        text += fmt::format("stage {} {:016x} {}\n", Milliseconds(time), FrameHash(frame), name);
      },
  };
  const Nanoseconds end = RunTourSession(options, recorder);
  text += fmt::format("end {}\n", Milliseconds(end));
  return text;
}

}  // namespace sixtyfour::demo
