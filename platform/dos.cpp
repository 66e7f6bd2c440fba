/*
 * Serves DOS calls on the simulated PC and runs programs, either registered C++ ones or EXE and
 * COM images read from files. The constructor registers two code addresses and points interrupt
 * vectors at them; a call arrives in Serve, which picks the service by AH and returns results in
 * the registers, with carry in the caller's stacked flags where a call can fail. Start and Exec
 * claim memory, write a PSP and enter the program through RunProcess, which gets control back by
 * catching the Terminated exception that Terminate and KeepResident throw. current_psp_ names the
 * running process throughout: it owns new allocations and becomes the parent of a child.
 */
#include "platform/dos.h"

#include <algorithm>
#include <fmt/format.h>

#include "platform/bios.h"
#include "platform/dos_image.h"
#include "platform/program_stub.h"

namespace sixtyfour {

namespace {

// The CPU keeps one routine per physical address, so the two entries must differ there: these are
// 0x700 and 0x710.
constexpr FarPtr kDosEntry{0x0070, 0x0000};
constexpr FarPtr kTerminateEntry{0x0070, 0x0010};
// Counts the terminating zero, so the longest name ReadName accepts has 127 characters.
constexpr std::size_t kMaxName = 128;
// DOS never shrinks a resident program below its PSP and a little more.
constexpr std::uint16_t kMinResidentParagraphs = 6;
// A loaded program's file is read whole; nothing larger fits in conventional memory.
constexpr std::size_t kLargestProgramFile = 0xA0000;
// A paragraph is 16 bytes, so the environment and the PSP take 256 bytes each.
constexpr std::uint16_t kEnvironmentParagraphs = 0x10;
constexpr std::uint16_t kPspParagraphs = 0x10;
// The least block a registered program image is started in.
constexpr std::uint16_t kLeastForAProgram = 0x20;
constexpr std::uint16_t kLongestString = 0xFFFF;  // what one 09h prints at most: a segment
// Reported by function 30h: DOS 3.30.
constexpr std::uint8_t kVersionMajor = 3, kVersionMinor = 30;
// The virtual clock starts at midnight of this day (a Monday).
constexpr int kStartYear = 1990;

// Offset of the last word in the block, or in its first 64 KB if it is larger, as SP has 16 bits:
// 0x20 paragraphs give 0x1FE, 0x1000 or more give 0xFFFE. The block must not be empty.
std::uint16_t StackTop(std::uint32_t paragraphs) {
  return paragraphs >= 0x1000 ? 0xFFFE : static_cast<std::uint16_t>(paragraphs * 16 - 2);
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

// The read buffer holds 0xFFFF bytes, the most a count in CX can ask for, so ReadFile can use it
// without a size check.
Dos::Dos(Cpu& cpu, Memory& memory, std::filesystem::path root)
    : cpu_(cpu), memory_(memory), files_(std::move(root)), read_buffer_(0xFFFF) {
  cpu_.RegisterCode(kDosEntry, [this] { Serve(); });
  cpu_.RegisterCode(kTerminateEntry, [this] { Terminate(0); });
  SetVector(memory_, kVector, kDosEntry);
  SetVector(memory_, kTerminateVector, kTerminateEntry);
}

FarPtr Dos::Entry() const { return kDosEntry; }

void Dos::WritePsp(std::uint16_t psp, std::uint16_t end_segment, std::uint16_t parent, std::uint16_t environment,
                   std::string_view tail) {
  FarPtr base{psp, 0};
  for (int i = 0; i < 0x100; ++i) memory_.Write8(base + i, 0);
  // Words go to memory low byte first, so 0x20CD is stored as the bytes CD 20.
  memory_.Write16(base, 0x20CD);  // INT 20h
  memory_.Write16(base + 0x02, end_segment);
  memory_.Write16(base + 0x16, parent);
  memory_.Write16(base + 0x2C, environment);
  memory_.Write16(base + 0x50, 0x21CD);  // INT 21h; retf: the far call entry
  memory_.Write8(base + 0x52, 0xCB);
  // The two FCBs hold blank names.
  for (int fcb : {0x5C, 0x6C}) {
    for (int i = 1; i <= 11; ++i) memory_.Write8(base + fcb + i, ' ');
  }
  // The length byte leaves out the closing carriage return: a tail of " A" is stored as 02 20 41
  // 0D from offset 80h on.
  tail = tail.substr(0, kMaxTail);
  memory_.Write8(base + 0x80, static_cast<std::uint8_t>(tail.size()));
  for (std::size_t i = 0; i < tail.size(); ++i) memory_.Write8(base + 0x81 + static_cast<int>(i), static_cast<std::uint8_t>(tail[i]));
  memory_.Write8(base + 0x81 + static_cast<int>(tail.size()), 0x0D);
}

// Nothing is run here: the registers are set up and the caller carries on as this process, which
// has no parent and no environment.
std::uint16_t Dos::CreateHostProcess(std::uint16_t paragraphs) {
  const MemoryBlock free = arena_.LargestFree();
  if (free.paragraphs < paragraphs) throw MachineFault("not enough memory for the host process");
  const std::uint16_t psp = free.segment;
  arena_.Claim(MemoryBlock{psp, paragraphs, psp});
  WritePsp(psp, static_cast<std::uint16_t>(psp + paragraphs), 0, 0, "");
  current_psp_ = psp;
  Registers& r = cpu_.regs();
  r.cs = static_cast<std::uint16_t>(psp + 0x10);
  r.ip = 0;
  r.ds = r.es = r.ss = psp;
  r.sp = StackTop(paragraphs);
  r.flags = flag::kAlwaysSet | flag::kInterrupt;
  return psp;
}

ProgramExit Dos::RunProcess(std::string_view name, std::uint16_t psp, const std::function<void()>& entry) {
  // The whole register file is saved, SS:SP and CS:IP included, because a program ends by an
  // exception thrown from deep inside it and leaves the registers wherever they were.
  const Registers caller = cpu_.regs();
  const std::uint16_t parent = current_psp_;
  current_psp_ = psp;
  ProgramExit exit;
  try {
    entry();
    // Coming back normally is a fault, since only Terminated carries an exit code and says whether
    // memory stays resident. This exception is not caught below and goes on to the caller.
    throw MachineFault(fmt::format("{} returned without ending through DOS", name));
  } catch (const Terminated& t) {
    exit = t.exit;
  }
  cpu_.regs() = caller;
  current_psp_ = parent;
  last_exit_ = exit;
  return exit;
}

ProgramExit Dos::Start(Program& program) {
  const MemoryBlock free = arena_.LargestFree();
  if (free.paragraphs < kLeastForAProgram) throw MachineFault(fmt::format("not enough memory to start {}", program.Name()));
  const std::uint16_t psp = free.segment;
  arena_.Claim(MemoryBlock{psp, free.paragraphs, psp});
  // Written before RunProcess switches current_psp_, which therefore still names the parent here.
  WritePsp(psp, static_cast<std::uint16_t>(psp + free.paragraphs), current_psp_, 0, "");
  return RunProcess(program.Name(), psp, [&] {
    Registers& r = cpu_.regs();
    r.ds = r.es = r.ss = psp;
    r.sp = StackTop(free.paragraphs);
    r.cs = static_cast<std::uint16_t>(psp + 0x10);
    r.ip = 0;
    r.flags = flag::kAlwaysSet | flag::kInterrupt;
    program.Start(cpu_);
  });
}

void Dos::RegisterProgram(std::string name, Program& program) { programs_[std::move(name)] = &program; }

DosResult<std::vector<std::uint8_t>> Dos::ReadWholeFile(std::string_view path) {
  auto opened = files_.Open(path, 0);
  if (auto* error = std::get_if<DosError>(&opened)) return *error;
  const std::uint16_t handle = std::get<std::uint16_t>(opened);
  std::vector<std::uint8_t> bytes;
  // With <=, a file of exactly 0xA0000 bytes gets one more read, which returns 0 and ends the
  // loop. A longer file passes the limit and is refused after the loop.
  while (bytes.size() <= kLargestProgramFile) {
    auto got = files_.Read(handle, read_buffer_);
    if (auto* error = std::get_if<DosError>(&got)) {
      files_.Close(handle);
      return *error;
    }
    const std::uint16_t n = std::get<std::uint16_t>(got);
    if (n == 0) break;
    bytes.insert(bytes.end(), read_buffer_.begin(), read_buffer_.begin() + n);
  }
  files_.Close(handle);
  if (bytes.size() > kLargestProgramFile) return DosError::kNotEnoughMemory;
  return bytes;
}

DosResult<std::uint16_t> Dos::MakeEnvironment(std::string_view path) {
  // Owned by the parent for now, as the child has no PSP yet; Exec hands the block over.
  auto segment = arena_.Allocate(kEnvironmentParagraphs, current_psp_);
  if (!segment) return DosError::kNotEnoughMemory;
  // No variables but an empty PATH, then the count of strings that follow and the program's name.
  std::string block("PATH=");
  block.push_back('\0');
  block.push_back('\0');
  // The length of 2 is needed because the string would otherwise end at its zero byte.
  block += std::string("\x01\x00", 2) + "C:\\";
  // The fixed part is 12 bytes, so the path is cut to 256 - 12 - 1 = 243 characters, which leaves
  // room for its terminator.
  block.append(path.substr(0, kEnvironmentParagraphs * 16 - block.size() - 1));
  std::transform(block.begin(), block.end(), block.begin(), [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
  block.push_back('\0');
  for (std::size_t i = 0; i < kEnvironmentParagraphs * 16u; ++i) {
    memory_.Write8(FarPtr{*segment, static_cast<std::uint16_t>(i)}, i < block.size() ? static_cast<std::uint8_t>(block[i]) : 0);
  }
  return *segment;
}

// A file that is a stub for a registered program starts that program; anything else, a stub with
// an unknown name included, is read as a program image. Errors found before the program starts
// come back as a DosError.
DosResult<ProgramExit> Dos::Exec(std::string_view path, std::string_view tail) {
  auto file = ReadWholeFile(path);
  if (auto* error = std::get_if<DosError>(&file)) return *error;
  const std::vector<std::uint8_t>& bytes = std::get<std::vector<std::uint8_t>>(file);
  if (auto name = StubProgramName(bytes)) {
    if (auto program = programs_.find(*name); program != programs_.end()) {
      // Start makes the same test but throws a fault; testing here first lets the calling program
      // get an ordinary DOS error.
      if (arena_.LargestFree().paragraphs < kLeastForAProgram) return DosError::kNotEnoughMemory;
      last_registered_ = program->second;
      return Start(*program->second);
    }
  }
  auto read = ReadProgramImage(bytes);
  if (auto* error = std::get_if<DosError>(&read)) return *error;
  const ProgramImage& image = std::get<ProgramImage>(read);

  auto environment = MakeEnvironment(path);
  if (auto* error = std::get_if<DosError>(&environment)) return *error;
  const std::uint16_t env = std::get<std::uint16_t>(environment);
  // Measured after the environment was allocated, so the block found is still free when it is
  // claimed below.
  const MemoryBlock free = arena_.LargestFree();
  const auto* exe = std::get_if<ExeImage>(&image);
  // A COM image needs its PSP, its bytes and a stack word, rounded up to paragraphs: 1000 bytes
  // give 16 + (1000 + 2 + 15) / 16 = 79.
  const std::uint32_t needed = exe ? exe->min_paragraphs : kPspParagraphs + (std::get<ComImage>(image).bytes.size() + 2 + 15) / 16;
  if (free.paragraphs < needed) {
    arena_.Free(env);
    return DosError::kNotEnoughMemory;
  }
  // An EXE gets no more than the maximum it states, while a COM program gets the whole free block.
  const std::uint16_t paragraphs =
      exe ? static_cast<std::uint16_t>(std::min<std::uint32_t>(free.paragraphs, exe->max_paragraphs)) : free.paragraphs;
  const std::uint16_t psp = free.segment;
  arena_.Claim(MemoryBlock{psp, paragraphs, psp});
  // From here the environment belongs to the child, so Terminate frees it together with the
  // program's block.
  arena_.Find(env)->owner = psp;
  WritePsp(psp, static_cast<std::uint16_t>(psp + paragraphs), current_psp_, env, tail);

  const std::uint16_t load = static_cast<std::uint16_t>(psp + kPspParagraphs);
  return RunProcess(path, psp, [&] {
    Registers& r = cpu_.regs();
    // Cleared inside the callback, after RunProcess has saved the caller's registers.
    r = Registers{};
    r.ds = r.es = psp;
    r.flags = flag::kAlwaysSet | flag::kInterrupt;
    if (exe) {
      memory_.WriteBlock(FarPtr{load, 0}.Physical(), exe->bytes);
      // The load segment is used twice: to find the word and as the amount added to it. Loaded at
      // 0x1234, a stored segment of 0x0010 becomes 0x1244. The image must already be in memory.
      for (const FarPtr& at : exe->relocations) {
        const FarPtr word{static_cast<std::uint16_t>(load + at.segment), at.offset};
        memory_.Write16(word, static_cast<std::uint16_t>(memory_.Read16(word) + load));
      }
      r.ss = static_cast<std::uint16_t>(load + exe->stack.segment);
      r.sp = exe->stack.offset;
      r.cs = static_cast<std::uint16_t>(load + exe->entry.segment);
      r.ip = exe->entry.offset;
    } else {
      memory_.WriteBlock(FarPtr{psp, 0x100}.Physical(), std::get<ComImage>(image).bytes);
      r.cs = r.ss = psp;
      r.ip = 0x100;
      r.sp = StackTop(paragraphs);
      memory_.Write16(FarPtr{r.ss, r.sp}, 0);  // a near ret reaches the INT 20h at PSP:0000
    }
    cpu_.RunMachineCode();
  });
}

void Dos::Serve() {
  Registers& r = cpu_.regs();
  // INT entry switched interrupts off; with them on again, timer ticks are served during DOS work.
  // The caller's own setting comes back from its frame.
  cpu_.Sti();
  switch (r.ah()) {
    case 0x00: Terminate(0); break;
    case 0x02: Write(1, std::string(1, static_cast<char>(r.dl()))); break;
    case 0x09: {
      std::string text;
      const FarPtr at{r.ds, r.dx};
      // The bound ends the loop when the segment holds no '$'; the 16-bit i stops at 0xFFFF and
      // cannot wrap.
      for (std::uint16_t i = 0; i < kLongestString; ++i) {
        const char c = static_cast<char>(memory_.Read8(at + i));
        if (c == '$') break;
        text.push_back(c);
      }
      Write(1, text);
      break;
    }
    case 0x25:
      SetVector(memory_, r.al(), FarPtr{r.ds, r.dx});
      break;
    case 0x2A: GetDate(r); break;
    case 0x2C: GetTime(r); break;
    case 0x30:
      r.set_ax(kVersionMinor, kVersionMajor);
      r.bx = 0;
      r.cx = 0;
      break;
    case 0x31: KeepResident(r); break;
    case 0x35: {
      FarPtr v = GetVector(memory_, r.al());
      r.es = v.segment;
      r.bx = v.offset;
      break;
    }
    case 0x3D: OpenFile(r); break;
    case 0x3E: CloseFile(r); break;
    case 0x3F: ReadFile(r); break;
    case 0x40: WriteFile(r); break;
    case 0x42: SeekFile(r); break;
    case 0x48: Allocate(r); break;
    case 0x49: FreeMemory(r); break;
    case 0x4A: ResizeMemory(r); break;
    case 0x4B: ExecFromProgram(r); break;
    case 0x4C: Terminate(r.al()); break;
    case 0x4D:
      // AH tells how the last child ended, 3 for resident and 0 otherwise, and AL holds its exit
      // code.
      r.set_ax(last_exit_.resident ? 3 : 0, last_exit_.code);
      Succeed();
      break;
    case 0x51:
    case 0x62: r.bx = current_psp_; break;
    default:
      // An unknown function stops the run with a fault and does not report an error to the
      // program.
      throw MachineFault(fmt::format("INT 21h function {:02X}h is not offered by this DOS", r.ah()));
  }
  // Reached only by services that return: ending the program throws past it. Interrupts taken here
  // find the results already in the registers, which TakeInterrupts requires a handler to leave
  // unchanged.
  cpu_.Spend(cost::kDosCall);
}

void Dos::Succeed() { cpu_.SetReturnFlags(flag::kCarry, 0); }

// Touches no register but AX, so a service can put a further result in place first, as Allocate
// does with BX.
void Dos::Fail(Registers& r, DosError error) {
  r.ax = static_cast<std::uint16_t>(error);
  cpu_.SetReturnFlags(flag::kCarry, flag::kCarry);
}

void Dos::Write(std::uint16_t handle, std::string_view bytes) {
  // With no output set the text is dropped, and WriteFile still reports every byte as written.
  if (output_) output_(handle, bytes);
}

void Dos::KeepResident(Registers& r) {
  MemoryBlock* block = arena_.Find(current_psp_);
  if (!block) throw MachineFault("keep resident from a process without a memory block");
  // A request for 2 paragraphs keeps 6, and one for more than the block has keeps the block as it
  // is. Nothing is freed by owner here, so the program's other blocks stay allocated too.
  block->paragraphs = std::clamp(r.dx, kMinResidentParagraphs, block->paragraphs);
  throw Terminated{ProgramExit{r.al(), true, block->paragraphs}};
}

void Dos::Terminate(std::uint8_t code) {
  // Must come before the throw, while current_psp_ still names the ending program; RunProcess then
  // puts the parent back.
  arena_.FreeOwnedBy(current_psp_);
  throw Terminated{ProgramExit{code, false, 0}};
}

void Dos::Allocate(Registers& r) {
  if (auto segment = arena_.Allocate(r.bx, current_psp_)) {
    r.ax = *segment;
    return Succeed();
  }
  // On failure BX tells the program the largest size it could ask for instead.
  r.bx = arena_.LargestFree().paragraphs;
  Fail(r, DosError::kNotEnoughMemory);
}

void Dos::FreeMemory(Registers& r) {
  if (!arena_.Free(r.es)) return Fail(r, DosError::kInvalidMemoryBlock);
  Succeed();
}

void Dos::ResizeMemory(Registers& r) {
  // There are two ways to fail: no result means ES is not a block, while a result that is not done
  // carries in most the size that BX reports.
  auto resized = arena_.Resize(r.es, r.bx);
  if (!resized) return Fail(r, DosError::kInvalidMemoryBlock);
  if (!resized->done) {
    r.bx = resized->most;
    return Fail(r, DosError::kNotEnoughMemory);
  }
  Succeed();
}

void Dos::ExecFromProgram(Registers& r) {
  if (r.al() != 0x00) return Fail(r, DosError::kInvalidFunction);
  const std::string path = ReadName(FarPtr{r.ds, r.dx});
  // The parameter block at ES:BX: the environment, then the far address of the command tail.
  const FarPtr block{r.es, r.bx};
  // The tail's address is stored offset first, at +2, with its segment at +4. The byte it points
  // to is the length and the text follows.
  const FarPtr tail_at{memory_.Read16(block + 4), memory_.Read16(block + 2)};
  std::string tail;
  const std::size_t length = std::min<std::size_t>(memory_.Read8(tail_at), kMaxTail);
  for (std::size_t i = 0; i < length; ++i) tail.push_back(static_cast<char>(memory_.Read8(tail_at + 1 + static_cast<int>(i))));
  // The child runs nested inside this call. When it ends, its handlers' frames have been popped
  // and RunProcess has restored the registers, so the carry set below goes into this call's own
  // frame.
  auto ran = Exec(path, tail);
  if (auto* error = std::get_if<DosError>(&ran)) return Fail(cpu_.regs(), *error);
  Succeed();
}

std::string Dos::ReadName(FarPtr at) const {
  std::string name;
  for (std::size_t i = 0; i < kMaxName; ++i) {
    char c = static_cast<char>(memory_.Read8(at + static_cast<int>(i)));
    if (c == '\0') return name;
    name.push_back(c);
  }
  return {};  // no terminator within reach: no valid name
}

void Dos::OpenFile(Registers& r) {
  auto handle = files_.Open(ReadName(FarPtr{r.ds, r.dx}), r.al());
  if (auto* error = std::get_if<DosError>(&handle)) return Fail(r, *error);
  r.ax = std::get<std::uint16_t>(handle);
  Succeed();
}

void Dos::ReadFile(Registers& r) {
  const std::span<std::uint8_t> bytes(read_buffer_.data(), r.cx);
  auto count = files_.Read(r.bx, bytes);
  if (auto* error = std::get_if<DosError>(&count)) return Fail(r, *error);
  std::uint16_t got = std::get<std::uint16_t>(count);
  FarPtr at{r.ds, r.dx};
  // The sum is done in int and can pass 16 bits. At offset 0xFFF0, 0x10 bytes still fit in one
  // block, while 0x11 put the last byte at offset 0 of the segment.
  if (at.offset + got <= 0x10000) {
    memory_.WriteBlock(at.Physical(), bytes.first(got));
  } else {
    for (std::uint16_t i = 0; i < got; ++i) memory_.Write8(at + i, bytes[i]);  // the offset wraps in DS
  }
  // Charged for the bytes actually read and on top of the flat DOS cost: 512 bytes add 512
  // microseconds.
  cpu_.Spend(got * cost::kDiskByte);
  r.ax = got;
  Succeed();
}

void Dos::WriteFile(Registers& r) {
  if (r.bx != 1 && r.bx != 2) {
    // Files are never written here: a file's handle refuses, anything else is no handle.
    return Fail(r, r.bx >= DosFiles::kFirstHandle && r.bx < DosFiles::kHandles ? DosError::kAccessDenied : DosError::kInvalidHandle);
  }
  std::string text;
  const FarPtr at{r.ds, r.dx};
  for (std::uint16_t i = 0; i < r.cx; ++i) text.push_back(static_cast<char>(memory_.Read8(at + i)));
  Write(r.bx, text);
  r.ax = r.cx;
  Succeed();
}

void Dos::SeekFile(Registers& r) {
  // CX:DX is one signed number, so FFFFh:FFF0h seeks by -16. The new position returns split in
  // DX:AX: 0x12345 gives DX = 1 and AX = 0x2345.
  const auto offset = static_cast<std::int32_t>(std::uint32_t{r.cx} << 16 | r.dx);
  auto position = files_.Seek(r.bx, offset, r.al());
  if (auto* error = std::get_if<DosError>(&position)) return Fail(r, *error);
  const std::uint32_t at = std::get<std::uint32_t>(position);
  r.dx = static_cast<std::uint16_t>(at >> 16);
  r.ax = static_cast<std::uint16_t>(at);
  Succeed();
}

void Dos::CloseFile(Registers& r) {
  auto closed = files_.Close(r.bx);
  if (auto* error = std::get_if<DosError>(&closed)) return Fail(r, *error);
  Succeed();
}

void Dos::GetDate(Registers& r) {
  static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::uint64_t days = cpu_.Now() / (86'400 * kSecond);
  // Uses the full day count, so it must come before the loops below reduce it. Day 6, 7 January
  // 1990, gives 7 % 7 = 0, a Sunday.
  r.set_al(static_cast<std::uint8_t>((days + 1) % 7));  // 0 Sunday: the first day is a Monday
  int year = kStartYear;
  while (days >= (IsLeapYear(year) ? 366u : 365u)) days -= IsLeapYear(year++) ? 366 : 365;
  // The days left are fewer than the year has, so the month index stays below 12. In 1990, day 59
  // loses 31 and then 28, leaving day 0 of month index 2: 1 March.
  int month = 0;
  while (true) {
    const int length = kMonthDays[month] + (month == 1 && IsLeapYear(year) ? 1 : 0);
    if (days < static_cast<std::uint64_t>(length)) break;
    days -= static_cast<std::uint64_t>(length);
    ++month;
  }
  r.cx = static_cast<std::uint16_t>(year);
  r.set_dh(static_cast<std::uint8_t>(month + 1));
  r.set_dl(static_cast<std::uint8_t>(days + 1));
}

void Dos::GetTime(Registers& r) {
  // Time since midnight in hundredths of a second: 13:45:30.25 is 4,953,025, which the divisions
  // below split into 13, 45, 30 and 25.
  const std::uint64_t hundredths = cpu_.Now() % (86'400 * kSecond) / (10 * kMillisecond);
  r.set_ch(static_cast<std::uint8_t>(hundredths / 360'000));
  r.set_cl(static_cast<std::uint8_t>(hundredths / 6'000 % 60));
  r.set_dh(static_cast<std::uint8_t>(hundredths / 100 % 60));
  r.set_dl(static_cast<std::uint8_t>(hundredths % 100));
}

}  // namespace sixtyfour
