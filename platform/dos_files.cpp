#include "platform/dos_files.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace sixtyfour {

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

bool IsValidComponent(std::string_view part) {
  if (part.empty() || part == "." || part == "..") return false;
  constexpr std::string_view kForbidden = "\"*+,/:;<=>?[]|";
  return std::none_of(part.begin(), part.end(), [&](char c) {
    return static_cast<unsigned char>(c) < 0x20 || kForbidden.find(c) != std::string_view::npos;
  });
}

// The components of a relative DOS name, trailing spaces dropped; nothing when it is not one.
std::optional<std::vector<std::string>> SplitName(std::string_view name) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = name.find('\\', start);
    std::string_view part = name.substr(start, end == std::string_view::npos ? end : end - start);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    if (!IsValidComponent(part)) return std::nullopt;
    parts.emplace_back(part);
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The entry of `folder` whose name equals `part` without regard to case; the first in byte order
// when the real file system holds several, so that the choice never depends on directory order.
std::optional<std::filesystem::directory_entry> FindEntry(const std::filesystem::path& folder, std::string_view part) {
  std::error_code error;
  std::optional<std::filesystem::directory_entry> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::string name = entry.path().filename().string();
    if (!EqualIgnoringCase(name, part)) continue;
    if (!found || name < found->path().filename().string()) found = entry;
  }
  return found;
}

}  // namespace

DosResult<std::filesystem::path> DosFiles::Resolve(std::string_view dos_name) const {
  auto parts = SplitName(dos_name);
  if (!parts) return DosError::kFileNotFound;
  std::filesystem::path at = root_;
  for (std::size_t i = 0; i < parts->size(); ++i) {
    const bool last = i + 1 == parts->size();
    auto entry = FindEntry(at, (*parts)[i]);
    std::error_code error;
    if (!entry || entry->is_symlink(error)) return last ? DosError::kFileNotFound : DosError::kPathNotFound;
    if (last ? !entry->is_regular_file(error) : !entry->is_directory(error)) {
      return last ? DosError::kFileNotFound : DosError::kPathNotFound;
    }
    at = entry->path();
  }
  return at;
}

DosResult<std::uint16_t> DosFiles::Open(std::string_view dos_name, std::uint8_t access) {
  if ((access & 0x07) > 2) return DosError::kInvalidAccess;
  auto resolved = Resolve(dos_name);
  if (auto* error = std::get_if<DosError>(&resolved)) return *error;
  auto free_slot = std::find(open_.begin(), open_.end(), nullptr);
  if (free_slot == open_.end()) return DosError::kTooManyOpenFiles;
  auto stream = std::make_unique<std::ifstream>(std::get<std::filesystem::path>(resolved), std::ios::binary);
  if (!stream->is_open()) return DosError::kAccessDenied;
  *free_slot = std::move(stream);
  return static_cast<std::uint16_t>(kFirstHandle + (free_slot - open_.begin()));
}

std::unique_ptr<std::ifstream>* DosFiles::Slot(std::uint16_t handle) {
  if (handle < kFirstHandle || handle >= kHandles) return nullptr;
  auto& slot = open_[handle - kFirstHandle];
  return slot ? &slot : nullptr;
}

DosResult<std::uint16_t> DosFiles::Read(std::uint16_t handle, std::span<std::uint8_t> into) {
  auto* slot = Slot(handle);
  if (!slot) return DosError::kInvalidHandle;
  std::ifstream& stream = **slot;
  stream.read(reinterpret_cast<char*>(into.data()), static_cast<std::streamsize>(into.size()));
  std::streamsize got = stream.gcount();
  if (stream.bad()) return DosError::kAccessDenied;
  stream.clear();  // reaching the end is not an error: the next read returns 0 bytes
  return static_cast<std::uint16_t>(got);
}

DosResult<std::monostate> DosFiles::Close(std::uint16_t handle) {
  auto* slot = Slot(handle);
  if (!slot) return DosError::kInvalidHandle;
  slot->reset();
  return std::monostate{};
}

std::size_t DosFiles::OpenCount() const {
  return static_cast<std::size_t>(std::count_if(open_.begin(), open_.end(), [](const auto& s) { return s != nullptr; }));
}

}  // namespace sixtyfour
