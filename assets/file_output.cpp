// Whole-file writes through a temporary name.
#include "assets/file_output.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace sixtyfour::assets {

// Writes the bytes to a ".part" file in the same directory and renames it over the target once it
// is complete. If writing fails, the partial file is removed and the old target stays untouched.
void WriteFileWhole(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::filesystem::path temporary = path;
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last buffered bytes, so the check below also catches errors that appear
    // only then, such as a full disk.
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      throw std::runtime_error("cannot write " + path.string());
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    throw std::runtime_error("cannot write " + path.string() + ": " + error.message());
  }
}

}  // namespace sixtyfour::assets
