/*
 * Builds the bytes and the file name of a .COM stub from a program's name, and gets the name back
 * from such bytes. Both directions share the same constants, so changing one leaves stubs written
 * earlier unrecognised.
 */
#include "platform/program_stub.h"

#include <algorithm>

namespace sixtyfour {

namespace {

// mov dx, 010Ch; mov ah, 09h; int 21h; mov ax, 4C01h; int 21h: print the text that follows, end.
constexpr std::uint8_t kCode[] = {0xBA, 0x0C, 0x01, 0xB4, 0x09, 0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21};
constexpr std::string_view kSignature = "Sixty-Four program image ";
constexpr std::string_view kEnd = " runs only on the simulated PC.\r\n$";
constexpr std::size_t kLongestName = 32;

bool IsNameCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

}  // namespace

std::vector<std::uint8_t> ProgramStub(std::string_view name) {
  // A .COM file loads at 100h, so these 12 bytes put the text at 10Ch, the address the code moves
  // into DX; code of another length needs another operand.
  std::vector<std::uint8_t> bytes(std::begin(kCode), std::end(kCode));
  for (std::string_view part : {kSignature, name, kEnd}) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

std::string ProgramStubFileName(std::string_view name) {
  std::string file(name);
  std::transform(file.begin(), file.end(), file.begin(), [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
  return file + ".COM";
}

std::optional<std::string> StubProgramName(std::span<const std::uint8_t> file) {
  const std::size_t prefix = std::size(kCode) + kSignature.size();
  // With 12 code, 25 signature and 34 ending bytes, a stub has 72 to 103 bytes. The lower bound
  // rejects an empty name and keeps the reads and the subtraction below in range.
  if (file.size() <= prefix + kEnd.size() || file.size() > prefix + kLongestName + kEnd.size()) return std::nullopt;
  if (!std::equal(std::begin(kCode), std::end(kCode), file.begin())) return std::nullopt;
  const std::string text(file.begin() + std::size(kCode), file.end());
  if (!text.starts_with(kSignature) || !text.ends_with(kEnd)) return std::nullopt;
  std::string name = text.substr(kSignature.size(), text.size() - kSignature.size() - kEnd.size());
  if (!std::all_of(name.begin(), name.end(), IsNameCharacter)) return std::nullopt;
  return name;
}

}  // namespace sixtyfour
