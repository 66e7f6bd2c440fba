// The session script: one command a line, parsed whole before anything runs.
//
//   adapter ega|cga                 mouse present|absent|novector          start
//   call N [r=V ...] [str="TEXT"|bytes=HH,HH,...]                          wait MS
//   at +MS move DX DY | press left|right | release left|right | key C | key 0xHH
//   at +MS screenshot FILE | dump WHAT FILE | expect pixel X Y C | expect pick X Y V
//   expect out HH HH ... | expect out -     expect pixel X Y C     expect pick X Y V
//   screenshot FILE.png|FILE.ppm    dump visible|page0|page1|offscreen|pick FILE   dump all PREFIX     time
//
// `on ega|cga COMMAND` runs the command only on that adapter (not `adapter` itself), so that one
// script can hold both adapters' expectations.
// `#` starts a comment, except inside str="..." where `\\` is a backslash and `\"` a quote.
// Numbers are decimal, 0x-prefixed hex or hex with a trailing h (29C0h); a mouse move also takes
// negative decimals.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/input.h"
#include "platform/mouse.h"
#include "platform/video_card.h"

namespace sixtyfour {

// The host's buffer at ES:DI holds this many bytes: the most a call's input can be.
inline constexpr std::size_t kCallBufferBytes = 0x1000;
// The longest a script may let virtual time run in one step (24 hours).
inline constexpr std::uint64_t kMaxMilliseconds = 86'400'000;

enum class Register { kAx, kBx, kCx, kDx, kBp, kBl, kBh, kCl, kCh, kDl, kDh };

struct RegisterSetting {
  Register name = Register::kAx;
  std::uint16_t value = 0;  // 0..FFh for the byte halves
  bool operator==(const RegisterSetting&) const = default;
};

// kAll: every one of the others, each into the file's name with -visible, -page0, ... and .raw added.
enum class DumpSource { kVisible, kPage0, kPage1, kOffscreen, kPick, kAll };
// The buffers a dump can name, by the names the script gives them.
inline constexpr std::array<std::pair<std::string_view, DumpSource>, 5> kDumpBuffers{{
    {"visible", DumpSource::kVisible},
    {"page0", DumpSource::kPage0},
    {"page1", DumpSource::kPage1},
    {"offscreen", DumpSource::kOffscreen},
    {"pick", DumpSource::kPick},
}};

struct SelectAdapter {
  Adapter adapter = Adapter::kEga;
};
struct SelectMouse {
  MousePresence presence = MousePresence::kPresent;
};
struct StartProgram {};
struct CallService {
  std::uint16_t service = 0;
  std::vector<RegisterSetting> registers;  // applied in the order written
  std::vector<std::uint8_t> input;         // placed at ES:DI; empty when the call has none
};
struct Wait {
  std::uint64_t milliseconds = 0;
};
struct ExpectOut {
  std::vector<std::uint8_t> bytes;  // empty for `-`
};
struct ExpectPixel {
  int x = 0, y = 0;
  std::uint8_t colour = 0;
};
struct ExpectPick {
  int x = 0, y = 0;
  std::uint8_t value = 0;
};
struct Screenshot {
  std::filesystem::path file;
};
struct Dump {
  DumpSource source = DumpSource::kVisible;
  std::filesystem::path file;
};
struct ShowTime {};

// What an `at` line does when its moment comes.
using TimedAction = std::variant<InputEvent, Screenshot, Dump, ExpectPixel, ExpectPick>;
struct Timed {
  std::uint64_t milliseconds = 0;  // after the moment the line runs
  TimedAction action;
};

using Command = std::variant<SelectAdapter, SelectMouse, StartProgram, CallService, Timed, Wait, ExpectOut,
                             ExpectPixel, ExpectPick, Screenshot, Dump, ShowTime>;

struct ScriptCommand {
  int line = 0;  // counted from 1
  Command command;
  std::optional<Adapter> only_on;  // `on ega|cga`: run on that adapter only
};

// Every command of `text`, in order. Throws ScriptFailure naming the first line that does not
// parse and what was expected there.
std::vector<ScriptCommand> ParseScript(std::string_view text);

}  // namespace sixtyfour
