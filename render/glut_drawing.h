// What GLUT draws for the viewer: the light spheres and the readout's letters. A window's run
// has GLUT draw them; a run with no window never starts GLUT, and draws the same sphere, vertex
// for vertex, and the same letters, pixel for pixel, itself.
#pragma once

// From now on the viewer draws GLUT's shapes and letters itself. Once, before the first frame.
void drawWithoutGlut();

// Whether GLUT draws them: true until drawWithoutGlut.
bool glutDraws();
