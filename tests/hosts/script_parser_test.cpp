/*
 * Checks how the text of a session script becomes a list of commands, and which message a text
 * that does not parse gives. Most tests send one line through Only, which parses it and takes the
 * single command out of its variant; OnlyTimed goes one step further, to the action inside an `at`
 * line. Good input is compared field by field. Bad input sits in one table, whose rows pair a text
 * with the full message of the ScriptFailure it must raise. No program is started here, so only
 * syntax and ranges are at stake.
 */
#include "hosts/script/script_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "hosts/script/script_failure.h"

namespace sixtyfour {
namespace {

// The one command in `text`, taken as type T. A wrong count or another type is recorded as a
// failure and the test goes on, with a default T when there is nothing of that type to return, so
// one parsing mistake can show up as several failed comparisons. T must be default constructible.
template <typename T>
T Only(std::string_view text) {
  std::vector<ScriptCommand> commands = ParseScript(text);
  EXPECT_EQ(commands.size(), 1u);
  // The EXPECT above does not stop the function, and an ASSERT cannot stand in one that returns a
  // value, so an empty list has to be caught here before commands[0] is read.
  const T* command = commands.empty() ? nullptr : std::get_if<T>(&commands[0].command);
  EXPECT_NE(command, nullptr) << text;
  return command ? *command : T{};
}

// Like Only for an `at` line: the line must parse to a Timed command, and the action it carries
// must be a T.
template <typename T>
T OnlyTimed(std::string_view text) {
  // The action is copied out because Only returns a temporary; the pointer from get_if below would
  // otherwise point into an object that is already gone.
  const TimedAction action = Only<Timed>(text).action;
  const T* typed = std::get_if<T>(&action);
  EXPECT_NE(typed, nullptr) << text;
  return typed ? *typed : T{};
}

// The length comes from the view and not from a terminator, so a NUL inside the text is kept when
// the caller gives the length.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// One spelling of a number and the value it must be read as.
struct NumberCase {
  std::string text;
  std::uint64_t value;
};

class NumberForms : public ::testing::TestWithParam<NumberCase> {};

// `wait` carries the numbers because it takes a single one with a wide range, so every spelling in
// the table fits.
TEST_P(NumberForms, ReadAsTheirValue) { EXPECT_EQ(Only<Wait>("wait " + GetParam().text).milliseconds, GetParam().value); }

// Numbers are decimal unless a 0x prefix or an h suffix, in either case, makes them hex: "10h" and
// "0x10" are both 16. With the suffix a number may begin with a letter, as "ffH" does. The last
// row is the longest wait allowed; the error table below refuses 86400001.
INSTANTIATE_TEST_SUITE_P(Script, NumberForms,
                         ::testing::Values(NumberCase{"0", 0}, NumberCase{"250", 250}, NumberCase{"0x10", 16},
                                           NumberCase{"0X1f", 31}, NumberCase{"10h", 16}, NumberCase{"29C0h", 0x29C0},
                                           NumberCase{"ffH", 255}, NumberCase{"86400000", kMaxMilliseconds}));

// Blank lines and comment lines give no command but still count, so the six lines here give three
// commands, numbered 3, 5 and 6. Failure messages rely on these numbers. The last line has no
// newline and must be read all the same.
TEST(ScriptParser, NumbersEachLineTakesBlanksAndCommentsAside) {
  std::vector<ScriptCommand> commands = ParseScript(
      "# a session\n"
      "\n"
      "adapter cga   # the second program\r\n"
      "   \t\n"
      "start\n"
      "time");
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].line, 3);
  EXPECT_EQ(std::get<SelectAdapter>(commands[0].command).adapter, Adapter::kCga);
  EXPECT_EQ(commands[1].line, 5);
  EXPECT_TRUE(std::holds_alternative<StartProgram>(commands[1].command));
  EXPECT_EQ(commands[2].line, 6);
  EXPECT_TRUE(std::holds_alternative<ShowTime>(commands[2].command));
}

