// DOS loading and running programs of machine code from its root: .COM and .EXE images, the
// command tail, the standard handles, the memory arena and EXEC of the driver through its stub.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/machine.h"
#include "platform/program_stub.h"
#include "programs/display_programs.h"

namespace sixtyfour {
namespace {

namespace fs = std::filesystem;

// Runs real program images through Exec of a Machine whose root is a fresh temporary folder. The
// constructor fills that folder with the test programs and a stub file for the EGA display driver,
// then registers the driver object under the same name the stub was built from. Text the programs
// write collects in two strings, which the tests compare along with exit codes and the list of
// memory blocks. The last test checks stub images on their own, without a machine.
class DosProgramTest : public ::testing::Test {
 protected:
  DosProgramTest() {
    std::string pattern = (fs::temp_directory_path() / "dos-program-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer; root_ takes
    // a copy of the result.
    root_ = ::mkdtemp(pattern.data());
    for (const auto& program : fs::directory_iterator(SIXTYFOUR_DOS_TEST_PROGRAMS)) {
      fs::copy_file(program.path(), root_ / program.path().filename());
    }
    const std::vector<std::uint8_t> stub = ProgramStub(driver_->Name());
    std::ofstream(root_ / ProgramStubFileName(driver_->Name()), std::ios::binary)
        .write(reinterpret_cast<const char*>(stub.data()), static_cast<std::streamsize>(stub.size()));
    machine_ = std::make_unique<Machine>(MachineConfig{.root = root_});
    machine_->dos().RegisterProgram(std::string(driver_->Name()), *driver_);
    // Handle 1 goes to out_ and every other handle to err_; both grow across Exec calls within a
    // test.
    machine_->dos().SetOutput([this](std::uint16_t handle, std::string_view bytes) { (handle == 1 ? out_ : err_) += bytes; });
  }
  ~DosProgramTest() override { fs::remove_all(root_); }

  fs::path root_;
  // Declared before machine_, so it exists when the constructor body registers it and is destroyed
  // after the machine that was given it.
  std::unique_ptr<Program> driver_ = MakeDisplayProgram(Adapter::kEga);
  std::unique_ptr<Machine> machine_;
  std::string out_, err_;
};

struct RunCase {
  const char* name;
  const char* program;
  const char* tail;
  const char* out;
  std::uint8_t code;
};

class DosRunTest : public DosProgramTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(DosRunTest, RunsTheProgramToItsReturnCode) {
  const RunCase& c = GetParam();
  const DosResult<ProgramExit> ran = machine_->dos().Exec(c.program, c.tail);
  // Stops here on a DosError, since std::get below would throw.
  ASSERT_TRUE(std::holds_alternative<ProgramExit>(ran));
  EXPECT_EQ(out_, c.out);
  EXPECT_EQ(std::get<ProgramExit>(ran).code, c.code);
  EXPECT_FALSE(std::get<ProgramExit>(ran).resident);
}

// The code 10 equals the length of " two words" with its leading space; an empty tail gives 0. The
// lower-case name shows that lookup ignores case.
INSTANTIATE_TEST_SUITE_P(
    Programs, DosRunTest,
    ::testing::Values(RunCase{"ComWithTail", "TAIL.COM", " two words", "[ two words]", 10},
                      RunCase{"ComWithoutTail", "tail.com", "", "[]", 0},
                      RunCase{"ExeWithRelocation", "RELOC.EXE", "", "relocated", 0x2A},
                      // The driver refuses to start while the caller holds all memory, starts once
                      // it has shrunk, stays resident (4Dh: AH 3, AL 47h) and answers INT 06h.
                      RunCase{"ShrinkAndExecTheDriver", "EXECDRV.COM", "", "F0347E", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DosProgramTest, StandardErrorIsAHandleOfItsOwn) {
  machine_->dos().Exec("TAIL.COM", " x");
  EXPECT_EQ(err_, "to standard error");
}

TEST_F(DosProgramTest, ProgramEndingFreesItsMemoryAndAResidentOneKeepsIt) {
  const std::size_t before = machine_->dos().Blocks().size();
  machine_->dos().Exec("TAIL.COM", "");
  EXPECT_EQ(machine_->dos().Blocks().size(), before);
  machine_->dos().Exec("EXECDRV.COM", "");
  // EXECDRV.COM's own memory is freed when it ends, so only one block is added. 29C0h paragraphs
  // of 16 bytes are 171008 bytes.
  ASSERT_EQ(machine_->dos().Blocks().size(), before + 1);  // the driver, at 29C0h paragraphs
  EXPECT_EQ(machine_->dos().Blocks().back().paragraphs, 0x29C0);
  EXPECT_EQ(machine_->dos().LastRegisteredStarted(), driver_.get());
}

TEST_F(DosProgramTest, FilesThatAreNoProgramAreRefused) {
  std::ofstream(root_ / "BROKEN.EXE") << "MZ";
  // A .COM image loads at offset 100h of a 64 KB segment, leaving FF00h bytes; this file is one
  // byte longer.
  std::ofstream(root_ / "LARGE.COM") << std::string(0xFF01, '\x90');
  EXPECT_EQ(std::get<DosError>(machine_->dos().Exec("NONE.COM", "")), DosError::kFileNotFound);
  EXPECT_EQ(std::get<DosError>(machine_->dos().Exec("BROKEN.EXE", "")), DosError::kInvalidFormat);
  EXPECT_EQ(std::get<DosError>(machine_->dos().Exec("LARGE.COM", "")), DosError::kInvalidFormat);
}

TEST(ProgramStubTest, NamesItsImageAndNothingElseDoes) {
  EXPECT_EQ(StubProgramName(ProgramStub("cgadisp")), "cgadisp");
  std::vector<std::uint8_t> changed = ProgramStub("cgadisp");
  changed[0] ^= 1;
  EXPECT_EQ(StubProgramName(changed), std::nullopt);
  EXPECT_EQ(ProgramStubFileName("cgadisp"), "CGADISP.COM");
}

}  // namespace
}  // namespace sixtyfour
