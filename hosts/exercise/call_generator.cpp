/*
 * Turns a stream of bytes into service calls, either nearly unrestricted or held to chosen ranges.
 * The generator keeps no state between calls: what comes next depends on the source alone, so the
 * same bytes give the same calls. How many bytes a call uses depends on the branches taken, and
 * adding or reordering a draw changes everything generated after it.
 */
#include "hosts/exercise/call_generator.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace sixtyfour::exercise {

namespace {

// Paths a service may be given; the first letter of a GRAPHICS or ADVERTS name is the adapter's.
constexpr std::array<std::string_view, 5> kLanguages = {"LANGUAGE\\ENGLISH.LAN", "LANGUAGE\\DEUTSCH.LAN",
                                                        "LANGUAGE\\FRANCAIS.LAN", "LANGUAGE\\ITALIANO.LAN",
                                                        "LANGUAGE\\ESPANOL.LAN"};
constexpr std::array<std::string_view, 4> kAdverts = {"ADVERTS\\?AD1.LBM", "ADVERTS\\?AD2.LBM", "ADVERTS\\?AD3.LBM",
                                                      "ADVERTS\\?AD9.LBM"};
// Menus of the language files that have items to choose (the others are messages).
constexpr std::array<std::uint8_t, 15> kChoiceMenus = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 18};
constexpr std::array<std::int8_t, 13> kPieceCodes = {0, 2, 3, 4, 5, 6, 7, -2, -3, -4, -5, -6, -7};

// Low byte first: 34h then 12h gives 1234h. The separate statement fixes the order of the two
// draws, which a single expression would leave open.
std::uint16_t Word(ByteSource& source) {
  const std::uint8_t low = source.Next();
  return static_cast<std::uint16_t>(low | source.Next() << 8);
}

template <typename T, std::size_t N>
T Pick(ByteSource& source, const std::array<T, N>& from) {
  // The remainder keeps the index in range: byte 7 with five entries picks index 2.
  return from[source.Next() % N];
}

// Row and column each run from 1 to 8, so results lie between 11 and 88 and never end in 0 or 9.
// Bytes 6 and 4 give row 7, column 5: square 75.
std::uint8_t Square(ByteSource& source) {
  const std::uint8_t row = static_cast<std::uint8_t>(1 + source.Next() % 8);
  return static_cast<std::uint8_t>(10 * row + 1 + source.Next() % 8);
}

void Put(ServiceCall& call, std::string_view text, char adapter_letter) {
  // One place is kept for the closing zero, so a long text is cut short. The stored count includes
  // that zero.
  const std::size_t n = std::min(text.size(), call.input.size() - 1);
  for (std::size_t i = 0; i < n; ++i) call.input[i] = static_cast<std::uint8_t>(text[i] == '?' ? adapter_letter : text[i]);
  call.input[n] = 0;
  call.input_bytes = static_cast<std::uint8_t>(n + 1);
}

}  // namespace

ServiceCall CallGenerator::Next(ByteSource& source) const {
  return arguments_ == Arguments::kAny ? Any(source) : InRange(source);
}

ServiceCall CallGenerator::Any(ByteSource& source) const {
  ServiceCall call;
  call.service = static_cast<std::uint16_t>(source.Next() % 34);
  call.bx = Word(source);
  call.cx = Word(source);
  call.dx = Word(source);
  call.bp = Word(source);
  // One byte decides several things: the low two bits choose the kind of input, 40h asks for a
  // changed byte and 80h holds the left button. C1h therefore means a language path with a byte
  // changed and the button held.
  const std::uint8_t shape = source.Next();
  call.gesture.dx = static_cast<std::int8_t>(source.Next());
  call.gesture.dy = static_cast<std::int8_t>(source.Next());
  call.gesture.hold_left = shape & 0x80;
  const char letter = adapter_ == Adapter::kEga ? 'E' : 'C';
  switch (shape % 4) {
    case 0: break;  // no input
    case 1: Put(call, Pick(source, kLanguages), letter); break;
    case 2: Put(call, Pick(source, kAdverts), letter); break;
    case 3:
      // The extra one lets the length reach the full size of the array; no closing zero is added
      // to these bytes.
      call.input_bytes = static_cast<std::uint8_t>(source.Next() % (call.input.size() + 1));
      for (std::size_t i = 0; i < call.input_bytes; ++i) call.input[i] = source.Next();
      break;
  }
  // A few bytes of a chosen path changed, to reach the name checks.
  if (shape % 4 != 0 && shape % 4 != 3 && (shape & 0x40)) {
    // The value is drawn before the position, because the right side of an assignment is evaluated
    // first. The position ranges over the whole array, so it can hit the closing zero or a byte
    // beyond the counted input.
    call.input[source.Next() % call.input.size()] = source.Next();
  }
  return call;
}

