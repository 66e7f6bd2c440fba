/*
 * Turns the text of a session script into a list of typed commands, each with its line number, or
 * throws ScriptFailure at the first line that does not parse. ParseScript cuts the text into lines
 * and gives each one a LineReader, which holds the cursor. ReadCommand picks a function by the
 * command word, and that function takes its operands from the same reader, left to right, so the
 * order of the reads is the grammar. Text left over after the operands is caught by ParseScript,
 * not by those functions.
 */
#include "hosts/script/script_parser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fmt/format.h>
#include <optional>
#include <string>
#include <utility>

#include "hosts/script/script_failure.h"
#include "platform/frame.h"

namespace sixtyfour {

namespace {

constexpr std::size_t kShownTokenChars = 40;
// The signed 16-bit maximum; the negative side reaches one further, to -32768.
constexpr int kMaxMickeys = 32767;

// A line feed is not listed, as ParseScript splits on it. A carriage return counts as a space, so
// lines ending in CR LF parse like lines ending in LF.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Gives -1 for a character that is no hex digit. Digits uses this for base 10 as well and turns
// down values of 10 and up itself.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The four-iterator std::equal makes strings of different lengths unequal instead of reading past
// the shorter one. The casts matter because std::tolower is undefined for a negative char.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// Digits in base 10 or 16; values beyond 32 bits stay at the first value beyond them, which no
// range admits.
std::optional<std::uint64_t> Digits(std::string_view digits, int base) {
  if (digits.empty()) return std::nullopt;
  constexpr std::uint64_t kBeyond = std::uint64_t{1} << 32;
  std::uint64_t value = 0;
  for (char c : digits) {
    int digit = HexDigit(c);
    if (digit < 0 || digit >= base) return std::nullopt;
    // Capping at each digit keeps the sum within 64 bits however long the token is: at most 2^32 *
    // 16 + 15. The loop still goes on, so a bad character behind a huge number is found.
    value = std::min(value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit), kBeyond);
  }
  return value;
}

// 123, 0x7B or 7Bh.
std::optional<std::uint64_t> Number(std::string_view token) {
  // "0x" alone and "h" alone fail the length tests and are tried as decimal, where x and h are no
  // digits. A token with both marks, such as 0x7Bh, is refused too, since the h is left among the
  // digits.
  if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) return Digits(token.substr(2), 16);
  if (token.size() > 1 && (token.back() == 'h' || token.back() == 'H')) {
    return Digits(token.substr(0, token.size() - 1), 16);
  }
  return Digits(token, 10);
}

// A token as a message shows it: quoted, unprintable bytes as \xHH, long ones cut short.
std::string Shown(std::string_view token) {
  std::string shown = "\"";
  for (char c : token.substr(0, kShownTokenChars)) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) {
      shown += fmt::format("\\x{:02X}", byte);
    } else {
      shown.push_back(c);
    }
  }
  if (token.size() > kShownTokenChars) shown += "...";
  return shown + "\"";
}

// The name and largest value of a number operand; the smallest is 0. CheckNumber takes both its
// test and its wording from here, so the two agree. `name` is only a view, so its text must
// outlive the field.
struct NumberField {
  std::string_view name;
  std::uint64_t max = 0;
  bool hex = false;  // the range is shown in hex

  std::string Range() const { return hex ? fmt::format("0..{:X}h", max) : fmt::format("0..{}", max); }
};

constexpr NumberField kServiceField{"the service number", 0xFFFF, false};
constexpr NumberField kMillisecondsField{"milliseconds", kMaxMilliseconds, false};
// Maxima are inclusive, hence the - 1 on the frame's sizes.
constexpr NumberField kXField{"X", Frame::kWidth - 1, false};
constexpr NumberField kYField{"Y", Frame::kHeight - 1, false};
constexpr NumberField kColourField{"the colour", 0xFF, false};
constexpr NumberField kPickField{"the pick value", 0xFF, false};
constexpr NumberField kKeyCodeField{"the key code", 0xFF, true};

struct RegisterName {
  std::string_view name;
  Register reg;
  bool byte;
};

