#include "hosts/demo/demo_host.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <stdexcept>
#include <string>

#include "hosts/demo/draughts_match.h"
#include "hosts/demo/language_menus.h"
#include "programs/display_programs.h"

namespace sixtyfour::demo {

namespace {

constexpr std::uint8_t kChessLabels = 0, kDraughtsLabels = 1;
// Draughts is played on the squares with row + column odd, which orientation 0 shows dark, with a
// dark square in each player's near-left corner.
constexpr std::uint8_t kChessOrientation = 0, kDraughtsOrientation = 0;
constexpr std::uint8_t kFirstDraughtsSet = 6;
constexpr int kLabelsOn = 1;
constexpr int kLanguages = 5;  // the built-in language menu's items

// "LANGUAGE\FRANCAIS.LAN" for the language name "Francais": the files carry the names' letters.
std::string LanguagePath(const std::string& name) {
  std::string file;
  for (char c : name) {
    if (std::isalpha(static_cast<unsigned char>(c))) file.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  return "LANGUAGE\\" + file.substr(0, 8) + ".LAN";
}

std::string WithoutSpaces(const std::string& name) {
  const std::size_t end = name.find_last_not_of(' ');
  const std::size_t start = name.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : name.substr(start, end - start + 1);
}

bool SameLetters(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// A first chess game given by the caller, rather than the standard start.
bool IsSetUp(const ChessGameRecord& game) { return game.start_fen != kStandardStartFen || !game.uci.empty(); }

// Today's date as PGN writes it, "2026.12.25".
std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return "????.??.??";
  return fmt::format("{:04}.{:02}.{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace

DemoHost::DemoHost(Machine& machine, DemoOptions options)
    : options_(std::move(options)),
      client_(machine),
      screen_(client_),
      engine_nodes_(options_.engine_nodes),
      settings_(options_.settings) {
  if (options_.pgn_folder) archive_.emplace(*options_.pgn_folder);
  if (settings_.chess_set) chess_set_ = static_cast<std::uint8_t>(*settings_.chess_set - 1);
  if (settings_.draughts_set) draughts_set_ = static_cast<std::uint8_t>(kFirstDraughtsSet + *settings_.draughts_set - 1);
  if (settings_.level) engine_nodes_ = kLevelNodes[static_cast<std::size_t>(*settings_.level - 1)];
}

void DemoHost::Remember(const std::function<void(Settings&)>& change) {
  Settings changed = settings_;
  change(changed);
  if (changed == settings_) return;
  settings_ = std::move(changed);
  if (options_.settings_changed) options_.settings_changed(settings_);
}

std::string DemoHost::GamePgn() const { return chess() ? WritePgn(chess()->Record(), game_date_) : std::string(); }

std::string DemoHost::GameFen() const { return chess() ? chess()->position().Fen() : std::string(); }

std::string DemoHost::MoveList() const {
  if (!chess()) return {};
  return fmt::format("{}", fmt::join(NumberedMoves(chess()->Record()), " "));
}

std::optional<std::string> DemoHost::StartFrom(std::string_view text) {
  try {
    pasted_start_ = ReadGameText(text);
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return std::nullopt;
}

void DemoHost::RecordGame() {
  if (!archive_ || !chess() || record_failed_) return;
  const ChessGameRecord record = chess()->Record();
  if (record.san.empty()) return;
  try {
    const bool first = !archive_->saved();
    const std::filesystem::path file = archive_->Save(WritePgn(record, game_date_));
    if (first && options_.messages) *options_.messages << fmt::format("game: {}\n", file.string()) << std::flush;
  } catch (const std::runtime_error& e) {
    record_failed_ = true;  // told once; the next game tries again
    if (options_.errors) *options_.errors << fmt::format("{}\n", e.what()) << std::flush;
  }
}

void DemoHost::Run() {
  StartUp();
  // A chess game the caller set up comes first, whatever was played last.
  NewGame(IsSetUp(options_.chess_opening) ? GameKind::kChess : settings_.game.value_or(GameKind::kChess));
  while (!quit_) Step();
  activity_ = HostActivity::kFinished;
}

void DemoHost::StartUp() {
  program_ = MakeDisplayProgram(options_.adapter);
  if (!client_.StartDriver(*program_)) throw std::runtime_error("the driver program did not stay resident");
  started_ = true;
  client_.Initialise();
  const char adapter = client_.ReadAdapterLetter();
  client_.ShowAdvert(fmt::format("ADVERTS\\{}AD1.LBM", adapter));
  Idle(kAdvertTime);
  // A CGA menu gives the screen back by copying the hidden page onto it, and after the advert the
  // hidden page holds the advert's file as it was read: there the advert is cleared away and the
  // empty board put up first, so that the language menu leaves the board behind it.
  if (adapter == 'C') ClearAdvertAway();
  ChooseLanguage(true);
  ApplyRememberedView();
}

void DemoHost::ClearAdvertAway() {
  client_.LoadPieceSet();  // the slicer ends with the screen cleared
  client_.ClearBoard();
  // The menu leaves its rows above the play area on the screen: the first game still clears it.
}

void DemoHost::ChooseLanguage(bool at_start) {
  std::optional<int> language;
  for (int item = 1; at_start && settings_.language && !language && item <= kLanguages; ++item) {
    if (SameLetters(WithoutSpaces(client_.ReadLanguageName(item)), *settings_.language)) language = item;
  }
  if (!language) {
    activity_ = HostActivity::kChoosingLanguage;
    client_.DiscardTypedKeys();
    language = client_.RunMenu(menu::kLanguage);
  }
  const std::string name = client_.ReadLanguageName(*language);
  client_.LoadLanguage(LanguagePath(name));
  client_.PrepareBar();
  client_.ShowPointer();
  activity_ = HostActivity::kBusy;
  Remember([&](Settings& settings) { settings.language = WithoutSpaces(name); });
}

void DemoHost::ApplyRememberedView() {
  if (!settings_.flat_view && !settings_.labels) return;
  ViewSettings view = client_.ReadViewSettings();
  if (settings_.flat_view) view.view_kind = *settings_.flat_view ? ViewSettings::kFlatView : ViewSettings::kPerspectiveView;
  if (settings_.labels) view.labels = *settings_.labels ? 1 : 0;
  client_.WriteViewSettings(view);
}

void DemoHost::NewGame(GameKind kind) {
  ViewSettings settings = client_.ReadViewSettings();
  const bool draughts = kind == GameKind::kDraughts;
  settings.game_kind = draughts ? kDraughtsLabels : kChessLabels;
  settings.orientation = draughts ? kDraughtsOrientation : kChessOrientation;
  const std::uint8_t set = draughts ? draughts_set_ : chess_set_;
  const bool load = pages_blank_needed_ || settings.piece_set != set;
  settings.piece_set = set;
  client_.WriteViewSettings(settings);
  screen_.ResetTurn(settings.orientation);
  if (load) screen_.WithPointerHidden([&] { client_.LoadPieceSet(); });
  pages_blank_needed_ = false;

  RecordGame();
  if (archive_) archive_->NextGame();
  record_failed_ = false;
  game_date_ = Today();
  // An engine that failed once plays no further game: the next are for two players too.
  const auto* last = dynamic_cast<const ChessMatch*>(match_.get());
  if (last && last->engine_failed()) options_.engine = nullptr;
  match_.reset();
  bool set_up = false;  // a chess game set up with Black to move is the user's as Black
  if (draughts) {
    match_ = std::make_unique<DraughtsMatch>(screen_, options_.draughts_start);
  } else {
    set_up = first_chess_game_ && IsSetUp(options_.chess_opening);
    EngineWait wait;
    if (options_.run_during_search) wait = [this](UciEngine& engine) { return DuringSearch(engine); };
    match_ = std::make_unique<ChessMatch>(screen_, options_.engine, engine_nodes_,
                                          first_chess_game_ ? options_.chess_opening : ChessGameRecord{},
                                          std::move(wait));
    first_chess_game_ = false;
  }
  // Against the computer the user keeps the side last chosen, seen from that side.
  const std::optional<Side> side = match_->user_side();
  if (!set_up && side && settings_.side && *side != *settings_.side) match_->ChangeSides();
  if (match_->user_side() == kBlack) screen_.HalfTurn(match_->board());
  client_.ShowPointer();
}

void DemoHost::Step() {
  RecordGame();
  if (pasted_start_) {
    activity_ = HostActivity::kBusy;
    options_.chess_opening = std::move(*pasted_start_);
    pasted_start_.reset();
    first_chess_game_ = true;  // the game starts where the pasted text stands
    return NewGame(GameKind::kChess);
  }
  if (deferred_) {
    const BarChoice choice = *deferred_;
    deferred_.reset();
    return Command(choice);
  }
  if (match_->ComputerToMove()) {
    activity_ = HostActivity::kBusy;
    match_->ComputerMoves();
    return;
  }
  activity_ = HostActivity::kWaitingForUser;
  if (UserKeys()) return;
  const std::uint8_t key = client_.ReadKeyByte();
  if (key == kLeftButtonHeld) return UserMove();
  if (key == kRightButtonHeld) return TurnBoard(true);
  if (client_.ReadPointer().y <= kBarBottom) {
    activity_ = HostActivity::kBusy;  // a list may open and wait for the user's choice
    const BarChoice choice = client_.PollBar();
    if (choice.pull_down != 0 && choice.entry != 0) return Command(choice);
  }
  Idle(kPollPeriod);
}

std::chrono::steady_clock::time_point DemoHost::DuringSearch(UciEngine& engine) {
  // The engine is looked at a poll period of wall-clock time after the last look: in a live
  // session the idle itself takes that long, elsewhere the look waits out the rest.
  const auto next_look = std::chrono::steady_clock::now() + std::chrono::nanoseconds(kPollPeriod);
  Idle(kPollPeriod);
  if (pasted_start_) engine.Stop();  // the new game waits for no search of the old
  if (client_.ReadPointer().y > kBarBottom) return next_look;
  const BarChoice choice = client_.PollBar();
  if (choice.pull_down == 0) return next_look;
  screen_.DrawStatus();  // the thinking icon, should the bar have covered it
  if (choice.pull_down == bar::kPlay && choice.entry == bar::kMoveNow) {
    engine.Stop();
  } else if (choice.entry != 0) {
    deferred_ = choice;
  }
  return next_look;
}

bool DemoHost::UserKeys() {
  while (const std::optional<std::uint8_t> key = client_.TakeTypedKey()) {
    const TypedLine::Outcome outcome = typed_.Key(*key);
    if (outcome.changed && options_.show_typed) options_.show_typed(typed_.text());
    if (outcome.entered) {
      activity_ = HostActivity::kBusy;
      match_->UserTyped(*outcome.entered);
      return true;
    }
    if (outcome.command) {
      // The bar's turn follows the mouse: from the keyboard the board turns round in either view.
      if (outcome.command->pull_down == bar::kBoard && outcome.command->entry == bar::kTurnBoard) {
        activity_ = HostActivity::kBusy;
        screen_.HalfTurn(match_->board());
      } else {
        Command(*outcome.command);
      }
      return true;
    }
  }
  return false;
}

void DemoHost::UserMove() {
  const std::optional<int> square = screen_.SquareUnderPointer();
  if (!square || !match_->MayLift(*square)) {
    Idle(kPollPeriod);  // the button is held over nothing the user may move
    return;
  }
  activity_ = HostActivity::kBusy;
  const std::optional<int> target = screen_.Drag(*square);
  screen_.DrawStatus();
  if (target && *target != *square) match_->UserDropped(*square, *target);
}

void DemoHost::TurnBoard(bool by_mouse) {
  activity_ = HostActivity::kBusy;
  if (client_.ReadViewSettings().view_kind == ViewSettings::kFlatView) {
    // The outline turn means nothing on the flat board: it turns round when the button goes up.
    while (by_mouse && client_.ReadKeyByte() == kRightButtonHeld) Idle(kPollPeriod);
    screen_.HalfTurn(match_->board());
    return;
  }
  client_.TurnBoard();
  screen_.DrawStatus();
}

void DemoHost::Command(const BarChoice& choice) {
  activity_ = HostActivity::kBusy;
  switch (choice.pull_down) {
    case bar::kGame: return GameCommand(choice.entry);
    case bar::kBoard: return BoardCommand(choice.entry);
    case bar::kPlay: return PlayCommand(choice.entry);
    case bar::kOptions: return OptionsCommand(choice.entry);
    default: return;
  }
}

bool DemoHost::Confirm(int menu) { return screen_.Choose(menu) == menu::kYes; }

void DemoHost::GameCommand(int entry) {
  switch (entry) {
    case bar::kNewGame:
      if (Confirm(menu::kNewGame)) NewGame(match_->kind());
      return;
    case bar::kTakeBack:
      if (Confirm(menu::kTakeBack)) match_->TakeBack();
      return;
    case bar::kOfferDraw:
      if (Confirm(menu::kOfferDraw)) match_->OfferDraw();
      return;
    case bar::kResign:
      if (Confirm(menu::kResign)) match_->Resign();
      return;
    case bar::kQuit:
      quit_ = Confirm(menu::kQuit);
      return;
    default: return;
  }
}

void DemoHost::BoardCommand(int entry) {
  switch (entry) {
    case bar::kFlatView: return SetView(ViewSettings::kFlatView);
    case bar::kPerspective: return SetView(ViewSettings::kPerspectiveView);
    case bar::kTurnBoard: return TurnBoard(false);
    case bar::kLabels: {
      ViewSettings settings = client_.ReadViewSettings();
      settings.labels = screen_.Choose(menu::kLabels) == kLabelsOn ? 1 : 0;
      client_.WriteViewSettings(settings);
      screen_.Show(match_->board());
      Remember([&](Settings& remembered) { remembered.labels = settings.labels == 1; });
      return;
    }
    default: return;
  }
}

void DemoHost::SetView(std::uint8_t view_kind) {
  ViewSettings settings = client_.ReadViewSettings();
  settings.view_kind = view_kind;
  client_.WriteViewSettings(settings);
  // The view kind takes effect with a board build, which also empties the board: Show puts the
  // pieces back.
  screen_.Show(match_->board());
  Remember([&](Settings& settings) { settings.flat_view = view_kind == ViewSettings::kFlatView; });
}

void DemoHost::PlayCommand(int entry) {
  switch (entry) {
    case bar::kMoveNow: return match_->ComputerMoves();
    case bar::kHint: return match_->Hint();
    case bar::kLevel: {
      const int level = std::clamp(screen_.Choose(menu::kLevel), 1, static_cast<int>(kLevelNodes.size()));
      engine_nodes_ = kLevelNodes[static_cast<std::size_t>(level - 1)];
      match_->SetLevel(level);
      Remember([&](Settings& settings) { settings.level = level; });
      return;
    }
    case bar::kChangeSides: {
      // The user sees the board from the side now played.
      const std::optional<Side> before = match_->user_side();
      match_->ChangeSides();
      if (match_->user_side() == before) return;
      screen_.HalfTurn(match_->board());
      Remember([&](Settings& settings) { settings.side = match_->user_side(); });
      return;
    }
    default: return;
  }
}

void DemoHost::OptionsCommand(int entry) {
  switch (entry) {
    case bar::kLanguage: return ChooseLanguage(false);
    case bar::kPieceSet: return ChoosePieceSet();
    case bar::kGameKind: {
      const GameKind kind = screen_.Choose(menu::kGameKind) == 2 ? GameKind::kDraughts : GameKind::kChess;
      NewGame(kind);
      Remember([&](Settings& settings) { settings.game = kind; });
      return;
    }
    default: return;
  }
}

void DemoHost::ChoosePieceSet() {
  // Only the sets made for the game on the board are offered: draughts men are no pawns.
  const bool draughts = match_->kind() == GameKind::kDraughts;
  const int item = std::clamp(screen_.Choose(draughts ? menu::kDraughtsSet : menu::kPieceSet), 1,
                              draughts ? kDraughtsSets : kChessSets);
  std::uint8_t& set = draughts ? draughts_set_ : chess_set_;
  set = static_cast<std::uint8_t>((draughts ? kFirstDraughtsSet : 0) + item - 1);
  ViewSettings settings = client_.ReadViewSettings();
  settings.piece_set = set;
  client_.WriteViewSettings(settings);
  screen_.WithPointerHidden([&] { client_.LoadPieceSet(); });
  screen_.Show(match_->board());
  Remember([&](Settings& remembered) { (draughts ? remembered.draughts_set : remembered.chess_set) = item; });
}

void DemoHost::Shutdown() {
  if (!started_) return;
  started_ = false;
  RecordGame();
  client_.RemoveHooks();
  client_.RemoveDriver();
  Registers text_mode;
  text_mode.ax = 0x0003;
  client_.machine().cpu().Int86(0x10, text_mode);
}

}  // namespace sixtyfour::demo
