// Queries of a model edge over its subdivision edges: the ones of a given kind in a given place
// (face, wire, shell, border) and the shells, faces and edges around them. All walk the edge's
// subdivision edges in order; a null element raises 0x2000d.

#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrVqEdge.h"

namespace {

KyrSubdEdge* At(KyrSubdArrayMemEdgeP& edges, int i) {
  KyrSubdEdge* edge = edges[i];
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  return edge;
}

bool IsIE(KyrSubdEdge* edge) { return edge->IsIE() == KyrSubdBooleanTrue; }
bool IsEC(KyrSubdEdge* edge) { return edge->IsEC() == KyrSubdBooleanTrue; }
bool IsCE(KyrSubdEdge* edge) { return edge->IsCE() == KyrSubdBooleanTrue; }

void CheckLive(const KyrSubdOccurence* occurrence) {
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError(0x2000d);
}

// The container face of the intersection edge `edge`, which must exist and be alive.
KyrSubdFace* ContainerFace(KyrSubdEdge* edge) {
  // The downcast is unchecked: callers must have tested IsIE first.
  KyrSubdFace* face = static_cast<KyrSubdIntersectionEdge*>(edge)->RetrieveContainerFace(nullptr);
  CheckLive(face);
  return face;
}

}  // namespace

KyrSubdBoundingEdge* KyrVqEdge::AlreadyDuplicated(KyrVqLoop*) {
  KYR_NOT_YET_BUILT("KyrVqEdge::AlreadyDuplicated");
}

// Collects the edge curves that have a shell on exactly one side. `edgeCurves` and `shells` grow
// together, so entries added at the same step belong together, while `distinct` takes a shell
// once: edge curves in shells S, S and T add S, S, T to `shells` and S, T to `distinct`. Nothing
// is emptied first, so the pairing by index holds only if both arrays come in with equal counts.
void KyrVqEdge::ComputeUsedShells(KyrSubdArrayEdgeCurveP* edgeCurves, KyrSubdArrayVqShellP* shells,
                                  KyrSubdArrayVqShellP* distinct) {
  if (!edgeCurves || !shells || !distinct) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (!IsEC(edge)) continue;
    KyrVqShell* left = nullptr;
    KyrVqShell* right = nullptr;
    edge->RetrieveShells(left, right);
    // Equal tests mean no shell at all or one on both sides; either way the edge curve is passed
    // over.
    if ((left != nullptr) == (right != nullptr)) continue;
    KyrVqShell* shell = left ? left : right;
    edgeCurves->Add(static_cast<KyrSubdEdgeCurve*>(edge));
    shells->Add(shell);
    if (distinct->Find(shell) < 0) distinct->Add(shell);
  }
}

KyrSubdEdge* KyrVqEdge::GetEdgeInWire(KyrVqWire* wire) {
  if (!wire) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdEdge* found = nullptr;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (edge->ReturnWire() != wire) continue;
    // The scan goes on after a match for this check: an edge may appear in a wire once at most,
    // and a second occurrence raises instead of being ignored.
    if (found) KyrSubdBlockThrowInternalError(0x2000d);
    found = edge;
  }
  return found;
}

int KyrVqEdge::GetNbIncidentFacesNotInShell(KyrVqShell* shell, KyrSubdArrayEdgeCurveP* edgeCurves) {
  int count = 0;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    // Only an explicit false counts as outside the shell; any other answer passes the edge over.
    // An edge outside must be an edge curve, otherwise the query raises, and by then `edgeCurves`
    // may already hold earlier finds.
    if (edge->BelongsToShell(shell) != KyrSubdBooleanFalse) continue;
    if (!IsEC(edge)) KyrSubdBlockThrowInternalError(0x2000d);
    ++count;
    if (edgeCurves) edgeCurves->Add(static_cast<KyrSubdEdgeCurve*>(edge));
  }
  return count;
}

KyrSubdBoolean KyrVqEdge::HasContainer(KyrVqCell*) {
  KYR_NOT_YET_BUILT("KyrVqEdge::HasContainer");
}

bool KyrVqEdge::HasOccurenceInDomain(KyrVqEdgeDomain* domain) {
  if (!domain) KyrOrxnull(__FILE__, __LINE__);
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdBoundingEdge* bounding = At(subdEdges_, i)->CastToBoundingEdge();
    if (bounding && bounding->ReturnEdgeDomain() == domain) return true;
  }
  return false;
}

