// The shared generator run of the asset tests.
#include "generated_files.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "assets/generate.h"

namespace sixtyfour::assets::testing {

bool HaveConsoleFont() { return std::filesystem::is_regular_file(kConsoleFont); }

namespace {

// Removes the folder when the test process ends.
struct Holder {
  GeneratedFiles files;
  // The error_code overload keeps a failed removal from throwing out of a destructor, which would
  // end the process.
  ~Holder() {
    std::error_code ignored;
    std::filesystem::remove_all(files.root, ignored);
  }
};

}  // namespace

// The static local runs the generator once, on the first call. If it throws, the static stays
// uninitialised and the next call tries again.
const GeneratedFiles& Generated() {
  static const Holder holder = [] {
    Holder result;
    // The process id keeps test programs that run at the same time out of each other's folders.
    result.files.root = std::filesystem::temp_directory_path() / ("sixtyfour-assets-" + std::to_string(getpid()));
    std::filesystem::remove_all(result.files.root);
    GenerateDataFiles({.out = result.files.root, .console_font = kConsoleFont}, nullptr);
    result.files.font = LoadConsoleFont(kConsoleFont);
    return result;
  }();
  return holder.files;
}

// A file that cannot be opened gives an empty vector, so callers check the size before indexing.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace sixtyfour::assets::testing
