#include "resident/driver.h"

#include <fmt/format.h>

namespace sixtyfour {

namespace {

// The service vector's two words in the vector table at segment 0.
constexpr std::uint16_t kServiceVectorOffset = Driver::kServiceVector * 4;
constexpr std::uint16_t kServiceVectorSegment = Driver::kServiceVector * 4 + 2;
// The return address a service routine's near call leaves on the private stack.
constexpr std::uint16_t kAfterServiceCall = Driver::kDispatcherEntry + 0x20;

// What each service does with the pointer's page. Every service that draws on the visible page
// or rewrites pages keeps a shown pointer off the page for its work and ends with forget pointer
// backgrounds. The drag (28), the move animation (25) and the board turn (29) keep the pointer on
// show for their frames and apply the rule around their own whole-page rewrites; the menus and the
// bar (9, 11..15, 17) hide and show it in their own steps. Set square (5) draws on the visible
// page only with the show flags on which the adapter shows a changed square.
PointerRule::Use PointerUseOf(std::uint16_t service, const Registers& r, const AnimationPages& pages) {
  switch (service) {
    case 1:
      return PointerRule::Use::kLeavesHidden;
    case 2: case 3: case 4: case 20: case 23: case 24: case 31:
      return PointerRule::Use::kOffPage;
    case 5:
      return pages.ShowsSetSquare(r.dl()) ? PointerRule::Use::kOffPage : PointerRule::Use::kUntouched;
    default:
      return PointerRule::Use::kUntouched;
  }
}

}  // namespace

Driver::Driver(Cpu& cpu, Backend& backend, const ResidentLayout& layout)
    : cpu_(cpu),
      screen_(*backend.screen),
      pages_(*backend.animation_pages),
      layout_(layout),
      data_(cpu, layout.data),
      input_(cpu, *backend.pointer, FarPtr{layout.code, kTickHandlerEntry}, FarPtr{layout.data, data::kBoardArea}),
      pictures_(cpu, *backend.screen, *backend.pictures, backend.picture_paths, layout),
      pick_buffer_(cpu, layout.pick_buffer),
      board_(cpu, layout.data, *backend.screen, *backend.board, *backend.text, pick_buffer_),
      pieces_(PiecesParts{cpu, layout.data, *backend.screen, *backend.pieces, *backend.animation_pages, board_,
                          input_.pointer(), pick_buffer_}),
      rotation_(cpu, board_, input_.pointer_for_turn(), *backend.rotation, [this] { RedrawAllPieces(); }),
      icons_(board_.view_settings(), *backend.icons, *backend.pieces),
      language_(cpu, layout.data),
      menus_(cpu, language_, *backend.menus, *backend.screen, input_.pointer()),
      bar_(cpu, language_, menus_, *backend.menus, input_.pointer()) {}

void Driver::Install() {
  Registers& r = cpu_.regs();
  data_.Write16(data::kProgramSegment, r.ds);
  r.ds = r.ss = layout_.data;
  r.sp = data::kPrivateStackTop;
  for (std::uint16_t n = 0; n < data::kServiceCount; ++n) {
    data_.Write16(data::kServiceTable + 2 * n, static_cast<std::uint16_t>(kServiceEntries + 16 * n));
  }
  cpu_.RegisterCode(FarPtr{layout_.code, kDispatcherEntry}, [this] { Dispatch(); });
  input_.pointer().LoadImage();
  pictures_.WriteRecords();
  board_.Load();
  language_.InstallBuiltIn();

  SegmentAccess vectors(cpu_, 0);
  data_.Write16(data::kSavedServiceVector, vectors.Read16(kServiceVectorOffset));
  data_.Write16(data::kSavedServiceVector + 2, vectors.Read16(kServiceVectorSegment));
  vectors.Write16(kServiceVectorOffset, kDispatcherEntry);
  vectors.Write16(kServiceVectorSegment, layout_.code);

  Registers keep;
  keep.set_ax(0x31, 0x47);
  keep.dx = kResidentParagraphs;
  cpu_.Int86(0x21, keep);
}

void Driver::Dispatch() {
  Registers& r = cpu_.regs();
  for (std::uint16_t value : {r.ax, r.bx, r.cx, r.dx, r.si, r.di, r.bp, r.ds, r.es, r.flags}) cpu_.Push16(value);
  r.ds = layout_.data;
  data_.Write16(data::kSavedCallerStack, r.ss);
  data_.Write16(data::kSavedCallerStack + 2, r.sp);
  r.ss = layout_.data;
  r.sp = data::kPrivateStackTop;
  // BUGFIX: interrupts are enabled only on the private stack: a tick that was due at the call, or
  // fell due before the switch, would push its frames onto the host's stack below the 26 bytes
  // the host keeps free for the call.
  cpu_.Sti();

  CallService(r.si);

  // BUGFIX: back on the host's stack no tick may come before the flags of the entry are popped.
  cpu_.Cli();
  // SS and SP change together, as a load of SS holds interrupts off for the load of SP that
  // follows it: a tick in between would push its frame through the host's SS and the private SP.
  const std::uint16_t caller_ss = data_.Read16(data::kSavedCallerStack);
  const std::uint16_t caller_sp = data_.Read16(data::kSavedCallerStack + 2);
  r.ss = caller_ss;
  r.sp = caller_sp;
  for (std::uint16_t* reg : {&r.flags, &r.es, &r.ds, &r.bp, &r.di, &r.si, &r.dx, &r.cx, &r.bx, &r.ax}) {
    *reg = cpu_.Pop16();
  }
}

void Driver::CallService(std::uint16_t number) {
  // BUGFIX: a number beyond the table would call whatever word follows it; such a call returns at once.
  if (number >= data::kServiceCount) return;
  const std::uint16_t entry = data_.Read16(data::kServiceTable + 2 * number);
  const std::uint16_t index = static_cast<std::uint16_t>((entry - kServiceEntries) / 16);
  if (entry < kServiceEntries || (entry - kServiceEntries) % 16 != 0 || index >= data::kServiceCount) {
    throw MachineFault(fmt::format("service table entry {} calls {:04X}:{:04X}, where there is no routine", number,
                                   layout_.code, entry));
  }
  cpu_.Push16(kAfterServiceCall);
  {
    // BUGFIX: the pointer rule for every service in one place: a shown pointer that moved during or
    // after a service pasted old backgrounds over the new picture, or was cut into piece images.
    const PointerRule rule(input_.pointer(), PointerUseOf(index, cpu_.regs(), pages_));
    (this->*kRoutines[index])();
  }
  cpu_.Pop16();
}

void Driver::RemoveDriver() {
  // BUGFIX: a host that did not call service 19 first would leave INT 1Ch pointing into the memory
  // released below; the hooks go with the driver (nothing happens when they are already removed).
  input_.RemoveHooks();
  SegmentAccess vectors(cpu_, 0);
  vectors.Write16(kServiceVectorOffset, data_.Read16(data::kSavedServiceVector));
  vectors.Write16(kServiceVectorSegment, data_.Read16(data::kSavedServiceVector + 2));
  Registers free;
  free.set_ax(0x49, 0);
  free.es = data_.Read16(data::kProgramSegment);
  cpu_.Int86(0x21, free);
}

void Driver::Initialise() {
  screen_.ResetVisiblePageOffset();
  input_.pointer().SetPosition(Pointer::kStartX, Pointer::kStartY);
  input_.InstallHooks();
  board_.SelectPerspectiveView();
  screen_.SetVideoMode();
  board_.ResetOrientation();
  screen_.BuildScanlineTables();
  pictures_.TitleSequence();
  pieces_.SetCarriedRowCount();
  pictures_.Slice();
  board_.SetStartingTurnAndTilt();
  screen_.ResetHiddenPage();
  input_.pointer().ForgetBackgrounds();
  screen_.SetStandardPalette();
  pieces_.ClearCarried();
  screen_.ResetVisiblePageOffset();
}

void Driver::ShowAdvertPicture() {
  const Registers& r = cpu_.regs();
  pictures_.ShowAdvert(FarPtr{r.es, r.di});
}

void Driver::DrawIcon() {
  const Registers& r = cpu_.regs();
  icons_.Draw(r.bx, r.cx, r.dx);
}

void Driver::ClearStatusLine() { screen_.ClearStatusLine(); }

void Driver::LoadPieceSet() { pictures_.LoadPieceSet(); }

void Driver::ClearBoard() { board_.ClearBoard(); }

void Driver::ReadViewSettings() { board_.ReadViewSettings(FarPtr{cpu_.regs().es, cpu_.regs().di}); }

void Driver::WriteViewSettings() { board_.WriteViewSettings(FarPtr{cpu_.regs().es, cpu_.regs().di}); }

void Driver::PointerOntoSquare() {
  if (const auto position = board_.PointerPositionOnSquare(cpu_.regs().bx)) input_.pointer().SetPosition(position->x, position->y);
}

void Driver::RedrawBoard() {
  board_.RedrawFloor();
  RedrawAllPieces();
  if (cpu_.regs().dl() != 2) screen_.ShowHiddenPlayArea();
}

void Driver::RedrawAllPieces() { pieces_.RedrawAllPieces(); }

void Driver::SetSquare() {
  const Registers& r = cpu_.regs();
  pieces_.SetSquare(r.bl(), r.cl(), r.dl(), FarPtr{r.es, r.di});
}

void Driver::RedrawPieces() { pieces_.RedrawPieces(); }

void Driver::MovePiece() { pieces_.MovePiece(FarPtr{cpu_.regs().es, cpu_.regs().di}); }

void Driver::WhatIsUnderPointer() { pieces_.WhatIsUnderPointer(FarPtr{cpu_.regs().es, cpu_.regs().di}); }

void Driver::LiftAndDrag() { pieces_.LiftAndDrag(cpu_.regs().bl(), FarPtr{cpu_.regs().es, cpu_.regs().di}); }

void Driver::TurnBoard() { rotation_.Turn(); }

void Driver::ShowPointer() { input_.ShowPointer(cpu_.regs().bl()); }

void Driver::HidePointer() { input_.HidePointer(); }

void Driver::ReadPointerPosition() { input_.ReadPointerPosition(FarPtr{cpu_.regs().es, cpu_.regs().di}); }

void Driver::ReadKeyByte() { input_.ReadKeyByte(FarPtr{cpu_.regs().es, cpu_.regs().di}); }

void Driver::RemoveHooks() { input_.RemoveHooks(); }

void Driver::ReadAdapterLetter() {
  const Registers& r = cpu_.regs();
  SegmentAccess(cpu_, r.es).Write8(r.di, screen_.AdapterLetter());
}

void Driver::LoadLanguageFile() { language_.Load(FarPtr{cpu_.regs().es, cpu_.regs().di}); }

void Driver::PrepareBarFourHeaders() { bar_.Prepare(BarMode::kFourHeaders); }

void Driver::PollBar() { bar_.Poll(FarPtr{cpu_.regs().es, cpu_.regs().di}); }

void Driver::PrepareBarOneHeader() { bar_.Prepare(BarMode::kOneHeader); }

void Driver::RunMenu() {
  const Registers& r = cpu_.regs();
  menus_.Run(r.bx, r.cx, r.dh(), r.dl(), FarPtr{r.es, r.di});
}

void Driver::ShowMessageMenu() { menus_.ShowMessage(); }

void Driver::CloseMenu() { menus_.Close(); }

void Driver::ReadLanguageString() { language_.ReadHostString(FarPtr{cpu_.regs().es, cpu_.regs().di}); }

void Driver::ShowMenu() { menus_.Show(cpu_.regs().bx, cpu_.regs().cx); }

void Driver::ReadLanguageName() {
  language_.ReadLanguageName(cpu_.regs().bl(), FarPtr{cpu_.regs().es, cpu_.regs().di});
}

}  // namespace sixtyfour
