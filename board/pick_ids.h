// The pick id convention: what the board view and the piece drawing write into the pick buffer
// for every pixel they draw. Bit 7 separates a square's floor from a piece; bits 0..6 name the square.
#pragma once

#include <cstdint>

namespace sixtyfour::pick_id {

inline constexpr std::uint8_t kNothing = 0;
inline constexpr std::uint8_t kEdge = 1;  // the edge strips and the flat frame
inline constexpr std::uint8_t kFloorBit = 0x80;

// A piece standing on square s has id s; the square itself 128 + s.
constexpr std::uint8_t Floor(std::uint8_t square) { return static_cast<std::uint8_t>(kFloorBit + square); }

}  // namespace sixtyfour::pick_id
