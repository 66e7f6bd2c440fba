#include "platform/dos.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/machine.h"
#include "tests/support/temp_folder.h"

namespace sixtyfour {
namespace {

namespace fs = std::filesystem;

// A program that stays resident with what it is told, and remembers where DOS put it.
class ResidentProgram final : public Program {
 public:
  ResidentProgram(std::uint8_t code, std::uint16_t paragraphs) : code_(code), paragraphs_(paragraphs) {}
  std::string_view Name() const override { return "resident"; }
  void Start(Cpu& cpu) override {
    psp = cpu.regs().ds;
    Registers r;
    r.set_ax(0x31, code_);
    r.dx = paragraphs_;
    cpu.Int86(0x21, r);
  }
  std::uint16_t psp = 0;

 private:
  std::uint8_t code_;
  std::uint16_t paragraphs_;
};

class DosTest : public ::testing::Test {
 protected:
  DosTest() {
    fs::create_directories(root_ / "Graphics");
    std::ofstream(root_ / "Graphics" / "ESET1.LBM") << "piece set";
    std::ofstream(root_ / "secret.txt") << "outside";
    machine_ = std::make_unique<Machine>(MachineConfig{.root = root_});
    host_ = machine_->dos().CreateHostProcess(0x1000);
  }
  // A file beside the root, out of its reach.
  fs::path Outside() const { return folder_ / "outside.txt"; }

  // INT 21h AH=3Dh on `name`: the handle, or the error code with the carry flag.
  std::pair<bool, std::uint16_t> Open(const std::string& name, std::uint8_t access = 0) {
    FarPtr at{host_, 0x0200};
    for (std::size_t i = 0; i <= name.size(); ++i) machine_->memory().Write8(at + int(i), i < name.size() ? name[i] : 0);
    Registers r;
    r.set_ax(0x3D, access);
    r.ds = at.segment;
    r.dx = at.offset;
    machine_->cpu().Int86(0x21, r);
    return {r.Flag(flag::kCarry), r.ax};
  }

  // INT 21h AH=3Fh: up to `count` bytes of `handle` into the host's memory at 0400h.
  Registers Read(std::uint16_t handle, std::uint16_t count) {
    Registers r;
    r.ax = 0x3F00;
    r.bx = handle;
    r.cx = count;
    r.ds = host_;
    r.dx = 0x0400;
    machine_->cpu().Int86(0x21, r);
    return r;
  }

  // What a read of up to 7 bytes gives, as text.
  std::string ReadText(std::uint16_t handle) {
    const Registers r = Read(handle, 7);
    std::string text;
    for (int i = 0; i < (r.Flag(flag::kCarry) ? 0 : r.ax); ++i) text += char(machine_->memory().Read8(FarPtr{host_, 0x0400} + i));
    return text;
  }

