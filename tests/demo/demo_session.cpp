#include "demo_session.h"

#include <stdexcept>

#include "hosts/demo/tour.h"

namespace sixtyfour::demo::testing {

namespace {

const std::filesystem::path kDataRoot = SIXTYFOUR_DATA_ROOT;

class SessionTimedOut : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace

std::unique_ptr<UciEngine> StartEngine() {
  try {
    return std::make_unique<UciEngine>();
  } catch (const ChessEngineError&) {
    return nullptr;
  }
}

DemoSession::DemoSession(Adapter adapter, UciEngine* engine)
    : machine_(std::make_unique<Machine>(MachineConfig{.adapter = adapter, .root = kDataRoot})),
      host_(std::make_unique<DemoHost>(*machine_, DemoOptions{.adapter = adapter,
                                                               .engine = engine,
                                                               .engine_nodes = 2'000,
                                                               .draughts_start = TourDraughtsPosition()})),
      user_(std::make_unique<ScriptedUser>(*machine_, *host_)),
      bar_(kDataRoot / "LANGUAGE" / "ENGLISH.LAN") {}

ScriptedUser& DemoSession::ChooseEnglish() {
  return user_->WaitFor(HostActivity::kChoosingLanguage).Wait(300 * kMillisecond).Type('1');
}

void DemoSession::Run(Nanoseconds limit) {
  Scheduler& scheduler = machine_->scheduler();
  const Scheduler::EventId deadline = scheduler.At(scheduler.Now() + limit, [this] {
    throw SessionTimedOut("the session did not end in time; the script stood at step " +
                          std::to_string(user_->steps_done()));
  });
  user_->Begin();
  try {
    host_->Run();
  } catch (const SessionTimedOut& e) {
    ADD_FAILURE() << e.what();
  }
  scheduler.Cancel(deadline);
  host_->Shutdown();
}

std::set<int> DemoSession::SquaresWithPieceIds() {
  const std::optional<PixelBytes> pick = host_->program()->Inspect(ProgramBuffer::kPick, *machine_);
  std::set<int> squares;
  if (!pick) return squares;
  for (std::uint8_t id : *pick) {
    if (IsPlayable(id)) squares.insert(id);
  }
  return squares;
}

std::set<int> DemoSession::OccupiedSquares(const BoardArray& board) {
  std::set<int> squares;
  for (int square = 11; square <= 88; ++square) {
    if (IsPlayable(square) && board[static_cast<std::size_t>(square)] != 0) squares.insert(square);
  }
  return squares;
}

}  // namespace sixtyfour::demo::testing
