/*
 * Calls the driver's services through a software interrupt, with the service number in SI, small
 * arguments in BX, CX and DX, and one shared buffer at ES:DI for longer input and for results. The
 * wrappers pack their arguments, go through Call and decode the buffer at once, because the next
 * Call overwrites it. After a service the processor gets back the register state saved at
 * construction, so nothing the driver leaves in the registers reaches the host.
 */
#include "hosts/demo/service_client.h"

#include <stdexcept>
#include <vector>

namespace sixtyfour::demo {

namespace {

constexpr std::uint8_t kServiceVector = 0x06;
constexpr std::uint8_t kKeyboardVector = 0x16;
constexpr std::uint16_t kKeyAvailable = 0x0100, kReadKey = 0x0000;
// More than the BIOS buffer holds: the loop ends even if keys keep coming.
constexpr int kMostKeysDiscarded = 64;
constexpr std::uint16_t kHostFlags = flag::kInterrupt | flag::kAlwaysSet;

constexpr std::uint16_t Word(std::uint8_t high, std::uint8_t low) { return static_cast<std::uint16_t>(high << 8 | low); }

}  // namespace

// The host's own process provides the segment psp_, which holds both the call buffer and the Enter
// filter at separate offsets.
ServiceClient::ServiceClient(Machine& machine)
    : machine_(machine),
      psp_(machine.dos().CreateHostProcess(kHostParagraphs)),
      host_(machine.cpu().regs()),
      enter_answers_(machine, FarPtr{psp_, kEnterFilterOffset}) {
  host_.flags = kHostFlags;
}

bool ServiceClient::StartDriver(Program& program) {
  // The program runs on the same processor and leaves its own registers behind, so the host's are
  // restored before anything else. The result tells whether the driver stayed resident to serve
  // later calls.
  const ProgramExit exit = machine_.dos().Start(program);
  machine_.cpu().regs() = host_;
  return exit.resident;
}

void ServiceClient::Call(int service, CallRegisters registers, std::span<const std::uint8_t> input) {
  // The observer runs before memory or registers change, and sees the input without the filling
  // added below.
  if (observer_) observer_(service, registers, input);
  Memory& memory = machine_.memory();
  for (int i = 0; i < kBufferBytes; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    // The rest of the buffer is filled with kSentinel, so old results cannot pass for new ones and
    // a service that writes nothing can be recognised; LiftAndDrag relies on this.
    memory.Write8(Buffer() + i, at < input.size() ? input[at] : kSentinel);
  }
  Registers r = host_;
  r.si = static_cast<std::uint16_t>(service);
  r.bx = registers.bx;
  r.cx = registers.cx;
  r.dx = registers.dx;
  r.ds = r.es = psp_;
  r.di = kBufferOffset;
  machine_.cpu().regs() = r;
  machine_.cpu().Interrupt(kServiceVector);
  machine_.cpu().regs() = host_;
}

void ServiceClient::DiscardTypedKeys() {
  machine_.cpu().regs() = host_;
  // The loop ends at the first empty answer. A key whose byte is 0 still counts as a key, since
  // the optional holds a value.
  for (int i = 0; i < kMostKeysDiscarded && TakeTypedKey(); ++i) {
  }
}

std::optional<std::uint8_t> ServiceClient::TakeTypedKey() {
  Registers r = host_;
  // Function 01h only looks and sets the zero flag when no key waits. Function 00h would wait for
  // a key, so it is called only once one is known to be there.
  r.ax = kKeyAvailable;
  machine_.cpu().Int86(kKeyboardVector, r);
  std::optional<std::uint8_t> key;
  if (!(r.flags & flag::kZero)) {
    r = host_;
    r.ax = kReadKey;
    machine_.cpu().Int86(kKeyboardVector, r);
    // Only the low byte is kept: an arrow key, which has no character, comes back as 0 or E0h and
    // not as an empty result.
    key = r.al();
  }
  machine_.cpu().regs() = host_;
  return key;
}

void ServiceClient::CallWithString(int service, std::string_view text) {
  // A NUL inside the text would end the path early for the driver, so it is refused here; the
  // closing NUL is added below.
  if (text.size() > kLongestPath || text.find('\0') != std::string_view::npos) {
    throw std::invalid_argument("a path for the driver holds at most 20 characters and no NUL");
  }
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  Call(service, {}, bytes);
}

std::uint8_t ServiceClient::ResultByte(int index) const { return machine_.memory().Read8(Buffer() + index); }

std::uint16_t ServiceClient::ResultWord(int index) const {
  // Words lie low byte first: the bytes 34h, 12h give 1234h.
  return Word(ResultByte(index + 1), ResultByte(index));
}

void ServiceClient::RemoveDriver() { Call(0); }
void ServiceClient::Initialise() { Call(1); }
void ServiceClient::ShowAdvert(std::string_view path) { CallWithString(2, path); }

void ServiceClient::DrawIcon(int selector, int column, int row) {
  Call(3, {.bx = static_cast<std::uint16_t>(selector), .cx = static_cast<std::uint16_t>(column),
           .dx = static_cast<std::uint16_t>(row)});
}

void ServiceClient::ClearStatusLine() { Call(4); }

bool ServiceClient::SetSquare(int square, std::int8_t code, ShowSquare show) {
  // The driver's piece codes have the opposite sign to the host's: code 3 is sent as FDh, code -3
  // as 03h.
  const auto negated = static_cast<std::uint8_t>(-code);
  Call(5, {.bx = static_cast<std::uint8_t>(square), .cx = negated, .dx = static_cast<std::uint8_t>(show)});
  return ResultByte() == 1;
}

void ServiceClient::ShowPointer(std::uint8_t colour_flag) { Call(6, {.bx = colour_flag}); }
void ServiceClient::HidePointer() { Call(7); }
void ServiceClient::LoadLanguage(std::string_view path) { CallWithString(8, path); }
void ServiceClient::PrepareBar() { Call(9); }

PointerPosition ServiceClient::ReadPointer() {
  Call(10);
  return PointerPosition{ResultWord(0), ResultWord(2)};
}

BarChoice ServiceClient::PollBar() {
  Call(11);
  return BarChoice{ResultWord(0), ResultWord(2)};
}

void ServiceClient::PrepareSingleBar() { Call(12); }

int ServiceClient::RunMenu(int menu, int preset, int default_item) {
  // The filter is in place for this one service only, and is removed even if the call throws. BX
  // and CX both carry twice the menu number, and DX holds the preset above the default item: menu
  // 6 with preset 2 and default 3 gives 12, 12 and 0203h.
  enter_answers_.While([&] {
    Call(13, {.bx = static_cast<std::uint16_t>(2 * menu), .cx = static_cast<std::uint16_t>(2 * menu),
              .dx = Word(static_cast<std::uint8_t>(preset), static_cast<std::uint8_t>(default_item))});
  });
  return ResultByte();
}

void ServiceClient::ShowWaitMessage() { Call(14); }
void ServiceClient::CloseMenu() { Call(15); }

std::array<std::uint8_t, 10> ServiceClient::ReadString54() {
  Call(16);
  std::array<std::uint8_t, 10> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = ResultByte(static_cast<int>(i));
  return bytes;
}

void ServiceClient::ShowMenu(int menu) {
  Call(17, {.bx = static_cast<std::uint16_t>(2 * menu), .cx = static_cast<std::uint16_t>(2 * menu)});
}

std::uint8_t ServiceClient::ReadKeyByte() {
  Call(18);
  return ResultByte();
}

void ServiceClient::RemoveHooks() { Call(19); }
void ServiceClient::ClearBoard() { Call(20); }

ViewSettings ServiceClient::ReadViewSettings() {
  Call(21);
  return ViewSettings{
      .turn_angle = static_cast<std::int16_t>(ResultWord(0)),
      .tilt_divisor = ResultWord(2),
      .view_kind = ResultByte(4),
      .game_kind = ResultByte(5),
      .labels = ResultByte(6),
      .orientation = ResultByte(7),
      .piece_set = ResultByte(8),
  };
}

void ServiceClient::WriteViewSettings(const ViewSettings& s) {
  const auto angle = static_cast<std::uint16_t>(s.turn_angle);
  // The same nine-byte layout that ReadViewSettings decodes, so the two must change together. An
  // angle of -90 is FFA6h and goes out as A6h, FFh.
  const std::array<std::uint8_t, 9> record{
      static_cast<std::uint8_t>(angle),          static_cast<std::uint8_t>(angle >> 8),
      static_cast<std::uint8_t>(s.tilt_divisor), static_cast<std::uint8_t>(s.tilt_divisor >> 8),
      s.view_kind, s.game_kind, s.labels, s.orientation, s.piece_set};
  Call(22, {}, record);
}

void ServiceClient::LoadPieceSet() { Call(23); }
void ServiceClient::RedrawPieces() { Call(24); }

void ServiceClient::MovePiece(const MovePath& path) {
  // The closing 0 is part of the path and counts towards the 16 bytes: a path of three squares has
  // size 4.
  if (path.empty() || path.back() != 0 || path.size() > 16) {
    throw std::invalid_argument("a move path holds 1..15 squares and its closing 0");
  }
  Call(25, {}, path);
}

// This service takes the square times four, unlike SetSquare and LiftAndDrag, which pass it as it
// is: square 12 goes out as 48.
void ServiceClient::PointerOntoSquare(int square) { Call(26, {.bx = static_cast<std::uint16_t>(4 * square)}); }

int ServiceClient::WhatIsUnderPointer() {
  Call(27);
  return ResultByte();
}

std::optional<int> ServiceClient::LiftAndDrag(int square) {
  Call(28, {.bx = static_cast<std::uint8_t>(square)});
  const std::uint8_t target = ResultByte();
  // The sentinel still standing in the first byte means that the service named no target square.
  if (target == kSentinel) return std::nullopt;
  return target;
}

void ServiceClient::TurnBoard() { Call(29); }

char ServiceClient::ReadAdapterLetter() {
  Call(30);
  return static_cast<char>(ResultByte());
}

void ServiceClient::RedrawBoard(bool leave_visible_page) {
  Call(31, {.dx = static_cast<std::uint16_t>(leave_visible_page ? 2 : 0)});
}

std::string ServiceClient::ReadLanguageName(int language) {
  Call(32, {.bx = static_cast<std::uint8_t>(language)});
  std::string name;
  // All eight bytes are taken as they stand, so any padding stays in the name.
  for (int i = 0; i < 8; ++i) name.push_back(static_cast<char>(ResultByte(i)));
  return name;
}

}  // namespace sixtyfour::demo