// Registers and input that a case does not set keep the defaults of ServiceCall, and services
// without a case go out with nothing but defaults. Service 33, which Any can produce, is not in
// the list either.
ServiceCall CallGenerator::InRange(ByteSource& source) const {
  // Services 0, 1 and 19 end the session or start it again; the soak calls them itself.
  static constexpr std::array<std::uint8_t, 30> kServices = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                             12, 13, 14, 15, 16, 17, 18, 20, 21, 22,
                                                             23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
  ServiceCall call;
  call.service = Pick(source, kServices);
  const char letter = adapter_ == Adapter::kEga ? 'E' : 'C';
  switch (call.service) {
    case 2: Put(call, Pick(source, kAdverts), letter); break;
    case 3:
      call.bx = source.Next() % 10;
      call.cx = source.Next() % 40;
      call.dx = source.Next() % 25;
      break;
    case 5:
      call.bx = Square(source);
      // The cast to a byte leaves the high half of cx zero: code 2 becomes -2 and is passed as
      // 00FEh.
      call.cx = static_cast<std::uint8_t>(-Pick(source, kPieceCodes));
      call.dx = source.Next() % 3;
      break;
    case 6: call.bx = source.Next() % 2; break;
    case 8: Put(call, Pick(source, kLanguages), letter); break;
    case 11:
      // Now and then the pointer goes up to the headers, so that a pull-down opens.
      call.gesture.dx = static_cast<std::int8_t>(source.Next());
      // An odd byte gives -400, far beyond what a signed byte can hold; an even one draws a second
      // byte for an ordinary movement.
      call.gesture.dy = source.Next() % 2 ? -400 : static_cast<std::int8_t>(source.Next());
      break;
    case 13: {
      const std::uint16_t menu = Pick(source, kChoiceMenus);
      call.bx = call.cx = static_cast<std::uint16_t>(2 * menu);
      const std::uint8_t preset = source.Next() % 3;
      // The high byte is the preset and the low byte a value below it: preset 2 with a next byte
      // of 5 gives 0201h. The test for zero avoids a remainder by zero.
      call.dx = static_cast<std::uint16_t>(preset << 8 | (preset ? source.Next() % preset : 0));
      break;
    }
    case 17: {
      // Drawn from 0 to 19 rather than from kChoiceMenus, so menus that are only messages occur
      // here too.
      const std::uint16_t menu = source.Next() % 20;
      call.bx = call.cx = static_cast<std::uint16_t>(2 * menu);
      break;
    }
    case 22: {
      const auto turn = static_cast<std::int16_t>(-20 + source.Next() % 40);
      const auto tilt = static_cast<std::uint16_t>(22 + source.Next() % 24);
      // The turn, from -20 to 19, is stored low byte first: -20 becomes ECh, FFh. A braced list is
      // evaluated from left to right, so the draws keep a fixed order.
      const std::array<std::uint8_t, 9> record = {
          static_cast<std::uint8_t>(turn), static_cast<std::uint8_t>(turn >> 8), static_cast<std::uint8_t>(tilt), 0,
          static_cast<std::uint8_t>(2 + source.Next() % 2), static_cast<std::uint8_t>(source.Next() % 2),
          static_cast<std::uint8_t>(source.Next() % 2), static_cast<std::uint8_t>(source.Next() % 4),
          static_cast<std::uint8_t>(source.Next() % 9)};
      std::copy(record.begin(), record.end(), call.input.begin());
      call.input_bytes = record.size();
      break;
    }
    case 25: {
      // Two to four squares and a closing zero, hence a count of 3 to 5. Nothing prevents a square
      // from occurring twice.
      const std::uint8_t squares = static_cast<std::uint8_t>(2 + source.Next() % 3);
      for (std::uint8_t i = 0; i < squares; ++i) call.input[i] = Square(source);
      call.input[squares] = 0;
      call.input_bytes = static_cast<std::uint8_t>(squares + 1);
      break;
    }
    // The product runs from 44 to 352, so it needs the full word.
    case 26: call.bx = static_cast<std::uint16_t>(4 * Square(source)); break;
    case 28:
      call.bx = Square(source);
      call.gesture.hold_left = source.Next() % 4 != 0;
      // Movement stays between -32 and 31 in both directions; three byte values in four hold the
      // button.
      call.gesture.dx = static_cast<std::int8_t>(source.Next() % 64 - 32);
      call.gesture.dy = static_cast<std::int8_t>(source.Next() % 64 - 32);
      break;
    case 31: call.dx = source.Next() % 4; break;
    case 32: call.bx = static_cast<std::uint16_t>(1 + source.Next() % 5); break;
    default: break;
  }
  return call;
}

}  // namespace sixtyfour::exercise
