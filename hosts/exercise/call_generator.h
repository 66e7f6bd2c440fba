// Service calls generated from a stream of bytes: either anything at all (services 0..33 with any
// registers, strings and gestures, for fuzzing) or calls that keep to the ranges a host keeps to,
// so that every one of them returns (for the soak). The stream comes from a fuzzer's input or a
// pseudo-random generator.
#pragma once

#include <cstdint>
#include <random>
#include <span>

#include "hosts/exercise/service_host.h"
#include "platform/video_card.h"

namespace sixtyfour::exercise {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint8_t Next() = 0;
};

// The bytes of a fuzzer's input, then zeros.
class SpanSource : public ByteSource {
 public:
  explicit SpanSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint8_t Next() override { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
  bool Exhausted() const { return at_ >= bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// A fixed pseudo-random sequence.
class SeededSource : public ByteSource {
 public:
  explicit SeededSource(std::uint32_t seed) : engine_(seed) {}
  std::uint8_t Next() override { return static_cast<std::uint8_t>(engine_() >> 24); }

 private:
  std::minstd_rand engine_;
};

enum class Arguments {
  kAny,      // any service number, registers and input
  kInRange,  // services 2..32 but 19, with arguments inside the ranges the host keeps to
};

class CallGenerator {
 public:
  CallGenerator(Adapter adapter, Arguments arguments) : adapter_(adapter), arguments_(arguments) {}

  ServiceCall Next(ByteSource& source) const;

 private:
  ServiceCall Any(ByteSource& source) const;
  ServiceCall InRange(ByteSource& source) const;

  Adapter adapter_;
  Arguments arguments_;
};

}  // namespace sixtyfour::exercise
