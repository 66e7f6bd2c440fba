#include "fuzz/fuzz_session.h"

#include <algorithm>

namespace sixtyfour::fuzz {

void FuzzSession::Call(const exercise::ServiceCall& call) {
  if (ended_) return;
  try {
    host_.Call(call);
  } catch (const exercise::CallOverran&) {
    ended_ = true;
  }
}

}  // namespace sixtyfour::fuzz
