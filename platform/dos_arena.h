// DOS's memory arena: the blocks of conventional memory it has handed out, in address order, and
// the free runs between them. A block's first paragraph is the segment its owner is given.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace sixtyfour {

struct MemoryBlock {
  std::uint16_t segment = 0;     // the first paragraph of the block, which a program's PSP occupies
  std::uint16_t paragraphs = 0;
  std::uint16_t owner = 0;       // PSP segment of the process that owns it
};

class DosArena {
 public:
  DosArena(std::uint16_t first_segment, std::uint16_t end_segment) : first_(first_segment), end_(end_segment) {}

  // The longest free run (paragraphs 0 when there is none), the first of equals.
  MemoryBlock LargestFree() const;
  // The first free run of at least `paragraphs` becomes a block of `owner`; nothing when none is
  // long enough.
  std::optional<std::uint16_t> Allocate(std::uint16_t paragraphs, std::uint16_t owner);
  // `block` must lie in one free run (as LargestFree gives it).
  void Claim(const MemoryBlock& block);
  bool Free(std::uint16_t segment);
  void FreeOwnedBy(std::uint16_t owner);
  // The block at `segment` takes `paragraphs`. When it cannot grow that far nothing changes and
  // the answer is the most it could take; nothing when there is no block at `segment`.
  struct Resized {
    bool done = false;
    std::uint16_t most = 0;
  };
  std::optional<Resized> Resize(std::uint16_t segment, std::uint16_t paragraphs);
  MemoryBlock* Find(std::uint16_t segment);

  const std::vector<MemoryBlock>& Blocks() const { return blocks_; }

 private:
  std::uint16_t first_;
  std::uint16_t end_;
  std::vector<MemoryBlock> blocks_;
};

}  // namespace sixtyfour
