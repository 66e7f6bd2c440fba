// The demo host's games without a window: a scripted user plays them through the driver's drag and
// drop, menus and bar, and the host's position, the driver's pick ids and the engine agree.
#include "hosts/demo/demo_host.h"

#include <gtest/gtest.h>

#include "demo_session.h"
#include "pgn_reader.h"
#include "hosts/demo/chess_match.h"
#include "hosts/demo/chess_moves.h"
#include "hosts/demo/chess_position.h"
#include "hosts/demo/language_menus.h"
#include "hosts/demo/pgn.h"
#include "hosts/demo/tour_session.h"
#include "platform/frame.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace sixtyfour::demo {
namespace {

using testing::DemoSession;
using testing::TracedCall;

// The bound handed to each session.Run below. The scripts do not rely on it to end: each one
// finishes by choosing quit and confirming it.
constexpr Nanoseconds kLimit = 120 * kSecond;

// e2, e4, d2, d4, d5 and d7 in the driver's squares (a8 = 11).
constexpr int kE2 = 75, kE4 = 55, kD2 = 74, kD4 = 54, kD5 = 44, kD7 = 24;

// The parameter is the display adapter, so each TEST_P on this class runs once for EGA and once
// for CGA. Where the two differ in the pick ids they leave in the flat view, a test compares those
// ids for EGA alone.
class DemoHostTest : public ::testing::TestWithParam<Adapter> {};

// Compares three records of one game: the host's board, the driver's pick ids and the move list.
// The calls on the user only build a script; session.Run plays it, and the Do steps copy the state
// at their moment into locals that are checked once the run is over.
TEST_P(DemoHostTest, ChessOpeningAgainstTheEngineKeepsHostEngineAndScreenInStep) {
  std::unique_ptr<UciEngine> engine = testing::StartEngine();
  if (!engine) GTEST_SKIP() << "no chess engine installed";
  // The session gets a bare pointer and the unique_ptr stays the owner. The engine is declared
  // first, so it is destroyed after the session that uses it.
  DemoSession session(GetParam(), engine.get());
  ScriptedUser& user = session.ChooseEnglish();
  std::optional<BoardArray> after_reply;
  std::set<int> pieces_after_reply;
  std::set<int> pieces_in_flat_view;
  std::optional<BoardArray> after_refusal;
  std::set<int> pieces_after_refusal;
  bool refused_move_carried = false;
  // The first wait covers both the user's move and the engine's reply, so after_reply already
  // holds the two half-moves. The ids are taken again once the view is flat, to give the refused
  // drag a picture of its own kind to be compared with.
  user.Drag(kE2, kE4)
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] {
        after_reply = session.host().match()->board();
        pieces_after_reply = session.SquaresWithPieceIds();
      })
      .ChooseFromBar(session.bar(), bar::kBoard, bar::kFlatView)
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] { pieces_in_flat_view = session.SquaresWithPieceIds(); })
      .Drag(kD2, kD5, [&] { refused_move_carried = session.host().activity() == HostActivity::kBusy; })
      .Wait(1500 * kMillisecond)
      .Type('1')  // the "not allowed" message
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] {
        after_refusal = session.host().match()->board();
        pieces_after_refusal = session.SquaresWithPieceIds();
      })
      .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
      .Wait(500 * kMillisecond)
      .Type('1');
  // Nothing in the script has happened before this call; from here on the captured locals hold
  // what the Do steps saw.
  session.Run(kLimit);

  // A script that stalled on the way leaves these empty. Stopping here keeps the dereferences
  // below from reading an empty optional.
  ASSERT_TRUE(after_reply && after_refusal);
  // The cast to a reference throws std::bad_cast if the match is not chess, which fails the test
  // instead of going on with a null pointer. The match can still be read after the user has quit.
  const auto& chess = dynamic_cast<const ChessMatch&>(*session.host().match());
  // The user's e2e4 and one reply of Black's: White to move again.
  EXPECT_EQ(chess.position().side_to_move(), kWhite);
  // White's pieces have negative codes, so the pawn is -2; 0 is an empty square.
  EXPECT_EQ(At(*after_reply, kE4), -2);
  EXPECT_EQ(At(*after_reply, kE2), 0);
  // No capture is possible in the first two half-moves, so all 32 pieces must still stand,
  // whichever reply the engine chose.
  EXPECT_EQ(DemoSession::OccupiedSquares(*after_reply).size(), 32u);
  EXPECT_EQ(pieces_after_reply, DemoSession::OccupiedSquares(*after_reply));
  // The reply is one of Black's legal moves.
  ChessPosition after_e4;
  // The engine's choice is not known beforehand, so the legal replies are worked out from a
  // separate position and the recorded move is looked up among them. A count of 1 also rules out a
  // move listed twice.
  after_e4.Apply("e2e4");
  const std::vector<std::string> played = chess.Record().uci;
  ASSERT_EQ(played.size(), 2u);
  const std::vector<std::string> legal = LegalUciMoves(after_e4);
  EXPECT_EQ(std::count(legal.begin(), legal.end(), played[1]), 1) << played[1];
  // The refused d2d5, dragged in the flat view, left everything as it was. (The CGA's flat piece
  // images leave the floor ids under them: there both sets are empty.)
  EXPECT_TRUE(refused_move_carried);
  EXPECT_EQ(*after_refusal, *after_reply);
  // Compared with the ids read in the flat view before the drag, not with pieces_after_reply,
  // which was read in the perspective view.
  EXPECT_EQ(pieces_after_refusal, pieces_in_flat_view);
}

// The user drags straight from the first square to the last, and the host has to find the landing
// square between. From 56 the man jumps 45 to 34, then 25 to 16. The reply goes from 23 over 32 to
// 41, then over 52 to 63. No engine is passed: the draughts opponent plays without one.
TEST_P(DemoHostTest, DraughtsDoubleJumpCrownsAndTheOpponentJumpsTwiceInOneAnimatedPath) {
  DemoSession session(GetParam(), nullptr);
  ScriptedUser& user = session.ChooseEnglish();
  std::optional<BoardArray> after;
  std::set<int> pieces;
  // Draughts is chosen from a menu that comes up after the bar entry; the half second gives it
  // time to appear before the key is typed.
  user.ChooseFromBar(session.bar(), bar::kOptions, bar::kGameKind)
      .Wait(500 * kMillisecond)
      .Type('2')  // draughts
      .Drag(56, 16)
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] {
        after = session.host().match()->board();
        pieces = session.SquaresWithPieceIds();
      })
      .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
      .Wait(500 * kMillisecond)
      .Type('1');
  session.Run(kLimit);

  ASSERT_TRUE(after);
  // Built up from an empty board, so a jumped man left standing fails the comparison as much as a
  // missing king does. Four men against three become two against one: the user's move takes 45 and
  // 25, the reply takes 32 and 52.
  BoardArray expected = EmptyBoard();
  expected[16] = -kDraughtsKing;  // jumped 45 and 25, crowned on the far row
  expected[78] = -kDraughtsMan;
  expected[63] = kDraughtsMan;    // the reply: 23 over 32 and 52
  EXPECT_EQ(*after, expected);
  EXPECT_EQ(pieces, DemoSession::OccupiedSquares(expected));
}

// Keys typed one after another, as a person types them.
ScriptedUser& TypeKeys(ScriptedUser& user, std::string_view keys) {
  // One Type step for each character, in order. The same user is returned so that the caller can
  // go on chaining steps.
  for (char key : keys) user.Type(key);
  return user;
}

