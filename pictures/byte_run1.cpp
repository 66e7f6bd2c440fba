#include "pictures/byte_run1.h"

#include <algorithm>

namespace sixtyfour::pictures {

ByteRun1Run ByteRun1Reader::Next() {
  const auto control = static_cast<std::int8_t>(cpu_->Read8(buffer_ + static_cast<int>(position_)));
  ++position_;
  ByteRun1Run run;
  if (control >= 0) {
    const std::uint32_t wanted = static_cast<std::uint32_t>(control) + 1;
    // BUGFIX: a literal cut off by the end of the data copies only the bytes that were read, not
    // what an earlier file left in the buffer after them.
    run.length = static_cast<std::uint16_t>(std::min(wanted, end_ - std::min(end_, position_)));
    run.literal = buffer_ + static_cast<int>(position_);
    position_ += wanted;
  } else if (control != -128) {
    run.kind = ByteRun1Run::Kind::kRepeat;
    if (position_ < end_) {
      run.value = cpu_->Read8(buffer_ + static_cast<int>(position_));
      run.length = static_cast<std::uint16_t>(1 - control);
    }
    ++position_;
  }
  return run;
}

}  // namespace sixtyfour::pictures
