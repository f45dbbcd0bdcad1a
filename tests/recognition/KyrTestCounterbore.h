#pragma once

// A counterbored hole through a block for the recognition tests of skins: a wide hole of four
// quarter cylinders over a narrow one, joined by a planar step.

#include <vector>

#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestFaceOnParameterRectangle.h"
#include "KyrVqFace.h"

namespace kyr_test {

/// The faces, in `brep`'s body, of the block [-4, 4]^2 x [0, 2] with a hole along the z axis:
/// radius 2 from z = 1 up, radius 1 below, each of four quarter cylinders (their chords bound
/// the planar faces). In order: the bottom, the top, the step z = 1, the sides y = -4, x = 4,
/// y = 4, x = -4, the wide quarters from +x counter-clockwise (7 to 10), the narrow ones
/// likewise (11 to 14). With `splitStep` the step is two faces: face 2 is its half on the side
/// y >= 0 and the half on the side y <= 0 comes last (15).
inline std::vector<KyrVqFace*> MakeCounterbore(KyrGeoFactory& factory, KyrTestBrep& brep,
                                               bool splitStep = false) {
  constexpr double kCounterborePi = 3.14159265358979323846;
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  std::vector<KyrVqFace*> faces = {
      brep.MakeFace({0, 0, 0}, y, x,
                    {{{-4, -4}, {4, -4}, {4, 4}, {-4, 4}}, {{0, 1}, {1, 0}, {0, -1}, {-1, 0}}}),
      brep.MakeFace({0, 0, 2}, x, y,
                    {{{-4, -4}, {4, -4}, {4, 4}, {-4, 4}}, {{2, 0}, {0, -2}, {-2, 0}, {0, 2}}}),
      splitStep
          ? brep.MakeFace({0, 0, 1}, x, y, {{{2, 0}, {0, 2}, {-2, 0}, {-1, 0}, {0, 1}, {1, 0}}})
          : brep.MakeFace({0, 0, 1}, x, y,
                          {{{2, 0}, {0, 2}, {-2, 0}, {0, -2}}, {{1, 0}, {0, -1}, {-1, 0}, {0, 1}}}),
      brep.MakeFace({0, -4, 0}, x, z, {{{-4, 0}, {4, 0}, {4, 2}, {-4, 2}}}),
      brep.MakeFace({4, 0, 0}, y, z, {{{-4, 0}, {4, 0}, {4, 2}, {-4, 2}}}),
      brep.MakeFace({0, 4, 0}, z, x, {{{0, -4}, {2, -4}, {2, 4}, {0, 4}}}),
      brep.MakeFace({-4, 0, 0}, z, y, {{{0, -4}, {2, -4}, {2, 4}, {0, 4}}})};
  const struct {
    double radius, z0, z1;
  } holes[2] = {{2.0, 1.0, 2.0}, {1.0, 0.0, 1.0}};
  for (const auto& hole : holes) {
    KyrCylinder* cylinder =
        factory.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), hole.radius);
    for (int q = 0; q < 4; ++q)
      faces.push_back(FaceOnParameterRectangle(
          factory, brep, cylinder, -1, KyrSurParam(q * kCounterborePi / 2.0, hole.z0),
          KyrSurParam((q + 1) * kCounterborePi / 2.0, hole.z1)));
  }
  if (splitStep)
    faces.push_back(
        brep.MakeFace({0, 0, 1}, x, y, {{{-2, 0}, {0, -2}, {2, 0}, {1, 0}, {0, -1}, {-1, 0}}}));
  return faces;
}

}  // namespace kyr_test