// Plays the capture of the test before this one without the mouse. Typed moves use the draughts
// numbering, in which 14, 23 and 30 are the driver's squares 56, 34 and 16, so 14x23x30 names the
// landing square that a drag leaves out.
TEST_P(DemoHostTest, DraughtsFromTheKeyboardAloneWithEnterAnsweringAndControlKeysForCommands) {
  DemoSession session(GetParam(), nullptr);
  ScriptedUser& user = session.ChooseEnglish();
  std::optional<BoardArray> after_reply, after_take_back;
  std::optional<bool> refusal_shown;
  user.ChooseFromBar(session.bar(), bar::kOptions, bar::kGameKind)
      .Wait(500 * kMillisecond)
      .Type('2')  // draughts
      .WaitFor(HostActivity::kWaitingForUser);
  // The host is still busy a second and a half after the move is typed because the refusal waits
  // for an answer. The Enter that follows dismisses it, and the next move can then be typed.
  TypeKeys(user, "14-18\r")  // a capture is forced: refused, and Enter answers the message
      .Wait(1500 * kMillisecond)
      .Do([&] { refusal_shown = session.host().activity() == HostActivity::kBusy; })
      .Type('\r')
      .WaitFor(HostActivity::kWaitingForUser);
  // Backspace and Escape clear away the first attempt, so only 14x23x30 is entered. The literal is
  // split after \x1b because a hex escape takes in every hex digit that follows: joined up, it
  // would swallow the 14.
  TypeKeys(user, "9-1\b\x1b" "14x23x30\r")  // corrected on the way: 56 over 45 and 25 to 16
      .Wait(500 * kMillisecond)
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] { after_reply = session.host().match()->board(); })
      .Type('\x1a')  // Ctrl+Z: take back, and Enter for yes
      .Wait(500 * kMillisecond)
      .Type('\r')
      .Wait(500 * kMillisecond)
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] { after_take_back = session.host().match()->board(); })
      .Type('\x11')  // Ctrl+Q, and Enter for yes
      .Wait(500 * kMillisecond)
      .Type('\r');
  session.Run(kLimit);

  ASSERT_TRUE(refusal_shown && after_reply && after_take_back);
  EXPECT_TRUE(*refusal_shown);
  BoardArray expected = EmptyBoard();
  expected[16] = -kDraughtsKing;  // crowned on the far row
  expected[78] = -kDraughtsMan;
  expected[63] = kDraughtsMan;  // the reply: 23 over 32 and 52
  EXPECT_EQ(*after_reply, expected);
  // One take-back undoes both the user's capture and the computer's reply, which brings back the
  // starting board with the user to move.
  EXPECT_EQ(*after_take_back, TourDraughtsPosition().board());
  // Shows that Ctrl+Q and Enter really ended the session, and that it did not just run until the
  // limit.
  EXPECT_EQ(session.host().activity(), HostActivity::kFinished);
}

// With no engine the chess match has no user side, and the same mouse moves White and then Black.
// The refused d2 to d5 comes first, so the test also shows that a refusal does not pass the turn
// on.
TEST_P(DemoHostTest, WithoutAnEngineTwoPlayersMoveInTurnByTheRules) {
  DemoSession session(GetParam(), nullptr);
  ScriptedUser& user = session.ChooseEnglish();
  std::optional<BoardArray> after;
  std::set<int> pieces;
  user.ChooseFromBar(session.bar(), bar::kBoard, bar::kFlatView)
      .Drag(kD2, kD5)  // no chess move
      .Wait(1500 * kMillisecond)
      .Type('1')  // the "not allowed" message
      .Drag(kE2, kE4)
      .WaitFor(HostActivity::kWaitingForUser)
      .Drag(kD7, kD5)  // Black's move, by the same user
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] {
        after = session.host().match()->board();
        pieces = session.SquaresWithPieceIds();
      })
      .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
      .Wait(500 * kMillisecond)
      .Type('1');
  session.Run(kLimit);

  ASSERT_TRUE(after);
  // The expected state is played on a position of its own. Comparing the FEN covers more than the
  // board: side to move, castling rights, en passant square and both counters must agree as well.
  ChessPosition expected;
  expected.Apply("e2e4");
  expected.Apply("d7d5");
  EXPECT_EQ(dynamic_cast<const ChessMatch&>(*session.host().match()).position().Fen(), expected.Fen());
  EXPECT_EQ(session.host().match()->user_side(), std::nullopt);
  // The board was put into the flat view at the start of the script, where the CGA leaves floor
  // ids under the pieces, so the ids are compared for EGA alone.
  if (GetParam() == Adapter::kEga) {
    EXPECT_EQ(pieces, DemoSession::OccupiedSquares(*after));
  }
}

// StartFrom takes either a PGN text or a FEN. It returns nothing when the record is taken and a
// message when it is refused. The script goes through one refusal, one PGN and one FEN in a single
// session, reading the three texts the host gives out after each.
TEST_P(DemoHostTest, GivesTheGamesMovesPgnAndFenAndStartsFromAPastedRecordOrKeepsItsGame) {
  DemoSession session(GetParam(), nullptr);
  ScriptedUser& user = session.ChooseEnglish();
  // Black to move at move 40 with no castling rights, so the side, the rights and the move number
  // all differ from those of a new game.
  constexpr const char* kFen = "4k3/8/8/8/8/8/4P3/4K3 b - - 0 40";
  struct Seen {
    std::string moves, pgn, fen;
  };
  Seen played, refused, from_pgn, from_fen;
  std::optional<std::string> refusal, pgn_taken, fen_taken;
  std::optional<BoardArray> board_from_fen;
  // Reads the three texts at one moment, so that a later comparison of two Seen values is between
  // whole states of the game.
  const auto seen = [&session] { return Seen{session.host().MoveList(), session.host().GamePgn(), session.host().GameFen()}; };
  // The refused record fails at its second move: the king on e1 cannot reach e3. The state is read
  // again half a second after the refusal, so a change that came with a delay would be seen too.
  user.Drag(kE2, kE4)
      .WaitFor(HostActivity::kWaitingForUser)
      .Drag(kD7, kD5)
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] {
        played = seen();
        refusal = session.host().StartFrom("1. e4 d5 2. Ke3 *");
      })
      .Wait(500 * kMillisecond)
      .Do([&] {
        refused = seen();
        pgn_taken = session.host().StartFrom("1. e4 e5 2. Nf3 *");
      })
      .Wait(500 * kMillisecond)
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] {
        from_pgn = seen();
        fen_taken = session.host().StartFrom(kFen);
      })
      .Wait(500 * kMillisecond)
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] {
        from_fen = seen();
        board_from_fen = session.host().match()->board();
      })
      .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
      .Wait(500 * kMillisecond)
      .Type('1');
  session.Run(kLimit);

  EXPECT_EQ(played.moves, "1. e4 d5");
  EXPECT_EQ(ReadPgnGame(played.pgn).uci, (std::vector<std::string>{"e2e4", "d7d5"}));
  // The FEN names d6 after the double step d7-d5 although no white pawn stands where it could take
  // there.
  EXPECT_EQ(played.fen, "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2");
  ASSERT_TRUE(refusal);
  // The message must name both the move number and the move as written, so that the user can find
  // the place in the pasted text.
  EXPECT_NE(refusal->find("move 2. \"Ke3\""), std::string::npos) << *refusal;
  EXPECT_EQ(refused.moves, played.moves);
  EXPECT_EQ(refused.pgn, played.pgn);
  EXPECT_EQ(refused.fen, played.fen);
  EXPECT_EQ(pgn_taken, std::nullopt);
  EXPECT_EQ(from_pgn.moves, "1. e4 e5 2. Nf3");
  EXPECT_EQ(from_pgn.fen, "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2");
  EXPECT_EQ(fen_taken, std::nullopt);
  // The game begins at the position given, so its move list is empty even though the FEN counts
  // move 40.
  EXPECT_EQ(from_fen.moves, "");
  EXPECT_EQ(from_fen.fen, kFen);
  // Reading the PGN back shows that the starting position is kept in it; without that, the moves
  // of such a game could not be replayed.
  EXPECT_EQ(ReadPgnGame(from_fen.pgn).start_fen, kFen);
  ASSERT_TRUE(board_from_fen);
  EXPECT_EQ(*board_from_fen, ChessPosition::FromFen(kFen).board());
}

