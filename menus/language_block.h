// The language block: the driver's 4200 bytes of menus, menu texts, pull-down bar texts, header
// positions and strings, its built-in content (the language-selection menu), loading and
// relocating a language file (service 8), and the string and language names it hands the host
// (services 16 and 32). Table entries hold near addresses in the driver data segment.
#pragma once

#include <cstdint>

#include "platform/cpu.h"
#include "platform/segment_access.h"

namespace sixtyfour {

class LanguageBlock {
 public:
  // The language path buffer, 21 characters and the NUL.
  static constexpr std::uint16_t kPathBytes = 22;
  // Menus 0..19 are the ones preparing the pull-down bar centres.
  static constexpr std::uint16_t kCentredMenus = 20;

  LanguageBlock(Cpu& cpu, std::uint16_t data_segment);

  // Installation: the built-in block and the initial language path.
  void InstallBuiltIn();

  // Service 8: copies the path at `path` into the path buffer, opens the file, reads it over
  // the block and relocates the tables. A path too long for the buffer, or a file that cannot be
  // opened, changes nothing.
  void Load(FarPtr path);
  // Service 16: the 10 bytes from string 54 (ten 0 bytes before any load).
  void ReadHostString(FarPtr to);
  // Service 32: the 8-byte name of language `number` (1..5; any value reads inside the block).
  void ReadLanguageName(std::uint8_t number, FarPtr to);

  // Whether a language file was loaded since installation.
  bool Loaded() const { return loaded_; }

  // The address a table entry holds; `word_offset` is 2 x the entry number, as a host passes it.
  std::uint16_t MenuRecord(std::uint16_t word_offset);
  std::uint16_t TextList(std::uint16_t word_offset);
  std::uint16_t TextArea();
  // Menu `number` (0..19) names a menu of its own: its entry is not null and, after a load,
  // did not hold offset 0 in the file.
  bool HasOwnMenu(std::uint16_t number);

  // Words of the block, by block offset (the header positions).
  std::uint16_t Word(std::uint16_t block_offset);
  void SetWord(std::uint16_t block_offset, std::uint16_t value);

  // Words and bytes at a data-segment address taken from the block's tables. Reads reach any
  // address of the segment; writes land only inside the block, so a table entry or record that
  // points elsewhere never changes anything outside it.
  std::uint16_t ReadWord(std::uint16_t address) { return data_.Read16(address); }
  std::uint8_t ReadByte(std::uint16_t address) { return data_.Read8(address); }
  void WriteWord(std::uint16_t address, std::uint16_t value);
  void WriteByte(std::uint16_t address, std::uint8_t value);

  std::uint16_t DataSegment() const { return data_.segment(); }

 private:
  // Adds the block's address to the table words the read supplied.
  void Relocate(std::uint16_t bytes_read);

  Cpu& cpu_;
  SegmentAccess data_;
  bool loaded_ = false;
  std::uint32_t null_in_file_ = 0;  // bit k: the file held offset 0 for menu k (k = 0..19)
};

}  // namespace sixtyfour
