// A program file as DOS loads it: a .COM (the bytes, placed at offset 100h of the PSP's segment) or
// an .EXE (MZ header: the load image, its relocations, the memory it needs, where its stack and
// entry lie). DOS tells the two by the signature, not by the name.
#pragma once

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "platform/dos_files.h"
#include "platform/far_ptr.h"

namespace sixtyfour {

struct ComImage {
  static constexpr std::uint32_t kLargest = 0xFF00;  // the segment less the PSP and a stack word
  std::span<const std::uint8_t> bytes;
};

struct ExeImage {
  std::span<const std::uint8_t> bytes;  // the load image, placed at the PSP's segment + 10h
  std::vector<FarPtr> relocations;      // words of the image that get the load segment added
  std::uint32_t min_paragraphs = 0;     // with the PSP
  std::uint32_t max_paragraphs = 0;
  FarPtr stack;                         // SS:SP, SS relative to the load segment
  FarPtr entry;                         // CS:IP, CS relative to the load segment
};

using ProgramImage = std::variant<ComImage, ExeImage>;

// The image `file` holds; DosError::kInvalidFormat for an .EXE header that does not fit its file
// and a .COM too large for its segment.
DosResult<ProgramImage> ReadProgramImage(std::span<const std::uint8_t> file);

}  // namespace sixtyfour
