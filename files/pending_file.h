// The one way this program writes a file. A name that is missing or a regular file gets a
// temporary file of a unique name beside it, renamed over it once complete, so that a reader never
// sees it half written. A symbolic link to a regular file stays a link: the file it leads to is
// replaced in the same way. Anything else that exists under the name (a FIFO, a device such as
// /dev/null, a terminal, this program's own standard output named through /dev/stdout) is written
// directly, as it is, and is never replaced. A link to anything else (a device, a FIFO, nothing)
// is refused, as is a folder, and so is a regular file this process may not write (as cp refuses
// it), though replacing it would only take the folder's permission.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace sixtyfour {

// Throws std::runtime_error reading "cannot write PATH: REASON".
[[noreturn]] void FailToWrite(const std::filesystem::path& path, const std::string& reason);

class PendingFile {
 public:
  // What the name may hold: anything above, or only a regular file or a link to one (refusing
  // the rest), for a file the program keeps for itself, which a FIFO's wait must not hold up.
  enum class Accept { kAnything, kRegularFileOnly };

  // Opens the temporary file, or the target itself when it is written directly; throws
  // (FailToWrite) when it cannot or must not. Messages name `shown`, when given, for the target.
  explicit PendingFile(std::filesystem::path target, std::filesystem::path shown = {},
                       Accept accept = Accept::kAnything);
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  // Without Commit, the temporary file is removed and the target stays as it was (what was
  // written directly stays written).
  ~PendingFile();

  std::FILE* get() const { return file_; }

  void Write(const void* bytes, std::size_t size);
  // Closes the file and renames the temporary over the target; throws when a write, the close or
  // the rename failed.
  void Commit();

 private:
  // `kept_mode`: the permissions of the file the temporary replaces, which it takes over.
  void OpenTemporary(std::optional<unsigned> kept_mode);
  void OpenDirectly(int fd);
  // Throws when the regular file the target is, or leads to, may not be written by this process.
  void RefuseUnwritable();

  std::filesystem::path target_;     // where the caller's file is
  std::filesystem::path shown_;      // how messages name it
  std::filesystem::path final_;      // what the temporary replaces: the target, or where its link leads
  std::filesystem::path temporary_;  // empty when the target is written directly
  std::FILE* file_ = nullptr;
  bool committed_ = false;
};

// `bytes` as the whole of the file at `path`, through a PendingFile (named `shown` in messages).
void WriteFileWhole(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                    const std::filesystem::path& shown = {});

}  // namespace sixtyfour
