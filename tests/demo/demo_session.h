// A demo host on a fresh machine with the build's data files, driven by a scripted user, with a
// limit of virtual time after which the session fails.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>

#include "hosts/demo/bar_layout.h"
#include "hosts/demo/demo_host.h"
#include "hosts/demo/scripted_user.h"
#include "hosts/demo/uci_engine.h"
#include "platform/machine.h"

namespace sixtyfour::demo::testing {

// The engine the tests play against, or nothing when none is installed.
std::unique_ptr<UciEngine> StartEngine();

class DemoSession {
 public:
  DemoSession(Adapter adapter, UciEngine* engine);

  Machine& machine() { return *machine_; }
  DemoHost& host() { return *host_; }
  ScriptedUser& user() { return *user_; }
  const BarLayout& bar() const { return bar_; }

  // The user's first steps: the language menu, English.
  ScriptedUser& ChooseEnglish();
  // Runs the host until the script made it quit; fails the test at `limit` of virtual time.
  void Run(Nanoseconds limit);

  // The squares whose piece ids the pick buffer holds.
  std::set<int> SquaresWithPieceIds();
  // The squares that hold a piece in `board`.
  static std::set<int> OccupiedSquares(const BoardArray& board);

 private:
  std::unique_ptr<Machine> machine_;
  std::unique_ptr<DemoHost> host_;
  std::unique_ptr<ScriptedUser> user_;
  BarLayout bar_;
};

}  // namespace sixtyfour::demo::testing
