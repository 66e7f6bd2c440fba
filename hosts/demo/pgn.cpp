// PGN text written from a game record, and the first game of a PGN text replayed move by move.
#include "hosts/demo/pgn.h"

#include <fmt/format.h>

#include <cctype>
#include <stdexcept>

#include "hosts/demo/chess_notation.h"

namespace sixtyfour::demo {

namespace {

// The longest line of moves, not counting its line break.
constexpr std::size_t kLineWidth = 79;

std::string Quoted(std::string_view value) {
  std::string quoted = "\"";
  for (char c : value) {
    // The cast to unsigned keeps bytes from 0x80 up, as in UTF-8 names, from counting as negative
    // and turning into spaces.
    if (c == '"' || c == '\\') quoted += '\\';
    // A tag value is one line of printable characters.
    quoted += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  }
  return quoted + '"';
}

std::invalid_argument BadPgn(std::string_view why) { return std::invalid_argument("PGN: " + std::string(why)); }

// The parts of a PGN game's text that matter here: the FEN tag and the move tokens, in order.
struct PgnText {
  std::optional<std::string> fen;
  std::vector<std::string> moves;
};

bool IsResult(std::string_view token) {
  return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*";
}

// Reads in one pass, with `at` on the next unread character. The game ends at a result token, at a
// tag that follows moves, or at the end of the text.
PgnText ScanFirstGame(std::string_view text) {
  PgnText game;
  bool in_moves = false;
  std::size_t at = 0;
  const auto skip_past = [&](char end) {
    const std::size_t found = text.find(end, at);
    // Without the end character the rest of the text is skipped, so an unclosed comment is no
    // error, while an unclosed tag throws.
    at = found == std::string_view::npos ? text.size() : found + 1;
  };
  while (at < text.size()) {
    const char c = text[at];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++at;
    } else if (c == '[') {
      if (in_moves) break;  // the next game's tags
      const std::size_t end = text.find(']', at);
      if (end == std::string_view::npos) throw BadPgn("a tag without its closing ]");
      const std::string_view tag = text.substr(at + 1, end - at - 1);
      const std::size_t quote = tag.find('"');
      const std::size_t last_quote = tag.rfind('"');
      const std::string_view name = tag.substr(0, tag.find_first_of(" \t"));
      if (name == "FEN" && quote != std::string_view::npos && last_quote > quote) {
        game.fen = std::string(tag.substr(quote + 1, last_quote - quote - 1));
      }
      at = end + 1;
    } else if (c == '{') {
      skip_past('}');
    } else if (c == ';' || (c == '%' && (at == 0 || text[at - 1] == '\n'))) {
      skip_past('\n');
    } else if (c == '(') {
      // A variation, nested to any depth, is no part of the game.
      int depth = 0;
      for (; at < text.size(); ++at) {
        if (text[at] == '(') ++depth;
        if (text[at] == ')' && --depth == 0) break;
      }
      // Steps over the closing bracket the loop stopped on.
      ++at;
    } else {
      in_moves = true;
      std::size_t end = at;
      // Stopping at these characters as well as at spaces splits "e4{good}" into the move and its
      // comment. The token has at least one character, because the branches above took every
      // character that would stop it at once, so front() below is valid.
      while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
             std::string_view("{;([").find(text[end]) == std::string_view::npos) {
        ++end;
      }
      std::string_view token = text.substr(at, end - at);
      at = end;
      // Must come before the move is stored, as "1-0" has no dot after its digit and would be kept
      // as a move.
      if (IsResult(token)) break;
      if (token.front() == '$') continue;  // an annotation glyph
      // A move number, "12." or "12...", perhaps with its move run on ("12.e4").
      std::size_t digits = 0;
      while (digits < token.size() && std::isdigit(static_cast<unsigned char>(token[digits]))) ++digits;
      // The dot is required so that castling written "0-0" stays whole. "12.e4" leaves "e4", and
      // "12..." leaves nothing and is dropped.
      if (digits > 0 && digits < token.size() && token[digits] == '.') {
        token.remove_prefix(digits);
        while (!token.empty() && token.front() == '.') token.remove_prefix(1);
      }
      if (!token.empty()) game.moves.emplace_back(token);
    }
  }
  return game;
}

