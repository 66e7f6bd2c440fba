// Service 2 opens an advert while another thread keeps swapping its name between a regular file of
// the root and a link to a file outside: the driver must never receive a byte of the outside file.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/driver_fixture.h"
#include "tests/support/temp_folder.h"

namespace sixtyfour {
namespace {

namespace fs = std::filesystem;
using testing::DriverFixture;
using testing::ServiceArgs;

constexpr std::string_view kOutsideMark = "OUTSIDE-THE-ROOT";
constexpr int kMostCalls = 3000;
constexpr auto kMostTime = std::chrono::seconds(8);

class DosRootRaceTest : public testing::BothAdapters {
 protected:
  DosRootRaceTest() {
    fs::create_directories(root() / "ADVERTS");
    std::ofstream outside(base_ / "outside.lbm", std::ios::binary);
    for (int i = 0; i < 500; ++i) outside << kOutsideMark;
    std::ofstream inside(root() / "ADVERTS" / "inside.lbm", std::ios::binary);
    for (int i = 0; i < 500; ++i) inside << "inside-the-root.";
  }
  fs::path root() const { return base_ / "root"; }

  const testing::TempFolder base_{"sixtyfour-dos-race"};
};

bool HoldsOutsideBytes(Memory& memory) {
  std::vector<std::uint8_t> conventional(0xA0000);
  memory.ReadBlock(0, conventional);
  return std::search(conventional.begin(), conventional.end(), kOutsideMark.begin(), kOutsideMark.end()) !=
         conventional.end();
}

TEST_P(DosRootRaceTest, SwappedLinkIsNeverRead) {
  DriverFixture driver(GetParam(), MousePresence::kPresent, root());
  driver.Call(1);
  const fs::path advert = root() / "ADVERTS" / "SWAP.LBM";
  const fs::path staged = root() / "ADVERTS" / "staged";
  std::atomic<bool> stop{false};
  // Each swap puts a fresh entry in place with one atomic rename: a link to the outside file, then
  // a hard link of the regular file inside.
  std::thread swapper([&] {
    while (!stop.load()) {
      std::error_code ignored;
      fs::create_symlink(base_ / "outside.lbm", staged, ignored);
      fs::rename(staged, advert, ignored);
      fs::create_hard_link(root() / "ADVERTS" / "inside.lbm", staged, ignored);
      fs::rename(staged, advert, ignored);
    }
  });
  ServiceArgs path;
  const std::string name = "ADVERTS\\SWAP.LBM";
  path.input.assign(name.begin(), name.end());
  path.input.push_back(0);
  const auto until = std::chrono::steady_clock::now() + kMostTime;
  int calls = 0, leaks = 0;
  for (; calls < kMostCalls && std::chrono::steady_clock::now() < until; ++calls) {
    driver.Call(2, path);
    if (HoldsOutsideBytes(driver.machine().memory())) ++leaks;
  }
  stop = true;
  swapper.join();
  EXPECT_EQ(leaks, 0) << "of " << calls << " calls of service 2";
}

SIXTYFOUR_ON_BOTH_ADAPTERS(DosRootRaceTest);

}  // namespace
}  // namespace sixtyfour
