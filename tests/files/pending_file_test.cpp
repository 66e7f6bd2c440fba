// The one writer of files, on every kind of thing a name can stand for: what is replaced, what is
// written as it is, and what is refused with a line that says why.
#include "files/pending_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"

namespace sixtyfour {
namespace {

namespace fs = std::filesystem;

// The zero byte and 0xFF show up any writer that stops at a terminator or treats the data as text.
const std::vector<std::uint8_t> kBytes = {'n', 'e', 'w', 0x00, 0xFF};
const std::string kWritten(kBytes.begin(), kBytes.end());

// On a FIFO this blocks until a writer opens it and returns once the last writer has closed it.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class PendingFileTest : public ::testing::Test {
 protected:
  PendingFileTest() {
    // Targets live in this subfolder, while logs and link targets lie beside it, so that Strays
    // sees only what writing adds next to the target.
    fs::create_directories(folder_ / "out");
  }

  fs::path Out(const std::string& name) const { return folder_ / "out" / name; }
  // What the output folder holds besides `expected`: temporary files left behind.
  std::vector<fs::path> Strays(const std::vector<std::string>& expected) const {
    std::vector<fs::path> strays;
    for (const auto& entry : fs::directory_iterator(folder_ / "out")) {
      // Compares names without their folder. An expected file that is missing is not reported, so
      // tests check for it separately.
      if (std::find(expected.begin(), expected.end(), entry.path().filename()) == expected.end()) {
        strays.push_back(entry.path());
      }
    }
    return strays;
  }
  // A device node like /dev/null (1, 3) or /dev/full (1, 7) of the test's own; false where the
  // test may not make one.
  bool MakeDevice(const fs::path& path, unsigned minor) const {
    // Usually needs root. The result lets the caller skip the test instead of failing it.
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0;
  }
  // An empty string means the write went through. A test that searches the result for a reason
  // therefore fails when nothing was refused.
  std::string Refusal(const fs::path& path) {
    try {
      WriteFileWhole(path, kBytes);
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    return "";
  }

  const sixtyfour::testing::TempFolder temp_{"sixtyfour-pending"};
  const fs::path folder_ = temp_.path();
};

TEST_F(PendingFileTest, NewAndRegularFilesAreReplacedWholeKeepingTheirMode) {
  WriteFileWhole(Out("new.bin"), kBytes);
  EXPECT_EQ(Contents(Out("new.bin")), kWritten);
  // The temporary stream closes at the end of the statement, so the old content is on disk before
  // the replacement. Being longer than kBytes, it would leave a visible tail if merely
  // overwritten.
  std::ofstream(Out("old.bin")) << "an older and longer content";
  fs::permissions(Out("old.bin"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  WriteFileWhole(Out("old.bin"), kBytes);
  EXPECT_EQ(Contents(Out("old.bin")), kWritten);
  // A new file put in place of the old one has a mode of its own, so the old 0640 must be carried
  // over.
  EXPECT_EQ(fs::status(Out("old.bin")).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Strays({"new.bin", "old.bin"}), std::vector<fs::path>{});
}

TEST_F(PendingFileTest, LinkToARegularFileStaysALink) {
  std::ofstream(folder_ / "real.bin") << "old";
  fs::create_symlink(folder_ / "real.bin", Out("link.bin"));
  WriteFileWhole(Out("link.bin"), kBytes);
  EXPECT_TRUE(fs::is_symlink(Out("link.bin")));
  // The bytes go to the file behind the link. Replacing the link itself would leave "old" here.
  EXPECT_EQ(Contents(folder_ / "real.bin"), kWritten);
  EXPECT_EQ(Strays({"link.bin"}), std::vector<fs::path>{});
}

TEST_F(PendingFileTest, FifoIsWrittenAsItIs) {
  ASSERT_EQ(::mkfifo(Out("pipe").c_str(), 0666), 0);
  std::string received;
  // Opening a FIFO for reading waits for a writer, so the reader needs a thread of its own or the
  // test would block itself.
  std::thread reader([&] { received = Contents(Out("pipe")); });
  // No exception may pass the join below: destroying a thread that is still joinable ends the
  // whole program.
  try {
    WriteFileWhole(Out("pipe"), kBytes);
  } catch (const std::runtime_error& error) {
    ADD_FAILURE() << error.what();
    ::close(::open(Out("pipe").c_str(), O_WRONLY));  // lets the reader go
  }
  reader.join();
  EXPECT_EQ(received, kWritten);
  EXPECT_TRUE(fs::is_fifo(Out("pipe")));
  EXPECT_EQ(Strays({"pipe"}), std::vector<fs::path>{});
}

TEST_F(PendingFileTest, DevicesAreWrittenAndNeverReplaced) {
  if (!MakeDevice(Out("null"), 3) || !MakeDevice(Out("full"), 7)) GTEST_SKIP() << "no device nodes may be made here";
  WriteFileWhole(Out("null"), kBytes);
  // Had the name been replaced like a regular file's, it would now hold a regular file.
  EXPECT_TRUE(fs::is_character_file(Out("null")));
  // A device that refuses the bytes is an error, and stays the device it was.
  EXPECT_NE(Refusal(Out("full")).find("No space left on device"), std::string::npos);
  EXPECT_TRUE(fs::is_character_file(Out("full")));
  EXPECT_EQ(Strays({"null", "full"}), std::vector<fs::path>{});
}

TEST_F(PendingFileTest, OwnStandardOutputGoesOnWhereItStands) {
  // Standard output becomes a file of the test's, which /dev/stdout then names through links.
  const int saved = ::dup(STDOUT_FILENO);
  const int log = ::open((folder_ / "log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Checked before standard output is redirected, so a failure here leaves it as it was.
  ASSERT_GE(log, 0);
  ::dup2(log, STDOUT_FILENO);
  ::close(log);
  // Seven bytes move the file offset to 7. Opening /dev/stdout afresh would start at offset 0 and
  // overwrite them, so the final check passes only if writing goes on through the descriptor
  // already open.
  ASSERT_EQ(::write(STDOUT_FILENO, "before;", 7), 7);
  WriteFileWhole("/dev/stdout", kBytes);
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  EXPECT_EQ(Contents(folder_ / "log"), "before;" + kWritten);
}

struct RefusedCase {
  const char* name;
  // Puts the special thing at `target`; `folder` is the outer folder, where whatever a link points
  // to can lie without counting as a stray.
  std::function<void(const fs::path& target, const fs::path& folder)> make;
  const char* reason;  // part of the one line
};

class RefusedTest : public PendingFileTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTest, SaysWhyAndChangesNothing) {
  const fs::path target = Out("target");
  GetParam().make(target, folder_);
  // symlink_status looks at the link itself. Following it would fail for the loop and hide a link
  // replaced by a file of the type it pointed to.
  const auto before = fs::symlink_status(target).type();
  const std::string refusal = Refusal(target);
  EXPECT_NE(refusal.find("cannot write " + target.string() + ": "), std::string::npos) << refusal;
  EXPECT_NE(refusal.find(GetParam().reason), std::string::npos) << refusal;
  EXPECT_EQ(refusal.find('\n'), std::string::npos);
  EXPECT_EQ(fs::symlink_status(target).type(), before);
  EXPECT_EQ(Strays({"target"}), std::vector<fs::path>{});
}

// A FIFO or device is written when named directly but refused through a link; of the link targets,
// only a regular file is accepted.
INSTANTIATE_TEST_SUITE_P(
    Targets, RefusedTest,
    ::testing::Values(
        RefusedCase{"Folder", [](const fs::path& t, const fs::path&) { fs::create_directory(t); }, "Is a directory"},
        RefusedCase{"LinkToNothing", [](const fs::path& t, const fs::path& f) { fs::create_symlink(f / "missing", t); },
                    "a link to nothing"},
        RefusedCase{"LinkToAFifo",
                    [](const fs::path& t, const fs::path& f) {
                      ::mkfifo((f / "pipe").c_str(), 0666);
                      // Nobody reads this pipe, so a plain open for writing would wait forever.
                      // The refusal has to come before that.
                      fs::create_symlink(f / "pipe", t);
                    },
                    "not a regular file"},
        RefusedCase{"LinkToADevice", [](const fs::path& t, const fs::path&) { fs::create_symlink("/dev/null", t); },
                    "not a regular file"},
        RefusedCase{"LinkToAFolder", [](const fs::path& t, const fs::path& f) { fs::create_directory_symlink(f, t); },
                    "not a regular file"},
        RefusedCase{"LinkInALoop", [](const fs::path& t, const fs::path&) { fs::create_symlink(t, t); },
                    "cannot be followed"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// Run as root, the mode bits stop no write: the file then belongs to root and the writer runs in a
// child under another user, for whom the folder is writable but the file is not.
TEST_F(PendingFileTest, RegularFileThisProcessMayNotWriteIsRefusedAsCpWould) {
  std::ofstream(Out("locked.bin")) << "locked";
  fs::permissions(Out("locked.bin"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Anyone may create and rename files in this folder, so replacing the file would succeed. Only a
  // check of the file's own mode can lead to the refusal.
  fs::permissions(folder_ / "out", fs::perms::all);
  fs::create_symlink(Out("locked.bin"), Out("link.bin"));
  for (const char* name : {"locked.bin", "link.bin"}) {
    int reply[2];
    // The child has its own copy of memory, so the message it gets has to travel back through a
    // pipe.
    ASSERT_EQ(::pipe(reply), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(reply[0]);
      constexpr uid_t kNobody = 65534;
      // The group goes first, because after setuid the process no longer has the right to change
      // it. Exit code 2 stands for a failed change of user, 3 for a message not fully sent. _exit
      // skips destructors, so the child does not remove the parent's temporary folder.
      if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
      const std::string refusal = Refusal(Out(name));
      ::_exit(::write(reply[1], refusal.data(), refusal.size()) == static_cast<ssize_t>(refusal.size()) ? 0 : 3);
    }
    ::close(reply[1]);
    std::string refusal;
    char buffer[256];
    // Reading ends when every write end is closed, which is why the parent has closed its own copy
    // just above.
    for (ssize_t got; (got = ::read(reply[0], buffer, sizeof buffer)) > 0;) refusal.append(buffer, static_cast<std::size_t>(got));
    ::close(reply[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << ": the child ended with " << status;
    // The message names the path as given, so for the link it shows the link and not the file
    // behind it.
    EXPECT_EQ(refusal, "cannot write " + Out(name).string() + ": Permission denied") << name;
  }
  EXPECT_EQ(Contents(Out("locked.bin")), "locked");
  EXPECT_TRUE(fs::is_symlink(Out("link.bin")));
  EXPECT_EQ(Strays({"locked.bin", "link.bin"}), std::vector<fs::path>{});
}

TEST_F(PendingFileTest, UnfinishedFileLeavesTheTargetAsItWas) {
  std::ofstream(Out("kept.bin")) << "kept";
  {
    PendingFile file(Out("kept.bin"));
    // Without a Commit, the destructor at the end of the block drops these bytes; the checks below
    // must therefore come after it.
    file.Write(kBytes.data(), kBytes.size());
  }
  EXPECT_EQ(Contents(Out("kept.bin")), "kept");
  EXPECT_EQ(Strays({"kept.bin"}), std::vector<fs::path>{});
}

// What takes the name between the open and the commit.
struct SwapCase {
  const char* name;
  std::function<void(const fs::path& target, const fs::path& folder)> make;
};

class SwappedTest : public PendingFileTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(SwappedTest, NameThatStoppedBeingARegularFileIsNotReplaced) {
  std::ofstream(folder_ / "real.bin") << "real";
  const fs::path target = Out("target");
  // The name is either absent or a regular file when the PendingFile opens; both starts must
  // notice the swap.
  for (const bool existed : {false, true}) {
    fs::remove(target);
    if (existed) std::ofstream(target) << "old";
    std::string refusal;
    {
      PendingFile file(target);
      file.Write(kBytes.data(), kBytes.size());
      // Does nothing in the first round, since the name is still free: the bytes written so far
      // are not under it.
      fs::remove(target);
      GetParam().make(target, folder_);
      try {
        // Commit has to look at the name again, as what was found at the open no longer holds.
        file.Commit();
      } catch (const std::runtime_error& error) {
        refusal = error.what();
      }
    }
    EXPECT_NE(refusal.find("changed while it was being written"), std::string::npos) << existed << ": " << refusal;
    EXPECT_NE(fs::symlink_status(target).type(), fs::file_type::regular) << existed;
    // Follows the swapped link's target: writing through the new link would have changed this
    // file.
    EXPECT_EQ(Contents(folder_ / "real.bin"), "real");
    EXPECT_EQ(Strays({"target"}), std::vector<fs::path>{});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Swaps, SwappedTest,
    ::testing::Values(
        SwapCase{"LinkToARegularFile", [](const fs::path& t, const fs::path& f) { fs::create_symlink(f / "real.bin", t); }},
        SwapCase{"Fifo", [](const fs::path& t, const fs::path&) { ::mkfifo(t.c_str(), 0666); }}),
    [](const ::testing::TestParamInfo<SwapCase>& info) { return std::string(info.param.name); });

TEST_F(PendingFileTest, TwoWritersOfOneNameNeverShareATemporary) {
  PendingFile first(Out("shared.bin"));
  PendingFile second(Out("shared.bin"));
  // The writes interleave on purpose: a shared temporary file would mix the two contents or vanish
  // with the first commit.
  first.Write("first", 5);
  second.Write("second", 6);
  first.Commit();
  EXPECT_EQ(Contents(Out("shared.bin")), "first");
  // The name now holds a regular file that was not there when `second` opened, and this is
  // accepted, unlike the link and FIFO above. The last commit wins.
  second.Commit();
  EXPECT_EQ(Contents(Out("shared.bin")), "second");
}

}  // namespace
}  // namespace sixtyfour
