// The virtual clock: one time base for the CPU, the timer, the display and scheduled input.
#pragma once

#include <cstdint>

namespace sixtyfour {

using Nanoseconds = std::uint64_t;

inline constexpr Nanoseconds kMicrosecond = 1'000;
inline constexpr Nanoseconds kMillisecond = 1'000'000;
inline constexpr Nanoseconds kSecond = 1'000'000'000;

// What each operation of the CPU-side interface costs, about what an 8 MHz PC/AT spends on the
// instruction and the code around it (one clock is 125 ns).
namespace cost {
inline constexpr Nanoseconds kMemoryAccess = 750;     // mov to or from memory, byte or word
inline constexpr Nanoseconds kPortAccess = 1'000;     // in or out, byte or word
inline constexpr Nanoseconds kStringElement = 500;    // one element of rep movs / rep stos
inline constexpr Nanoseconds kFlagChange = 250;       // cli, sti
inline constexpr Nanoseconds kStackAccess = 500;      // push or pop
inline constexpr Nanoseconds kInterrupt = 5'000;      // int n with its iret
inline constexpr Nanoseconds kDosCall = 50 * kMicrosecond;   // DOS work beyond the bytes it moves
inline constexpr Nanoseconds kDiskByte = 1 * kMicrosecond;   // a byte read from a file
inline constexpr Nanoseconds kModeSet = 10 * kMillisecond;   // BIOS video mode set
// One instruction of machine code, on average: an 8 MHz PC/AT runs about 1.3 million a second
// (six clocks each, the time of a mov to or from memory).
inline constexpr Nanoseconds kInstruction = 750;
}  // namespace cost

// The 8253 timer runs at 1193182 Hz and interrupts every 65536 counts (18.2 Hz).
inline constexpr std::uint64_t kPitHz = 1'193'182;
inline constexpr std::uint64_t kPitCountsPerTick = 65'536;

// Time of timer tick n (n = 1 is the first tick after power-on), exact in integers.
constexpr Nanoseconds TickTime(std::uint64_t n) {
  return static_cast<Nanoseconds>(static_cast<unsigned __int128>(n) * kPitCountsPerTick * kSecond /
                                  kPitHz);
}

// 200-line colour modes: 262 lines of 15.7 kHz, 59.92 frames a second.
inline constexpr std::uint64_t kLineHz = 15'700;
inline constexpr std::uint64_t kLinesPerFrame = 262;

// Line arithmetic in 64 bits, exact for every time: 15700 / 10^9 s is 157 lines per 10^7 ns, so a
// time splits into whole 10^7 ns and a rest (and a line number into whole 157 lines and a rest).
// The status ports read it at every poll, where 128-bit division would be most of their cost.
inline constexpr std::uint64_t kLinesPerStep = kLineHz / 100;          // 157
inline constexpr Nanoseconds kLineStep = kSecond / 100;                // 10^7 ns
static_assert(kLinesPerStep * kSecond == kLineHz * kLineStep);

constexpr std::uint64_t LineAt(Nanoseconds t) {
  return t / kLineStep * kLinesPerStep + t % kLineStep * kLinesPerStep / kLineStep;
}
// First moment of absolute line number n (the product wraps as a 64-bit time would).
constexpr Nanoseconds LineStart(std::uint64_t n) {
  return n / kLinesPerStep * kLineStep + (n % kLinesPerStep * kLineStep + kLinesPerStep - 1) / kLinesPerStep;
}

}  // namespace sixtyfour
