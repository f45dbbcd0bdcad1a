#pragma once

// A trough for the recognition tests of open strips and slots: two parallel walls joined by a
// round of two quarter cylinders tangent to them.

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

/// The faces of a trough along z from 0 to 2 in `brep`'s body: the walls x = -1 and x = 1 for
/// y in [0, 2], joined below y = 0 by two quarters of the cylinder of radius 1 around the z axis
/// (tangent to the walls along their lower edges), closed by the face y = 2 and by two caps
/// (the chords of the quarters for arcs). In order: the quarters from (-1, 0) to (0, -1) and on
/// to (1, 0), the walls x = -1 and x = 1, the face y = 2, the top, the bottom.
inline std::vector<KyrVqFace*> MakeTrough(KyrGeoFactory& factory, KyrTestBrep& brep) {
  constexpr double kTroughPi = 3.14159265358979323846;
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const double h = 2.0;
  KyrCylinder* cylinder =
      factory.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  std::vector<KyrVqFace*> faces;
  for (int q = 2; q < 4; ++q)
    faces.push_back(FaceOnParameterRectangle(factory, brep, cylinder, 1,
                                             KyrSurParam(q * kTroughPi / 2.0, 0.0),
                                             KyrSurParam((q + 1) * kTroughPi / 2.0, h)));
  faces.push_back(brep.MakeFace({-1, 0, 0}, z, y, {{{0, 0}, {h, 0}, {h, 2}, {0, 2}}}));
  faces.push_back(brep.MakeFace({1, 0, 0}, y, z, {{{0, 0}, {2, 0}, {2, h}, {0, h}}}));
  faces.push_back(brep.MakeFace({0, 2, 0}, z, x, {{{0, -1}, {h, -1}, {h, 1}, {0, 1}}}));
  faces.push_back(brep.MakeFace({0, 0, h}, x, y, {{{0, -1}, {1, 0}, {1, 2}, {-1, 2}, {-1, 0}}}));
  faces.push_back(brep.MakeFace({0, 0, 0}, y, x, {{{-1, 0}, {0, 1}, {2, 1}, {2, -1}, {0, -1}}}));
  return faces;
}

}  // namespace kyr_test
