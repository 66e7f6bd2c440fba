// The picture harness: the input is every picture the driver reads, so the title sequence, the
// slicer, the advert and the piece-set load all decode it, and pieces and icons are drawn from
// the images it was cut into.
#include "fuzz/fuzz_root.h"
#include "fuzz/fuzz_session.h"
#include "fuzz/inputs.h"

namespace sixtyfour::fuzz {

namespace {

void Run(Adapter adapter, const FuzzRoot& root, std::span<const std::uint8_t> file) {
  const char letter = adapter == Adapter::kEga ? 'E' : 'c';
  const std::string prefix = std::string("GRAPHICS/") + letter;
  for (const char* name : {"title.lbm", "set1.lbm"}) root.Write(prefix + name, file);
  root.Write(std::string("GRAPHICS/") + (adapter == Adapter::kEga ? "EBits.lbm" : "CBits.lbm"), file);
  root.Write("ADVERTS/FUZZ.LBM", file);

  FuzzSession session(adapter, root.path());
  session.Call(Service(1));
  session.Call(Service(20));
  for (std::uint16_t piece = 2; piece <= 7; ++piece) {
    session.Call(Service(5, static_cast<std::uint16_t>(10 + piece), static_cast<std::uint8_t>(-piece), 0));
    session.Call(Service(5, static_cast<std::uint16_t>(80 + piece), piece, 1));
  }
  session.Call(Service(24));
  for (std::uint16_t icon = 0; icon < 10; ++icon) session.Call(Service(3, icon, 4 * icon, 20));
  session.Call(WithString(Service(2), "ADVERTS\\FUZZ.LBM"));
  session.Call(Service(23));
  session.Call(Service(31));
}

}  // namespace

void RunPictureInput(std::span<const std::uint8_t> file) {
  static const FuzzRoot root("picture");  // one per process: generating the files takes a while
  Run(Adapter::kEga, root, file);
  Run(Adapter::kCga, root, file);
}

}  // namespace sixtyfour::fuzz
