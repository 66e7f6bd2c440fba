// A demo host on a fresh machine with the build's data files, driven by a scripted user, with a
// limit of virtual time after which the session fails.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fake_engine.h"
#include "hosts/demo/bar_layout.h"
#include "hosts/demo/demo_host.h"
#include "hosts/demo/scripted_user.h"
#include "hosts/demo/uci_engine.h"
#include "platform/machine.h"
#include "tests/support/adapter_param.h"
#include "tests/support/temp_folder.h"

namespace sixtyfour::demo::testing {

// The engine the tests play against, or nothing when none is installed.
std::unique_ptr<UciEngine> StartEngine();

struct TracedCall {
  int service = 0;
  CallRegisters registers;
  std::vector<std::uint8_t> input;  // what the host placed at ES:DI
};

class DemoSession {
 public:
  // The first chess game against `engine` starts from `opening`; with `pgn_folder` the games are
  // kept there.
  // With `run_during_search` the machine runs while the engine searches (see DemoOptions). The
  // host starts with `settings` remembered.
  DemoSession(Adapter adapter, UciEngine* engine, ChessGameRecord opening = {},
              std::optional<std::filesystem::path> pgn_folder = std::nullopt, bool run_during_search = false,
              Settings settings = {});

  Machine& machine() { return *machine_; }
  DemoHost& host() { return *host_; }
  ScriptedUser& user() { return *user_; }
  const BarLayout& bar() const { return bar_; }
  // What the host told: the games' files, and the failures to write them.
  std::string messages() const { return messages_.str(); }
  std::string errors() const { return errors_.str(); }
  // The settings the host told at each change, in order.
  const std::vector<Settings>& settings_told() const { return settings_told_; }

  // The user's first steps: the language menu, English.
  ScriptedUser& ChooseEnglish();
  // Runs the host until the script made it quit; fails the test at `limit` of virtual time.
  void Run(Nanoseconds limit);

  // Records every service call of the host from now on.
  const std::vector<TracedCall>& TraceCalls();
  // The menus that service 13 ran, in order, in the calls traced.
  std::vector<int> MenusRun() const;
  // The view settings the host last wrote with service 22 in the calls traced.
  std::optional<ViewSettings> LastViewSettingsWritten() const;

  // The squares whose piece ids the pick buffer holds.
  std::set<int> SquaresWithPieceIds();
  // The squares that hold a piece in `board`.
  static std::set<int> OccupiedSquares(const BoardArray& board);

 private:
  std::ostringstream messages_;
  std::ostringstream errors_;
  std::vector<Settings> settings_told_;
  std::unique_ptr<Machine> machine_;
  std::unique_ptr<DemoHost> host_;
  std::unique_ptr<ScriptedUser> user_;
  BarLayout bar_;
  std::vector<TracedCall> calls_;
};

}  // namespace sixtyfour::demo::testing
