/*
 * Turns the raw bytes of a program file into a description that a loader can place in memory. The
 * first two bytes decide the path: an MZ signature leads to header checks and the collection of
 * relocations, anything else is taken whole as a .COM if it is small enough. The image bytes are
 * views into the caller's buffer, not copies, so that buffer must outlive the result.
 */
#include "platform/dos_image.h"

#include <algorithm>

namespace sixtyfour {

namespace {

constexpr std::uint32_t kPspParagraphs = 0x10;
constexpr std::size_t kHeaderBytes = 0x1C;

// Little-endian; the caller must have checked that at + 1 lies inside the bytes.
std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

DosResult<ProgramImage> ReadExe(std::span<const std::uint8_t> file) {
  if (file.size() < kHeaderBytes) return DosError::kInvalidFormat;
  const std::uint16_t last_page_bytes = Word(file, 0x02), pages = Word(file, 0x04), relocation_count = Word(file, 0x06);
  const std::size_t header_bytes = std::size_t{Word(file, 0x08)} * 16;
  const std::size_t relocation_table = Word(file, 0x18);
  // The pages hold the header and the image; the last one only its first bytes, when it says so.
  std::size_t file_bytes = std::size_t{pages} * 512;
  // With 3 pages and 10h bytes in the last one, 1536 - 512 + 16 gives 1040 bytes.
  if (last_page_bytes != 0) file_bytes = file_bytes - 512 + last_page_bytes;
  if (pages == 0 || last_page_bytes >= 512 || header_bytes < kHeaderBytes || header_bytes > file_bytes ||
      relocation_table + std::size_t{relocation_count} * 4 > file.size()) {
    return DosError::kInvalidFormat;
  }
  ExeImage exe;
  // A file shorter than its header says loads what it holds, as DOS does.
  exe.bytes = file.subspan(header_bytes, std::min(file_bytes, file.size()) - header_bytes);
  for (std::size_t i = 0; i < relocation_count; ++i) {
    const std::size_t at = relocation_table + 4 * i;
    exe.relocations.push_back(FarPtr{Word(file, at + 2), Word(file, at)});
  }
  const std::uint32_t image_paragraphs = static_cast<std::uint32_t>((exe.bytes.size() + 15) / 16);
  exe.min_paragraphs = kPspParagraphs + image_paragraphs + Word(file, 0x0A);
  // The sum is capped at FFFFh, which a header asking for FFFFh extra paragraphs would pass, and
  // the maximum is never below the minimum.
  exe.max_paragraphs = std::max(exe.min_paragraphs, std::min<std::uint32_t>(0xFFFF, kPspParagraphs + image_paragraphs + Word(file, 0x0C)));
  exe.stack = FarPtr{Word(file, 0x0E), Word(file, 0x10)};
  exe.entry = FarPtr{Word(file, 0x16), Word(file, 0x14)};
  return ProgramImage{std::move(exe)};
}

}  // namespace

DosResult<ProgramImage> ReadProgramImage(std::span<const std::uint8_t> file) {
  // Both byte orders of the signature count.
  if (file.size() >= 2 && ((file[0] == 'M' && file[1] == 'Z') || (file[0] == 'Z' && file[1] == 'M'))) return ReadExe(file);
  if (file.size() > ComImage::kLargest) return DosError::kInvalidFormat;
  return ProgramImage{ComImage{file}};
}

}  // namespace sixtyfour
