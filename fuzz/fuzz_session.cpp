#include "fuzz/fuzz_session.h"

#include <algorithm>

namespace sixtyfour::fuzz {

exercise::ServiceCall Service(std::uint16_t service, std::uint16_t bx, std::uint16_t cx, std::uint16_t dx) {
  exercise::ServiceCall call;
  call.service = service;
  call.bx = bx;
  call.cx = cx;
  call.dx = dx;
  return call;
}

exercise::ServiceCall WithString(exercise::ServiceCall call, std::string_view text) {
  const std::size_t n = std::min(text.size(), call.input.size() - 1);
  std::copy_n(text.begin(), n, call.input.begin());
  call.input[n] = 0;
  call.input_bytes = static_cast<std::uint8_t>(n + 1);
  return call;
}

void FuzzSession::Call(const exercise::ServiceCall& call) {
  if (ended_) return;
  try {
    host_.Call(call);
  } catch (const exercise::CallOverran&) {
    ended_ = true;
  }
}

}  // namespace sixtyfour::fuzz
