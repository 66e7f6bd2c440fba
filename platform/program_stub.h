// The files that stand for the simulated PC's registered program images in a folder of DOS files
// (EGADISP.COM, CGADISP.COM): DOS starts the image a stub names. Each stub is also a .COM of its
// own, which, run where no such image is registered, says what it is and ends with code 1.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sixtyfour {

// The stub for the program image `name` (its Program::Name(), e.g. "egadisp"), and the name of its
// file in the DOS root ("EGADISP.COM").
std::vector<std::uint8_t> ProgramStub(std::string_view name);
std::string ProgramStubFileName(std::string_view name);

// The image a file's bytes name, when they are a stub.
std::optional<std::string> StubProgramName(std::span<const std::uint8_t> file);

}  // namespace sixtyfour
