#include "hosts/script/script_file.h"

#include <cerrno>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "hosts/script/script_parser.h"

namespace sixtyfour {

namespace {

class ReadFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string ReadScript(const std::filesystem::path& script) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(script, error);
  if (error) throw ReadFailure(error.message());
  if (std::filesystem::is_directory(status)) throw ReadFailure("it is a folder");
  if (!std::filesystem::is_regular_file(status)) throw ReadFailure("it is not a regular file");
  const std::uintmax_t size = std::filesystem::file_size(script, error);
  if (error) throw ReadFailure(error.message());
  if (size > kMaxScriptBytes) throw ReadFailure(fmt::format("it is larger than {} bytes", kMaxScriptBytes));
  errno = 0;
  std::ifstream file(script, std::ios::binary);
  if (!file.is_open()) throw ReadFailure(errno != 0 ? std::generic_category().message(errno) : "it could not be opened");
  std::string text(std::istreambuf_iterator<char>(file), {});
  if (file.bad()) throw ReadFailure("reading it failed");
  return text;
}

}  // namespace

int RunScriptFile(const std::filesystem::path& script, const ScriptOptions& options, std::ostream& out,
                  std::ostream& err) {
  std::string text;
  try {
    text = ReadScript(script);
  } catch (const ReadFailure& e) {
    err << fmt::format("{}: cannot read: {}\n", script.string(), e.what());
    return 1;
  }
  try {
    RunScript(ParseScript(text), options, out);
  } catch (const std::exception& e) {
    out.flush();
    err << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace sixtyfour
