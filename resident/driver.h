// The resident driver: installation at program start, the service interrupt 06h with its
// dispatcher and service table, and removal. One body of code for both adapters; the screen
// back-end it is given is the only difference.
#pragma once

#include <array>
#include <cstdint>

#include "board/board.h"
#include "board/board_rotation.h"
#include "board/icons.h"
#include "input/input.h"
#include "menus/language_block.h"
#include "menus/menus.h"
#include "menus/pull_down_bar.h"
#include "pictures/pictures.h"
#include "board/pick_buffer.h"
#include "pieces/pieces.h"
#include "platform/cpu.h"
#include "platform/segment_access.h"
#include "memory_map/data_segment.h"
#include "memory_map/resident_layout.h"
#include "resident/backend.h"

namespace sixtyfour {

class Driver {
 public:
  static constexpr std::uint8_t kServiceVector = 0x06;
  // Near addresses in the code segment.
  static constexpr std::uint16_t kTickHandlerEntry = 0x0080;
  static constexpr std::uint16_t kDispatcherEntry = 0x0100;
  static constexpr std::uint16_t kServiceEntries = 0x0200;  // service n at kServiceEntries + 16 n

  Driver(Cpu& cpu, Backend& backend, const ResidentLayout& layout);
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Program start: takes over vector 06h and stays resident; does not return.
  void Install();

 private:
  using Routine = void (Driver::*)();

  void Dispatch();
  void CallService(std::uint16_t number);

  void RemoveDriver();      // 0
  void Initialise();        // 1
  void ShowAdvertPicture(); // 2
  void DrawIcon();          // 3
  void ClearStatusLine();   // 4
  void SetSquare();         // 5
  void ShowPointer();       // 6
  void HidePointer();       // 7
  void LoadLanguageFile();  // 8
  void PrepareBarFourHeaders(); // 9
  void ReadPointerPosition(); // 10
  void PollBar();           // 11
  void PrepareBarOneHeader(); // 12
  void RunMenu();           // 13
  void ShowMessageMenu();   // 14
  void CloseMenu();         // 15
  void ReadLanguageString(); // 16
  void ShowMenu();          // 17
  void ReadKeyByte();       // 18
  void RemoveHooks();       // 19
  void ClearBoard();        // 20
  void ReadViewSettings();  // 21
  void WriteViewSettings(); // 22
  void LoadPieceSet();      // 23
  void RedrawPieces();      // 24
  void MovePiece();         // 25
  void PointerOntoSquare(); // 26
  void WhatIsUnderPointer(); // 27
  void LiftAndDrag();       // 28
  void TurnBoard();         // 29
  void ReadAdapterLetter(); // 30
  void RedrawBoard();       // 31
  void ReadLanguageName();  // 32

  // The service routines by number, every one of the table's entries.
  static constexpr std::array<Routine, data::kServiceCount> kRoutines{
      &Driver::RemoveDriver,
      &Driver::Initialise,
      &Driver::ShowAdvertPicture,
      &Driver::DrawIcon,
      &Driver::ClearStatusLine,
      &Driver::SetSquare,
      &Driver::ShowPointer,
      &Driver::HidePointer,
      &Driver::LoadLanguageFile,
      &Driver::PrepareBarFourHeaders,
      &Driver::ReadPointerPosition,
      &Driver::PollBar,
      &Driver::PrepareBarOneHeader,
      &Driver::RunMenu,
      &Driver::ShowMessageMenu,
      &Driver::CloseMenu,
      &Driver::ReadLanguageString,
      &Driver::ShowMenu,
      &Driver::ReadKeyByte,
      &Driver::RemoveHooks,
      &Driver::ClearBoard,
      &Driver::ReadViewSettings,
      &Driver::WriteViewSettings,
      &Driver::LoadPieceSet,
      &Driver::RedrawPieces,
      &Driver::MovePiece,
      &Driver::PointerOntoSquare,
      &Driver::WhatIsUnderPointer,
      &Driver::LiftAndDrag,
      &Driver::TurnBoard,
      &Driver::ReadAdapterLetter,
      &Driver::RedrawBoard,
      &Driver::ReadLanguageName,
  };

  // Redraw all pieces, the step between the board's floor and showing it: the hidden page's play
  // area restored from the off-screen copy and the board array's pieces drawn over it.
  void RedrawAllPieces();

  Cpu& cpu_;
  Screen& screen_;
  const AnimationPages& pages_;
  ResidentLayout layout_;
  SegmentAccess data_;
  Input input_;
  pictures::Pictures pictures_;
  PickBuffer pick_buffer_;
  Board board_;
  Pieces pieces_;
  BoardRotation rotation_;
  Icons icons_;
  LanguageBlock language_;
  Menus menus_;
  PullDownBar bar_;
};

}  // namespace sixtyfour