// The squares of `squares` as the board turned by half a turn shows them.
std::set<int> HalfTurned(const std::set<int>& squares) {
  std::set<int> turned;
  // Rows and columns both run from 1 to 8, and the half turn replaces each by 9 less itself. Taken
  // from 99 the two digits never borrow: 75 becomes 24, and 11 becomes 88.
  for (int square : squares) turned.insert(99 - square);
  return turned;
}

// The key 1 means yes in both questions. It is typed on the board shortly before each of them, so
// a key kept waiting would resign the game or quit the session at once. Each question is looked at
// a second after it is asked, while it should still be open.
TEST_P(DemoHostTest, KeysTypedBeforeAQuestionDoNotAnswerIt) {
  DemoSession session(GetParam(), nullptr);
  ScriptedUser& user = session.ChooseEnglish();
  std::optional<bool> over_while_asked, finished_while_asked;
  // Resigning is answered with 2, so the game must go on. Quitting is answered with 1, but only
  // after the Do step has looked, so the end of the session comes from that last key and not from
  // the stray one.
  user.ChooseFromBar(session.bar(), bar::kOptions, bar::kGameKind)
      .Wait(500 * kMillisecond)
      .Type('2')  // draughts, a game the user can resign
      .WaitFor(HostActivity::kWaitingForUser)
      .Type('1')  // stray keys on the board
      .Type('1')
      .Wait(300 * kMillisecond)
      .ChooseFromBar(session.bar(), bar::kGame, bar::kResign)
      .Wait(1000 * kMillisecond)
      .Do([&] { over_while_asked = session.host().match()->Status().over; })
      .Type('2')  // no
      .WaitFor(HostActivity::kWaitingForUser)
      .Type('1')
      .Wait(300 * kMillisecond)
      .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
      .Wait(1000 * kMillisecond)
      .Do([&] { finished_while_asked = session.host().activity() == HostActivity::kFinished; })
      .Type('1');
  session.Run(kLimit);

  ASSERT_TRUE(over_while_asked && finished_while_asked);
  EXPECT_FALSE(*over_while_asked);
  EXPECT_FALSE(*finished_while_asked);
  // Read after the whole run: the answer no was taken as no, and nothing resigned the game later
  // on.
  EXPECT_FALSE(session.host().match()->Status().over);
  EXPECT_EQ(session.host().activity(), HostActivity::kFinished);
}

// The language menu comes up over what the screen shows after the advert; removing it must give
// the play area back as it was, not whatever the driver's memory holds behind the screen. (The
// rows above and below the play area are the host's to draw again.)
TEST_P(DemoHostTest, TheLanguageMenuLeavesThePictureItWasDrawnOver) {
  DemoSession session(GetParam(), nullptr);
  std::optional<Frame> before_menu, after_menu;
  // The observer is called ahead of the service it reports, so the frame taken at service 13 does
  // not show the menu yet. It has to be in place before the script runs, because the language menu
  // is the first question of the session.
  session.host().client().ObserveCalls([&](int service, const CallRegisters&, std::span<const std::uint8_t>) {
    // The order of these tests makes a small state machine: first the frame before the menu, then
    // the one at the very next call, then nothing more. Later menus, such as the one for quitting,
    // therefore cannot replace the frames.
    if (after_menu) return;
    if (before_menu) {
      after_menu = session.machine().monitor().Capture();  // the first call after the menu's
    } else if (service == 13) {
      before_menu = session.machine().monitor().Capture();
    }
  });
  session.ChooseEnglish()
      .WaitFor(HostActivity::kWaitingForUser)
      .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
      .Wait(500 * kMillisecond)
      .Type('1');
  session.Run(kLimit);

  ASSERT_TRUE(before_menu && after_menu);
  // Rows 12 to 191 are compared, 180 in all; the end row is not included. The frame holds its
  // pixels row by row, so the area is one unbroken stretch of the index array.
  constexpr int kFirstRow = 12, kEndRow = 192;
  const auto play_area = [&](const Frame& frame) {
    return std::vector<std::uint8_t>(frame.index.begin() + kFirstRow * Frame::kWidth,
                                     frame.index.begin() + kEndRow * Frame::kWidth);
  };
  // The comparison is made inside EXPECT_TRUE so that a failure says only that the pictures differ
  // and does not print long lists of pixel values.
  EXPECT_TRUE(play_area(*before_menu) == play_area(*after_menu));
}

// Replays the trace of a varied session and follows the pointer's state through it. The script
// changes the view, piece set, labels and game, and moves pieces, to bring about many rebuilds of
// different kinds.
TEST_P(DemoHostTest, TheHostRebuildsAndDrawsOnlyWithThePointerHiddenAndPollsWithItShown) {
  DemoSession session(GetParam(), nullptr);
  // A reference to the session's own list, which goes on filling while the script runs; it is read
  // after Run.
  const std::vector<TracedCall>& calls = session.TraceCalls();
  ScriptedUser& user = session.ChooseEnglish();
  user.ChooseFromBar(session.bar(), bar::kBoard, bar::kFlatView)
      .ChooseFromBar(session.bar(), bar::kOptions, bar::kPieceSet)
      .Wait(500 * kMillisecond)
      .Type('2')
      .Drag(kD2, kD4)
      .ChooseFromBar(session.bar(), bar::kBoard, bar::kPerspective)
      .ChooseFromBar(session.bar(), bar::kBoard, bar::kLabels)
      .Wait(500 * kMillisecond)
      .Type('1')
      .ChooseFromBar(session.bar(), bar::kOptions, bar::kGameKind)
      .Wait(500 * kMillisecond)
      .Type('2')
      .Drag(53, 13)
      .WaitFor(HostActivity::kWaitingForUser)
      .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
      .Wait(500 * kMillisecond)
      .Type('1');
  session.Run(kLimit);

  // The pointer as the host's calls leave it: shown by 6 (and the message menus 14 and 17),
  // hidden by 7, by 1 and by the menu services 13 and 15.
  bool shown = false;
  int rebuilds = 0, polls = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // Calls not named here leave the pointer's state as it was. The rebuilding services 3, 20, 23
    // and 24 and the poll 18 are checked against the state left by the calls before them.
    switch (calls[i].service) {
      case 6:
      case 14:
      case 17: shown = true; break;
      case 1:
      case 7:
      case 13:
      case 15: shown = false; break;
      case 3:
      case 20:
      case 23:
      case 24:
        ++rebuilds;
        EXPECT_FALSE(shown) << "service " << calls[i].service << " at call " << i;
        break;
      case 18:
        ++polls;
        EXPECT_TRUE(shown) << "the poll at call " << i;
        break;
      default: break;
    }
  }
  // Without these two counts, a trace that was empty or stopped early would pass, since the loop
  // would have had nothing to check.
  EXPECT_GT(rebuilds, 10);
  EXPECT_GT(polls, 10);
}