// `on ADAPTER` only fills only_on; the command after it is parsed as if it stood alone. In the
// third line the words sit behind a #, so that command stays free of any adapter.
TEST(ScriptParser, OnAdapterKeepsTheCommandForThatAdapterOnly) {
  const std::vector<ScriptCommand> commands = ParseScript("on cga expect out 43\non ega wait 5\nwait 6 # on cga");
  ASSERT_EQ(commands.size(), 3u);
  // An empty optional never equals a value, so this also checks that only_on is set.
  EXPECT_EQ(commands[0].only_on, Adapter::kCga);
  EXPECT_TRUE(std::holds_alternative<ExpectOut>(commands[0].command));
  EXPECT_EQ(commands[1].only_on, Adapter::kEga);
  EXPECT_EQ(std::get<Wait>(commands[1].command).milliseconds, 5u);
  EXPECT_FALSE(commands[2].only_on.has_value());
}

TEST(ScriptParser, MousePresences) {
  EXPECT_EQ(Only<SelectMouse>("mouse present").presence, MousePresence::kPresent);
  EXPECT_EQ(Only<SelectMouse>("mouse absent").presence, MousePresence::kAbsent);
  EXPECT_EQ(Only<SelectMouse>("mouse novector").presence, MousePresence::kNoVector);
}

// The settings stay a list in the order written, neither sorted nor merged: bx stands beside its
// halves bl and bh as separate entries. The values mix the number forms, such as cx=2Ah for 42.
TEST(ScriptParser, CallKeepsItsRegisterSettingsInOrder) {
  CallService call = Only<CallService>("call 13 bx=0 cx=2Ah dh=5 dl=0x2 ax=FFFFh bp=7 bl=1 bh=2 cl=3 ch=4");
  EXPECT_EQ(call.service, 13);
  const std::vector<RegisterSetting> expected = {
      {Register::kBx, 0}, {Register::kCx, 0x2A}, {Register::kDh, 5}, {Register::kDl, 2}, {Register::kAx, 0xFFFF},
      {Register::kBp, 7}, {Register::kBl, 1},    {Register::kBh, 2}, {Register::kCl, 3}, {Register::kCh, 4},
  };
  EXPECT_EQ(call.registers, expected);
  EXPECT_TRUE(call.input.empty());
}

