// Writes render/hud_glyph_sheet.cpp: the readout's font as GLUT draws it, read back from a GLUT
// window, for runs that draw without GLUT. Run it with a display:
//   velkarin_make_hud_font > render/hud_glyph_sheet.cpp
#include <cstdio>
#include <string>

#include "render/glut_headers.h"
#include "render/hud_font.h"
#include "render/hud_glyph_sheet.h"

namespace {

// A row of the sheet in hexadecimal, four pixels a digit, the leftmost in the top bit.
std::string hexRow(const HudFont& font, int y) {
  std::string row;
  for (int x = 0; x < font.sheetWidth; x += 4) {
    int digit = 0;
    for (int bit = 0; bit < 4; ++bit) {
      const int column = x + bit;
      const bool inked = column < font.sheetWidth &&
                         font.sheet[static_cast<std::size_t>(y) * font.sheetWidth + column] != 0;
      digit = digit << 1 | (inked ? 1 : 0);
    }
    row += "0123456789abcdef"[digit];
  }
  return row;
}

void printNumbers(const int* numbers) {
  std::printf("    {");
  for (int glyph = 0; glyph < kHudGlyphCount; ++glyph) {
    std::printf("%s%d%s",
                glyph % 16 == 0 && glyph > 0 ? "\n     "
                : glyph > 0                  ? " "
                                             : "",
                numbers[glyph], glyph + 1 < kHudGlyphCount ? "," : "");
  }
  std::printf("},\n");
}

}  // namespace

int main(int argc, char** argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(620, 160);
  glutCreateWindow("font");
  HudFont font;
  readHudFont(font, 620, 160,
              [](const char* name) { return reinterpret_cast<GlEntry>(glutGetProcAddress(name)); });
  const int rows = static_cast<int>(font.sheet.size()) / font.sheetWidth;
  std::printf(
      "// Written by tools/make_hud_font.cpp: GLUT's 10-point Helvetica as the readout reads it\n"
      "// back from a GLUT window. A test holds it to what GLUT draws.\n"
      "#include \"render/hud_glyph_sheet.h\"\n\n"
      "// clang-format off\nnamespace {\n\nconst char* const kRows[] = {\n");
  for (int y = 0; y < rows; ++y) {
    std::printf("    \"%s\",\n", hexRow(font, y).c_str());
  }
  std::printf("};\n\n}  // namespace\n\nconst HudGlyphSheet kHudGlyphSheet = {\n    %d,\n",
              font.sheetWidth);
  printNumbers(font.start);
  printNumbers(font.advance);
  std::printf("    kRows,\n    %d,\n};\n// clang-format on\n", rows);
  return 0;
}