TEST_P(DemoHostTest, TheFlatBoardTurnsByHalfATurnFromTheBarAndWithTheRightButton) {
  DemoSession session(GetParam(), nullptr);
  // Begun before the script runs, as in each test here that reads LastViewSettingsWritten or
  // MenusRun.
  session.TraceCalls();
  ScriptedUser& user = session.ChooseEnglish();
  std::optional<ViewSettings> turned, turned_back;
  std::set<int> pieces_turned, pieces_back;
  std::optional<BoardArray> after_drag;
  // The screen is turned but the host's board is not. The pawn is picked up at 99 - 75 = 24 and
  // dropped at 99 - 55 = 44, and the host must record it as e2 to e4. The right button, pressed
  // over a square of the board, then turns the view back.
  user.ChooseFromBar(session.bar(), bar::kBoard, bar::kFlatView)
      .ChooseFromBar(session.bar(), bar::kBoard, bar::kTurnBoard)
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] {
        turned = session.LastViewSettingsWritten();
        pieces_turned = session.SquaresWithPieceIds();
      })
      .Drag(99 - kE2, 99 - kE4)  // White's e2 pawn now stands where the driver's square 24 is
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] { after_drag = session.host().match()->board(); })
      .PointAtSquare(55)
      .Press(MouseButton::kRight)
      .Wait(300 * kMillisecond)
      .Release(MouseButton::kRight)
      .Wait(300 * kMillisecond)
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] {
        turned_back = session.LastViewSettingsWritten();
        pieces_back = session.SquaresWithPieceIds();
      })
      .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
      .Wait(500 * kMillisecond)
      .Type('1');
  session.Run(kLimit);

  ASSERT_TRUE(turned && turned_back && after_drag);
  EXPECT_EQ(turned->view_kind, ViewSettings::kFlatView);
  EXPECT_EQ(turned->orientation, 2);
  EXPECT_EQ(turned_back->orientation, 0);
  EXPECT_EQ(At(*after_drag, kE4), -2);
  EXPECT_EQ(At(*after_drag, kE2), 0);
  // (The CGA's flat piece images leave the floor ids under them: there the sets are empty.)
  const std::set<int> start = DemoSession::OccupiedSquares(ChessPosition().board());
  if (GetParam() == Adapter::kEga) {
    // The first set was read before the pawn moved and is compared with the starting position. The
    // second was read after the move, so it is compared with the board after the drag.
    EXPECT_EQ(pieces_turned, HalfTurned(start));
    EXPECT_EQ(pieces_back, DemoSession::OccupiedSquares(*after_drag));
  }
}

// The user starts as the negative side. Changing sides leaves that side's move to the computer, so
// the wait ends only after it has played and the positive side is to move. The settings are read
// in the perspective view and then in the flat one, as the turn must hold in both.
TEST_P(DemoHostTest, ChangingSidesTurnsTheBoardToTheUsersNewSideInBothViews) {
  DemoSession session(GetParam(), nullptr);
  session.TraceCalls();
  ScriptedUser& user = session.ChooseEnglish();
  std::optional<ViewSettings> perspective, flat;
  std::optional<BoardArray> board;
  std::set<int> pieces;
  std::optional<Side> user_side, to_move;
  user.ChooseFromBar(session.bar(), bar::kOptions, bar::kGameKind)
      .Wait(500 * kMillisecond)
      .Type('2')
      .ChooseFromBar(session.bar(), bar::kPlay, bar::kChangeSides)
      .WaitFor(HostActivity::kWaitingForUser)  // after the computer's move for the other side
      .Do([&] {
        perspective = session.LastViewSettingsWritten();
        board = session.host().match()->board();
        pieces = session.SquaresWithPieceIds();
        user_side = session.host().match()->user_side();
        to_move = session.host().match()->Status().to_move;
      })
      .ChooseFromBar(session.bar(), bar::kBoard, bar::kFlatView)
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] { flat = session.LastViewSettingsWritten(); })
      .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
      .Wait(500 * kMillisecond)
      .Type('1');
  session.Run(kLimit);

  ASSERT_TRUE(perspective && flat && board);
  EXPECT_EQ(user_side, Side::kPositive);
  EXPECT_EQ(to_move, Side::kPositive);
  EXPECT_EQ(perspective->view_kind, ViewSettings::kPerspectiveView);
  EXPECT_EQ(perspective->orientation, 2);  // draughts is shown in orientation 0
  EXPECT_EQ(flat->orientation, 2);
  // Every piece the driver shows stands on the mirror square of the host's.
  EXPECT_FALSE(pieces.empty());
  // A piece the driver shows at 24 must be found at 75 on the host's board, since the board is
  // turned by half a turn.
  for (int square : pieces) EXPECT_NE(At(*board, 99 - square), 0) << square;
}

// The same key chooses the second set in both games, but the number sent to the driver differs: 1
// for chess and 7 for draughts. The key 9 matches no item and must leave the menu open, so that
// the 2 after it still counts.
TEST_P(DemoHostTest, EachGameIsOfferedOnlyTheSetsMadeForIt) {
  DemoSession session(GetParam(), nullptr);
  session.TraceCalls();
  ScriptedUser& user = session.ChooseEnglish();
  std::optional<ViewSettings> chess_set, draughts_set;
  user.ChooseFromBar(session.bar(), bar::kOptions, bar::kPieceSet)
      .Wait(500 * kMillisecond)
      .Type('2')
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] { chess_set = session.LastViewSettingsWritten(); })
      .ChooseFromBar(session.bar(), bar::kOptions, bar::kGameKind)
      .Wait(500 * kMillisecond)
      .Type('2')
      .ChooseFromBar(session.bar(), bar::kOptions, bar::kPieceSet)
      .Wait(500 * kMillisecond)
      .Type('9')  // no such item: the menu has three
      .Type('2')
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] { draughts_set = session.LastViewSettingsWritten(); })
      .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
      .Wait(500 * kMillisecond)
      .Type('1');
  session.Run(kLimit);

  ASSERT_TRUE(chess_set && draughts_set);
  EXPECT_EQ(chess_set->piece_set, 1);
  EXPECT_EQ(draughts_set->piece_set, 7);
  const std::vector<int> menus = session.MenusRun();
  // Each game has opened its own piece set menu, and just once; a menu shared by both games would
  // give 2 and 0 here.
  EXPECT_EQ(std::count(menus.begin(), menus.end(), menu::kPieceSet), 1);
  EXPECT_EQ(std::count(menus.begin(), menus.end(), menu::kDraughtsSet), 1);
}

// The move paths of the service 25 calls traced, closing 0 left off.
std::vector<std::vector<int>> MovePaths(const std::vector<TracedCall>& calls) {
  std::vector<std::vector<int>> paths;
  for (const TracedCall& call : calls) {
    if (call.service != 25) continue;
    // The input of service 25 ends in a 0, so it is never empty and the last element can be left
    // off. The path 75, 55, 0 comes out as 75, 55.
    paths.emplace_back(call.input.begin(), call.input.end() - 1);
  }
  return paths;
}

