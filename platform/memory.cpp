/*
 * Copies blocks between host buffers and the simulated address space. Each pass masks the address
 * to 1 MiB, takes the longest run that stays in one kind of memory, moves it and goes on behind
 * it. Runs in the video window go to the mapped card, the others straight to or from RAM.
 */
#include "platform/memory.h"

#include <cstring>

namespace sixtyfour {

namespace {

// The length of the run from `physical` that stays in one kind of memory (RAM or the video
// window) and does not wrap at 1 MiB.
std::uint32_t RunLength(std::uint32_t physical, std::size_t wanted) {
  // With 20h bytes wanted at 9FFF0h, the limit A0000h gives a run of 10h; the next pass starts in
  // the window.
  std::uint32_t limit = physical < Memory::kVideoBegin ? Memory::kVideoBegin
                        : physical < Memory::kVideoEnd ? Memory::kVideoEnd
                                                        : kAddressSpace;
  return static_cast<std::uint32_t>(std::min<std::size_t>(wanted, limit - physical));
}

// Addresses below the window wrap to huge unsigned values, so one comparison tests both ends.
bool InVideo(std::uint32_t physical) { return physical - Memory::kVideoBegin < Memory::kVideoEnd - Memory::kVideoBegin; }

}  // namespace

void Memory::ReadBlock(std::uint32_t physical, std::span<std::uint8_t> bytes) {
  while (!bytes.empty()) {
    physical &= kAddressSpace - 1;
    const std::uint32_t run = RunLength(physical, bytes.size());
    if (!InVideo(physical)) {
      std::memcpy(bytes.data(), ram_.data() + physical, run);
    } else if (window_) {
      window_->ReadBlock(physical, bytes.first(run));
    } else {
      // With no card mapped, reads give FFh, as in Read8.
      std::fill_n(bytes.begin(), run, std::uint8_t{0xFF});
    }
    bytes = bytes.subspan(run);
    physical += run;
  }
}

void Memory::WriteBlock(std::uint32_t physical, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    physical &= kAddressSpace - 1;
    const std::uint32_t run = RunLength(physical, bytes.size());
    if (watch_) watch_->MarkRange(physical, physical + run);
    if (!InVideo(physical)) {
      std::memcpy(ram_.data() + physical, bytes.data(), run);
    } else if (window_) {
      window_->WriteBlock(physical, bytes.first(run));
    }
    bytes = bytes.subspan(run);
    physical += run;
  }
}

}  // namespace sixtyfour
