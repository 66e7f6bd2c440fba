// The menus and pull-down entries of the language files (assets/languages/*.txt), by number: every
// language has them in the same places, so the host names them without reading their texts.
#pragma once

namespace sixtyfour::demo {

namespace menu {
inline constexpr int kLanguage = 0;       // built in: the five languages
inline constexpr int kNewGame = 1;        // yes, no
inline constexpr int kGameKind = 2;       // chess, draughts
inline constexpr int kPieceSet = 5;       // the six chess sets, piece sets 0..5
inline constexpr int kLevel = 6;          // six levels
inline constexpr int kResign = 8;         // yes, no
inline constexpr int kTakeBack = 9;       // yes, no
inline constexpr int kOfferDraw = 10;     // yes, no
inline constexpr int kQuit = 11;          // yes, no
inline constexpr int kPromotion = 12;     // queen, rook, bishop, knight
inline constexpr int kLabels = 13;        // on, off
inline constexpr int kWhiteWon = 14;      // ok
inline constexpr int kBlackWon = 15;      // ok
inline constexpr int kDrawn = 16;         // ok
inline constexpr int kNotAllowed = 17;    // ok
inline constexpr int kPleaseWait = 19;    // shown by service 14 while the computer thinks
inline constexpr int kDrawDeclined = 20;  // ok
inline constexpr int kDraughtsSet = 21;   // the three draughts sets, piece sets 6..8
inline constexpr int kEngineFailed = 22;  // ok: the chess game goes on for two players
inline constexpr int kKingInCheck = 23;   // ok: a move refused, the mover's king would be in check
inline constexpr int kCaptureForced = 24; // ok: a draughts move refused, a capture is to be made
inline constexpr int kStalemate = 25;     // ok: drawn, the side to move has no move
inline constexpr int kRepetition = 26;    // ok: drawn, the same position three times
inline constexpr int kFiftyMoves = 27;    // ok: drawn, fifty moves without a capture or pawn move
inline constexpr int kBareMaterial = 28;  // ok: drawn, neither side has the material to win
inline constexpr int kFortyMoves = 29;    // ok: drawn, forty draughts moves without a capture or man's move
inline constexpr int kYes = 1;            // the first item of every yes/no menu
}  // namespace menu

// The four pull-downs of the bar (service 9) and their entries.
namespace bar {
inline constexpr int kGame = 1;
inline constexpr int kNewGame = 1, kTakeBack = 2, kOfferDraw = 3, kResign = 4, kQuit = 5;
inline constexpr int kBoard = 2;
inline constexpr int kFlatView = 1, kPerspective = 2, kTurnBoard = 3, kLabels = 4;
inline constexpr int kPlay = 3;
inline constexpr int kMoveNow = 1, kHint = 2, kLevel = 3, kChangeSides = 4;
inline constexpr int kOptions = 4;
inline constexpr int kLanguage = 1, kPieceSet = 2, kGameKind = 3;
}  // namespace bar

}  // namespace sixtyfour::demo
