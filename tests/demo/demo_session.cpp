/*
 * Builds a machine, a demo host on it and a scripted user, then runs the host until it returns or
 * a deadline in virtual time throws. While the host runs, its messages, errors and changed
 * settings collect in the session's own members. Once TraceCalls has installed its observer,
 * service calls collect in calls_ as well. MenusRun and LastViewSettingsWritten read only that
 * record, so tracing has to start before the calls of interest.
 */
#include "demo_session.h"

#include <stdexcept>

#include "hosts/demo/tour.h"

namespace sixtyfour::demo::testing {

namespace {

const std::filesystem::path kDataRoot = SIXTYFOUR_DATA_ROOT;

// A type of its own lets Run catch the deadline alone; any other runtime_error from the host still
// leaves Run.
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

// Members are initialised in the order the class declares them, so the streams and settings_told_
// exist before the host gets their addresses, and the machine before the host and user. The host
// keeps pointers into this object, so a session must stay where it was built.
DemoSession::DemoSession(Adapter adapter, UciEngine* engine, ChessGameRecord opening,
                         std::optional<std::filesystem::path> pgn_folder, bool run_during_search,
                         Settings settings)
    : machine_(std::make_unique<Machine>(MachineConfig{.adapter = adapter, .root = kDataRoot})),
      host_(std::make_unique<DemoHost>(*machine_, DemoOptions{.adapter = adapter,
                                                               .engine = engine,
                                                               .engine_nodes = 2'000,
                                                               .draughts_start = TourDraughtsPosition(),
                                                               .chess_opening = std::move(opening),
                                                               .pgn_folder = std::move(pgn_folder),
                                                               .messages = &messages_,
                                                               .errors = &errors_,
                                                               .run_during_search = run_during_search,
                                                               .settings = std::move(settings),
                                                               .settings_changed =
                                                                   [this](const Settings& told) {
                                                                     settings_told_.push_back(told);
                                                                   }})),
      user_(std::make_unique<ScriptedUser>(*machine_, *host_)),
      bar_(kDataRoot / "LANGUAGE" / "ENGLISH.LAN") {}

ScriptedUser& DemoSession::ChooseEnglish() {
  return user_->WaitFor(HostActivity::kChoosingLanguage).Wait(300 * kMillisecond).Type('1');
}

void DemoSession::Run(Nanoseconds limit) {
  Scheduler& scheduler = machine_->scheduler();
  // The event throws from inside the scheduler, which unwinds host_->Run() and ends a session
  // whose script is stuck. The limit counts from the machine's present time, not from zero.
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
  // Reached after a normal end and after a timeout. Left in place after a normal end, the event
  // would throw when the machine next ran past the deadline.
  scheduler.Cancel(deadline);
  host_->Shutdown();
}

const std::vector<TracedCall>& DemoSession::TraceCalls() {
  host_->client().ObserveCalls(
      [this](int service, const CallRegisters& registers, std::span<const std::uint8_t> input) {
        // The input bytes are copied, so the record does not depend on the span after the
        // callback.
        calls_.push_back({service, registers, {input.begin(), input.end()}});
      });
  return calls_;
}

std::vector<int> DemoSession::MenusRun() const {
  std::vector<int> menus;
  for (const TracedCall& call : calls_) {
    // BX holds twice the menu number: a BX of 6 is recorded as menu 3.
    if (call.service == 13) menus.push_back(call.registers.bx / 2);
  }
  return menus;
}

std::optional<ViewSettings> DemoSession::LastViewSettingsWritten() const {
  // Searches from the newest call back, so the first match is the last write. Calls of service 22
  // with another input length are passed over.
  for (auto call = calls_.rbegin(); call != calls_.rend(); ++call) {
    if (call->service != 22 || call->input.size() != 9) continue;
    const std::vector<std::uint8_t>& b = call->input;
    // The two words are stored low byte first: 0x2C, 0x01 gives 300. The signed cast turns 0xFF,
    // 0xFF into a turn angle of -1.
    return ViewSettings{.turn_angle = static_cast<std::int16_t>(b[0] | b[1] << 8),
                        .tilt_divisor = static_cast<std::uint16_t>(b[2] | b[3] << 8),
                        .view_kind = b[4],
                        .game_kind = b[5],
                        .labels = b[6],
                        .orientation = b[7],
                        .piece_set = b[8]};
  }
  return std::nullopt;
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
