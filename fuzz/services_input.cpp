// The services harness: after service 1, the input's bytes become a sequence of any services
// with any registers, strings and gestures, the same on both adapters.
#include "fuzz/fuzz_root.h"
#include "fuzz/fuzz_session.h"
#include "fuzz/inputs.h"
#include "hosts/exercise/call_generator.h"

namespace sixtyfour::fuzz {

namespace {

constexpr int kMostCalls = 64;

void Run(Adapter adapter, const FuzzRoot& root, std::span<const std::uint8_t> bytes) {
  FuzzSession session(adapter, root.path());
  session.Call(Service(1));
  const exercise::CallGenerator generator(adapter, exercise::Arguments::kAny);
  exercise::SpanSource source(bytes);
  for (int i = 0; i < kMostCalls && !source.Exhausted(); ++i) {
    const exercise::ServiceCall call = generator.Next(source);
    session.Call(call);
    // The driver is gone, or no longer sees the tick and the mouse, so a drag or a turn would
    // wait for a button no one can see: the host is stopping it.
    if (call.service == 0 || call.service == 19) break;
  }
}

}  // namespace

void RunServicesInput(std::span<const std::uint8_t> bytes) {
  static const FuzzRoot root("services");  // one per process: generating the files takes a while
  Run(Adapter::kEga, root, bytes);
  Run(Adapter::kCga, root, bytes);
}

}  // namespace sixtyfour::fuzz
