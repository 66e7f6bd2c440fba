/*
 * Builds a temporary folder, fills it with generated data files, lets single files be overwritten,
 * and deletes the tree on destruction.
 */
#include "fuzz/fuzz_root.h"

#include <stdlib.h>

#include <cerrno>

#include <stdexcept>
#include <string>
#include <system_error>

#include "assets/generate.h"
#include "files/pending_file.h"

namespace sixtyfour::fuzz {

namespace {

// A folder of a fresh, unguessable name, made by this process alone.
std::filesystem::path MakeFolder(std::string_view harness) {
  // mkdtemp overwrites the six X's in place, so name must be a writable string and afterwards
  // holds the real path.
  std::string name = (std::filesystem::temp_directory_path() / ("sixtyfour-fuzz-" + std::string(harness) + "-XXXXXX")).string();
  if (!::mkdtemp(name.data())) {
    throw std::runtime_error("cannot make a folder for the " + std::string(harness) + " harness: " +
                             std::generic_category().message(errno));
  }
  return name;
}

}  // namespace

FuzzRoot::FuzzRoot(std::string_view harness) : path_(MakeFolder(harness)) {
  assets::GenerateDataFiles({.out = path_}, nullptr);
}

FuzzRoot::~FuzzRoot() {
  // With an error_code, remove_all reports failure without throwing; an exception leaving this
  // destructor would end the process.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void FuzzRoot::Write(const std::filesystem::path& relative, std::span<const std::uint8_t> bytes) const {
  // An absolute path would replace path_ in this join and land outside the folder.
  WriteFileWhole(path_ / relative, bytes);
}

}  // namespace sixtyfour::fuzz
