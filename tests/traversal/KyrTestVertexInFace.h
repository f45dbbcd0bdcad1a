#pragma once

// A cube whose corner vertex (0, 0, 0) lies in the bottom face through an intersection vertex,
// for the tests of the factory's weak lying-on link table.

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

/// The intersection vertex registers the link in the table while it is set lying-on (Lie); the
/// registrations beyond the first are made by hand (Register, Unregister).
struct KyrTestVertexInFace {
  explicit KyrTestVertexInFace(KyrGeoFactory& factory) : brep(factory) {
    const KyrTestBrep::Solid cube = brep.MakeClosedCube();
    bottom = cube.faces[0];
    vertex = brep.Vertex(KyrMathPoint(0, 0, 0));
    iv = new KyrSubdIntersectionVertex();
    iv->SetSupportPoint(vertex->GetPoint());
    iv->SetContainerAndDimension(bottom->GetSubdFace(), 2);
    vertex->LinkOccurence(iv);
  }
  /// Sets the intersection vertex lying-on, or not.
  void Lie(bool on) { iv->SetLyingOn(on ? KyrSubdBooleanTrue : KyrSubdBooleanFalse); }
  /// Registers the link once more: by setting the vertex lying-on first, by hand afterwards.
  void Register() {
    if (iv->IsLyingOn() != KyrSubdBooleanTrue) {
      Lie(true);
      return;
    }
    bottom->LinkedByWeakLyingOn(vertex, iv);
    ++byHand;
  }
  /// Undoes the last Register.
  void Unregister() {
    if (byHand == 0) {
      Lie(false);
      return;
    }
    bottom->UnlinkedByWeakLyingOn(vertex, iv);
    --byHand;
  }

  KyrTestBrep brep;
  KyrVqFace* bottom = nullptr;
  KyrVqVertex* vertex = nullptr;
  KyrSubdIntersectionVertex* iv = nullptr;
  int byHand = 0;
};