// Uses the same test as RetrieveFaceBoundaries, so it is true exactly when that method would add
// something, but it stops at the first hit.
bool KyrVqEdge::IsBoundaryOfSomeFace() {
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (IsEC(edge) && static_cast<KyrSubdBoundingEdge*>(edge)->RetrieveFace()) return true;
  }
  return false;
}

KyrSubdBoolean KyrVqEdge::IsBoundingFullShell() {
  KYR_NOT_YET_BUILT("KyrVqEdge::IsBoundingFullShell");
}

bool KyrVqEdge::IsFullInSomeOfThoseVols(KyrSubdArrayVqVolumeP*) {
  KYR_NOT_YET_BUILT("KyrVqEdge::IsFullInSomeOfThoseVols");
}

bool KyrVqEdge::IsFullInSomeVolume() { KYR_NOT_YET_BUILT("KyrVqEdge::IsFullInSomeVolume"); }

KyrSubdBoolean KyrVqEdge::IsLyingOn(KyrVqShell* shell, KyrSubdIntersectionEdge** found) {
  // Cleared before the checks, so the caller never reads a stale pointer, even when the shell is
  // null and the call raises.
  if (found) *found = nullptr;
  if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
  if (!(flags_ & (1u << 11))) return KyrSubdBooleanFalse;
  KYR_NOT_YET_BUILT("KyrVqEdge::IsLyingOn");
}

// True unless some edge curve has a shared occurrence missing from `skins`. An edge curve with no
// shared occurrence does not stand in the way, so an edge without edge curves, or with none that
// is shared, also answers true.
KyrSubdBoolean KyrVqEdge::IsToSimplify(KyrSubdArrayOccurenceP* skins) {
  if (!skins) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (!IsEC(edge)) continue;
    KyrSubdOccurence* shared = reinterpret_cast<KyrSubdOccurence*>(
        static_cast<KyrSubdEdgeCurve*>(edge)->RetrieveShared());
    if (shared && skins->Find(shared) < 0) return KyrSubdBooleanFalse;
  }
  return KyrSubdBooleanTrue;
}

// With several wires the answer depends on the order of the subdivision edges: the first edge
// curve that has a wire decides.
KyrVqWire* KyrVqEdge::RetrieveAWire() {
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (!IsEC(edge)) continue;
    if (KyrVqWire* wire = static_cast<KyrSubdBoundingEdge*>(edge)->ReturnWire()) return wire;
  }
  return nullptr;
}

KyrSubdConfusedEdge* KyrVqEdge::RetrieveCEOnBorder(KyrSubdBoundingEdge* border) {
  // A confused edge without container lies on no border.
  if (!border) return nullptr;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (IsCE(edge) && edge->GetContainer() == border)
      return static_cast<KyrSubdConfusedEdge*>(edge);
  }
  return nullptr;
}

// Finds the model edges that this edge's confused edges lie on. A confused edge must have a live
// container, else the query raises; a container that is not an edge curve, or whose class is not a
// model edge, is passed over. Two confused edges on the same model edge add it once, and one
// already in `edges` on entry is not added again.
void KyrVqEdge::RetrieveContainerEdges(KyrSubdArrayVqEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (!IsCE(edge)) continue;
    KyrSubdOccurence* container = edge->GetContainer();
    CheckLive(container);
    if (container->IsEC() != KyrSubdBooleanTrue) continue;
    auto* owner = dynamic_cast<KyrVqEdge*>(container->GetClass());
    if (owner && edges->Find(owner) < 0) edges->Add(owner);
  }
}

void KyrVqEdge::RetrieveContainerFacesFromIE(KyrListPtrKyrFace*, KyrRawCollint*) {
  KYR_NOT_YET_BUILT("KyrVqEdge::RetrieveContainerFacesFromIE");
}

void KyrVqEdge::RetrieveCuttingsInIncident(KyrSubdBoundingEdge*, KyrSubdArrayIntersectionEdgeP*) {
  KYR_NOT_YET_BUILT("KyrVqEdge::RetrieveCuttingsInIncident");
}

void KyrVqEdge::RetrieveFaceBoundaries(KyrSubdArrayEdgeCurveP* edgeCurves) {
  if (!edgeCurves) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    // An edge curve is added for each occurrence on a face, with no search for duplicates.
    if (IsEC(edge) && static_cast<KyrSubdBoundingEdge*>(edge)->RetrieveFace())
      edgeCurves->Add(static_cast<KyrSubdEdgeCurve*>(edge));
  }
}

