// PGN text written from a game record, and the first game of a PGN text replayed move by move.
#include "hosts/demo/pgn.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "hosts/demo/chess_moves.h"
#include "hosts/demo/chess_notation.h"
#include "hosts/demo/shown_text.h"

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

// Where byte `offset` of `text` stands, for messages: "line 3, column 12", both from 1.
std::string Where(std::string_view text, std::size_t offset) {
  const std::string_view before = text.substr(0, offset);
  const std::size_t line_start = before.rfind('\n');
  const auto line = std::count(before.begin(), before.end(), '\n') + 1;
  const std::size_t column = line_start == std::string_view::npos ? offset + 1 : offset - line_start;
  return fmt::format("line {}, column {}", line, column);
}

std::invalid_argument BadPgn(std::string_view text, std::size_t offset, std::string_view why) {
  return std::invalid_argument(fmt::format("PGN {}: {}", Where(text, offset), why));
}

// A piece of the game's text and where it starts.
struct Token {
  std::string text;
  std::size_t offset = 0;
};

// The parts of a PGN game's text that matter here: the FEN tag and the move tokens, in order.
struct PgnText {
  std::optional<Token> fen;
  std::vector<Token> moves;
};

bool IsResult(std::string_view token) {
  return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*";
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class PgnScanner {
 public:
  explicit PgnScanner(std::string_view text) : text_(text) {}

  PgnText FirstGame() {
    bool in_moves = false;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (IsSpace(c)) {
        ++at_;
      } else if (c == '[') {
        if (in_moves) break;  // the next game's tags
        Tag();
      } else if (c == '{') {
        SkipPast('}');
      } else if (c == ';' || (c == '%' && (at_ == 0 || text_[at_ - 1] == '\n'))) {
        SkipPast('\n');
      } else if (c == '(') {
        SkipVariation();
      } else {
        in_moves = true;
        if (!MoveToken()) break;
      }
    }
    return std::move(game_);
  }

 private:
  void SkipPast(char end) {
    const std::size_t found = text_.find(end, at_);
    at_ = found == std::string_view::npos ? text_.size() : found + 1;
  }

  // A variation, nested to any depth, is no part of the game.
  void SkipVariation() {
    int depth = 0;
    for (; at_ < text_.size(); ++at_) {
      if (text_[at_] == '(') ++depth;
      if (text_[at_] == ')' && --depth == 0) break;
    }
    ++at_;
  }

  void SkipBlanks() {
    while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
  }

  // [Name "value"], the value with \" and \\ for its quote and backslash, ] and [ as they are.
  void Tag() {
    const std::size_t start = at_++;
    SkipBlanks();
    const std::size_t name_start = at_;
    while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_')) ++at_;
    const std::string_view name = text_.substr(name_start, at_ - name_start);
    if (name.empty()) throw BadPgn(text_, at_, "a tag without its name");
    SkipBlanks();
    if (at_ >= text_.size() || text_[at_] != '"') throw BadPgn(text_, at_, "a tag's value is a string in \"\"");
    const std::size_t value_start = ++at_;
    std::string value;
    for (;; ++at_) {
      if (at_ >= text_.size() || text_[at_] == '\n') throw BadPgn(text_, value_start - 1, "a tag's string without its closing \"");
      if (text_[at_] == '"') break;
      if (text_[at_] == '\\' && at_ + 1 < text_.size() && (text_[at_ + 1] == '"' || text_[at_ + 1] == '\\')) ++at_;
      value += text_[at_];
    }
    ++at_;
    SkipBlanks();
    if (at_ >= text_.size() || text_[at_] != ']') throw BadPgn(text_, start, "a tag without its closing ]");
    ++at_;
    if (name == "FEN") game_.fen = Token{std::move(value), value_start};
  }

  // One token of the moves; false at the game's result.
  bool MoveToken() {
    const std::size_t start = at_;
    while (at_ < text_.size() && !IsSpace(text_[at_]) && std::string_view("{;([").find(text_[at_]) == std::string_view::npos) {
      ++at_;
    }
    std::string_view token = text_.substr(start, at_ - start);
    if (IsResult(token)) return false;
    if (token.front() == '$' || token.find_first_not_of("!?") == std::string_view::npos) return true;  // annotations
    // A move number has digits and any number of periods ("12", "12.", "12..."); the move may run
    // on after its periods ("12.e4"). Periods alone ("40. ... Kd7") stand for White's move.
    std::size_t digits = 0;
    while (digits < token.size() && IsDigit(token[digits])) ++digits;
    std::size_t periods = digits;
    while (periods < token.size() && token[periods] == '.') ++periods;
    if (periods == token.size() || (digits > 0 && periods > digits)) token.remove_prefix(periods);
    if (!token.empty()) game_.moves.push_back(Token{std::string(token), start + (at_ - start - token.size())});
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  PgnText game_;
};

// Plays `moves` from `start`, judging each by the rules; `text` is the PGN they came from, for
// messages (empty when there is none).
ChessGameRecord Replay(std::string_view text, const Token& start, const std::vector<Token>& moves) {
  ChessGameRecord game;
  ChessPosition position;
  try {
    position = ChessPosition::FromFen(start.text);
  } catch (const std::invalid_argument& e) {
    if (text.empty()) throw;
    throw BadPgn(text, start.offset, e.what());
  }
  game.start_fen = position.Fen();
  std::vector<std::string> legal = LegalUciMoves(position);
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const std::optional<std::string> move = MoveOfSan(position, moves[i].text, legal);
    if (!move) {
      // Numbered as players number them: "2. Ke3" for White's second move, "2... Ke3" for Black's.
      throw BadPgn(text, moves[i].offset,
                   fmt::format("move {}{} {} is not a legal move there, or names it ambiguously",
                               position.fullmove_number(), position.side_to_move() == kWhite ? "." : "...",
                               ShownText(moves[i].text)));
    }
    std::string san = SanWithoutCheck(position, *move, legal);
    position.Play(*ChessMove::FromUci(*move));  // one of the legal moves
    legal = LegalUciMoves(position);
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
  if (game.start_fen != kStandardStartFen) {
    tag("SetUp", "1");
    tag("FEN", game.start_fen);
  }
  text += '\n';

  std::string line;
  const auto word = [&](const std::string& w) {
    if (!line.empty() && line.size() + 1 + w.size() > kLineWidth) {
      text += line + '\n';
      line.clear();
    }
    line += line.empty() ? w : " " + w;
  };
  for (const std::string& w : NumberedMoves(game)) word(w);
  word(game.result);
  text += line + '\n';
  return text;
}

std::vector<std::string> NumberedMoves(const ChessGameRecord& game) {
  const ChessPosition position = ChessPosition::FromFen(game.start_fen);
  std::vector<std::string> words;
  int number = position.fullmove_number();
  bool white = position.side_to_move() == kWhite;
  for (std::size_t i = 0; i < game.san.size(); ++i) {
    if (white) {
      words.push_back(fmt::format("{}.", number));
    } else if (i == 0) {
      words.push_back(fmt::format("{}...", number));
    }
    words.push_back(game.san[i]);
    if (!white) ++number;
    white = !white;
  }
  return words;
}

ChessGameRecord ReadPgnGame(std::string_view pgn) {
  const PgnText text = PgnScanner(pgn).FirstGame();
  return Replay(pgn, text.fen ? *text.fen : Token{std::string(kStandardStartFen), 0}, text.moves);
}

ChessGameRecord GameFromFen(std::string_view fen) { return Replay({}, Token{std::string(fen), 0}, {}); }

ChessGameRecord ReadGameText(std::string_view text) {
  if (text.size() > kMaxPgnBytes) throw std::invalid_argument(fmt::format("the text is longer than {} bytes", kMaxPgnBytes));
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  if (first == std::string_view::npos) throw std::invalid_argument("the text holds no game and no position");
  const std::string_view line = text.substr(first, last + 1 - first);
  const std::string_view word = line.substr(0, line.find_first_of(" \t"));
  const bool fen = line.find('\n') == std::string_view::npos && std::count(word.begin(), word.end(), '/') == 7;
  return fen ? GameFromFen(line) : ReadPgnGame(text);
}

}  // namespace sixtyfour::demo
