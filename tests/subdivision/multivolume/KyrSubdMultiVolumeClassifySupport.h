#pragma once

// Small helpers of the tests that build skins by hand on the faces of test solids.

#include <deque>
#include <vector>

#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace KyrSubdSkinTest {

/// The edge curve of `face`'s outer loop on the model edge `edge`, null when none.
inline KyrSubdEdgeCurve* CurveOf(KyrVqFace* face, KyrVqEdge* edge) {
  for (KyrSubdBoundingEdge* e : KyrTestModel::ChainOf(KyrTestBrep::Loops(face).at(0)))
    if (e->GetVqEdge() == edge) return e->CastToEdgeCurve();
  return nullptr;
}

/// The model edge that the outer loops of `a` and `b` share, null when none.
inline KyrVqEdge* Shared(KyrVqFace* a, KyrVqFace* b) {
  for (KyrSubdBoundingEdge* e : KyrTestModel::ChainOf(KyrTestBrep::Loops(a).at(0)))
    if (CurveOf(b, e->GetVqEdge())) return e->GetVqEdge();
  return nullptr;
}

/// Unbinds and deletes the composite shells, then lets the skins forget their arrays and their
/// faces forget them.
inline void Release(std::vector<KyrSubdCompositeShell*>& composites,
                    std::deque<KyrSubdIntersectionSkin>& skins) {
  for (KyrSubdCompositeShell* composite : composites) {
    composite->Isolate();
    delete composite;
  }
  composites.clear();
  for (KyrSubdIntersectionSkin& skin : skins) {
    skin.DeleteFromArrays();
    for (int i = 0; i < skin.GetSharedFaces().GetCount(); ++i)
      skin.GetSharedFaces()[i]->SetShared(nullptr);
  }
}

}  // namespace KyrSubdSkinTest
