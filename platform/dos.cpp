/*
 * Answers INT 21h for simulated programs and starts them, handing out memory from a list of blocks
 * kept in segment order. The constructor hooks the entry point to the CPU, so a program's
 * interrupt lands in the dispatcher, which works on the live register file. A program runs inside
 * its start call and must end through a terminate or keep-resident function; both throw, and the
 * start call catches that and puts the caller's registers and PSP back.
 */
#include "platform/dos.h"

#include <algorithm>
#include <fmt/format.h>

#include "platform/bios.h"

namespace sixtyfour {

namespace {

constexpr FarPtr kDosEntry{0x0070, 0x0000};
constexpr std::size_t kMaxName = 128;
// DOS never shrinks a resident program below its PSP and a little more.
constexpr std::uint16_t kMinResidentParagraphs = 6;

// SP for a program that has this many paragraphs: the last word of its block, or of the 64 KiB
// segment when the block is that large. 0x20 paragraphs give 0x01FE; 0x1000 or more give 0xFFFE.
std::uint16_t StackTop(std::uint16_t paragraphs) {
  return paragraphs >= 0x1000 ? 0xFFFE : static_cast<std::uint16_t>(paragraphs * 16 - 2);
}

}  // namespace

Dos::Dos(Cpu& cpu, Memory& memory, std::filesystem::path root)
    : cpu_(cpu), memory_(memory), files_(std::move(root)), read_buffer_(0xFFFF) {
  // The handler captures this object, which must therefore stay at its address for as long as the
  // CPU can run the code.
  cpu_.RegisterCode(kDosEntry, [this] { Serve(); });
  SetVector(memory_, kVector, kDosEntry);
}

FarPtr Dos::Entry() const { return kDosEntry; }

// Free memory is not recorded anywhere; it is the gaps between blocks, so the walk depends on
// blocks_ being sorted by segment. Of equal gaps the lowest wins, and with no gap the result is
// empty.
std::optional<MemoryBlock> Dos::LargestFree() const {
  std::optional<MemoryBlock> best;
  std::uint16_t at = kFirstFreeSegment;
  auto consider = [&](std::uint16_t end) {
    if (end > at && (!best || end - at > best->paragraphs)) {
      best = MemoryBlock{at, static_cast<std::uint16_t>(end - at), 0};
    }
  };
  for (const MemoryBlock& b : blocks_) {
    consider(b.segment);
    at = static_cast<std::uint16_t>(b.segment + b.paragraphs);
  }
  consider(kEndSegment);
  return best;
}

void Dos::WritePsp(std::uint16_t psp, std::uint16_t end_segment, std::uint16_t parent) {
  FarPtr base{psp, 0};
  for (int i = 0; i < 0x100; ++i) memory_.Write8(base + i, 0);
  memory_.Write16(base, 0x20CD);  // INT 20h
  memory_.Write16(base + 0x02, end_segment);
  memory_.Write16(base + 0x16, parent);
  memory_.Write8(base + 0x80, 0);     // empty command tail
  memory_.Write8(base + 0x81, 0x0D);
}

std::uint16_t Dos::CreateHostProcess(std::uint16_t paragraphs) {
  auto free = LargestFree();
  if (!free || free->paragraphs < paragraphs) throw MachineFault("not enough memory for the host process");
  std::uint16_t psp = free->segment;
  // Only the requested paragraphs are taken, so the rest of the gap stays free for programs
  // started later.
  blocks_.push_back(MemoryBlock{psp, paragraphs, psp});
  std::sort(blocks_.begin(), blocks_.end(), [](auto& a, auto& b) { return a.segment < b.segment; });
  WritePsp(psp, static_cast<std::uint16_t>(psp + paragraphs), 0);
  current_psp_ = psp;
  Registers& r = cpu_.regs();
  // The PSP fills 0x100 bytes, which is 0x10 paragraphs, so code begins right behind it.
  r.cs = static_cast<std::uint16_t>(psp + 0x10);
  r.ip = 0;
  r.ds = r.es = r.ss = psp;
  r.sp = StackTop(paragraphs);
  r.flags = flag::kAlwaysSet | flag::kInterrupt;
  return psp;
}

ProgramExit Dos::Start(Program& program) {
  auto free = LargestFree();
  if (!free || free->paragraphs < 0x20) {
    throw MachineFault(fmt::format("not enough memory to start {}", program.Name()));
  }
  const std::uint16_t psp = free->segment;
  const std::uint16_t parent = current_psp_;
  // The program gets the whole gap, and gives memory back when it ends or stays resident with
  // less.
  blocks_.push_back(MemoryBlock{psp, free->paragraphs, psp});
  std::sort(blocks_.begin(), blocks_.end(), [](auto& a, auto& b) { return a.segment < b.segment; });
  WritePsp(psp, static_cast<std::uint16_t>(psp + free->paragraphs), parent);

  const Registers caller = cpu_.regs();
  Registers& r = cpu_.regs();
  r.ds = r.es = r.ss = psp;
  r.sp = StackTop(free->paragraphs);
  r.cs = static_cast<std::uint16_t>(psp + 0x10);
  r.ip = 0;
  r.flags = flag::kAlwaysSet | flag::kInterrupt;
  current_psp_ = psp;

  ProgramExit exit;
  try {
    program.Start(cpu_);
    throw MachineFault(fmt::format("{} returned without ending through DOS", program.Name()));
  } catch (const Terminated& t) {
    exit = t.exit;
  }
  // The throw skipped the interrupt return, so SS:SP and CS:IP are still the ended program's; the
  // saved copy replaces them all.
  cpu_.regs() = caller;
  current_psp_ = parent;
  return exit;
}

void Dos::Serve() {
  Registers& r = cpu_.regs();
  // The interrupt entry cleared the interrupt flag; setting it lets timer ticks through while DOS
  // works.
  cpu_.Sti();
  switch (r.ah()) {
    case 0x25:
      SetVector(memory_, r.al(), FarPtr{r.ds, r.dx});
      break;
    case 0x35: {
      FarPtr v = GetVector(memory_, r.al());
      r.es = v.segment;
      r.bx = v.offset;
      break;
    }
    case 0x31: KeepResident(r); break;
    case 0x3D: OpenFile(r); break;
    case 0x3E: CloseFile(r); break;
    case 0x3F: ReadFile(r); break;
    case 0x49: FreeMemory(r); break;
    case 0x4C: Terminate(r); break;
    default:
      throw MachineFault(fmt::format("INT 21h function {:02X}h is not offered by this DOS", r.ah()));
  }
  cpu_.Spend(cost::kDosCall);
}

// Carry goes into the flags saved in the interrupt frame, because the return overwrites the live
// flags with those.
void Dos::Succeed() { cpu_.SetReturnFlags(flag::kCarry, 0); }

void Dos::Fail(Registers& r, DosError error) {
  r.ax = static_cast<std::uint16_t>(error);
  cpu_.SetReturnFlags(flag::kCarry, flag::kCarry);
}

void Dos::KeepResident(Registers& r) {
  auto block = std::find_if(blocks_.begin(), blocks_.end(), [&](auto& b) { return b.segment == current_psp_; });
  if (block == blocks_.end()) throw MachineFault("keep resident from a process without a memory block");
  // DX can only shrink the block: 3 becomes 6, and a value above the present size leaves it as it
  // is.
  block->paragraphs = std::clamp(r.dx, kMinResidentParagraphs, block->paragraphs);
  throw Terminated{ProgramExit{r.al(), true, block->paragraphs}};
}

void Dos::Terminate(Registers& r) {
  std::erase_if(blocks_, [&](const MemoryBlock& b) { return b.owner == current_psp_; });
  throw Terminated{ProgramExit{r.al(), false, 0}};
}

void Dos::FreeMemory(Registers& r) {
  auto block = std::find_if(blocks_.begin(), blocks_.end(), [&](auto& b) { return b.segment == r.es; });
  if (block == blocks_.end()) return Fail(r, DosError::kInvalidMemoryBlock);
  blocks_.erase(block);
  Succeed();
}

std::string Dos::ReadName(FarPtr at) const {
  std::string name;
  // The terminator must be among the first 128 bytes, so the longest name has 127 characters.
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
  // CX is at most 0xFFFF, the size of the buffer, so the span always fits.
  const std::span<std::uint8_t> bytes(read_buffer_.data(), r.cx);
  auto count = files_.Read(r.bx, bytes);
  if (auto* error = std::get_if<DosError>(&count)) return Fail(r, *error);
  std::uint16_t got = std::get<std::uint16_t>(count);
  FarPtr at{r.ds, r.dx};
  // With DX = 0xFFF0 and 0x20 bytes read, the sum is 0x10010: the block write would run past the
  // segment, so the bytes go singly and the last 16 land at DS:0000.
  if (at.offset + got <= 0x10000) {
    memory_.WriteBlock(at.Physical(), bytes.first(got));
  } else {
    for (std::uint16_t i = 0; i < got; ++i) memory_.Write8(at + i, bytes[i]);  // the offset wraps in DS
  }
  cpu_.Spend(got * cost::kDiskByte);
  r.ax = got;
  Succeed();
}

void Dos::CloseFile(Registers& r) {
  auto closed = files_.Close(r.bx);
  if (auto* error = std::get_if<DosError>(&closed)) return Fail(r, *error);
  Succeed();
}

}  // namespace sixtyfour
