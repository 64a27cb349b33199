#include "render/light_sphere.h"

#include <cmath>

#include "render/glut_drawing.h"
#include "render/glut_headers.h"

namespace {

constexpr float kPi = 3.14159265358979323846f;

// The sine and cosine of `count` + 1 steps of `turn` / `count` radians, in single precision,
// as GLUT reckons them: the angle of each step is the step's number times the one step.
void circleTable(float turn, int count, std::vector<float>& sines, std::vector<float>& cosines) {
  const float step = turn / static_cast<float>(count);
  sines.assign(1, 0.0f);
  cosines.assign(1, 1.0f);
  for (int i = 1; i <= count; ++i) {
    sines.push_back(std::sin(step * static_cast<float>(i)));
    cosines.push_back(std::cos(step * static_cast<float>(i)));
  }
}

void addVertex(SphereMesh& mesh, GLfloat radius, float x, float y, float z) {
  mesh.normals.insert(mesh.normals.end(), {x, y, z});
  mesh.vertices.insert(mesh.vertices.end(), {x * radius, y * radius, z * radius});
}

// The strip of a band between two rings: a vertex of the lower ring, then the one above it,
// around the band and back to where it began. A pole stands for a whole ring.
std::vector<std::uint16_t> bandStrip(int slices, int lower, int upper, bool lowerIsPole,
                                     bool upperIsPole) {
  std::vector<std::uint16_t> strip;
  for (int j = 0; j <= slices; ++j) {
    const int around = j % slices;
    strip.push_back(static_cast<std::uint16_t>(lowerIsPole ? lower : lower + around));
    strip.push_back(static_cast<std::uint16_t>(upperIsPole ? upper : upper + around));
  }
  return strip;
}

}  // namespace

SphereMesh sphereMesh(GLfloat radius, int slices, int stacks) {
  SphereMesh mesh;
  if (slices < 1 || stacks < 2) {
    return mesh;
  }
  std::vector<float> ringSin, ringCos, stackSin, stackCos;
  circleTable(-2.0f * kPi, slices, ringSin, ringCos);
  circleTable(kPi, stacks, stackSin, stackCos);
  addVertex(mesh, radius, 0.0f, 0.0f, 1.0f);
  for (int i = 1; i < stacks; ++i) {
    for (int j = 0; j < slices; ++j) {
      addVertex(mesh, radius, ringCos[j] * stackSin[i], ringSin[j] * stackSin[i], stackCos[i]);
    }
  }
  addVertex(mesh, radius, 0.0f, 0.0f, -1.0f);
  const int southPole = 1 + (stacks - 1) * slices;
  mesh.strips.push_back(bandStrip(slices, 1, 0, false, true));
  for (int i = 1; i + 1 < stacks; ++i) {
    mesh.strips.push_back(bandStrip(slices, 1 + i * slices, 1 + (i - 1) * slices, false, false));
  }
  mesh.strips.push_back(bandStrip(slices, southPole, 1 + (stacks - 2) * slices, true, false));
  return mesh;
}

void drawSphereMesh(const SphereMesh& mesh) {
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, mesh.vertices.data());
  glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
  for (const std::vector<std::uint16_t>& strip : mesh.strips) {
    glDrawElements(GL_TRIANGLE_STRIP, static_cast<GLsizei>(strip.size()), GL_UNSIGNED_SHORT,
                   strip.data());
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
}

void drawLightSphere(double radius, int slices, int stacks) {
  if (glutDraws()) {
    glutSolidSphere(radius, slices, stacks);
    return;
  }
  // The lights' spheres are all of one size: the mesh is built once, again only for another.
  static struct {
    double radius = 0.0;
    int slices = 0;
    int stacks = 0;
    SphereMesh mesh;
  } built;
  if (built.radius != radius || built.slices != slices || built.stacks != stacks) {
    built = {radius, slices, stacks, sphereMesh(static_cast<GLfloat>(radius), slices, stacks)};
  }
  drawSphereMesh(built.mesh);
}
