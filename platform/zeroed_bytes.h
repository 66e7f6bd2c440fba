// A fixed block of zero bytes taken from the system's zeroed pages: no page is touched before it is
// used, so a machine that uses little of its memory is cheap to build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace sixtyfour {

template <std::size_t N>
class ZeroedBytes {
 public:
  ZeroedBytes() : bytes_(static_cast<std::uint8_t*>(std::calloc(N, 1))) {
    if (!bytes_) throw std::bad_alloc();
  }

  std::uint8_t& operator[](std::size_t at) { return bytes_.get()[at]; }
  std::uint8_t operator[](std::size_t at) const { return bytes_.get()[at]; }
  std::uint8_t* data() { return bytes_.get(); }
  const std::uint8_t* data() const { return bytes_.get(); }
  static constexpr std::size_t size() { return N; }

 private:
  struct Free {
    void operator()(std::uint8_t* bytes) const { std::free(bytes); }
  };
  std::unique_ptr<std::uint8_t[], Free> bytes_;
};

}  // namespace sixtyfour
