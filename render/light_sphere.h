// The light's sphere: GLUT's solid sphere, or, where GLUT is not started, the same sphere drawn
// from the same vertices, normals and strips as GLUT hands GL, so that its pixels do not change.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/gl_headers.h"

// A sphere about the origin, its poles on Z: the north pole first, then each ring of `slices`
// vertices from north to south, then the south pole, with a unit normal for each vertex; and
// for each of `stacks` bands a triangle strip of vertex numbers, from the north pole's band.
struct SphereMesh {
  std::vector<GLfloat> vertices;  // x, y, z of each
  std::vector<GLfloat> normals;
  std::vector<std::vector<std::uint16_t>> strips;
};

// As GLUT builds it: the ring's angles step clockwise seen from the north pole, in single
// precision, sine and cosine of 0 taken as 0 and 1.
SphereMesh sphereMesh(GLfloat radius, int slices, int stacks);

// Draws the mesh as GLUT draws its sphere: from client arrays, a strip a band.
void drawSphereMesh(const SphereMesh& mesh);

// Draws the sphere where the model-view matrix puts it: GLUT's, or the mesh as GLUT draws it.
void drawLightSphere(double radius, int slices, int stacks);