KyrSubdIntersectionEdge* KyrVqEdge::RetrieveIEInFace(KyrSubdFace*, int, int) {
  KYR_NOT_YET_BUILT("KyrVqEdge::RetrieveIEInFace");
}

// Either face will do, and `second` may be null. When both faces hold an intersection edge, the
// order of the subdivision edges decides which one is returned, not the order of the arguments.
KyrSubdIntersectionEdge* KyrVqEdge::RetrieveIEInFaces(KyrSubdFace* face, KyrSubdFace* second) {
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (!IsIE(edge)) continue;
    KyrSubdFace* container = ContainerFace(edge);
    if (container == face || (second && container == second))
      return static_cast<KyrSubdIntersectionEdge*>(edge);
  }
  return nullptr;
}

void KyrVqEdge::RetrieveIEs(KyrSubdArrayIntersectionEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (IsIE(edge)) edges->Add(static_cast<KyrSubdIntersectionEdge*>(edge));
  }
}

void KyrVqEdge::RetrieveIEsOnShell(KyrVqShell* shell, KyrSubdArrayIntersectionEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (!IsIE(edge)) continue;
    KyrVqShell* left = nullptr;
    KyrVqShell* right = nullptr;
    ContainerFace(edge)->RetrieveShells(left, right);
    // A side without a shell stays null, so without the test on `shell` a null argument would
    // match those faces; with it, a null shell adds nothing.
    if (shell && (left == shell || right == shell))
      edges->Add(static_cast<KyrSubdIntersectionEdge*>(edge));
  }
}

// The leader is the first subdivision edge that sits in a loop or a wire; null means that none
// does.
KyrSubdEdge* KyrVqEdge::RetrieveLeaderEdge() {
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (edge->ReturnLoop() || edge->ReturnWire()) return edge;
  }
  return nullptr;
}

// An intersection edge in the face wins over a confused edge, whatever their order. With a
// confused edge at 0 and an intersection edge at 1, both in `face`, the second is returned; the
// first confused edge found is the answer only once the whole array holds no such intersection
// edge.
KyrSubdEdge* KyrVqEdge::RetrieveLeaderEdgeInFace(KyrSubdFace* face) {
  KyrSubdEdge* confused = nullptr;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (IsIE(edge)) {
      if (ContainerFace(edge) == face) return edge;
    } else if (IsCE(edge) && !confused) {
      KyrSubdOccurence* container = edge->GetContainer();
      // Unlike an intersection edge, a confused edge may lack a container here; it is then simply
      // no candidate.
      if (container && container->RetrieveFace() == face) confused = edge;
    }
  }
  return confused;
}

void KyrVqEdge::RetrieveMultiConfusedEdge(KyrSubdArrayConfusedEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError(0x2000d);
  bool anyMulti = false;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (edge->GetMultiConfused() != KyrSubdBooleanTrue) continue;
    // Noted before the kind is tested, so a multi-confused edge of another kind also satisfies the
    // final check. The call may therefore return normally with nothing added, but it raises when
    // no subdivision edge is multi-confused at all.
    anyMulti = true;
    if (!IsCE(edge)) continue;
    auto* confused = static_cast<KyrSubdConfusedEdge*>(edge);
    // A confused edge that already has one of these four links is left out; only those with none
    // are collected.
    if (confused->GetConfusedEdge() || confused->GetFlattenedIE() ||
        confused->GetProjectionResultEdge() || confused->GetReport())
      continue;
    edges->Add(confused);
  }
  if (!anyMulti) KyrSubdBlockThrowInternalError(0x2000d);
}

void KyrVqEdge::RetrieveShells(KyrSubdArrayVqShellP* shells) {
  if (!shells) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = At(subdEdges_, i);
    if (!IsEC(edge)) continue;
    KyrVqShell* shell = edge->RetrieveShell();
    // Stricter than ComputeUsedShells, which passes over an edge curve without a shell: here it
    // raises, and the shells found before it stay in the array.
    if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
    if (shells->Find(shell) < 0) shells->Add(shell);
  }
}

void KyrVqEdge::ResetRedondancyReference() {
  KYR_NOT_YET_BUILT("KyrSubdConfusedEdge::SetRedondancyReference");
}
