// Writing every data file under the data root.
#include "assets/generate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>

#include "assets/catalogue.h"
#include "assets/console_font.h"
#include "assets/font_files.h"
#include "assets/language_files.h"
#include "files/pending_file.h"
#include "platform/program_stub.h"
#include "programs/display_programs.h"

namespace sixtyfour::assets {
namespace {

[[noreturn]] void FailToMake(const std::filesystem::path& folder, const std::string& reason) {
  throw std::runtime_error("cannot create folder " + folder.string() + ": " + reason);
}

// A folder opened once and held by its descriptor, so that what is written into it goes where it
// was when it was opened.
class OpenFolder {
 public:
  OpenFolder(int fd, std::filesystem::path shown) : fd_(fd), shown_(std::move(shown)) {}
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  ~OpenFolder() { ::close(fd_); }

  // The folder `name` inside this one, made when missing. A link in its place is refused: the
  // data root is the user's to name, the folders under it are this program's.
  std::unique_ptr<OpenFolder> Enter(const std::string& name) const {
    const std::filesystem::path shown = shown_ / name;
    if (::mkdirat(fd_, name.c_str(), 0777) != 0 && errno != EEXIST) FailToMake(shown, ErrnoText(errno));
    const int fd = ::openat(fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      const int error = errno;
      struct stat named {};
      const bool link = ::fstatat(fd_, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(named.st_mode);
      FailToMake(shown, link ? "it is a link" : ErrnoText(error));
    }
    return std::make_unique<OpenFolder>(fd, shown);
  }

  // The file `name` in this folder, reached through the folder's descriptor.
  void Write(const std::string& name, std::span<const std::uint8_t> bytes) const {
    WriteFileWhole("/proc/self/fd/" + std::to_string(fd_) + "/" + name, bytes, shown_ / name);
  }

  const std::filesystem::path& shown() const { return shown_; }

 private:
  static std::string ErrnoText(int error) { return std::generic_category().message(error); }

  int fd_;
  std::filesystem::path shown_;
};

std::unique_ptr<OpenFolder> OpenRoot(const std::filesystem::path& root) {
  std::error_code error;
  std::filesystem::create_directories(root, error);
  if (error) FailToMake(root, error.message());
  const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) FailToMake(root, std::generic_category().message(errno));
  return std::make_unique<OpenFolder>(fd, root);
}

}  // namespace

void GenerateDataFiles(const GenerateOptions& options, const std::function<void(const std::filesystem::path&)>& progress) {
  if (!std::filesystem::is_regular_file(options.console_font)) {
    throw std::runtime_error("console font not found: " + options.console_font.string() +
                             " (Debian package console-setup-linux)");
  }
  const Font8x8 font = LoadConsoleFont(options.console_font);
  std::unique_ptr<OpenFolder> root = OpenRoot(options.out);
  std::map<std::string, std::unique_ptr<OpenFolder>> folders;
  for (const char* name : {"GRAPHICS", "ADVERTS", "LANGUAGE"}) folders[name] = root->Enter(name);
  folders[""] = std::move(root);  // the driver programs' stubs lie in the root itself

  auto write = [&](const std::filesystem::path& relative, std::span<const std::uint8_t> bytes) {
    const auto folder = folders.find(relative.parent_path().string());
    if (folder == folders.end()) throw std::logic_error("no data folder for " + relative.string());
    folder->second->Write(relative.filename().string(), bytes);
    if (progress) progress(folder->second->shown() / relative.filename());
  };
  write("GRAPHICS/Echset.dat", EgaFontFile(font));
  write("GRAPHICS/Cchset.dat", CgaFontFile(font));
  for (const PictureEntry& entry : PictureCatalogue()) write(entry.path, EncodePicture(entry, font));
  for (const LanguageFile& file : LanguageFiles()) write("LANGUAGE/" + file.name, file.bytes);
  // The driver programs as DOS files, which DOS starts as the program images they name.
  for (sixtyfour::Adapter adapter : {sixtyfour::Adapter::kEga, sixtyfour::Adapter::kCga}) {
    const std::string_view name = MakeDisplayProgram(adapter)->Name();
    write(ProgramStubFileName(name), ProgramStub(name));
  }
}

}  // namespace sixtyfour::assets