// A hint appears in the trace as two slides, the second being the first reversed. The board and
// the pick ids are compared with the state before the hint, because the driver has moved and taken
// pieces on its own board meanwhile.
TEST_P(DemoHostTest, AHintSlidesTheOpponentsChoiceThereAndBackAndChangesNothing) {
  std::unique_ptr<UciEngine> engine = testing::StartEngine();
  // Draughts comes first because it needs no engine: when the engine is missing, the skip ends the
  // test with the draughts round already checked.
  for (const bool chess : {false, true}) {
    if (chess && !engine) GTEST_SKIP() << "no chess engine installed";
    DemoSession session(GetParam(), engine.get());
    ScriptedUser& user = session.ChooseEnglish();
    // A pointer, because tracing begins only in the middle of the script. Started just before the
    // hint is asked for, the trace holds no slide from earlier on.
    const std::vector<TracedCall>* calls = nullptr;
    std::optional<BoardArray> before, after;
    std::set<int> pieces;
    if (!chess) user.ChooseFromBar(session.bar(), bar::kOptions, bar::kGameKind).Wait(500 * kMillisecond).Type('2');
    user.WaitFor(HostActivity::kWaitingForUser)
        .Do([&] {
          before = session.host().match()->board();
          calls = &session.TraceCalls();
        })
        .ChooseFromBar(session.bar(), bar::kPlay, bar::kHint)
        .WaitFor(HostActivity::kWaitingForUser)
        .Do([&] {
          after = session.host().match()->board();
          pieces = session.SquaresWithPieceIds();
        })
        .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
        .Wait(500 * kMillisecond)
        .Type('1');
    session.Run(kLimit);

    ASSERT_TRUE(calls && before && after);
    const std::vector<std::vector<int>> paths = MovePaths(*calls);
    ASSERT_EQ(paths.size(), 2u) << (chess ? "chess" : "draughts");
    // Comparing with the reversed path also checks the landing square of a double jump on the way
    // back, not just the two ends.
    EXPECT_EQ(paths[1], std::vector<int>(paths[0].rbegin(), paths[0].rend()));
    // The hint is a move for the user, whose pieces are negative here. The square is looked up on
    // the board from before the hint.
    EXPECT_TRUE(BelongsTo(At(*before, paths[0].front()), Side::kNegative));
    if (!chess) {
      // Start, landing square and end, as in 56, 34, 16.
      EXPECT_EQ(paths[0].size(), 3u);  // a double jump: two pieces jumped and put back
    }
    EXPECT_EQ(*after, *before);
    // The driver's board is the host's again: jumped and taken pieces are back.
    EXPECT_EQ(pieces, DemoSession::OccupiedSquares(*before)) << (chess ? "chess" : "draughts");
  }
}

// The text of `file`, empty when there is none.
std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  // For a missing file nothing is copied and the result is an empty string. A test that searches
  // it then fails on its own check and prints the empty text.
  text << in.rdbuf();
  return text.str();
}

// Between two players: a stalemating move ends the game with its own message, a pinned piece's
// move is refused with the king's.
TEST_P(DemoHostTest, AStalemateAndAKingLeftInCheckAreToldAsSuch) {
  // The squares are the driver's. In the first case the queen goes from b1 (82) to b6 (32): the
  // king on a8 is not attacked but has no square left. In the second the bishop goes from e2 (75)
  // to d3 (64) and would open the e file to the rook on e7.
  struct Case {
    const char* fen;
    int from, to;
    int menu;
    bool over;
  };
  for (const Case& c : {Case{"k7/8/8/8/8/8/8/KQ6 w - - 0 1", 82, 32, menu::kStalemate, true},
                        Case{"4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", 75, 64, menu::kKingInCheck, false}}) {
    // Adds the FEN to the message of any check that fails in this round, as both rounds share the
    // same lines.
    SCOPED_TRACE(c.fen);
    DemoSession session(GetParam(), nullptr, GameFromFen(c.fen));
    session.TraceCalls();
    ScriptedUser& user = session.ChooseEnglish();
    std::optional<MatchStatus> status;
    user.Drag(c.from, c.to)
        .Wait(1000 * kMillisecond)
        .Type('1')  // the message
        .WaitFor(HostActivity::kWaitingForUser)
        .Do([&] { status = session.host().match()->Status(); })
        .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
        .Wait(500 * kMillisecond)
        .Type('1');
    session.Run(kLimit);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->over, c.over);
    // A refused move leaves the game going, so there is no reason for a draw to look at in that
    // case.
    if (c.over) {
      EXPECT_EQ(status->drawn, DrawReason::kStalemate);
    }
    const std::vector<int> menus = session.MenusRun();
    EXPECT_NE(std::find(menus.begin(), menus.end(), c.menu), menus.end());
  }
}

// The FEN already counts 99 quiet half-moves, so the user's first move completes the hundred. The
// game ends before the engine's turn comes, which is why the file holds just one move.
TEST_P(DemoHostTest, FiftyQuietMovesDrawTheGameWhichIsKeptAsAPgnFile) {
  std::unique_ptr<UciEngine> engine = testing::StartEngine();
  if (!engine) GTEST_SKIP() << "no chess engine installed";
  // Declared before the session, so the folder is removed only after the session that writes into
  // it is gone.
  const sixtyfour::testing::TempFolder temp("sixtyfour-fifty-moves");
  const std::filesystem::path& folder = temp.path();
  DemoSession session(GetParam(), engine.get(), GameFromFen("k7/8/8/8/8/8/8/K6R w - - 99 60"), folder);
  session.TraceCalls();
  ScriptedUser& user = session.ChooseEnglish();
  std::optional<MatchStatus> status;
  user.Drag(88, 78)  // Rh1-h2, the hundredth half-move without a pawn move or capture
      .Wait(1000 * kMillisecond)
      .Type('1')  // the drawn game's message
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] { status = session.host().match()->Status(); })
      .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
      .Wait(500 * kMillisecond)
      .Type('1');
  session.Run(kLimit);

  ASSERT_TRUE(status);
  EXPECT_TRUE(status->over);
  EXPECT_FALSE(status->winner);
  EXPECT_EQ(status->drawn, DrawReason::kFiftyMoves);
  const std::vector<int> menus = session.MenusRun();
  EXPECT_NE(std::find(menus.begin(), menus.end(), menu::kFiftyMoves), menus.end());
  const std::string pgn = FileText(folder / "game-0001.pgn");
  EXPECT_NE(pgn.find("[Result \"1/2-1/2\"]"), std::string::npos) << pgn;
  EXPECT_NE(pgn.find("[FEN \"k7/8/8/8/8/8/8/K6R w - - 99 60\"]"), std::string::npos) << pgn;
  // The numbering goes on from the 60 in the FEN instead of starting at 1, and the line ends with
  // the result.
  EXPECT_NE(pgn.find("\n60. Rh2 1/2-1/2\n"), std::string::npos) << pgn;
  // When no report can be had, this check is left out; an empty report means that the file was
  // read without complaint.
  if (const std::optional<std::string> report = testing::PgnExtractReport(folder / "game-0001.pgn")) {
    EXPECT_EQ(*report, "");
  }
}

// The user plays the side to move in the position given, so the wait ends without a move by the
// computer. An offered draw brings up two messages, the question and then the computer's answer,
// and each takes a key of its own.
TEST_P(DemoHostTest, AGameSetUpWithBlackToMoveIsTheUsersAsBlackAndADeclinedDrawIsSaid) {
  std::unique_ptr<UciEngine> engine = testing::StartEngine();
  if (!engine) GTEST_SKIP() << "no chess engine installed";
  DemoSession session(GetParam(), engine.get(), GameFromFen("k7/8/8/8/8/8/8/K6Q b - - 0 1"));
  session.TraceCalls();
  ScriptedUser& user = session.ChooseEnglish();
  std::optional<ViewSettings> settings;
  std::optional<MatchStatus> status;
  user.WaitFor(HostActivity::kWaitingForUser)
      .Do([&] { settings = session.LastViewSettingsWritten(); })
      .ChooseFromBar(session.bar(), bar::kGame, bar::kOfferDraw)
      .Wait(500 * kMillisecond)
      .Type('1')  // yes
      .Wait(1000 * kMillisecond)
      .Type('1')  // the computer's answer
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] { status = session.host().match()->Status(); })
      .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
      .Wait(500 * kMillisecond)
      .Type('1');
  session.Run(kLimit);

  ASSERT_TRUE(settings && status);
  EXPECT_EQ(session.host().match()->user_side(), kBlack);
  EXPECT_EQ(settings->orientation, 2);  // seen from Black's side
  EXPECT_FALSE(status->over);           // a queen up, the computer plays on
  const std::vector<int> menus = session.MenusRun();
  // The whole list is compared, so the order counts and no further message may have come up.
  EXPECT_EQ(menus, (std::vector<int>{menu::kLanguage, menu::kOfferDraw, menu::kDrawDeclined, menu::kQuit}));
}