// `byte` marks the halves, whose values stop at FFh instead of FFFFh. ReadRegister relies on each
// name having exactly two letters.
constexpr std::array<RegisterName, 11> kRegisters = {{
    {"ax", Register::kAx, false},
    {"bx", Register::kBx, false},
    {"cx", Register::kCx, false},
    {"dx", Register::kDx, false},
    {"bp", Register::kBp, false},
    {"bl", Register::kBl, true},
    {"bh", Register::kBh, true},
    {"cl", Register::kCl, true},
    {"ch", Register::kCh, true},
    {"dl", Register::kDl, true},
    {"dh", Register::kDh, true},
}};

// Reads one line token by token; every complaint names the line.
class LineReader {
 public:
  // `text` is one line without its line feed. The reader and the words it returns are views into
  // the script, whose text must outlive them.
  LineReader(std::string_view text, int line) : text_(text), line_(line) {}

  // True at the end of the line or at a comment.
  bool AtEnd() {
    // Moves the cursor to the next word even when the answer is false, which Word, SkipWord and
    // TakePrefix count on.
    SkipSpaces();
    return at_ == text_.size() || text_[at_] == '#';
  }

  // The next word (up to a space or a comment); `expected` says what should be there.
  std::string_view Word(std::string_view expected) {
    // A '#' starts a comment here even as an operand, so `key #` reads as a missing key and that
    // character has to be written 0x23.
    if (AtEnd()) FailEnd(expected);
    std::size_t begin = at_;
    while (at_ < text_.size() && !IsSpace(text_[at_]) && text_[at_] != '#') ++at_;
    return text_.substr(begin, at_ - begin);
  }

  // The word that begins right at the cursor, as after `bytes=`.
  std::string_view AttachedWord(std::string_view expected) {
    std::size_t begin = at_;
    while (at_ < text_.size() && !IsSpace(text_[at_]) && text_[at_] != '#') ++at_;
    if (at_ == begin) FailAttached(expected);
    return text_.substr(begin, at_ - begin);
  }

  // Consumes the next word when it is `word`.
  bool SkipWord(std::string_view word) {
    if (AtEnd()) return false;
    const std::size_t begin = at_;
    // The whole word is compared, so `once` is not taken for `on`. The argument never shows in a
    // message, since AtEnd was tested above.
    if (Word(word) == word) return true;
    at_ = begin;
    return false;
  }

  // Consumes `prefix` when the next word begins with it.
  bool TakePrefix(std::string_view prefix) {
    if (AtEnd() || text_.substr(at_, prefix.size()) != prefix) return false;
    // The cursor stays right behind the prefix, where ReadQuoted and AttachedWord expect the value
    // to begin.
    at_ += prefix.size();
    return true;
  }

  std::uint64_t ReadNumber(const NumberField& field) {
    return CheckNumber(Word(fmt::format("{} (a number {})", field.name, field.Range())), field);
  }

  // Takes a token already cut out of the line, for numbers with something in front, such as `+250`
  // or `bl=7`. A token that is no number and a number out of range get different messages: 256 as
  // a colour gives "the colour must be 0..255, got 256".
  std::uint64_t CheckNumber(std::string_view token, const NumberField& field) {
    std::optional<std::uint64_t> value = Number(token);
    if (!value) Fail(fmt::format("{} (a number {})", field.name, field.Range()), token);
    if (*value > field.max) {
      throw ScriptFailure(line_, fmt::format("{} must be {}, got {}", field.name, field.Range(), token));
    }
    return *value;
  }

  // A signed count of mickeys: a negative decimal or any unsigned number.
  int ReadMickeys(std::string_view name) {
    const std::string range = fmt::format("-{}..{}", kMaxMickeys + 1, kMaxMickeys);
    const std::string expected = fmt::format("{} (mickeys {})", name, range);
    std::string_view token = Word(expected);
    const bool negative = token.starts_with('-');
    // After a minus only decimal digits count: -16 is read, while -0x10 and -10h are refused.
    std::optional<std::uint64_t> magnitude = negative ? Digits(token.substr(1), 10) : Number(token);
    if (!magnitude) Fail(expected, token);
    // So -32768 passes, while 32768 does not, even when written 8000h.
    const std::uint64_t limit = negative ? kMaxMickeys + 1 : kMaxMickeys;
    if (*magnitude > limit) throw ScriptFailure(line_, fmt::format("{} must be {}, got {}", name, range, token));
    return negative ? -static_cast<int>(*magnitude) : static_cast<int>(*magnitude);
  }

