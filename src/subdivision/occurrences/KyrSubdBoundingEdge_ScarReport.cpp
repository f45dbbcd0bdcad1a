// The scar walk of a position report along a confusion border. A confused face walks its
// confusion limits; the limits whose supports face one face (or faces that continue each other)
// across the operand shell make a scar. When a scar ends without any of its intersection edges
// positioned otherwise than Boundary, the first edge the confusion border can position is
// positioned from it.

#include "KyrPCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqShell.h"

namespace {

// The edge facing `edge` across `shell`, null when none or collected.
KyrSubdBoundingEdge* AdjacentAcross(KyrSubdBoundingEdge* edge, KyrVqShell* shell) {
  KyrSubdEdge* adjacent = edge->GetAdjacentEdge(static_cast<KyrVqTopology*>(shell), 1);
  if (!KyrSubdOccurence::IsLive(adjacent)) return nullptr;
  return adjacent->CastToBoundingEdge();
}

// The intersection edge that the confusion limit edge `edge` stands for (live, else 0x2000d).
KyrSubdIntersectionEdge* LiveLimit(KyrSubdBoundingEdge* edge) {
  KyrSubdIntersectionEdge* inter = static_cast<KyrSubdConfusionLimitEdge*>(edge)->GetLimit();
  if (!KyrSubdOccurence::IsLive(inter)) KyrSubdBlockThrowInternalError(0x2000d);
  return inter;
}

// Positions `inter` (its linked edge under `twin`, skipped when that is missing or collected)
// from the confusion border; true when it could.
bool PositionFromBorder(KyrSubdIntersectionEdge* inter, KyrSubdBoolean twin) {
  KyrSubdIntersectionEdge* target = inter;
  if (twin == KyrSubdBooleanTrue) {
    target = inter->GetInter();
    if (!KyrSubdOccurence::IsLive(target)) return false;
  }
  return target->ComputeAdjacentPositions(-1, nullptr) == 1;
}

// Whether the model edge `model` of the limit edge `edge` is sharp where the scar runs: a model
// edge made of at least five engine edges is sharp unless the sharpness stored between `edge`'s
// p-curve and the p-curve of the edge facing its confused edge's support is known and smooth
// (a code other than 2).
bool IsSharpThere(KyrVqEdge* model, KyrSubdBoundingEdge* edge, KyrSubdIntersectionEdge* inter,
                  KyrVqShell* shell) {
  KyrPCurve* facing = nullptr;
  KyrSubdEdge* confused = inter->GetConfusedEdge();
  if (KyrSubdOccurence::IsLive(confused)) {
    KyrSubdOccurence* support = confused->GetContainer();
    if (!KyrSubdOccurence::IsLive(support)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdBoundingEdge* bounding = support->CastToBoundingEdge();
    KyrSubdBoundingEdge* adjacent = bounding ? AdjacentAcross(bounding, shell) : nullptr;
    if (adjacent) facing = adjacent->RetrievePCurve();
  }
  if (!model || model->GetSubdEdgesCount() < 5) return false;
  KyrPCurve* own = edge->RetrievePCurve();
  if (!own || !facing) return true;
  short continuity = 0;
  short convexity = 0;
  if (!model->GetStoredSharpness(own, facing, 0, &continuity, &convexity)) return true;
  return continuity == 2;
}

}  // namespace

void KyrSubdBoundingEdge::ConstructScarForPositionReport(
    KyrVqShell* shell, KyrSubdIntersectionEdge* inter, KyrSubdBoolean& ended,
    KyrSubdBoolean& closed, int& closeIndex, int& count, int& firstIndex,
    KyrSubdBoundingEdge*& previous, KyrSubdFace*& face, KyrSubdBoundingEdge*& next,
    KyrSubdBoundingEdge*& first, KyrSubdBoundingEdge* start) {
  if (!shell || !IsLive(inter)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdBoundingEdge* adjacent = AdjacentAcross(this, shell);
  if (!adjacent) return;
  KyrSubdFace* adjacentFace = adjacent->RetrieveFace();
  if (!IsLive(adjacentFace)) KyrSubdBlockThrowInternalError(0x2000d);
  const bool positioned = inter->IsBoundaryInAllPositions() == 1;

  if (count > 0) {
    if (adjacentFace->IsNeighbourEdgeOnShell(previous, face, next, adjacent) ==
        KyrSubdBooleanTrue) {
      if (firstIndex == -1 && positioned) firstIndex = count;
      ++count;
      ended = KyrSubdBooleanFalse;
    } else {
      closed = KyrSubdBooleanTrue;
      if (positioned) closeIndex = 0;
    }
  } else {
    first = start;
    count = 1;
    ended = KyrSubdBooleanFalse;
    if (positioned) firstIndex = 0;
  }
  previous = adjacent->GetPreviousInEdgeDomain();
  face = adjacentFace;
  next = adjacent->GetNextInEdgeDomain();
}

void KyrSubdBoundingEdge::CheckScarPositionReport(
    KyrVqShell* shell, KyrSubdBoolean& ended, KyrSubdBoolean& closed, int& closeIndex,
    int& firstIndex, int& count, KyrSubdBoundingEdge*& first, KyrSubdBoundingEdge*& previous,
    KyrSubdFace*& face, KyrSubdBoundingEdge*& next, KyrSubdBoolean twin) {
  if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
  if (ended == KyrSubdBooleanTrue) {
    // First walk: the edges that lie on a sharp model edge are passed over; the first other
    // one that the border positions ends the walk.
    KyrSubdBoundingEdge* e = first;
    for (int k = 0; k < count && firstIndex == -1; ++k) {
      if (!IsLive(e)) KyrSubdBlockThrowInternalError(0x2000d);
      if (e->IsCLE() != KyrSubdBooleanTrue) continue;
      KyrSubdIntersectionEdge* inter = LiveLimit(e);
      if (IsSharpThere(inter->GetVqEdge(), e, inter, shell)) {
        e = e->GetNextInEdgeDomain();
        continue;
      }
      if (PositionFromBorder(inter, twin)) firstIndex = k;
    }
    // Second walk: every edge of the scar in turn.
    e = first;
    for (int k = 0; k < count && firstIndex == -1; ++k) {
      if (!IsLive(e)) KyrSubdBlockThrowInternalError(0x2000d);
      if (e->IsCLE() != KyrSubdBooleanTrue) continue;
      if (PositionFromBorder(LiveLimit(e), twin)) firstIndex = k;
      e = e->GetNextInEdgeDomain();
    }
    firstIndex = -1;
    if (closed == KyrSubdBooleanTrue) {
      first = this;
      count = 1;
      firstIndex = closeIndex;
      closeIndex = -1;
      closed = KyrSubdBooleanFalse;
    } else {
      first = nullptr;
      previous = nullptr;
      face = nullptr;
      next = nullptr;
      count = 0;
    }
  }
  ended = KyrSubdBooleanTrue;
}