TEST_P(DemoHostTest, AGameReadFromPgnGoesOnWhereItStoodAndEndsInTheFileWithItsResult) {
  std::unique_ptr<UciEngine> engine = testing::StartEngine();
  if (!engine) GTEST_SKIP() << "no chess engine installed";
  const sixtyfour::testing::TempFolder temp("sixtyfour-from-pgn");
  const std::filesystem::path& folder = temp.path();
  // The record stops with White to move, so the user plays White and can give mate at once, from
  // h5 (48) to f7 (26). The mate ends the game before the engine is asked for anything.
  DemoSession session(GetParam(), engine.get(), ReadPgnGame("1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 *"), folder);
  ScriptedUser& user = session.ChooseEnglish();
  std::optional<MatchStatus> status;
  user.Drag(48, 26)  // Qh5xf7, mate
      .Wait(1000 * kMillisecond)
      .Type('1')  // "White has won the game"
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] { status = session.host().match()->Status(); })
      .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
      .Wait(500 * kMillisecond)
      .Type('1');
  session.Run(kLimit);

  ASSERT_TRUE(status);
  EXPECT_EQ(status->winner, kWhite);
  const std::string pgn = FileText(folder / "game-0001.pgn");
  EXPECT_NE(pgn.find("[Result \"1-0\"]"), std::string::npos) << pgn;
  EXPECT_NE(pgn.find("[White \"Player\"]"), std::string::npos) << pgn;
  // The moves read from the text and the one played here must form a single list, with the
  // numbering carried on to 4.
  EXPECT_NE(pgn.find("\n1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# 1-0\n"), std::string::npos) << pgn;
  if (const std::optional<std::string> report = testing::PgnExtractReport(folder / "game-0001.pgn")) {
    EXPECT_EQ(*report, "");
  }
}

struct HostileEngineCase {
  std::string name;
  std::string on_go;  // the fake engine's answer to "go", as shell commands
};

// Runs with EGA alone: these cases vary the engine's answer, not the picture.
class HostileEngine : public ::testing::TestWithParam<HostileEngineCase> {};

// Whatever the engine does with its reply, the game shows one message and goes on between two
// players by the rules.
TEST_P(HostileEngine, IsToldOnceAndTheGameGoesOnForTwoPlayers) {
  testing::FakeEngine fake(GetParam().on_go);
  DemoSession session(Adapter::kEga, &fake.engine());
  session.TraceCalls();
  ScriptedUser& user = session.ChooseEnglish();
  constexpr int kE7 = 25, kE5 = 45;
  // The second drag moves Black's pawn. That is possible only because the failed engine has left
  // the match without a user side, so it doubles as the proof that play goes on for two.
  user.Drag(kE2, kE4)
      .Wait(1500 * kMillisecond)
      .Type('1')  // the engine's failure
      .Drag(kE7, kE5)
      .WaitFor(HostActivity::kWaitingForUser)
      .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
      .Wait(500 * kMillisecond)
      .Type('1');
  session.Run(kLimit);

  const auto& chess = dynamic_cast<const ChessMatch&>(*session.host().match());
  EXPECT_TRUE(chess.engine_failed());
  EXPECT_EQ(chess.user_side(), std::nullopt);
  // The user's two moves and nothing else: no part of the engine's answer may have reached the
  // record.
  EXPECT_EQ(chess.Record().uci, (std::vector<std::string>{"e2e4", "e7e5"}));
  EXPECT_EQ(session.MenusRun(), (std::vector<int>{menu::kLanguage, menu::kEngineFailed, menu::kQuit}));
}

// The answers come after 1. e4 with Black to move. Some name a move Black cannot make, such as
// d8d1 with pawns in the way or d2d4 with White's pawn; one claims that there is no move although
// there are many. The shell's colon does nothing, so that engine stays silent, and exit ends its
// process.
INSTANTIATE_TEST_SUITE_P(
    Replies, HostileEngine,
    ::testing::Values(HostileEngineCase{"QueenOverPawns", "echo bestmove d8d1"},
                      HostileEngineCase{"TakesTheKing", "echo bestmove d8e1"},
                      HostileEngineCase{"PawnThreeSquares", "echo bestmove e7e4"},
                      HostileEngineCase{"WhitesMove", "echo bestmove d2d4"},
                      HostileEngineCase{"NoMoveInALivePosition", "echo 'bestmove (none)'"},
                      HostileEngineCase{"Unreadable", "echo 'bestmove \\033[2J'"},
                      HostileEngineCase{"NoAnswer", ":"},
                      HostileEngineCase{"Crashes", "exit 3"}),
    [](const ::testing::TestParamInfo<HostileEngineCase>& info) { return info.param.name; });

// The machine runs while the engine searches: the user can stop the search from the bar, another
// entry of the bar waits for the engine's move, and an engine that fails is told in the game.
struct SearchInTheGameCase {
  std::string name;
  std::string on_go, on_stop;  // the fake engine's answers, as shell commands
  // Left empty where no think time is to stop the search, so that it ends by the user's entry or
  // by the engine's failure.
  std::optional<std::chrono::milliseconds> think_time;
  int entry_while_thinking;  // of the Play or the Game pull-down; 0 for none
  std::vector<std::string> moves;  // the game's moves at the end
};

class SearchInTheGame : public ::testing::TestWithParam<SearchInTheGameCase> {};

// One script serves all the cases, its steps chosen from the case. A record of just the user's own
// move marks the cases in which the engine fails, and these expect the failure message as well.
TEST_P(SearchInTheGame, GoesOnWhileTheEngineThinks) {
  const SearchInTheGameCase& c = GetParam();
  testing::FakeEngine fake(c.on_go, c.on_stop, std::chrono::milliseconds{3000}, c.think_time);
  DemoSession session(Adapter::kEga, &fake.engine(), {}, std::nullopt, true);
  session.TraceCalls();
  const bool quits_while_thinking = c.entry_while_thinking == bar::kQuit;
  const bool fails = c.moves.size() == 1;
  const int pull_down = quits_while_thinking ? bar::kGame : bar::kPlay;
  ScriptedUser& user = session.ChooseEnglish().Drag(kE2, kE4).Wait(500 * kMillisecond);
  if (c.entry_while_thinking != 0) {
    // The entry is picked step by step while the engine still owes its reply: point at the
    // heading, let the pull-down open, point at the entry, press and release.
    user.PointAt(session.bar().Header(pull_down))
        .Wait(ScriptedUser::kSettleTime)
        .PointAt(session.bar().Entry(pull_down, c.entry_while_thinking))
        .Press()
        .Wait(ScriptedUser::kSettleTime)
        .Release();
  }
  // The 4000 milliseconds outlast the 3000 handed to the fake engine above, so the message for a
  // silent engine is up before the key is typed.
  if (fails) user.Wait(4000 * kMillisecond).Type('1');  // the engine's failure
  // In the quitting case the entry has already been chosen during the search, and only its
  // question is still to be answered.
  if (!quits_while_thinking) user.WaitFor(HostActivity::kWaitingForUser).ChooseFromBar(session.bar(), bar::kGame, bar::kQuit);
  // For a quit chosen during the search, this covers the rest of the 1000 milliseconds of think
  // time, the engine's move and the question that follows. A key typed earlier would come before
  // the question.
  user.Wait(2500 * kMillisecond).Type('1');
  session.Run(kLimit);

  const auto& chess = dynamic_cast<const ChessMatch&>(*session.host().match());
  EXPECT_EQ(chess.Record().uci, c.moves);
  EXPECT_EQ(chess.engine_failed(), fails);
  std::vector<int> menus{menu::kLanguage, menu::kQuit};
  // The failure is told between the language menu and the question about quitting, hence the place
  // after the first element.
  if (fails) menus.insert(menus.begin() + 1, menu::kEngineFailed);
  EXPECT_EQ(session.MenusRun(), menus);
}

