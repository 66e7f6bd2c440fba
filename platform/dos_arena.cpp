/*
 * Hands out memory from a vector of blocks sorted by segment and keeps no list of free space. A
 * free run is simply the gap between one block's end and the next block's start, or an edge of the
 * arena. Searches walk these gaps in address order, and insertions keep that order, because a
 * resize takes the following entry as its limit. Erasing a block joins the gaps around it without
 * further work.
 */
#include "platform/dos_arena.h"

#include <algorithm>

namespace sixtyfour {

namespace {

// Computed in 32 bits because segment plus size can pass FFFFh.
std::uint32_t EndOf(const MemoryBlock& b) { return std::uint32_t{b.segment} + b.paragraphs; }

}  // namespace

MemoryBlock DosArena::LargestFree() const {
  MemoryBlock best{first_, 0, 0};
  std::uint32_t at = first_;
  auto consider = [&](std::uint32_t end) {
    // The strict comparison keeps the lowest of equally long runs.
    if (end > at && end - at > best.paragraphs) best = MemoryBlock{static_cast<std::uint16_t>(at), static_cast<std::uint16_t>(end - at), 0};
  };
  for (const MemoryBlock& b : blocks_) {
    consider(b.segment);
    at = EndOf(b);
  }
  consider(end_);
  return best;
}

std::optional<std::uint16_t> DosArena::Allocate(std::uint16_t paragraphs, std::uint16_t owner) {
  if (paragraphs == 0) return std::nullopt;
  std::uint32_t at = first_;
  // The extra round, with i equal to the block count, tries the gap between the last block and the
  // arena's end.
  for (std::size_t i = 0; i <= blocks_.size(); ++i) {
    const std::uint32_t end = i < blocks_.size() ? blocks_[i].segment : end_;
    if (end >= at && end - at >= paragraphs) {
      const MemoryBlock block{static_cast<std::uint16_t>(at), paragraphs, owner};
      blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(i), block);
      return block.segment;
    }
    if (i < blocks_.size()) at = EndOf(blocks_[i]);
  }
  return std::nullopt;
}

void DosArena::Claim(const MemoryBlock& block) {
  auto after = std::find_if(blocks_.begin(), blocks_.end(), [&](const MemoryBlock& b) { return b.segment > block.segment; });
  blocks_.insert(after, block);
}

bool DosArena::Free(std::uint16_t segment) {
  auto block = std::find_if(blocks_.begin(), blocks_.end(), [&](const MemoryBlock& b) { return b.segment == segment; });
  if (block == blocks_.end()) return false;
  blocks_.erase(block);
  return true;
}

void DosArena::FreeOwnedBy(std::uint16_t owner) {
  std::erase_if(blocks_, [&](const MemoryBlock& b) { return b.owner == owner; });
}

std::optional<DosArena::Resized> DosArena::Resize(std::uint16_t segment, std::uint16_t paragraphs) {
  auto block = std::find_if(blocks_.begin(), blocks_.end(), [&](const MemoryBlock& b) { return b.segment == segment; });
  if (block == blocks_.end()) return std::nullopt;
  const std::uint32_t limit = std::next(block) == blocks_.end() ? end_ : std::next(block)->segment;
  // A block at 0200h followed by one at 0300h can take at most 100h paragraphs; asking for 180h
  // changes nothing and reports 100h.
  const std::uint32_t most = limit - block->segment;
  if (paragraphs > most) return Resized{false, static_cast<std::uint16_t>(most)};
  block->paragraphs = paragraphs;
  return Resized{true, paragraphs};
}

// The pointer leads into the vector, so inserting or erasing blocks can invalidate it.
MemoryBlock* DosArena::Find(std::uint16_t segment) {
  auto block = std::find_if(blocks_.begin(), blocks_.end(), [&](const MemoryBlock& b) { return b.segment == segment; });
  return block == blocks_.end() ? nullptr : &*block;
}

}  // namespace sixtyfour
