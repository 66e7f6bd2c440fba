// The shapes of the row operations on a segment (platform/segment_access.h) and their work on
// plain bytes: rows of up to eight bytes held in 64 bits with the first byte on top, masked updates
// of such rows, and spans of a row (two edge bytes through masks, whole bytes between) merged
// eight bytes at a time.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace sixtyfour {

// Byte k of a row held with its first byte in bits 56..63.
constexpr std::uint8_t ByteOf(std::uint64_t row, int k) { return static_cast<std::uint8_t>(row >> (56 - 8 * k)); }

// The top `bytes` bytes (0..8) of a row set, the rest clear.
constexpr std::uint64_t FirstBytes(int bytes) {
  return bytes <= 0 ? 0 : bytes >= 8 ? ~std::uint64_t{0} : ~(~std::uint64_t{0} >> (8 * bytes));
}

// The bits set in `bits`, without a library call where the build targets no popcount instruction.
constexpr int SetBits(std::uint64_t bits) {
  bits -= bits >> 1 & 0x5555555555555555u;
  bits = (bits & 0x3333333333333333u) + (bits >> 2 & 0x3333333333333333u);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<int>(bits * 0x0101010101010101u >> 56);
}

// How many of the first `bytes` bytes (1..8) of a row are not 0.
constexpr int NonZeroBytes(std::uint64_t row, int bytes) {
  std::uint64_t any = row | row >> 4;
  any |= any >> 2;
  any |= any >> 1;  // bit 0 of each byte: the byte is not 0
  const std::uint64_t counted = any & 0x0101010101010101u & FirstBytes(bytes) >> 7;
  return static_cast<int>(counted * 0x0101010101010101u >> 56);  // the bytes' sum, in the top byte
}

// An update of a row's bytes. Byte k becomes Apply(k, byte); a byte whose byte of Touched() is 0 is
// left as it is, neither read nor written.
struct RowUpdate {
  enum class Kind : std::uint8_t {
    kMerge,  // the `mask` bits cleared and the `bits` under the mask set
    kAndOr,  // the `mask` bits cleared, then all of `bits` set, under the mask or not
    kMergeEvery,  // as kMerge, each byte read and written whatever its mask
  };
  Kind kind = Kind::kMerge;
  std::uint64_t mask = 0, bits = 0;

  static constexpr RowUpdate Merge(std::uint64_t mask, std::uint64_t bits) { return {Kind::kMerge, mask, bits}; }
  static constexpr RowUpdate AndOr(std::uint64_t mask, std::uint64_t bits) { return {Kind::kAndOr, mask, bits}; }
  static constexpr RowUpdate MergeEvery(std::uint64_t mask, std::uint64_t bits) { return {Kind::kMergeEvery, mask, bits}; }
  // `bits` ORed into every byte, each byte read and written whatever its bits.
  static constexpr RowUpdate Or(std::uint64_t bits) { return MergeEvery(bits, bits); }

  constexpr std::uint64_t Touched() const {
    return kind == Kind::kMerge ? mask : kind == Kind::kAndOr ? mask | bits : ~std::uint64_t{0};
  }
  constexpr std::uint64_t ApplyWord(std::uint64_t word) const {
    return (word & ~mask) | (kind == Kind::kAndOr ? bits : bits & mask);
  }
  constexpr std::uint8_t Apply(int k, std::uint8_t byte) const {
    return ByteOf(ApplyWord(std::uint64_t{byte} << (56 - 8 * k)), k);
  }
  // The update cut to a row's first `bytes` bytes: nothing after them is touched.
  constexpr RowUpdate FirstBytesOnly(int bytes) const { return {kind, mask & FirstBytes(bytes), bits & FirstBytes(bytes)}; }
};

// Eight plain bytes as a row holds them (the first in the top byte), and back.
inline std::uint64_t LoadRowWord(const std::uint8_t* plain) {
  std::uint64_t word;
  std::memcpy(&word, plain, sizeof word);
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return word;
}
inline void StoreRowWord(std::uint8_t* plain, std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  std::memcpy(plain, &word, sizeof word);
}

// The bytes 0 .. last of a row that a span of pixels covers: byte 0 through `head`, the bytes
// between whole, byte `last` through `tail`; with last 0, byte 0 through head & tail. A span with
// `last` below 0 covers no byte.
struct RowSpan {
  std::uint8_t head = 0xFF;
  std::uint8_t tail = 0xFF;
  int last = 0;

  // edge(0, mask) for the first byte, whole(1, count) for the bytes between (count may be 0),
  // edge(last, mask) for the last; one edge(0, head & tail) when one byte holds the span.
  template <typename Edge, typename Whole>
  void ForBytes(Edge&& edge, Whole&& whole) const {
    if (last == 0) {
      edge(0, static_cast<std::uint8_t>(head & tail));
      return;
    }
    edge(0, head);
    whole(1, last - 1);
    edge(last, tail);
  }
};

// A span's bytes in plain bytes, eight at a time: the edge bytes through their masks and the bytes
// between whole, merged as 64-bit words through a mask of the span's bits, so that a span costs a
// few word operations whatever its length.
class RowSpanWords {
 public:
  static constexpr int kWordBytes = 8;

  explicit constexpr RowSpanWords(const RowSpan& span) : last_(span.last) {
    // Byte k of a row is bits 8k..8k+7 of a word loaded from its first byte (a little-endian load).
    const std::uint64_t head = span.head, tail = span.tail;
    if (last_ < kWordBytes) {
      const std::uint64_t bytes = last_ == kWordBytes - 1 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * (last_ + 1))) - 1;
      head_ = bytes & (head | ~std::uint64_t{0xFF}) & ((tail << (8 * last_)) | ~(std::uint64_t{0xFF} << (8 * last_)));
    } else {
      head_ = head | ~std::uint64_t{0xFF};
      tail_ = (tail << (8 * (kWordBytes - 1))) | ~(std::uint64_t{0xFF} << (8 * (kWordBytes - 1)));
    }
  }

  // How many bytes from the first on Fill reads and writes: the span's, and when it is shorter than
  // a word the bytes after it up to a word, which it writes back as they were.
  constexpr int Extent() const { return last_ < kWordBytes ? kWordBytes : last_ + 1; }

  // The span's bits of the row at `row` := those of `colours`, a word of eight copies of one byte;
  // every other bit as it was.
  void Fill(std::uint8_t* row, std::uint64_t colours) const {
    static_assert(std::endian::native == std::endian::little, "span words need a little-endian host");
    Merge(row, head_, colours);
    if (last_ < kWordBytes) return;
    for (int byte = kWordBytes; byte < last_ - (kWordBytes - 1); byte += kWordBytes) std::memcpy(row + byte, &colours, kWordBytes);
    Merge(row + last_ - (kWordBytes - 1), tail_, colours);
  }

 private:
  static void Merge(std::uint8_t* at, std::uint64_t mask, std::uint64_t colours) {
    std::uint64_t word;
    std::memcpy(&word, at, kWordBytes);
    word = (word & ~mask) | (colours & mask);
    std::memcpy(at, &word, kWordBytes);
  }

  int last_;
  std::uint64_t head_ = 0;  // the bits of the word from the first byte on
  std::uint64_t tail_ = 0;  // the bits of the word ending in the last byte, when the span is longer than a word
};

}  // namespace sixtyfour
