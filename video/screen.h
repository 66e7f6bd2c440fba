// The screen model every drawing routine of the driver works on: a 320 x 200 picture with a
// visible page, a hidden page that is drawn into and then shown, an off-screen copy of the board
// without pieces, a status line (rows 0..10) and a play area between them. The EGA and CGA
// back-ends implement it; where the two adapters need different steps for the same effect, the
// operation is named for the effect and each back-end carries its own steps.
#pragma once

#include <cstdint>

#include "video/display_geometry.h"

namespace sixtyfour {

class Screen {
 public:
  virtual ~Screen() = default;

  // "E" or "C", as service 30 reports it.
  virtual std::uint8_t AdapterLetter() const = 0;

  // How display memory holds the screen, and how the off-screen copy holds the board.
  virtual const DisplayGeometry& Geometry() const = 0;
  virtual const DisplayGeometry& OffscreenGeometry() const = 0;
  // Before a pass of drawing over plane `plane` of display memory: that plane the one the CPU
  // reads and writes (nothing to select with one plane).
  virtual void SelectPlane(int plane) = 0;

  // BIOS mode set (0Dh or 04h); display memory is cleared and page 0 is shown.
  virtual void SetVideoMode() = 0;
  virtual void BuildScanlineTables() = 0;
  // Visible page offset := 0, without touching the adapter (the CGA's offset is always 0).
  virtual void ResetVisiblePageOffset() = 0;
  // Waits until the vertical retrace is in progress (at once if it is).
  virtual void WaitRetrace() = 0;

  // The palette every picture is shown under (the CGA keeps the BIOS palette and does nothing).
  virtual void SetStandardPalette() = 0;

  // Copies the off-screen copy into the hidden page (EGA: the play area; CGA: rows 0..198).
  virtual void RestoreHiddenPlayArea() = 0;
  // Copies the hidden page's play area to the visible page (the CGA waits for the retrace first).
  virtual void ShowHiddenPlayArea() = 0;
  // Rows 0..10 of the screen become colour 0.
  virtual void ClearStatusLine() = 0;
  // Everything shown becomes colour 0 (EGA: both pages; CGA: the screen).
  virtual void ClearPages() = 0;
  // After the pictures were read at initialisation, the hidden page is brought to match the
  // cleared screen (EGA: its play area is shown; CGA: it held the picture file and is cleared).
  virtual void ResetHiddenPage() = 0;
};

}  // namespace sixtyfour
