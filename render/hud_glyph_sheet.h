// The readout's font as GLUT draws it, kept for runs that draw without GLUT: the sheet the
// readout reads back from a GLUT window, a row of pixels a string of hexadecimal digits (four
// pixels a digit, the leftmost in the top bit), rows from the bottom; where each glyph starts
// on its row of the sheet, and how far it moves the pen.
#pragma once

#include "render/hud_font.h"

struct HudGlyphSheet {
  int width;
  int start[kHudGlyphCount];
  int advance[kHudGlyphCount];
  const char* const* rows;
  int rowCount;
};

extern const HudGlyphSheet kHudGlyphSheet;