  // The rest of a str="..." value, after the opening `str=`.
  std::vector<std::uint8_t> ReadQuoted() {
    if (at_ == text_.size() || text_[at_] != '"') FailAttached("a quoted string right after str=");
    ++at_;
    std::vector<std::uint8_t> bytes;
    for (;;) {
      if (at_ == text_.size()) throw ScriptFailure(line_, "expected a closing quote for str=, got the end of the line");
      // Characters are taken one by one and not through Word, so spaces and '#' inside the quotes
      // are kept as text.
      char c = text_[at_++];
      if (c == '"') break;
      if (c == '\\') {
        constexpr std::string_view kEscapes = "\\\\ or \\\" after a backslash in str=";
        if (at_ == text_.size()) FailEnd(kEscapes);
        c = text_[at_++];
        // A backslash before another letter is refused, so a backslash and an n do not become a
        // line break.
        if (c != '\\' && c != '"') Fail(kEscapes, std::string_view(&text_[at_ - 1], 1));
      }
      bytes.push_back(static_cast<std::uint8_t>(c));
    }
    // Without this test `str="a"bx=1` would pass as two operands. A comment may follow the quote
    // directly.
    if (at_ < text_.size() && !IsSpace(text_[at_]) && text_[at_] != '#') {
      constexpr std::string_view kSpace = "a space after the closing quote of str=";
      Fail(kSpace, AttachedWord(kSpace));
    }
    // The text goes to the call with a terminating zero: str="AB" gives 41h 42h 00h, and str=""
    // gives a single 00h, not an empty input.
    bytes.push_back(0);
    return bytes;
  }

  void ExpectEnd() {
    if (!AtEnd()) Fail("the end of the line", Word("the end of the line"));
  }

  [[noreturn]] void Fail(std::string_view expected, std::string_view got) const {
    throw ScriptFailure(line_, fmt::format("expected {}, got {}", expected, Shown(got)));
  }
  [[noreturn]] void FailEnd(std::string_view expected) const {
    throw ScriptFailure(line_, fmt::format("expected {}, got the end of the line", expected));
  }
  // For complaints that do not fit the expected-and-got pattern; the line number is still added.
  [[noreturn]] void Reject(const std::string& message) const { throw ScriptFailure(line_, message); }

 private:
  void SkipSpaces() {
    while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
  }
  // Complains that what should follow at the cursor without a space is not there.
  [[noreturn]] void FailAttached(std::string_view expected) {
    // Noted before AtEnd moves the cursor past it. `bytes= 08` is then told about the space, while
    // `bytes=` with only spaces behind it is told about the end of the line.
    const bool space = at_ < text_.size() && IsSpace(text_[at_]);
    if (AtEnd()) FailEnd(expected);
    if (space) throw ScriptFailure(line_, fmt::format("expected {}, got a space", expected));
    // Reached only from ReadQuoted, for text such as `str=abc`; AttachedWord fails on nothing but
    // a space, a comment or the end of the line.
    Fail(expected, Word(expected));
  }

  std::string_view text_;
  int line_;
  // Index of the next character to read, from 0 up to and including text_.size().
  std::size_t at_ = 0;
};

// Picks `word` out of `choices` (word, value pairs) or complains with `expected`.
template <typename T, std::size_t N>
T Choose(LineReader& reader, std::string_view expected, const std::array<std::pair<std::string_view, T>, N>& choices) {
  std::string_view word = reader.Word(expected);
  for (const auto& [name, value] : choices) {
    if (word == name) return value;
  }
  // Fail does not return, so no value is needed after it; the functions below that choose by a
  // word end the same way.
  reader.Fail(expected, word);
}

// Needs exactly two digits: 8 is refused and 08 is read. For 28 the digits give 2 << 4 | 8 = 28h.
// An empty token fails on its size before a digit is looked at.
std::uint8_t HexByte(LineReader& reader, std::string_view token, std::string_view expected) {
  if (token.size() != 2 || HexDigit(token[0]) < 0 || HexDigit(token[1]) < 0) reader.Fail(expected, token);
  return static_cast<std::uint8_t>(HexDigit(token[0]) << 4 | HexDigit(token[1]));
}

