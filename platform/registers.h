// The 8086 register file as the CPU-side interface exposes it.
#pragma once

#include <cstdint>

namespace sixtyfour {

namespace flag {
// One bit per flag, at its place in the FLAGS word, so masks can be joined with | and passed
// together to Flag or SetFlag.
inline constexpr std::uint16_t kCarry = 0x0001;
inline constexpr std::uint16_t kParity = 0x0004;
inline constexpr std::uint16_t kAuxCarry = 0x0010;
inline constexpr std::uint16_t kZero = 0x0040;
inline constexpr std::uint16_t kSign = 0x0080;
inline constexpr std::uint16_t kTrap = 0x0100;
inline constexpr std::uint16_t kInterrupt = 0x0200;
inline constexpr std::uint16_t kDirection = 0x0400;
inline constexpr std::uint16_t kOverflow = 0x0800;
// Bit 1 always reads as 1; bits 12..15 read as 0 in real mode on an 80286.
inline constexpr std::uint16_t kAlwaysSet = 0x0002;
// The union of the nine flag masks above: D5h from the low byte and 0Fh from the high one. Bit 1
// is not in it, so a value masked with this needs kAlwaysSet put back.
inline constexpr std::uint16_t kDefined = 0x0FD5;
}  // namespace flag

// Registers are stored as whole words and the byte halves are cut out by shifts, so the byte order
// of the host does not matter.
struct Registers {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  std::uint16_t si = 0, di = 0, bp = 0, sp = 0;
  std::uint16_t cs = 0, ds = 0, es = 0, ss = 0;
  std::uint16_t ip = 0;
  std::uint16_t flags = flag::kAlwaysSet;

  static constexpr std::uint8_t Low(std::uint16_t r) { return static_cast<std::uint8_t>(r); }
  static constexpr std::uint8_t High(std::uint16_t r) { return static_cast<std::uint8_t>(r >> 8); }
  // Keeps the high byte: 1234h with v = ABh becomes 12ABh.
  static constexpr void SetLow(std::uint16_t& r, std::uint8_t v) { r = static_cast<std::uint16_t>((r & 0xFF00) | v); }
  // The shift binds tighter than the |, so 1234h with v = ABh becomes AB34h.
  static constexpr void SetHigh(std::uint16_t& r, std::uint8_t v) { r = static_cast<std::uint16_t>((r & 0x00FF) | v << 8); }

  constexpr std::uint8_t al() const { return Low(ax); }
  constexpr std::uint8_t ah() const { return High(ax); }
  constexpr std::uint8_t bl() const { return Low(bx); }
  constexpr std::uint8_t bh() const { return High(bx); }
  constexpr std::uint8_t cl() const { return Low(cx); }
  constexpr std::uint8_t ch() const { return High(cx); }
  constexpr std::uint8_t dl() const { return Low(dx); }
  constexpr std::uint8_t dh() const { return High(dx); }
  constexpr void set_al(std::uint8_t v) { SetLow(ax, v); }
  constexpr void set_ah(std::uint8_t v) { SetHigh(ax, v); }
  constexpr void set_bl(std::uint8_t v) { SetLow(bx, v); }
  constexpr void set_bh(std::uint8_t v) { SetHigh(bx, v); }
  constexpr void set_cl(std::uint8_t v) { SetLow(cx, v); }
  constexpr void set_ch(std::uint8_t v) { SetHigh(cx, v); }
  constexpr void set_dl(std::uint8_t v) { SetLow(dx, v); }
  constexpr void set_dh(std::uint8_t v) { SetHigh(dx, v); }
  // The high byte comes first: set_ax(0x4C, 0x01) gives AX = 4C01h.
  constexpr void set_ax(std::uint8_t high, std::uint8_t low) { ax = static_cast<std::uint16_t>(high << 8 | low); }

  // With several bits in `f`, one of them being set is enough.
  constexpr bool Flag(std::uint16_t f) const { return (flags & f) != 0; }
  // Changes all bits of `f` and no others. Bit 1 is not protected: clearing a mask that includes
  // it leaves it 0.
  constexpr void SetFlag(std::uint16_t f, bool on) {
    flags = static_cast<std::uint16_t>(on ? flags | f : flags & ~f);
  }

  constexpr bool operator==(const Registers&) const = default;
};

}  // namespace sixtyfour
