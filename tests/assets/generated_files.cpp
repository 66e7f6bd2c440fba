// The shared generator run of the asset tests.
#include "generated_files.h"

#include <fstream>
#include <iterator>
#include <string>

#include "assets/generate.h"
#include "tests/support/temp_folder.h"

namespace sixtyfour::assets::testing {

bool HaveConsoleFont() { return std::filesystem::is_regular_file(kConsoleFont); }

const GeneratedFiles& Generated() {
  // The folder goes when the test process ends.
  static const sixtyfour::testing::TempFolder folder("sixtyfour-assets");
  static const GeneratedFiles files = [] {
    const std::filesystem::path root = folder / "data";
    GenerateDataFiles({.out = root, .console_font = kConsoleFont}, nullptr);
    return GeneratedFiles{.root = root, .font = LoadConsoleFont(kConsoleFont)};
  }();
  return files;
}

// A file that cannot be opened gives an empty vector, so callers check the size before indexing.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace sixtyfour::assets::testing
