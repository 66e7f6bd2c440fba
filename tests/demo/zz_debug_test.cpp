/*
 * Plays a scripted session without an engine, from the title over a move on the board to quitting
 * by the menu, and takes a numbered PNG along the way, printing the time and activity of each. It
 * has no expectations: its results are for looking at. The script is complete before Run starts.
 */
#include <gtest/gtest.h>
#include <fmt/format.h>
#include "demo_session.h"
#include "frontends/capture.h"
#include "hosts/demo/language_menus.h"
namespace sixtyfour::demo {
TEST(Debug, Sandbox) {
  testing::DemoSession session(Adapter::kEga, nullptr);
  int n = 0;
  auto snap = [&] { WritePng(fmt::format("/tmp/demo-scratch/snap{:02}.png", n++), session.machine().monitor().Capture(), 2);
                    fmt::print("snap {} at {} ms activity {}\n", n - 1, session.machine().cpu().Now() / kMillisecond, int(session.host().activity())); };
  ScriptedUser& user = session.user();
  user.Wait(700 * kMillisecond).Do(snap);
  session.ChooseEnglish();
  user.Do(snap).WaitFor(HostActivity::kWaitingForUser).Do(snap).Drag(75, 55, snap).WaitFor(HostActivity::kWaitingForUser).Do(snap)
      .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit, snap).Wait(500 * kMillisecond).Do(snap).Type('1');
  session.Run(60 * kSecond);
  fmt::print("end at {} ms\n", session.machine().cpu().Now() / kMillisecond);
}
}