// Inside the quotes a backslash must be followed by a backslash or a quote, and a # is plain text;
// only the # after the closing quote starts a comment.
TEST(ScriptParser, StringInputEndsWithNulAndKeepsEscapedCharacters) {
  // The count 16 is the 15 characters of the name plus its NUL. It has to be given, because a view
  // made from the bare literal would end before the NUL.
  EXPECT_EQ(Only<CallService>(R"(call 2 str="ADVERTS\\AD1.LBM")").input, Bytes(std::string_view("ADVERTS\\AD1.LBM\0", 16)));
  EXPECT_EQ(Only<CallService>(R"(call 8 str="a \"b\" # c" # comment)").input,
            Bytes(std::string_view("a \"b\" # c\0", 10)));
  // An empty string is still one byte of input, the NUL, which is different from a call with no
  // input at all.
  EXPECT_EQ(Only<CallService>(R"(call 8 str="")").input, std::vector<std::uint8_t>{0});
}

// Each item is exactly two hex digits without prefix or suffix, so 28 means 40. Unlike str=,
// nothing is added at the end: five items give five bytes.
TEST(ScriptParser, ByteInputIsTwoDigitHex) {
  EXPECT_EQ(Only<CallService>("call 22 bytes=08,00,28,ff,0A").input, (std::vector<std::uint8_t>{8, 0, 40, 255, 10}));
}

// The NUL counts towards the limit: 4095 characters and the NUL make the full 4096 bytes. One
// character more gives 4097, which the error table expects to be refused.
TEST(ScriptParser, InputMayFillTheHostBufferExactly) {
  const std::string text(kCallBufferBytes - 1, 'x');
  EXPECT_EQ(Only<CallService>("call 2 str=\"" + text + "\"").input.size(), kCallBufferBytes);
}

// Movements are signed 16-bit numbers. Both ends of the range are tried, the upper one in hex as
// 7FFFh; a minus sign goes with decimal only, and "-0x5" is among the errors below.
TEST(ScriptParser, TimedInput) {
  const auto move = std::get<MouseMotion>(OnlyTimed<InputEvent>("at +150 move 30 -4"));
  EXPECT_EQ(move.dx, 30);
  EXPECT_EQ(move.dy, -4);
  const auto extremes = std::get<MouseMotion>(OnlyTimed<InputEvent>("at +0 move -32768 7FFFh"));
  EXPECT_EQ(extremes.dx, -32768);
  EXPECT_EQ(extremes.dy, 32767);
  const auto press = std::get<MouseButtonChange>(OnlyTimed<InputEvent>("at +100 press left"));
  EXPECT_EQ(press.button, MouseButton::kLeft);
  EXPECT_TRUE(press.down);
  const auto release = std::get<MouseButtonChange>(OnlyTimed<InputEvent>("at +300 release right"));
  EXPECT_EQ(release.button, MouseButton::kRight);
  EXPECT_FALSE(release.down);
  // A single character stands for itself, so `key 7` is the digit character and not code 7. A code
  // has to be written as 0xHH, as in the third case.
  EXPECT_EQ(std::get<KeyTyped>(OnlyTimed<InputEvent>("at +1 key 7")).character, '7');
  EXPECT_EQ(std::get<KeyTyped>(OnlyTimed<InputEvent>("at +1 key x")).character, 'x');
  EXPECT_EQ(std::get<KeyTyped>(OnlyTimed<InputEvent>("at +1 key 0x1B")).character, 0x1B);
  EXPECT_EQ(Only<Timed>("at +0x20 key 0").milliseconds, 32u);
}

// The ending of a screenshot name is accepted in either case and the name is kept as written.
// Pixel 319 199 255 uses the highest value of each range; 320, 200 and 256 are refused below.
TEST(ScriptParser, TimedCapturesAndChecks) {
  EXPECT_EQ(OnlyTimed<Screenshot>("at +200 screenshot drag.PNG").file, "drag.PNG");
  const Dump dump = OnlyTimed<Dump>("at +5 dump offscreen out/off.raw");
  EXPECT_EQ(dump.source, DumpSource::kOffscreen);
  EXPECT_EQ(dump.file, "out/off.raw");
  const ExpectPixel pixel = OnlyTimed<ExpectPixel>("at +5 expect pixel 319 199 255");
  EXPECT_EQ(pixel.x, 319);
  EXPECT_EQ(pixel.y, 199);
  EXPECT_EQ(pixel.colour, 255);
  const ExpectPick pick = OnlyTimed<ExpectPick>("at +5 expect pick 70 30 139");
  EXPECT_EQ(pick.x, 70);
  EXPECT_EQ(pick.y, 30);
  EXPECT_EQ(pick.value, 139);
}

// The bytes after `expect out` are hex without any mark, so 15 means 15h, and a lone - stands for
// a call that wrote nothing. A dump may have any file name, here just "a", while a screenshot
// needs a known ending.
TEST(ScriptParser, ChecksAndCaptures) {
  EXPECT_EQ(Only<ExpectOut>("expect out 15 0A ff").bytes, (std::vector<std::uint8_t>{0x15, 0x0A, 0xFF}));
  EXPECT_TRUE(Only<ExpectOut>("expect out -").bytes.empty());
  EXPECT_EQ(Only<ExpectPixel>("expect pixel 64 19 7").colour, 7);
  EXPECT_EQ(Only<ExpectPick>("expect pick 0 0 0").value, 0);
  EXPECT_EQ(Only<Screenshot>("screenshot board.ppm").file, "board.ppm");
  EXPECT_EQ(Only<Dump>("dump visible v.raw").source, DumpSource::kVisible);
  EXPECT_EQ(Only<Dump>("dump page0 a").source, DumpSource::kPage0);
  EXPECT_EQ(Only<Dump>("dump page1 a").source, DumpSource::kPage1);
  EXPECT_EQ(Only<Dump>("dump pick a").source, DumpSource::kPick);
}

// A script that must not parse, and the complete message, line number included.
struct ErrorCase {
  std::string text;
  std::string message;
};

class ScriptErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ScriptErrors, NameTheLineAndWhatWasExpected) {
  try {
    // The returned list is dropped on purpose, since only the exception matters; the FAIL below is
    // reached only when nothing was thrown.
    ParseScript(GetParam().text);
    FAIL() << "parsed: " << GetParam().text;
  } catch (const ScriptFailure& failure) {
    // One side is a std::string, so this compares the characters and not two pointers.
    EXPECT_EQ(failure.what(), GetParam().message);
  }
}

