#include "hosts/script/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fmt/format.h>
#include <string>
#include <system_error>

#include "hosts/script/script_parser.h"

namespace sixtyfour {

namespace {

class ReadFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads what `fd` holds, up to the longest script.
std::string ReadAll(int fd) {
  std::string text;
  char chunk[65536];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw ReadFailure(std::generic_category().message(errno));
    if (got == 0) return text;
    if (text.size() + static_cast<std::size_t>(got) > kMaxScriptBytes) {
      throw ReadFailure(fmt::format("it is larger than {} bytes", kMaxScriptBytes));
    }
    text.append(chunk, static_cast<std::size_t>(got));
  }
}

// The script `script` names: a regular file, or standard input for "-". What is opened is what is
// checked: the descriptor's own file, never the name again.
std::string ReadScript(const std::filesystem::path& script) {
  if (script == kStandardInput) return ReadAll(STDIN_FILENO);
  const int fd = open(script.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw ReadFailure(std::generic_category().message(errno));
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  struct stat status {};
  if (fstat(fd, &status) != 0) throw ReadFailure(std::generic_category().message(errno));
  if (S_ISDIR(status.st_mode)) throw ReadFailure("it is a folder");
  if (!S_ISREG(status.st_mode)) throw ReadFailure("it is not a regular file");
  return ReadAll(fd);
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