// Checked while parsing, so an input too long for the buffer stops the script before a command
// runs. The limit itself is allowed: 4096 bytes pass and 4097 do not.
void CheckInputSize(LineReader& reader, std::string_view form, std::size_t size) {
  if (size > kCallBufferBytes) {
    reader.Reject(fmt::format("{} holds {} bytes, more than the host's buffer of {}", form, size, kCallBufferBytes));
  }
}

// Takes `08,00,28` apart into 08h 00h 28h; unlike str=, no zero is added. A doubled or trailing
// comma leaves an empty piece, which HexByte refuses. So does a space after a comma, because it
// ends the word.
std::vector<std::uint8_t> ByteList(LineReader& reader, std::string_view list) {
  constexpr std::string_view kExpected = "a two-digit hex byte in bytes=";
  std::vector<std::uint8_t> bytes;
  std::size_t begin = 0;
  for (;;) {
    std::size_t comma = list.find(',', begin);
    // For the last byte `comma` is npos, and the huge length that results makes substr stop at the
    // end of the list.
    bytes.push_back(HexByte(reader, list.substr(begin, comma - begin), kExpected));
    if (comma == std::string_view::npos) break;
    begin = comma + 1;
  }
  CheckInputSize(reader, "bytes=", bytes.size());
  return bytes;
}

// Splits `bl=7` at the first '='. The name is judged before the value, so an unknown register is
// reported as such even when the '=' is missing too.
RegisterSetting ReadRegister(LineReader& reader, std::string_view token) {
  constexpr std::string_view kExpected = "a register name (ax bx cx dx bp bl bh cl ch dl dh)";
  std::size_t equals = token.find('=');
  std::string_view name = token.substr(0, equals);
  auto found = std::find_if(kRegisters.begin(), kRegisters.end(), [&](const RegisterName& r) { return r.name == name; });
  if (found == kRegisters.end()) reader.Fail(kExpected, name);
  std::string upper = fmt::format("{}{}", static_cast<char>(std::toupper(name[0])), static_cast<char>(std::toupper(name[1])));
  // `field` only views `upper`, which has to live until CheckNumber is done. For bl=100h the
  // message reads "BL must be 0..FFh, got 100h".
  NumberField field{upper, found->byte ? 0xFFu : 0xFFFFu, true};
  if (equals == std::string_view::npos) reader.Fail(fmt::format("{}=VALUE (a number {})", name, field.Range()), token);
  if (equals + 1 == token.size()) {
    reader.Reject(fmt::format("expected a number {} right after {}=, got nothing", field.Range(), name));
  }
  return RegisterSetting{found->reg, static_cast<std::uint16_t>(reader.CheckNumber(token.substr(equals + 1), field))};
}

// Operands may come in any order, and a register named twice keeps both settings.
CallService ParseCall(LineReader& reader) {
  CallService call;
  call.service = static_cast<std::uint16_t>(reader.ReadNumber(kServiceField));
  bool has_input = false;
  // Called before the value is read, so a second input is refused for being the second, even if it
  // is malformed.
  auto claim_input = [&] {
    if (has_input) reader.Reject("a call takes one str= or bytes=, this one has two");
    has_input = true;
  };
  while (!reader.AtEnd()) {
    // Both prefixes have to be tried before ReadRegister, which would refuse `str` and `bytes` as
    // register names.
    if (reader.TakePrefix("str=")) {
      claim_input();
      call.input = reader.ReadQuoted();
      // The size includes the terminating zero, so the longest text is 4095 bytes.
      CheckInputSize(reader, "str=", call.input.size());
    } else if (reader.TakePrefix("bytes=")) {
      claim_input();
      call.input = ByteList(reader, reader.AttachedWord("two-digit hex bytes right after bytes= (08,00,28)"));
    } else {
      call.registers.push_back(ReadRegister(reader, reader.Word("a register setting")));
    }
  }
  return call;
}

MouseButton ReadButton(LineReader& reader) {
  static constexpr std::array<std::pair<std::string_view, MouseButton>, 2> kButtons = {{
      {"left", MouseButton::kLeft},
      {"right", MouseButton::kRight},
  }};
  return Choose(reader, "a button (left right)", kButtons);
}

