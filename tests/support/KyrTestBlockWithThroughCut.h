#pragma once

#include <utility>
#include <vector>

#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrTestBrep.h"
#include "KyrTestEnclosedFaces.h"
#include "KyrVqFace.h"

/// The block [0, 4]^2 x [0, 2] with the square [1, 3]^2 cut through it, as one closed shell of
/// one volume of one lump in `brep`; its faces in order: bottom, top, the outer walls y = 0,
/// y = 4, x = 0, x = 4, then the walls of the cut x = 1, x = 3, y = 1, y = 3.
inline std::vector<KyrVqFace*> KyrTestMakeBlockWithThroughCut(KyrTestBrep& brep) {
  using Loops = std::vector<std::vector<std::pair<double, double>>>;
  const KyrMathVector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);
  const Loops square = {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}};
  Loops bottom = square, top = square;
  bottom.push_back({{1, 1}, {1, 3}, {3, 3}, {3, 1}});
  top.push_back({{1, 1}, {1, 3}, {3, 3}, {3, 1}});
  std::vector<KyrVqFace*> faces = {
      brep.MakeFace({0, 0, 0}, kY, kX, bottom),
      brep.MakeFace({0, 0, 2}, kX, kY, top),
      brep.MakeFace({0, 0, 0}, kX, kZ, {{{0, 0}, {4, 0}, {4, 2}, {0, 2}}}),
      brep.MakeFace({0, 4, 0}, kZ, kX, {{{0, 0}, {2, 0}, {2, 4}, {0, 4}}}),
      brep.MakeFace({0, 0, 0}, kZ, kY, {{{0, 0}, {2, 0}, {2, 4}, {0, 4}}}),
      brep.MakeFace({4, 0, 0}, kY, kZ, {{{0, 0}, {4, 0}, {4, 2}, {0, 2}}}),
      brep.MakeFace({1, 0, 0}, kY, kZ, {{{1, 0}, {3, 0}, {3, 2}, {1, 2}}}),
      brep.MakeFace({3, 0, 0}, kZ, kY, {{{0, 1}, {2, 1}, {2, 3}, {0, 3}}}),
      brep.MakeFace({0, 1, 0}, kZ, kX, {{{0, 1}, {2, 1}, {2, 3}, {0, 3}}}),
      brep.MakeFace({0, 3, 0}, kX, kZ, {{{1, 0}, {3, 0}, {3, 2}, {1, 2}}})};
  KyrTestEncloseFaces(brep, faces);
  return faces;
}
