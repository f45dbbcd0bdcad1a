// Redemption of removed skins: after the classification, a model edge along which only one kept
// skin remains would leave the result open; a removed skin that can close it is kept again. The
// keep and remove decisions are read from, and the keep written into, the propagated position
// that the classification writes them to (with the action); the position against the other
// operand never holds a decision.

#include "KyrAdaptiveHashTable.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrVqEdge.h"

namespace {

bool IsLiveFaceSurface(KyrSubdBoundingFace* face) {
  return KyrSubdOccurence::IsLive(face) && face->CastToFaceSurface();
}

// Calls `visit(skin, curve)` for every neighbour skin of the model edge `edge`: for each of its
// engine edges in order that is an edge curve on a live face surface, the live skin of that face,
// reached through that edge curve (a skin may be reached more than once). A null engine edge
// raises the internal error.
template <typename Visit>
void ForEachNeighbourSkin(KyrVqEdge* edge, Visit&& visit) {
  const KyrSubdArrayMemEdgeP& engineEdges = edge->GetSubdEdges();
  for (int i = 0; i < engineEdges.GetCount(); ++i) {
    KyrSubdEdge* engineEdge = engineEdges[i];
    if (!engineEdge) KyrSubdBlockThrowInternalError();
    KyrSubdEdgeCurve* curve = engineEdge->CastToEdgeCurve();
    if (!curve) continue;
    KyrSubdBoundingFace* face = curve->RetrieveFace();
    if (!IsLiveFaceSurface(face)) continue;
    KyrSubdIntersectionSkin* skin = face->GetShared();
    if (KyrSubdOccurence::IsLive(skin)) visit(skin, curve);
  }
}

// Walks the scar of `skin`, calling `check(edge, modelEdge)` for each scar edge on a live face
// surface with a model edge, and answers false at the first check that fails. A null scar edge
// raises the internal error.
template <typename Check>
bool EveryScarEdge(KyrSubdIntersectionSkin* skin, Check&& check) {
  const KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
  for (int i = 0; i < scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = scar[i];
    if (!edge) KyrSubdBlockThrowInternalError();
    if (!IsLiveFaceSurface(edge->RetrieveFace())) continue;
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) continue;
    if (!check(edge, model)) return false;
  }
  return true;
}

// Whether the scar of `skin` passes `check`; a collected skin, or one without scar, passes
// without a walk.
template <typename Check>
bool SkinPasses(KyrSubdIntersectionSkin* skin, Check&& check) {
  if (!KyrSubdOccurence::IsLive(skin) || skin->GetScar().GetCount() == 0) return true;
  return EveryScarEdge(skin, check);
}

}  // namespace

void KyrSubdMultiVolume::RedemptionForSkins(KyrSubdOperation operation,
                                            KyrAdaptiveHashTable& edges) {
  if (edges.Size() == 0) KyrSubdBlockThrowInternalError();
  auto modelEdge = [&](int index) { return static_cast<KyrVqEdge*>(edges.Get(index)); };

  // The removed skins around the suspicious edges.
  KyrAdaptiveHashTable removed;
  for (int e = 0; e < edges.Size(); ++e) {
    KyrVqEdge* edge = modelEdge(e);
    if (!edge) continue;
    ForEachNeighbourSkin(edge, [&](KyrSubdIntersectionSkin* skin, KyrSubdEdgeCurve*) {
      if (skin->GetPropagPosiVs3DDisco() == KyrSubdPositionRemove) removed.Insert(skin);
    });
  }

  // Of those, the skins whose scar lies on suspicious edges only.
  KyrAdaptiveHashTable bounded;
  for (int s = 0; s < removed.Size(); ++s) {
    auto* skin = static_cast<KyrSubdIntersectionSkin*>(removed.Get(s));
    if (SkinPasses(skin, [&](KyrSubdEdgeCurve*, KyrVqEdge* model) {
          return edges.Locate(model) != nullptr;
        }))
      bounded.Insert(skin);
  }

  // Of those, the skins whose every scar edge has exactly one kept neighbour, on the side the
  // operation asks for.
  KyrAdaptiveHashTable redeemable;
  for (int s = 0; s < bounded.Size(); ++s) {
    auto* skin = static_cast<KyrSubdIntersectionSkin*>(bounded.Get(s));
    const bool passes = SkinPasses(skin, [&](KyrSubdEdgeCurve* edge, KyrVqEdge* model) {
      if (model->GetSubdEdgesCount() < 1) return false;
      const KyrSubdBoolean side = edge->IsLeft();
      int keptCount = 0;
      KyrSubdEdgeCurve* keptThrough = nullptr;
      ForEachNeighbourSkin(model, [&](KyrSubdIntersectionSkin* neighbour, KyrSubdEdgeCurve* curve) {
        if (neighbour->GetPropagPosiVs3DDisco() != KyrSubdPositionKeep) return;
        ++keptCount;
        keptThrough = curve;
      });
      if (keptCount != 1) return false;
      const KyrSubdBoolean keptSide = keptThrough->IsLeft();
      switch (operation) {
        case KyrSubdOperationIntersection:
        case KyrSubdOperationUnion:
          return keptSide != side;
        case KyrSubdOperationDifference:
        case KyrSubdOperationDelta:
          return keptSide == side;
        default:
          return false;
      }
    });
    if (passes) redeemable.Insert(skin);
  }

  // Redemption, edge by edge: one kept skin and candidates give the keep decision back to the
  // candidate of smallest serial number, which is kept for the edges that follow.
  for (int e = 0; e < edges.Size(); ++e) {
    KyrVqEdge* edge = modelEdge(e);
    if (!edge) continue;
    KyrSubdArrayIntersectionSkinP kept(2);
    KyrSubdArrayIntersectionSkinP candidates(2);
    ForEachNeighbourSkin(edge, [&](KyrSubdIntersectionSkin* skin, KyrSubdEdgeCurve*) {
      if (skin->GetPropagPosiVs3DDisco() == KyrSubdPositionKeep)
        kept.Add(skin);
      else if (skin->GetPropagPosiVs3DDisco() == KyrSubdPositionRemove && redeemable.Locate(skin))
        candidates.Add(skin);
    });
    if (kept.GetCount() != 1 || candidates.GetCount() == 0) continue;
    KyrSubdIntersectionSkin* chosen = candidates[0];
    for (int c = 1; c < candidates.GetCount(); ++c)
      if (candidates[c]->GetNumber() < chosen->GetNumber()) chosen = candidates[c];
    chosen->SetPropagPosiVs3DDisco(KyrSubdPositionKeep);
    chosen->SetAction(KyrSubdPositionKeep);
  }
}