// Plays `moves` (SAN) from `start`, judging each with the engine's legal moves.
ChessGameRecord Replay(std::string_view start, const std::vector<std::string>& moves, UciEngine& engine) {
  ChessGameRecord game;
  ChessPosition position = ChessPosition::FromFen(start);
  // Taken from the parsed position rather than the given text, so the record holds the form that
  // Fen() writes.
  game.start_fen = position.Fen();
  // `legal` must match `position` at each use. The list fetched after a move serves both its check
  // mark and the next move's lookup, so n moves ask the engine n + 1 times.
  std::vector<std::string> legal = engine.LegalMoves(position.Fen());
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const std::optional<std::string> move = MoveOfSan(position, moves[i], legal);
    if (!move) {
      throw BadPgn(fmt::format("move {} of the game, \"{}\", is not a legal move there, or names it ambiguously", i + 1,
                               moves[i]));
    }
    // The SAN describes the move from the position before it, so it is made before Apply; the
    // check mark needs the position after it and whether the opponent has a reply. The record thus
    // holds freshly written SAN, not the input's spelling.
    std::string san = SanWithoutCheck(position, *move, legal);
    position.Apply(*move);
    legal = engine.LegalMoves(position.Fen());
    game.san.push_back(san + CheckMark(position, !legal.empty()));
    game.uci.push_back(*move);
  }
  return game;
}

}  // namespace

std::string WritePgn(const ChessGameRecord& game, std::string_view date) {
  std::string text;
  const auto tag = [&](std::string_view name, std::string_view value) {
    text += fmt::format("[{} {}]\n", name, Quoted(value));
  };
  tag("Event", "Sixty-Four demo game");
  tag("Site", "?");
  tag("Date", date);
  tag("Round", "-");
  tag("White", game.white);
  tag("Black", game.black);
  tag("Result", game.result);
  // A game from the standard start needs no FEN tag: ReadPgnGame falls back to that position.
  if (game.start_fen != kStandardStartFen) {
    tag("SetUp", "1");
    tag("FEN", game.start_fen);
  }
  text += '\n';

  ChessPosition position = ChessPosition::FromFen(game.start_fen);
  std::string line;
  const auto word = [&](const std::string& w) {
    // The 1 is the joining space. After 75 characters a word of 3 fits exactly, and a word of 4
    // starts a new line. A word longer than the width gets a line to itself.
    if (!line.empty() && line.size() + 1 + w.size() > kLineWidth) {
      text += line + '\n';
      line.clear();
    }
    line += line.empty() ? w : " " + w;
  };
  int number = position.fullmove_number();
  bool white = position.side_to_move() == kWhite;
  for (std::size_t i = 0; i < game.san.size(); ++i) {
    if (white) {
      word(fmt::format("{}.", number));
    } else if (i == 0) {
      // Black's move is numbered only when it opens the game. Starting at move 12 with Black to
      // move, Nf6 and e4 come out as "12... Nf6 13. e4".
      word(fmt::format("{}...", number));
    }
    word(game.san[i]);
    if (!white) ++number;
    white = !white;
  }
  // The result closes the moves and stands alone when there are none.
  word(game.result);
  text += line + '\n';
  return text;
}

ChessGameRecord ReadPgnGame(std::string_view pgn, UciEngine& engine) {
  const PgnText text = ScanFirstGame(pgn);
  // Only the FEN tag and the moves are used; the players and the result stay as a new
  // ChessGameRecord has them.
  return Replay(text.fen ? *text.fen : kStandardStartFen, text.moves, engine);
}

// With no moves to replay, this still parses the FEN and asks the engine once for its legal moves.
ChessGameRecord GameFromFen(std::string_view fen, UciEngine& engine) { return Replay(fen, {}, engine); }

}  // namespace sixtyfour::demo
