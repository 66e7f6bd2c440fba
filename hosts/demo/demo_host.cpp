#include "hosts/demo/demo_host.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "hosts/demo/draughts_match.h"
#include "hosts/demo/language_menus.h"
#include "hosts/demo/sandbox_match.h"
#include "programs/display_programs.h"

namespace sixtyfour::demo {

namespace {

constexpr std::uint8_t kChessLabels = 0, kDraughtsLabels = 1;
// Draughts is played on the squares with row + column even, which orientation 1 shows dark.
constexpr std::uint8_t kChessOrientation = 0, kDraughtsOrientation = 1;
constexpr std::uint8_t kFirstDraughtsSet = 6;
constexpr int kLabelsOn = 1;

// "LANGUAGE\FRANCAIS.LAN" for the language name "Francais": the files carry the names' letters.
std::string LanguagePath(const std::string& name) {
  std::string file;
  for (char c : name) {
    if (std::isalpha(static_cast<unsigned char>(c))) file.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  return "LANGUAGE\\" + file.substr(0, 8) + ".LAN";
}

}  // namespace

DemoHost::DemoHost(Machine& machine, DemoOptions options)
    : options_(std::move(options)), client_(machine), screen_(client_), engine_nodes_(options_.engine_nodes) {}

void DemoHost::Run() {
  StartUp();
  NewGame(GameKind::kChess);
  while (!quit_) Step();
  activity_ = HostActivity::kFinished;
}

void DemoHost::StartUp() {
  program_ = MakeDisplayProgram(options_.adapter);
  if (!client_.StartDriver(*program_)) throw std::runtime_error("the driver program did not stay resident");
  started_ = true;
  client_.Initialise();
  client_.ShowAdvert(fmt::format("ADVERTS\\{}AD1.LBM", client_.ReadAdapterLetter()));
  Idle(kAdvertTime);
  ChooseLanguage();
}

void DemoHost::ChooseLanguage() {
  activity_ = HostActivity::kChoosingLanguage;
  const int language = client_.RunMenu(menu::kLanguage);
  client_.LoadLanguage(LanguagePath(client_.ReadLanguageName(language)));
  client_.PrepareBar();
  client_.ShowPointer();
  activity_ = HostActivity::kBusy;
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
  if (load) client_.LoadPieceSet();
  pages_blank_needed_ = false;

  match_.reset();
  if (draughts) {
    match_ = std::make_unique<DraughtsMatch>(screen_, options_.draughts_start);
  } else if (options_.engine) {
    match_ = std::make_unique<ChessMatch>(screen_, *options_.engine, engine_nodes_);
  } else {
    match_ = std::make_unique<SandboxMatch>(screen_);
  }
  client_.ShowPointer();
}

void DemoHost::Step() {
  if (match_->ComputerToMove()) {
    activity_ = HostActivity::kBusy;
    match_->ComputerMoves();
    return;
  }
  activity_ = HostActivity::kWaitingForUser;
  const std::uint8_t key = client_.ReadKeyByte();
  if (key == kLeftButtonHeld) return UserMove();
  if (key == kRightButtonHeld) return TurnBoard();
  if (client_.ReadPointer().y <= kBarBottom) {
    activity_ = HostActivity::kBusy;  // a list may open and wait for the user's choice
    const BarChoice choice = client_.PollBar();
    if (choice.pull_down != 0 && choice.entry != 0) return Command(choice);
  }
  Idle(kPollPeriod);
}

void DemoHost::UserMove() {
  const int square = client_.WhatIsUnderPointer();
  if (!IsPlayable(square) || !match_->MayLift(square)) {
    Idle(kPollPeriod);  // the button is held over nothing the user may move
    return;
  }
  activity_ = HostActivity::kBusy;
  const std::optional<int> target = client_.LiftAndDrag(square);
  screen_.DrawStatus();
  if (target && *target != square && IsPlayable(*target)) match_->UserDropped(square, *target);
}

void DemoHost::TurnBoard() {
  activity_ = HostActivity::kBusy;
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
    case bar::kTurnBoard: return TurnBoard();
    case bar::kLabels: {
      ViewSettings settings = client_.ReadViewSettings();
      settings.labels = screen_.Choose(menu::kLabels) == kLabelsOn ? 1 : 0;
      client_.WriteViewSettings(settings);
      screen_.Show(match_->board());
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
}

void DemoHost::PlayCommand(int entry) {
  switch (entry) {
    case bar::kMoveNow: return match_->ComputerMoves();
    case bar::kLevel: {
      const int level = std::clamp(screen_.Choose(menu::kLevel), 1, static_cast<int>(kLevelNodes.size()));
      engine_nodes_ = kLevelNodes[static_cast<std::size_t>(level - 1)];
      match_->SetLevel(level);
      return;
    }
    case bar::kChangeSides: return match_->ChangeSides();
    default: return;
  }
}

void DemoHost::OptionsCommand(int entry) {
  switch (entry) {
    case bar::kLanguage: return ChooseLanguage();
    case bar::kPieceSet: {
      const int item = std::clamp(screen_.Choose(menu::kPieceSet), 1, 9);
      const auto set = static_cast<std::uint8_t>(item - 1);
      (set >= kFirstDraughtsSet ? draughts_set_ : chess_set_) = set;
      ViewSettings settings = client_.ReadViewSettings();
      settings.piece_set = set;
      client_.WriteViewSettings(settings);
      client_.LoadPieceSet();
      screen_.Show(match_->board());
      return;
    }
    case bar::kGameKind:
      NewGame(screen_.Choose(menu::kGameKind) == 2 ? GameKind::kDraughts : GameKind::kChess);
      return;
    default: return;
  }
}

void DemoHost::Shutdown() {
  if (!started_) return;
  started_ = false;
  client_.RemoveHooks();
  client_.RemoveDriver();
  Registers text_mode;
  text_mode.ax = 0x0003;
  client_.machine().cpu().Int86(0x10, text_mode);
}

}  // namespace sixtyfour::demo
