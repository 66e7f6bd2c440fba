// What each fuzz harness does with one input, shared by the fuzzers and by the test that replays
// their seed corpora and the inputs kept from findings. Each runs the input on both adapters.
// A fault, a broken calling convention, a sanitizer report or a call that waits past its
// virtual-time deadline is a finding; the harnesses never ask for the one wait without end (a
// menu without items, see fuzz_session.h).
#pragma once

#include <cstdint>
#include <span>

namespace sixtyfour::fuzz {

// A picture file as the title, piece-set, interface and advert picture: services 1, 20, 5, 24, 3,
// 2 and 23, then sets 2 to 9 and it again through services 21, 22, 23 and 24.
void RunPictureInput(std::span<const std::uint8_t> file);
// A font file: service 1, then text on the board labels, menus and the pull-down bar.
void RunFontInput(std::span<const std::uint8_t> file);
// A language file through service 8, then services 16, 32, 9, 12, 11, 17, 14, 15 and 13.
void RunLanguageInput(std::span<const std::uint8_t> file);
// A session script's text through the parser.
void RunScriptInput(std::span<const std::uint8_t> text);
// A session script that parses, run against the driver with its files in a folder of its own.
void RunScriptRunInput(std::span<const std::uint8_t> text);
// A sequence of any services with any registers and strings after service 1.
void RunServicesInput(std::span<const std::uint8_t> bytes);
// A chess position in FEN: read, written and read back.
void RunFenInput(std::span<const std::uint8_t> text);
// A PGN file: its first game read and replayed, written and read back.
void RunPgnInput(std::span<const std::uint8_t> file);
// What a chess engine writes, line by line: each read as the host reads it, its moves played where
// the host's rules find them legal.
void RunUciInput(std::span<const std::uint8_t> text);

}  // namespace sixtyfour::fuzz
