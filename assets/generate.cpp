// Writing every data file under the data root.
#include "assets/generate.h"

#include <stdexcept>
#include <system_error>

#include "assets/catalogue.h"
#include "assets/console_font.h"
#include "assets/font_files.h"
#include "assets/language_files.h"
#include "frontends/pending_file.h"
#include "platform/program_stub.h"
#include "programs/display_programs.h"

namespace sixtyfour::assets {
namespace {

void MakeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw std::runtime_error("cannot create folder " + folder.string() + ": " + error.message());
}

}  // namespace

void GenerateDataFiles(const GenerateOptions& options, const std::function<void(const std::filesystem::path&)>& progress) {
  if (!std::filesystem::is_regular_file(options.console_font)) {
    throw std::runtime_error("console font not found: " + options.console_font.string() +
                             " (Debian package console-setup-linux)");
  }
  const Font8x8 font = LoadConsoleFont(options.console_font);
  MakeFolder(options.out / "GRAPHICS");
  MakeFolder(options.out / "ADVERTS");
  MakeFolder(options.out / "LANGUAGE");

  auto write = [&](const std::filesystem::path& relative, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path path = options.out / relative;
    WriteFileWhole(path, bytes);
    if (progress) progress(path);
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