INSTANTIATE_TEST_SUITE_P(
    Engines, SearchInTheGame,
    ::testing::Values(
        // It answers only when stopped.
        SearchInTheGameCase{"MoveNowStopsTheSearch", ":", "echo bestmove e7e5", std::nullopt, bar::kMoveNow,
                            {"e2e4", "e7e5"}},
        SearchInTheGameCase{"TheThinkTimeStopsTheSearch", ":", "echo bestmove e7e5", std::chrono::milliseconds{1000}, 0,
                            {"e2e4", "e7e5"}},
        SearchInTheGameCase{"QuitWaitsForTheMove", ":", "echo bestmove e7e5", std::chrono::milliseconds{1000}, bar::kQuit,
                            {"e2e4", "e7e5"}},
        SearchInTheGameCase{"Silent", ":", ":", std::nullopt, 0, {"e2e4"}},
        SearchInTheGameCase{"Crashes", "exit 3", ":", std::nullopt, 0, {"e2e4"}},
        SearchInTheGameCase{"CrashesWhenStopped", ":", "exit 3", std::nullopt, bar::kMoveNow, {"e2e4"}}),
    [](const ::testing::TestParamInfo<SearchInTheGameCase>& info) { return info.param.name; });

// The fake engine would answer with e2e4, a legal move in this position, so a hint asked for after
// the end would have something to slide. The trace begins once the game is resigned and must hold
// no call of service 25.
TEST(ChessHint, AfterTheGameIsOverSlidesNothing) {
  testing::FakeEngine fake("echo bestmove e2e4");
  DemoSession session(Adapter::kEga, &fake.engine());
  const std::vector<TracedCall>* calls = nullptr;
  session.ChooseEnglish()
      .WaitFor(HostActivity::kWaitingForUser)
      .ChooseFromBar(session.bar(), bar::kGame, bar::kResign)
      .Wait(500 * kMillisecond)
      .Type('1')  // yes
      .Wait(1000 * kMillisecond)
      .Type('1')  // "Black has won the game"
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] { calls = &session.TraceCalls(); })
      .ChooseFromBar(session.bar(), bar::kPlay, bar::kHint)
      .WaitFor(HostActivity::kWaitingForUser)
      .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
      .Wait(500 * kMillisecond)
      .Type('1');
  session.Run(kLimit);

  ASSERT_TRUE(calls);
  EXPECT_TRUE(session.host().match()->Status().over);
  EXPECT_TRUE(MovePaths(*calls).empty());
}

// The draughts counterpart of the declined draw in chess, with no engine passed. The answer must
// come as a message of its own and leave the game running.
TEST_P(DemoHostTest, ADraughtsDrawOfferedAMenDownIsDeclinedAndSaid) {
  DemoSession session(GetParam(), nullptr);  // the draughts game starts four men against three
  session.TraceCalls();
  std::optional<MatchStatus> status;
  session.ChooseEnglish()
      .ChooseFromBar(session.bar(), bar::kOptions, bar::kGameKind)
      .Wait(500 * kMillisecond)
      .Type('2')  // draughts
      .WaitFor(HostActivity::kWaitingForUser)
      .ChooseFromBar(session.bar(), bar::kGame, bar::kOfferDraw)
      .Wait(500 * kMillisecond)
      .Type('1')  // yes
      .Wait(1000 * kMillisecond)
      .Type('1')  // the computer's answer
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] { status = session.host().match()->Status(); })
      .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
      .Wait(500 * kMillisecond)
      .Type('1');
  session.Run(kLimit);

  ASSERT_TRUE(status);
  EXPECT_FALSE(status->over);
  const std::vector<int> menus = session.MenusRun();
  EXPECT_EQ(menus, (std::vector<int>{menu::kLanguage, menu::kGameKind, menu::kOfferDraw, menu::kDrawDeclined, menu::kQuit}));
}

