#pragma once
// Fonts of the control model as Qt fonts. Windows font names that the
// desktop lacks fall back to its own sans-serif or fixed-pitch font.
#include <QFont>

#include "shell/control.h"

namespace quenlor::qt {

// In points, for dialogs and the printer.
QFont pointFont(const shell::FontSpec& fontSpec, bool fixedPitch = false);
// On screen: the size is scaled with the window (`scale` 1 at a 1280 pixel
// wide window) and set in pixels, so that the text fits its box at any
// resolution, and never below `floorPixels`.
QFont screenFont(const shell::FontSpec& fontSpec, bool fixedPitch, double scale,
                 int floorPixels = 8);

}  // namespace quenlor::qt