  const testing::TempFolder folder_{"sixtyfour-dos"};
  const fs::path root_ = folder_ / "root";
  std::unique_ptr<Machine> machine_;
  std::uint16_t host_ = 0;
};

TEST_F(DosTest, KeepResidentRecordsCodeAndParagraphs) {
  ResidentProgram program(0x47, 0x29C0);
  ProgramExit exit = machine_->dos().Start(program);
  EXPECT_EQ(exit.code, 0x47);
  EXPECT_TRUE(exit.resident);
  EXPECT_EQ(exit.paragraphs_kept, 0x29C0);
  EXPECT_EQ(program.psp, host_ + 0x1000);
  // The host runs on with its own registers.
  EXPECT_EQ(machine_->cpu().regs().ss, host_);

  Registers r;
  r.ax = 0x4900;
  r.es = program.psp;
  machine_->cpu().Int86(0x21, r);
  EXPECT_FALSE(r.Flag(flag::kCarry));
  EXPECT_EQ(machine_->dos().Blocks().size(), 1u);
  machine_->cpu().Int86(0x21, r);  // freed already
  EXPECT_TRUE(r.Flag(flag::kCarry));
  EXPECT_EQ(r.ax, static_cast<std::uint16_t>(DosError::kInvalidMemoryBlock));
}

struct NameCase {
  const char* name;
  std::uint16_t error;  // 0: opens
};

class DosNameTest : public DosTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(DosNameTest, OpensOnlyNamesInsideTheRoot) {
  auto [failed, ax] = Open(GetParam().name);
  EXPECT_EQ(failed, GetParam().error != 0);
  if (GetParam().error) {
    EXPECT_EQ(ax, GetParam().error);
  }
}

INSTANTIATE_TEST_SUITE_P(Names, DosNameTest,
                         ::testing::Values(NameCase{"GRAPHICS\\Eset1.lbm ", 0}, NameCase{"graphics\\eset1.LBM", 0},
                                           NameCase{"GRAPHICS\\Eset2.lbm", 2}, NameCase{"NOFOLDER\\Eset1.lbm", 3},
                                           NameCase{"..\\x", 2}, NameCase{"GRAPHICS\\..\\secret.txt", 2},
                                           NameCase{"C:\\x", 2}, NameCase{"/etc/passwd", 2},
                                           NameCase{"\\secret.txt", 2}, NameCase{"GRAPHICS/ESET1.LBM", 2},
                                           NameCase{"GRAPHICS", 2}, NameCase{"", 2}));

TEST_F(DosTest, ReadsWhatTheFileHoldsAndCloses) {
  auto [failed, handle] = Open("GRAPHICS\\ESET1.LBM");
  ASSERT_FALSE(failed);
  Registers r = Read(handle, 100);
  ASSERT_FALSE(r.Flag(flag::kCarry));
  EXPECT_EQ(r.ax, 9);
  EXPECT_EQ(machine_->memory().Read8(FarPtr{host_, 0x0400}), 'p');
  EXPECT_EQ(machine_->memory().Read8(FarPtr{host_, 0x0408}), 't');

  r.ax = 0x3E00;
  r.bx = handle;
  machine_->cpu().Int86(0x21, r);
  EXPECT_FALSE(r.Flag(flag::kCarry));
  machine_->cpu().Int86(0x21, r);
  EXPECT_TRUE(r.Flag(flag::kCarry));
  EXPECT_EQ(r.ax, static_cast<std::uint16_t>(DosError::kInvalidHandle));
}

TEST_F(DosTest, HandlesAreTheFilesOfTheTableAndNoOthers) {
  std::uint16_t last = 0;
  for (std::uint16_t expected = DosFiles::kFirstHandle; expected < DosFiles::kHandles; ++expected) {
    auto [failed, handle] = Open("SECRET.TXT");
    ASSERT_FALSE(failed);
    EXPECT_EQ(handle, expected);
    last = handle;
  }
  EXPECT_EQ(Open("SECRET.TXT"), (std::pair<bool, std::uint16_t>{true, static_cast<std::uint16_t>(DosError::kTooManyOpenFiles)}));
  EXPECT_EQ(ReadText(last), "outside");
  // Below the first and from one past the last: the standard devices' and none at all.
  for (const std::uint16_t handle : {std::uint16_t{0}, std::uint16_t{4}, DosFiles::kHandles, std::uint16_t{0xFFFF}}) {
    Registers r = Read(handle, 7);
    EXPECT_TRUE(r.Flag(flag::kCarry)) << handle;
    EXPECT_EQ(r.ax, static_cast<std::uint16_t>(DosError::kInvalidHandle)) << handle;
    r.ax = 0x3E00;
    r.bx = handle;
    machine_->cpu().Int86(0x21, r);
    EXPECT_TRUE(r.Flag(flag::kCarry)) << handle;
    EXPECT_EQ(r.ax, static_cast<std::uint16_t>(DosError::kInvalidHandle)) << handle;
  }
  EXPECT_EQ(machine_->dos().files().OpenCount(), DosFiles::kHandles - DosFiles::kFirstHandle);
}

TEST_F(DosTest, OfNamesThatDifferOnlyInCaseTheFirstInByteOrderOpens) {
  // At both steps, the first in byte order made neither first nor last.
  fs::create_directory(root_ / "GRAPHICS");
  fs::create_directory(root_ / "gRAPHICS");
  std::ofstream(root_ / "GRAPHICS" / "Eset1.lbm") << "mixed";
  std::ofstream(root_ / "GRAPHICS" / "ESET1.LBM") << "upper";
  std::ofstream(root_ / "GRAPHICS" / "eset1.lbm") << "lower";
  auto [failed, handle] = Open("graphics\\Eset1.Lbm");
  ASSERT_FALSE(failed);
  EXPECT_EQ(ReadText(handle), "upper");
}

// A read whose bytes run past the end of DS goes on at offset 0 of DS, as string stores would;
// the write watch sees the bytes it stores.
TEST_F(DosTest, AReadPastTheEndOfItsSegmentWrapsInIt) {
  auto [failed, handle] = Open("GRAPHICS\\ESET1.LBM");
  ASSERT_FALSE(failed);
  WriteWatch watch(0, 1u << 20);
  machine_->memory().SetWatch(&watch);
  Registers r;
  r.ax = 0x3F00;
  r.bx = handle;
  r.cx = 100;
  r.ds = host_;
  r.dx = 0xFFFC;
  machine_->cpu().Int86(0x21, r);
  machine_->memory().SetWatch(nullptr);
  ASSERT_FALSE(r.Flag(flag::kCarry));
  std::string text;
  for (int i = 0; i < 9; ++i) text += char(machine_->memory().Read8(FarPtr{host_, 0xFFFC} + i));
  EXPECT_EQ(text, "piece set");
  EXPECT_EQ(machine_->memory().Read8(FarPtr{host_, 0xFFFC}.Physical() + 4), 0);  // nothing past the segment's end
  EXPECT_TRUE(watch.Written(FarPtr{host_, 0xFFFC}.Physical()));
  EXPECT_TRUE(watch.Written(FarPtr{host_, 0x0004}.Physical()));
  EXPECT_FALSE(watch.Written(FarPtr{host_, 0x0005}.Physical()));
}

TEST_F(DosTest, LinksAreNotFollowedAtAnyStep) {
  std::ofstream(Outside()) << "outside";
  fs::create_symlink(Outside(), root_ / "Graphics" / "link.txt");
  fs::create_symlink(root_ / "Graphics", root_ / "Linked");
  fs::create_directory_symlink(root_.parent_path(), root_ / "Up");
  const std::pair<bool, std::uint16_t> not_found{true, 2}, no_path{true, 3};
  EXPECT_EQ(Open("GRAPHICS\\LINK.TXT"), not_found);
  EXPECT_EQ(Open("GRAPHICS\\LINK.TXT", 2), not_found);
  EXPECT_EQ(Open("LINKED\\ESET1.LBM"), no_path);
  EXPECT_EQ(Open("UP\\" + Outside().filename().string()), no_path);
}

TEST_F(DosTest, HardLinkIsARegularFileOfTheRoot) {
  std::ofstream(Outside()) << "outside";
  fs::create_hard_link(Outside(), root_ / "hard.txt");
  auto [failed, handle] = Open("HARD.TXT");
  ASSERT_FALSE(failed);
  EXPECT_EQ(ReadText(handle), "outside");
}

TEST_F(DosTest, OnlyRegularFilesOpen) {
  ASSERT_EQ(::mkfifo((root_ / "pipe").c_str(), 0666), 0);
  // A FIFO would hold an open for reading until a writer came; it must fail at once instead.
  EXPECT_EQ(Open("PIPE"), (std::pair<bool, std::uint16_t>{true, 2}));
  EXPECT_EQ(Open("PIPE", 2), (std::pair<bool, std::uint16_t>{true, 2}));
  EXPECT_EQ(Open("GRAPHICS", 2), (std::pair<bool, std::uint16_t>{true, 2}));
}

struct AccessCase {
  fs::perms perms;
  std::uint8_t access;
  std::uint16_t error;  // 0: opens
};

class DosAccessTest : public DosTest, public ::testing::WithParamInterface<AccessCase> {};

// Root may write any file, so a file without a write permission bit must be refused by the bits
// themselves; the file is read through the handle either way and never written.
TEST_P(DosAccessTest, WritingNeedsAFileTheHostMayWrite) {
  const fs::path file = root_ / "Graphics" / "ESET1.LBM";
  fs::permissions(file, GetParam().perms);
  auto [failed, ax] = Open("GRAPHICS\\ESET1.LBM", GetParam().access);
  EXPECT_EQ(failed, GetParam().error != 0);
  if (GetParam().error) {
    EXPECT_EQ(ax, GetParam().error);
  } else {
    EXPECT_EQ(ReadText(ax), "piece s");
  }
  fs::permissions(file, fs::perms::owner_all);
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "piece set");
}

constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kWritable = kReadOnly | fs::perms::owner_write;

INSTANTIATE_TEST_SUITE_P(Modes, DosAccessTest,
                         ::testing::Values(AccessCase{kWritable, 0, 0}, AccessCase{kWritable, 1, 0},
                                           AccessCase{kWritable, 2, 0}, AccessCase{kWritable, 0x42, 0},
                                           AccessCase{kReadOnly, 0, 0}, AccessCase{kReadOnly, 1, 5},
                                           AccessCase{kReadOnly, 2, 5}, AccessCase{kReadOnly, 0x22, 5},
                                           AccessCase{kWritable, 3, 0x0C}));

TEST_F(DosTest, UnknownFunctionIsAFault) {
  Registers r;
  r.ax = 0x5600;  // rename: not offered
  EXPECT_THROW(machine_->cpu().Int86(0x21, r), MachineFault);
}

}  // namespace
}  // namespace sixtyfour
