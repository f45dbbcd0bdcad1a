#pragma once

// Unit squares side by side in the plane z = 0 (two along x, or a grid of four), for the tests of
// the topology tools on smooth edges.

#include <utility>
#include <vector>

#include "KyrDomain.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

/// The squares [0, 1] x [0, 1] and [1, 2] x [0, 1] of the plane z = 0, faces of `brep`, in one
/// shell of its body that the body holds as a domain of dimension 3; they share the edge x = 1.
/// Answers the shell, null (nothing made) when the body makes none.
inline KyrVqShell* KyrTestMakeCoplanarSquares(KyrTestBrep& brep) {
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  if (!shell) return nullptr;
  for (const double x : {0.0, 1.0}) {
    KyrVqFace* face = brep.MakeFace(KyrMathPoint(x, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    shell->AddCellImpl(face, 1);
  }
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  return shell;
}

/// The squares [0, 1] x [0, 1], [1, 2] x [0, 1], [0, 1] x [1, 2] and [1, 2] x [1, 2] of the plane
/// z = 0, in that order, faces of `brep` in one shell of its body that the body holds as a domain
/// of dimension 3; neighbours share an edge, the diagonal ones only the vertex (1, 1, 0). Answers
/// the squares, none (nothing made) when the body makes no shell.
inline std::vector<KyrVqFace*> KyrTestMakeGridOfSquares(KyrTestBrep& brep) {
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  if (!shell) return {};
  std::vector<KyrVqFace*> squares;
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{1.0, 0.0}, std::pair{0.0, 1.0},
                             std::pair{1.0, 1.0}}) {
    squares.push_back(brep.MakeFace(KyrMathPoint(x, y, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
    shell->AddCellImpl(squares.back(), 1);
  }
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  return squares;
}