// One character stands for its own byte, digits included: `key 5` types 35h, and code 5 is written
// 0x5. The trailing-h form is refused here, as is a character that UTF-8 writes in several bytes.
KeyTyped ReadKey(LineReader& reader) {
  constexpr std::string_view kExpected = "a key (one character, or 0xHH for its code)";
  std::string_view token = reader.Word(kExpected);
  if (token.size() == 1) return KeyTyped{static_cast<std::uint8_t>(token[0])};
  if (!token.starts_with("0x") && !token.starts_with("0X")) reader.Fail(kExpected, token);
  return KeyTyped{static_cast<std::uint8_t>(reader.CheckNumber(token, kKeyCodeField))};
}

ExpectPixel ReadExpectPixel(LineReader& reader) {
  ExpectPixel expect;
  expect.x = static_cast<int>(reader.ReadNumber(kXField));
  expect.y = static_cast<int>(reader.ReadNumber(kYField));
  expect.colour = static_cast<std::uint8_t>(reader.ReadNumber(kColourField));
  return expect;
}

ExpectPick ReadExpectPick(LineReader& reader) {
  ExpectPick expect;
  expect.x = static_cast<int>(reader.ReadNumber(kXField));
  expect.y = static_cast<int>(reader.ReadNumber(kYField));
  expect.value = static_cast<std::uint8_t>(reader.ReadNumber(kPickField));
  return expect;
}

Screenshot ReadScreenshot(LineReader& reader) {
  constexpr std::string_view kExpected = "a file name ending in .png or .ppm";
  std::string_view file = reader.Word(kExpected);
  std::string_view extension = file.size() >= 4 ? file.substr(file.size() - 4) : std::string_view{};
  // At least one character must stand before the extension, so `.png` alone is refused. Being read
  // as a word, the name cannot hold a space or a '#'.
  if (file.size() <= 4 || !(EqualsIgnoringCase(extension, ".png") || EqualsIgnoringCase(extension, ".ppm"))) {
    reader.Fail(kExpected, file);
  }
  return Screenshot{std::filesystem::path(file)};
}

Dump ReadDump(LineReader& reader) {
  // Built at compile time from kDumpBuffers plus `all`, so a buffer added there is accepted here.
  // The message below lists the names by hand and has to be kept in step.
  static constexpr auto kSources = [] {
    std::array<std::pair<std::string_view, DumpSource>, kDumpBuffers.size() + 1> sources{};
    std::copy(kDumpBuffers.begin(), kDumpBuffers.end(), sources.begin());
    sources.back() = {"all", DumpSource::kAll};
    return sources;
  }();
  Dump dump;
  dump.source = Choose(reader, "what to dump (visible page0 page1 offscreen pick all)", kSources);
  dump.file = std::filesystem::path(reader.Word("a file name"));
  return dump;
}

ExpectOut ReadExpectOut(LineReader& reader) {
  constexpr std::string_view kExpected = "the bytes the call wrote (HH HH ... or -)";
  ExpectOut expect;
  std::string_view first = reader.Word(kExpected);
  // The dash has to stand alone: a byte after it is caught by ExpectEnd, and a dash after a byte
  // by HexByte.
  if (first == "-") return expect;
  expect.bytes.push_back(HexByte(reader, first, kExpected));
  while (!reader.AtEnd()) expect.bytes.push_back(HexByte(reader, reader.Word(kExpected), kExpected));
  return expect;
}

Command ReadExpect(LineReader& reader) {
  constexpr std::string_view kExpected = "what to expect (out pixel pick)";
  std::string_view what = reader.Word(kExpected);
  if (what == "out") return ReadExpectOut(reader);
  if (what == "pixel") return ReadExpectPixel(reader);
  if (what == "pick") return ReadExpectPick(reader);
  reader.Fail(kExpected, what);
}