// Messages take two main forms. Text of the wrong kind gives "expected ..., got ...", and a
// readable number outside its range gives "must be", repeating the number as it was written:
// 10000h, not 65536. A number too long for 64 bits still counts as out of range, while "h" and
// "0x" have no digits and are no numbers. What was found is quoted with control characters
// escaped, and cut after 40 characters, as the last row shows with 60.
INSTANTIATE_TEST_SUITE_P(
    Script, ScriptErrors,
    ::testing::Values(
        ErrorCase{"start\n\ncall 5 zz=1",
                  R"(line 3: expected a register name (ax bx cx dx bp bl bh cl ch dl dh), got "zz")"},
        ErrorCase{"call 5 si=1", R"(line 1: expected a register name (ax bx cx dx bp bl bh cl ch dl dh), got "si")"},
        ErrorCase{"call 5 bx cx=1", R"(line 1: expected bx=VALUE (a number 0..FFFFh), got "bx")"},
        ErrorCase{"call 5 bx= 1", "line 1: expected a number 0..FFFFh right after bx=, got nothing"},
        ErrorCase{"call 5 bx=q", R"(line 1: expected BX (a number 0..FFFFh), got "q")"},
        ErrorCase{"call 1 bx=10000h", "line 1: BX must be 0..FFFFh, got 10000h"},
        ErrorCase{"call 1 dl=256", "line 1: DL must be 0..FFh, got 256"},
        ErrorCase{"call", "line 1: expected the service number (a number 0..65535), got the end of the line"},
        ErrorCase{"call 65536", "line 1: the service number must be 0..65535, got 65536"},
        ErrorCase{"call 1 bytes=8,00", R"(line 1: expected a two-digit hex byte in bytes=, got "8")"},
        ErrorCase{"call 1 bytes=08,,00", R"(line 1: expected a two-digit hex byte in bytes=, got "")"},
        ErrorCase{"call 1 bytes=0g", R"(line 1: expected a two-digit hex byte in bytes=, got "0g")"},
        ErrorCase{"call 1 bytes= 08", "line 1: expected two-digit hex bytes right after bytes= (08,00,28), got a space"},
        ErrorCase{"call 1 bytes=", "line 1: expected two-digit hex bytes right after bytes= (08,00,28), got the end of the line"},
        ErrorCase{R"(call 1 str="abc)", "line 1: expected a closing quote for str=, got the end of the line"},
        ErrorCase{R"(call 1 str="a\n")", R"(line 1: expected \\ or \" after a backslash in str=, got "n")"},
        ErrorCase{R"(call 1 str="a\)", R"(line 1: expected \\ or \" after a backslash in str=, got the end of the line)"},
        ErrorCase{R"(call 1 str=abc)", R"(line 1: expected a quoted string right after str=, got "abc")"},
        ErrorCase{R"(call 1 str="a"b)", R"(line 1: expected a space after the closing quote of str=, got "b")"},
        ErrorCase{R"(call 1 str="a" bytes=00)", "line 1: a call takes one str= or bytes=, this one has two"},
        ErrorCase{"call 1 str=\"" + std::string(kCallBufferBytes, 'x') + "\"",
                  "line 1: str= holds 4097 bytes, more than the host's buffer of 4096"},
        ErrorCase{"call 1 \x01", R"(line 1: expected a register name (ax bx cx dx bp bl bh cl ch dl dh), got "\x01")"},
        ErrorCase{"fly", R"(line 1: expected a command (on adapter mouse start call at wait expect screenshot dump time), got "fly")"},
        ErrorCase{"on ega fly", R"(line 1: expected a command (mouse start call at wait expect screenshot dump time), got "fly")"},
        ErrorCase{"adapter vga", R"(line 1: expected an adapter (ega cga), got "vga")"},
        ErrorCase{"on vga wait 1", R"(line 1: expected an adapter (ega cga), got "vga")"},
        ErrorCase{"on ega", "line 1: expected a command for that adapter, got the end of the line"},
        ErrorCase{"on ega adapter cga", "line 1: adapter cannot be given for one adapter only"},
        ErrorCase{"mouse", "line 1: expected a mouse (present absent novector), got the end of the line"},
        ErrorCase{"time now", R"(line 1: expected the end of the line, got "now")"},
        ErrorCase{"start # go\nstart now", R"(line 2: expected the end of the line, got "now")"},
        ErrorCase{"wait -5", R"(line 1: expected milliseconds (a number 0..86400000), got "-5")"},
        ErrorCase{"wait 86400001", "line 1: milliseconds must be 0..86400000, got 86400001"},
        ErrorCase{"wait 99999999999999999999999", "line 1: milliseconds must be 0..86400000, got 99999999999999999999999"},
        ErrorCase{"wait 12x", R"(line 1: expected milliseconds (a number 0..86400000), got "12x")"},
        ErrorCase{"wait h", R"(line 1: expected milliseconds (a number 0..86400000), got "h")"},
        ErrorCase{"wait 0x", R"(line 1: expected milliseconds (a number 0..86400000), got "0x")"},
        ErrorCase{"at 100 key 7", R"(line 1: expected +MS (milliseconds from now), got "100")"},
        ErrorCase{"at +100", "line 1: expected an event (move press release key screenshot dump expect), got the end of the line"},
        ErrorCase{"at +100 call 1", R"(line 1: expected an event (move press release key screenshot dump expect), got "call")"},
        ErrorCase{"at +100 key ab", R"(line 1: expected a key (one character, or 0xHH for its code), got "ab")"},
        ErrorCase{"at +100 key 0x100", "line 1: the key code must be 0..FFh, got 0x100"},
        ErrorCase{"at +100 press middle", R"(line 1: expected a button (left right), got "middle")"},
        ErrorCase{"at +100 move 1", "line 1: expected DY (mickeys -32768..32767), got the end of the line"},
        ErrorCase{"at +100 move -40000 0", "line 1: DX must be -32768..32767, got -40000"},
        ErrorCase{"at +100 move 0 32768", "line 1: DY must be -32768..32767, got 32768"},
        ErrorCase{"at +100 move -0x5 0", R"(line 1: expected DX (mickeys -32768..32767), got "-0x5")"},
        ErrorCase{"at +10 expect out 01", R"(line 1: expected what to expect at a moment (pixel pick), got "out")"},
        ErrorCase{"expect", "line 1: expected what to expect (out pixel pick), got the end of the line"},
        ErrorCase{"expect out", "line 1: expected the bytes the call wrote (HH HH ... or -), got the end of the line"},
        ErrorCase{"expect out 1", R"(line 1: expected the bytes the call wrote (HH HH ... or -), got "1")"},
        ErrorCase{"expect out - 01", R"(line 1: expected the end of the line, got "01")"},
        ErrorCase{"expect pixel 320 0 1", "line 1: X must be 0..319, got 320"},
        ErrorCase{"expect pixel 0 200 1", "line 1: Y must be 0..199, got 200"},
        ErrorCase{"expect pixel 0 0 256", "line 1: the colour must be 0..255, got 256"},
        ErrorCase{"expect pick 0 0 100h", "line 1: the pick value must be 0..255, got 100h"},
        ErrorCase{"expect pick 0 0", "line 1: expected the pick value (a number 0..255), got the end of the line"},
        ErrorCase{"screenshot a.bmp", R"(line 1: expected a file name ending in .png or .ppm, got "a.bmp")"},
        ErrorCase{"screenshot .png", R"(line 1: expected a file name ending in .png or .ppm, got ".png")"},
        ErrorCase{"screenshot #.png", "line 1: expected a file name ending in .png or .ppm, got the end of the line"},
        ErrorCase{"dump screen x", R"(line 1: expected what to dump (visible page0 page1 offscreen pick all), got "screen")"},
        ErrorCase{"dump pick", "line 1: expected a file name, got the end of the line"},
        ErrorCase{"call 1 " + std::string(60, 'q'),
                  "line 1: expected a register name (ax bx cx dx bp bl bh cl ch dl dh), got \"" + std::string(40, 'q') +
                      "...\""}));

}  // namespace
}  // namespace sixtyfour
