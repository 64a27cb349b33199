#include "render/glut_drawing.h"

namespace {

// The process has one GL and one way of drawing into it, chosen once at start.
bool withGlut = true;

}  // namespace

void drawWithoutGlut() {
  withGlut = false;
}

bool glutDraws() {
  return withGlut;
}
