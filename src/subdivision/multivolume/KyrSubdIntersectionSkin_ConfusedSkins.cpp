// Skins of the two operands that lie on each other: the face-to-face linking of two one-face
// skins, the flattening of a skin of several faces against its twin, and the query whether two
// skins are confused already.

#include <set>

#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdIntersectionSkinConfused.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSkinLoopWalk.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// Orientations combine by product; an undetermined factor (2) makes the product undetermined.
KyrSubdBoolean Times(KyrSubdBoolean a, KyrSubdBoolean b) {
  if (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return static_cast<KyrSubdBoolean>(a * b);
}

// The model edges met on the loops of `face`, each once.
std::set<KyrVqEdge*> BoundaryClasses(KyrSubdFace* face, int* edgeCount) {
  std::set<KyrVqEdge*> classes;
  int count = 0;
  KyrSubdSkinLoopWalk::EachEdge(face, false, [&](KyrSubdBoundingEdge* edge) {
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError(0x2000d);
    classes.insert(model);
    ++count;
  });
  if (edgeCount) *edgeCount = count;
  return classes;
}

void UpdateLoopMacroPoints(KyrSubdFace* face) {
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    if (KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr) loop->UpdateMacroPoints();
  }
}

// The face of a one-face skin, live; anything else is the internal error.
KyrSubdBoundingFace* SingleFace(KyrSubdIntersectionSkin* skin) {
  KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
  if (faces.GetCount() != 1 || !KyrSubdOccurence::IsLive(faces[0]))
    KyrSubdBlockThrowInternalError(0x2000d);
  return faces[0];
}

}  // namespace

namespace KyrSubdConfusedSkins {

KyrSubdFace* FindFaceWithSameBoundary(KyrSubdFace* face, KyrSubdArrayFaceP& faces,
                                      const std::vector<KyrVqEdge*>* models) {
  if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError(0x2000d);
  const std::set<KyrVqEdge*> wanted = models ? std::set<KyrVqEdge*>(models->begin(), models->end())
                                             : BoundaryClasses(face, nullptr);
  for (int i = 0; i < faces.GetCount(); ++i) {
    KyrSubdFace* candidate = faces[i];
    if (!KyrSubdOccurence::IsLive(candidate)) continue;
    int edgeCount = 0;
    if (BoundaryClasses(candidate, &edgeCount) != wanted) continue;
    if (edgeCount != static_cast<int>(wanted.size())) KyrSubdBlockThrowInternalError(0x2000d);
    return candidate;
  }
  return nullptr;
}

KyrSubdIntersectionSkin* CreateOwnSkin(KyrSubdBoundingFace* face,
                                       KyrSubdCompositeShell* composite) {
  if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError(0x2000d);
  return face->CreateOwnIntersectionSkin(composite);
}

}  // namespace KyrSubdConfusedSkins

void KyrSubdIntersectionSkin::LinkConfusedSkins(KyrSubdIntersectionSkin* other,
                                                KyrSubdEdgeCurve* own, KyrSubdEdgeCurve* theirs) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
  if ((own == nullptr) != (theirs == nullptr)) KyrSubdBlockThrowInternalError(0x2000d);
  if (own) {
    if (!IsLive(own) || !IsLive(theirs)) KyrSubdBlockThrowInternalError(0x2000d);
    if (own->GetClass() != theirs->GetClass()) KyrSubdBlockThrowInternalError(0x2000d);
  }
  KyrSubdBoundingFace* fA = SingleFace(this);
  KyrSubdBoundingFace* fB = SingleFace(other);

  // Without edges: the first edge of fA's first loop, and the last edge of fB on its class.
  KyrSubdBoundingEdge* a = own;
  KyrSubdBoundingEdge* b = theirs;
  if (!a) {
    KyrSubdSkinLoopWalk::EachEdge(fA, true, [&](KyrSubdBoundingEdge* edge) {
      if (!a) a = edge;
    });
    if (!IsLive(a)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqCell* cls = a->GetClass();
    KyrSubdSkinLoopWalk::EachEdge(fB, true, [&](KyrSubdBoundingEdge* edge) {
      if (edge->GetClass() == cls) b = edge;
    });
    if (!IsLive(b)) KyrSubdBlockThrowInternalError(0x2000d);
  }

  if (other->GetPropagPosiVs3DDisco() != KyrSubdPositionBoundary) {
    const KyrSubdBoolean sA = Times(a->RetrieveOriVsMaterial(), a->GetOriVsClass());
    const KyrSubdBoolean sB = Times(b->RetrieveOriVsMaterial(), b->GetOriVsClass());
    fA->LinkConfusedFace(fB, Times(sA, sB));
    other->SetPropagPosiVs3DDisco(KyrSubdPositionBoundary);
    other->SetPosition(KyrSubdPositionBoundary);
    if (KyrSubdOccurence* container = other->GetContainer())
      container->UnlinkLowerDimContent(other, 0);
  } else {
    fA->LinkFlattenedFace(fB);
  }
  UpdateLoopMacroPoints(fA);
  UpdateLoopMacroPoints(fB);
  _PropagPosiVs3DDisco = KyrSubdPositionBoundary;
  _Position = KyrSubdPositionBoundary;
}