TimedAction ReadTimedAction(LineReader& reader) {
  constexpr std::string_view kExpected = "an event (move press release key screenshot dump expect)";
  std::string_view what = reader.Word(kExpected);
  if (what == "move") {
    MouseMotion motion;
    motion.dx = reader.ReadMickeys("DX");
    motion.dy = reader.ReadMickeys("DY");
    return InputEvent{motion};
  }
  if (what == "press") return InputEvent{MouseButtonChange{ReadButton(reader), true}};
  if (what == "release") return InputEvent{MouseButtonChange{ReadButton(reader), false}};
  if (what == "key") return InputEvent{ReadKey(reader)};
  if (what == "screenshot") return ReadScreenshot(reader);
  if (what == "dump") return ReadDump(reader);
  // TimedAction has no ExpectOut, so `out` is refused at a moment, though ReadExpect takes it on a
  // line of its own.
  if (what == "expect") {
    constexpr std::string_view kExpectedCheck = "what to expect at a moment (pixel pick)";
    std::string_view check = reader.Word(kExpectedCheck);
    if (check == "pixel") return ReadExpectPixel(reader);
    if (check == "pick") return ReadExpectPick(reader);
    reader.Fail(kExpectedCheck, check);
  }
  reader.Fail(kExpected, what);
}

Timed ReadTimed(LineReader& reader) {
  constexpr std::string_view kExpected = "+MS (milliseconds from now)";
  Timed timed;
  std::string_view delay = reader.Word(kExpected);
  if (!delay.starts_with('+')) reader.Fail(kExpected, delay);
  // A lone `+` leaves an empty token, which CheckNumber refuses; +0 is accepted.
  timed.milliseconds = reader.CheckNumber(delay.substr(1), kMillisecondsField);
  timed.action = ReadTimedAction(reader);
  return timed;
}

// Shared by `adapter` and `on`, so both take the same names.
constexpr std::array<std::pair<std::string_view, Adapter>, 2> kAdapters = {{
    {"ega", Adapter::kEga},
    {"cga", Adapter::kCga},
}};

// `expected` names the commands allowed where this one stands, for the message when it is none.
Command ReadCommand(LineReader& reader, std::string_view expected) {
  std::string_view word = reader.Word(expected);
  if (word == "adapter") return SelectAdapter{Choose(reader, "an adapter (ega cga)", kAdapters)};
  if (word == "mouse") {
    static constexpr std::array<std::pair<std::string_view, MousePresence>, 3> kPresences = {{
        {"present", MousePresence::kPresent},
        {"absent", MousePresence::kAbsent},
        {"novector", MousePresence::kNoVector},
    }};
    return SelectMouse{Choose(reader, "a mouse (present absent novector)", kPresences)};
  }
  if (word == "start") return StartProgram{};
  if (word == "call") return ParseCall(reader);
  if (word == "at") return ReadTimed(reader);
  if (word == "wait") return Wait{reader.ReadNumber(kMillisecondsField)};
  if (word == "expect") return ReadExpect(reader);
  if (word == "screenshot") return ReadScreenshot(reader);
  if (word == "dump") return ReadDump(reader);
  if (word == "time") return ShowTime{};
  // `on` is not known here, so a second one, as in `on ega on cga start`, ends in this complaint.
  reader.Fail(expected, word);
}

}  // namespace

std::vector<ScriptCommand> ParseScript(std::string_view text) {
  // Editors on some systems begin a UTF-8 file with a byte-order mark.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Left in place, the mark would become part of the first word, which would then match no
  // command.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<ScriptCommand> commands;
  int line = 0;
  while (!text.empty()) {
    // Counted before the test for blank lines, so the numbers match those of an editor.
    ++line;
    std::size_t end = text.find('\n');
    LineReader reader(text.substr(0, end), line);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (reader.AtEnd()) continue;
    std::optional<Adapter> only_on;
    if (reader.SkipWord("on")) {
      only_on = Choose(reader, "an adapter (ega cga)", kAdapters);
      if (reader.AtEnd()) reader.FailEnd("a command for that adapter");
    }
    Command command = ReadCommand(reader, only_on ? "a command (mouse start call at wait expect screenshot dump time)"
                                                  : "a command (on adapter mouse start call at wait expect screenshot "
                                                    "dump time)");
    // The runner compares `on` with the adapter that `adapter` selects, so the condition would
    // depend on the very thing being changed.
    if (only_on && std::holds_alternative<SelectAdapter>(command)) {
      throw ScriptFailure(line, "adapter cannot be given for one adapter only");
    }
    // The one check for surplus words after a command; the functions that read operands leave it
    // to this line.
    reader.ExpectEnd();
    commands.push_back(ScriptCommand{line, std::move(command), only_on});
  }
  return commands;
}

}  // namespace sixtyfour
