// Why a session script stopped: one line of text that names the script line at fault.
#pragma once

#include <stdexcept>
#include <string>

#include <fmt/format.h>

namespace sixtyfour {

class ScriptFailure : public std::runtime_error {
 public:
  // The message reads "line N: what".
  ScriptFailure(int line, const std::string& what)
      : std::runtime_error(fmt::format("line {}: {}", line, what)), line_(line) {}

  int line() const { return line_; }

 private:
  int line_;
};

}  // namespace sixtyfour