// A plain file stands where a parent folder is needed, so the games' folder cannot be created
// under any user's rights. Play has to go on regardless, through two rounds of moves and the quit.
TEST_P(DemoHostTest, AGameThatCannotBeKeptIsToldAsAnErrorOnceAndPlayGoesOn) {
  std::unique_ptr<UciEngine> engine = testing::StartEngine();
  if (!engine) GTEST_SKIP() << "no chess engine installed";
  const sixtyfour::testing::TempFolder temp("sixtyfour-pgn-unwritable");
  const std::filesystem::path& folder = temp.path();
  // The temporary stream is closed at the end of this statement, so the file exists before the
  // session starts.
  std::ofstream(folder / "plain") << "a file where the games' folder would be";
  DemoSession session(GetParam(), engine.get(), {}, folder / "plain" / "games");
  // The second move, d2-d3, is legal whatever the engine answers to e2-e4, so the script does not
  // depend on the reply.
  session.ChooseEnglish()
      .Drag(75, 55)  // e2-e4
      .WaitFor(HostActivity::kWaitingForUser)
      .Drag(74, 64)  // d2-d3
      .WaitFor(HostActivity::kWaitingForUser)
      .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
      .Wait(500 * kMillisecond)
      .Type('1');
  session.Run(kLimit);

  EXPECT_EQ(session.messages(), "");
  const std::string errors = session.errors();
  // Searching backwards from position 0 can match only at the very start, which makes this a test
  // of the beginning of the text. What follows the colon is left open, as the system's wording
  // varies.
  EXPECT_EQ(errors.rfind("cannot write " + (folder / "plain" / "games").string() + ": ", 0), 0U) << errors;
  // One line break means one message; an error told again at the next move would add another.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

// The path of every language file the host loaded (service 8), in the calls traced.
std::vector<std::string> LanguagesLoaded(const std::vector<TracedCall>& calls) {
  std::vector<std::string> paths;
  for (const TracedCall& call : calls) {
    // The path ends at the first 0 in the input, or at the end of the input when there is none.
    if (call.service == 8) paths.emplace_back(call.input.begin(), std::find(call.input.begin(), call.input.end(), 0));
  }
  return paths;
}

TEST_P(DemoHostTest, RememberedSettingsSkipTheLanguageMenuAndSetUpTheFirstGame) {
  // Every value that shows in the first game differs from what a new session starts with, so each
  // one can be recognised on the first board. The language is written in small letters on purpose
  // of the comparison at the end of the test.
  const Settings remembered{.language = "deutsch", .draughts_set = 2, .flat_view = true, .labels = true,
                            .game = GameKind::kDraughts, .side = kBlack};
  DemoSession session(GetParam(), nullptr, {}, std::nullopt, false, remembered);
  const std::vector<TracedCall>& calls = session.TraceCalls();
  // The bar's layout is read from the German file, because the session's own layout is for the
  // English bar that the other tests choose.
  const BarLayout german(std::filesystem::path(SIXTYFOUR_DATA_ROOT) / "LANGUAGE" / "DEUTSCH.LAN");
  std::optional<ViewSettings> first_board;
  std::optional<Side> user_side;
  // The script starts from the bare user instead of ChooseEnglish, since no language menu is
  // expected. The user plays Black, so the computer opens.
  session.user()
      .WaitFor(HostActivity::kWaitingForUser)  // after the computer's first move, as White
      .Do([&] {
        first_board = session.LastViewSettingsWritten();
        user_side = session.host().match()->user_side();
      })
      .ChooseFromBar(german, bar::kOptions, bar::kPieceSet)
      .Wait(500 * kMillisecond)
      .Type('3')
      .WaitFor(HostActivity::kWaitingForUser)
      .ChooseFromBar(german, bar::kGame, bar::kQuit)
      .Wait(500 * kMillisecond)
      .Type('1');
  session.Run(kLimit);

  ASSERT_TRUE(first_board);
  // No language menu, no game menu: the two listed come from the script's own choices.
  EXPECT_EQ(session.MenusRun(), (std::vector<int>{menu::kDraughtsSet, menu::kQuit}));
  EXPECT_EQ(LanguagesLoaded(calls), std::vector<std::string>{"LANGUAGE\\DEUTSCH.LAN"});
  EXPECT_EQ(session.host().match()->kind(), GameKind::kDraughts);
  EXPECT_EQ(user_side, kBlack);
  EXPECT_EQ(first_board->view_kind, ViewSettings::kFlatView);
  EXPECT_EQ(first_board->labels, 1);
  EXPECT_EQ(first_board->piece_set, 7);
  EXPECT_EQ(first_board->orientation, 2);  // seen from the side the user plays
  // Starts from the remembered settings and changes two fields, so all the others must come back
  // as they went in. The language returns in the driver's spelling, with a capital.
  Settings now = remembered;
  now.language = "Deutsch";
  now.draughts_set = 3;
  // Calling back() on an empty vector is undefined, so the test stops here when nothing was told.
  ASSERT_FALSE(session.settings_told().empty());
  EXPECT_EQ(session.settings_told().back(), now);
}

// The settings are told as a whole each time, so the last entry must hold the sum of all the
// changes and the first one just the language.
TEST(DemoHostSettings, EveryChangeIsToldOnceWithAllTheSettingsAsTheyStand) {
  // A language the driver does not have: the menu asks.
  DemoSession session(Adapter::kEga, nullptr, {}, std::nullopt, false, Settings{.language = "Klingon"});
  session.ChooseEnglish()
      .WaitFor(HostActivity::kWaitingForUser)
      .ChooseFromBar(session.bar(), bar::kBoard, bar::kFlatView)
      .WaitFor(HostActivity::kWaitingForUser)
      .ChooseFromBar(session.bar(), bar::kBoard, bar::kFlatView)  // no change
      .WaitFor(HostActivity::kWaitingForUser)
      .ChooseFromBar(session.bar(), bar::kBoard, bar::kLabels)
      .Wait(500 * kMillisecond)
      .Type('1')
      .WaitFor(HostActivity::kWaitingForUser)
      .ChooseFromBar(session.bar(), bar::kPlay, bar::kLevel)
      .Wait(500 * kMillisecond)
      .Type('4')
      .WaitFor(HostActivity::kWaitingForUser)
      .ChooseFromBar(session.bar(), bar::kOptions, bar::kGameKind)
      .Wait(500 * kMillisecond)
      .Type('2')
      .WaitFor(HostActivity::kWaitingForUser)
      .ChooseFromBar(session.bar(), bar::kPlay, bar::kChangeSides)
      .WaitFor(HostActivity::kWaitingForUser)
      .ChooseFromBar(session.bar(), bar::kOptions, bar::kPieceSet)
      .Wait(500 * kMillisecond)
      .Type('2')
      .WaitFor(HostActivity::kWaitingForUser)
      .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
      .Wait(500 * kMillisecond)
      .Type('1');
  session.Run(kLimit);

  const std::vector<Settings>& told = session.settings_told();
  // Language, flat view, labels, level, game, side and piece set make seven. Choosing the flat
  // view a second time changes nothing and must not add an eighth.
  ASSERT_EQ(told.size(), 7u);
  EXPECT_EQ(told.front(), Settings{.language = "English"});
  EXPECT_EQ(told.back(), (Settings{.language = "English", .draughts_set = 2, .flat_view = true, .labels = true,
                                   .level = 4, .game = GameKind::kDraughts, .side = kBlack}));
}

class NewGameKeepsTheSide : public ::testing::TestWithParam<GameKind> {};

TEST_P(NewGameKeepsTheSide, ChosenWithChangeSides) {
  // One fixed answer is enough for chess: the computer plays White both after the change of sides
  // and in the new game, and e2e4 is legal from the starting position each time.
  testing::FakeEngine fake("echo bestmove e2e4");
  const bool draughts = GetParam() == GameKind::kDraughts;
  DemoSession session(Adapter::kEga, draughts ? nullptr : &fake.engine());
  session.TraceCalls();
  ScriptedUser& user = session.ChooseEnglish();
  if (draughts) user.ChooseFromBar(session.bar(), bar::kOptions, bar::kGameKind).Wait(500 * kMillisecond).Type('2');
  std::optional<ViewSettings> new_game;
  std::optional<Side> user_side;
  std::optional<MatchStatus> status;
  user.ChooseFromBar(session.bar(), bar::kPlay, bar::kChangeSides)
      .WaitFor(HostActivity::kWaitingForUser)  // after the computer's move for the other side
      .ChooseFromBar(session.bar(), bar::kGame, bar::kNewGame)
      .Wait(500 * kMillisecond)
      .Type('1')
      .WaitFor(HostActivity::kWaitingForUser)
      .Do([&] {
        new_game = session.LastViewSettingsWritten();
        user_side = session.host().match()->user_side();
        status = session.host().match()->Status();
      })
      .ChooseFromBar(session.bar(), bar::kGame, bar::kQuit)
      .Wait(500 * kMillisecond)
      .Type('1');
  session.Run(kLimit);

  // The new game must be of the same kind as the one before, with the user still on the positive
  // side and the board still turned towards that side.
  ASSERT_TRUE(new_game && status);
  EXPECT_EQ(session.host().match()->kind(), GetParam());
  EXPECT_EQ(user_side, Side::kPositive);
  EXPECT_EQ(status->to_move, Side::kPositive);  // the computer opened the new game
  EXPECT_EQ(new_game->orientation, 2);
}

INSTANTIATE_TEST_SUITE_P(Games, NewGameKeepsTheSide, ::testing::Values(GameKind::kChess, GameKind::kDraughts),
                         [](const ::testing::TestParamInfo<GameKind>& info) {
                           return info.param == GameKind::kChess ? "Chess" : "Draughts";
                         });

// Runs each test of the fixture for both adapters and ends its name in Ega or Cga, so that a
// failure shows which one it belongs to.
INSTANTIATE_TEST_SUITE_P(Adapters, DemoHostTest, ::testing::Values(Adapter::kEga, Adapter::kCga),
                         [](const ::testing::TestParamInfo<Adapter>& info) {
                           return info.param == Adapter::kEga ? "Ega" : "Cga";
                         });

}  // namespace
}  // namespace sixtyfour::demo
