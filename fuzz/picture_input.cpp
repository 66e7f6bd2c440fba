// The picture harness: the input is every picture the driver reads, so the title sequence, the
// slicer, the advert and the piece-set load all decode it, and pieces and icons are drawn from
// the images it was cut into. It stands as set 1 beside the good sets 2 to 9, which are loaded in
// turn after it and it again after them, so that each load replaces what the one before cut.
#include "assets/piece_sets.h"
#include "fuzz/fuzz_root.h"
#include "fuzz/fuzz_session.h"
#include "fuzz/inputs.h"

namespace sixtyfour::fuzz {

namespace {

constexpr std::uint16_t kReadViewSettings = 21;
constexpr std::uint16_t kWriteViewSettings = 22;
constexpr std::uint16_t kLoadPieceSet = 23;
constexpr std::uint16_t kRedrawPieces = 24;
constexpr std::size_t kViewSettingsBytes = 9;
constexpr std::size_t kPieceSetByte = 8;  // set number − 1

// Service 23 with the view settings' piece set number at `set_byte`, the rest as they stand.
void LoadPieceSet(FuzzSession& session, std::uint8_t set_byte) {
  session.Call(Service(kReadViewSettings));
  exercise::ServiceCall write = Service(kWriteViewSettings);
  for (std::uint16_t i = 0; i < kViewSettingsBytes; ++i) write.input[i] = session.host().Result(i);
  write.input[kPieceSetByte] = set_byte;
  write.input_bytes = kViewSettingsBytes;
  session.Call(write);
  session.Call(Service(kLoadPieceSet));
  session.Call(Service(kRedrawPieces));
}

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
  session.Call(Service(kRedrawPieces));
  for (std::uint16_t icon = 0; icon < 10; ++icon) session.Call(Service(3, icon, 4 * icon, 20));
  session.Call(WithString(Service(2), "ADVERTS\\FUZZ.LBM"));
  session.Call(Service(kLoadPieceSet));
  session.Call(Service(31));
  for (std::uint8_t set_byte = 1; set_byte < assets::kPieceSetCount; ++set_byte) LoadPieceSet(session, set_byte);
  LoadPieceSet(session, 0);
}

}  // namespace

void RunPictureInput(std::span<const std::uint8_t> file) {
  static const FuzzRoot root("picture");  // one per process: generating the files takes a while
  Run(Adapter::kEga, root, file);
  Run(Adapter::kCga, root, file);
}

}  // namespace sixtyfour::fuzz