KyrSubdBoolean KyrSubdIntersectionSkin::FlattenAgainst(KyrSubdIntersectionSkin* other,
                                                       KyrSubdArrayEdgeP& first,
                                                       KyrSubdArrayEdgeP& second) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqShell* ownShell = RetrieveShell();
  KyrVqShell* otherShell = other->RetrieveShell();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;

  // 1. Pairing: each edge of the first list with the first edge of the second that leaves a
  // common extremity and lies flat against it.
  while (first.GetCount() > 0) {
    KyrSubdEdge* x = first[0];
    if (!IsLive(x)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdEdge* y = nullptr;
    KyrSubdBoundingVertex* xEnd = nullptr;
    KyrSubdBoundingVertex* yEnd = nullptr;
    KyrSubdBoundingVertex* xFar = nullptr;
    KyrSubdBoundingVertex* yFar = nullptr;
    for (int j = 0; j < second.GetCount() && !y; ++j) {
      KyrSubdEdge* candidate = second[j];
      if (!IsLive(candidate)) KyrSubdBlockThrowInternalError(0x2000d);
      if (!x->HasCommonExtremity(candidate, &xEnd, &yEnd, &xFar, &yFar)) continue;
      KyrSubdBoolean diagnostic = KyrSubdBooleanUnset;
      if (x->GeometricalFlatten(candidate, KyrSubdBooleanFalse, diagnostic, nullptr)) y = candidate;
    }
    if (!y) break;
    KyrSubdEdge* yAdjacent = y->GetAdjacentEdge(ownShell, 1);
    KyrSubdEdge* xAdjacent = x->GetAdjacentEdge(otherShell, 1);
    if (!yAdjacent || !xAdjacent) KyrSubdBlockThrowInternalError(0x2000d);
    for (KyrSubdEdge* edge : {x, y, xAdjacent, yAdjacent}) {
      KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
      if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
      curve->BecomeTwin(KyrSubdBooleanTrue);
    }
    if (x->DetectLogicalFlatten(y) == KyrSubdBooleanFalse) {
      KyrVqVertex* xCell = xEnd ? xEnd->GetVqVertex() : nullptr;
      KyrVqVertex* yCell = yEnd ? yEnd->GetVqVertex() : nullptr;
      if (!xCell || !yCell) KyrSubdBlockThrowInternalError(0x2000d);
      if (xCell != yCell) xCell->Merge(yCell, configuration);
    }
    first.Remove(x);
    second.Remove(y);
  }
  // 2. An edge left without partner: nothing else changes.
  if (first.GetCount() > 0 || second.GetCount() > 0) return KyrSubdBooleanFalse;

  // 3. Every face of this skin and the face of the other bounded by the same model edges get
  // one-face skins of their own, linked as confused skins.
  KyrSubdCompositeShell* ownComposite = ownShell->GetComposite();
  KyrSubdCompositeShell* otherComposite = otherShell->GetComposite();
  if (!ownComposite || !otherComposite) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayFaceP otherFaces;
  for (int i = 0; i < other->GetSharedFaces().GetCount(); ++i)
    otherFaces.Add(other->GetSharedFaces()[i]);
  KyrSubdArrayBoundingFaceP ownFaces;
  for (int i = 0; i < _SharedFaces.GetCount(); ++i) ownFaces.Add(_SharedFaces[i]);
  for (int i = 0; i < ownFaces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = ownFaces[i];
    if (!IsLive(face)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdFace* found = KyrSubdConfusedSkins::FindFaceWithSameBoundary(face, otherFaces, nullptr);
    KyrSubdBoundingFace* partner = found ? found->CastToBoundingFace() : nullptr;
    if (!IsLive(partner)) KyrSubdBlockThrowInternalError(0x2000d);
    otherFaces.Remove(found);
    KyrSubdIntersectionSkin* mine = KyrSubdConfusedSkins::CreateOwnSkin(face, ownComposite);
    KyrSubdIntersectionSkin* theirs = KyrSubdConfusedSkins::CreateOwnSkin(partner, otherComposite);
    mine->LinkConfusedSkins(theirs, nullptr, nullptr);
  }
  // 4. The faces live in the new skins now; the two skins keep neither faces nor scar.
  _SharedFaces.RemoveAllFrom(0);
  other->GetSharedFaces().RemoveAllFrom(0);
  TakeOffScars();
  other->TakeOffScars();
  return KyrSubdBooleanTrue;
}

KyrSubdBoolean KyrSubdIntersectionSkin::IsConfusedWith(KyrSubdIntersectionSkin* other,
                                                       KyrSubdBoolean& bothToRemove) {
  bothToRemove = KyrSubdBooleanFalse;
  if (!other) KyrSubdBlockThrowInternalError(0x2000d);
  if (other == this || !IsLive(other)) return KyrSubdBooleanFalse;
  const int count = _SharedFaces.GetCount();
  if (count == 0 || other->GetSharedFaces().GetCount() != count) return KyrSubdBooleanFalse;
  // Confused: each face of this skin faces, as confused or flattened partner, a face of the
  // other skin, and each face of the other skin is faced so.
  bool allFlattened = true;
  for (KyrSubdIntersectionSkin* side : {this, other}) {
    KyrSubdIntersectionSkin* opposite = side == this ? other : this;
    KyrSubdArrayBoundingFaceP& faces = side->GetSharedFaces();
    for (int i = 0; i < faces.GetCount(); ++i) {
      KyrSubdBoundingFace* face = faces[i];
      if (!IsLive(face)) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdFace* confused = face->GetConfusedFace();
      KyrSubdFace* flattened = face->GetFlattenedFace();
      const bool byConfusion = confused && confused->RetrieveShared() == opposite;
      const bool byFlattening = flattened && flattened->RetrieveShared() == opposite;
      if (!byConfusion && !byFlattening) return KyrSubdBooleanFalse;
      if (byConfusion) allFlattened = false;
    }
  }
  // Two skins flattened on each other bound no material between them: both go.
  if (allFlattened) bothToRemove = KyrSubdBooleanTrue;
  return KyrSubdBooleanTrue;
}
