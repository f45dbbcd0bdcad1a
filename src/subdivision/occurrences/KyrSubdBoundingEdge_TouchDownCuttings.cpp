// The walk of a bounding edge's touch-down data: from one extremity to the other through the
// projection data laid on the edge, measuring their distance and collecting their images.

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqCell.h"
#include "KyrVqVertex.h"

namespace {

// The side of a selection: TRUE 1, FALSE -1, UNSET 2.
int SideOf(KyrSubdBoolean side) {
  if (side == KyrSubdBooleanTrue) return 1;
  if (side == KyrSubdBooleanFalse) return -1;
  return 2;
}

// The projection datum a confusion limit vertex bounds.
KyrSubdConfusedEdge* DatumOfLimit(KyrSubdConfusionLimitVertex* limit) {
  KyrSubdEdge* edge = limit ? limit->GetEdge() : nullptr;
  return edge ? edge->CastToConfusedEdge() : nullptr;
}

// The intersection vertex a limit vertex of a datum is attached to.
KyrSubdIntersectionVertex* AttachedTo(KyrSubdBoundingVertex* vertex) {
  auto* limit = dynamic_cast<KyrSubdConfusionLimitVertex*>(vertex);
  return limit ? limit->GetLimit() : nullptr;
}

KyrVqCell* ClassOf(KyrSubdOccurence* occurrence) {
  return occurrence ? occurrence->GetClass() : nullptr;
}

// The image of the datum `d` walked from `current` goes to `results`: a multi-confused image
// once, a single-confused one only once in this walk (from `start` on). Answers whether the
// datum, having no image at all, was removed.
bool CollectImage(KyrSubdConfusedEdge* d, KyrSubdIntersectionVertex*& current,
                  KyrSubdArrayOccurenceP* results, int start) {
  if (KyrSubdIntersectionEdge* r = d->GetProjectionResultEdge()) {
    if (!results) return false;
    const KyrSubdBoolean shared = r->GetMultiConfused();
    if (shared == KyrSubdBooleanTrue) {
      results->FindOrAdd(r);
    } else if (shared == KyrSubdBooleanFalse) {
      for (int i = results->GetCount() - 1; i >= 0; --i) {
        if ((*results)[i] != r) continue;
        if (i >= start) KyrSubdBlockThrowInternalError();
        return false;
      }
      results->Add(r);
    } else {
      KyrSubdBlockThrowInternalError();
    }
    return false;
  }
  if (d->GetProjectionResultVertex()) return false;
  // A datum without any image goes; the walk's current vertex lets go of its limits on it, and
  // goes too when nothing else holds it.
  bool detached = false;
  for (KyrSubdBoundingVertex* end : {d->GetStart(), d->GetEnd()}) {
    auto* limit = dynamic_cast<KyrSubdConfusionLimitVertex*>(end);
    KyrSubdIntersectionVertex* attached = limit ? limit->GetLimit() : nullptr;
    if (!attached) KyrSubdBlockThrowInternalError();
    if (current && attached == current) {
      current->UnlinkConfusionLimit(current->FindConfusionLimitCorner(limit));
      detached = true;
    }
  }
  d->Destroy(nullptr);
  KyrSubdOccurence* gone = d;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
  if (detached && current->IsFree() == KyrSubdBooleanTrue) {
    current->Isolate();
    gone = current;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
    current = nullptr;
  }
  return true;
}

}  // namespace

KyrSubdBoolean KyrSubdBoundingEdge::ComputeTouchDownCuttings(
    KyrSubdBoolean direction, KyrSubdBoolean side, KyrSubdBoolean collect, double tolerance,
    KyrSubdArrayOccurenceP* results, double& distance, KyrSubdBoolean& propagated) {
  (void)tolerance;  // handed to the filling of gaps
  distance = 0.0;
  propagated = KyrSubdBooleanFalse;
  KyrSubdBoolean answer = KyrSubdBooleanTrue;
  const int m = results ? results->GetCount() : 0;

  if (direction != KyrSubdBooleanTrue && direction != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError();
  const bool forward = direction == KyrSubdBooleanTrue;
  KyrSubdBoundingVertex* from = forward ? GetStart() : GetEnd();
  KyrSubdBoundingVertex* to = forward ? GetEnd() : GetStart();
  if (!from || !to) KyrSubdBlockThrowInternalError();

  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!configuration) KyrSubdBlockThrowInternalError();
  const int level =
      configuration->GetOrxLevel("Orx_Versionning_MissedProjection_NoJunctionStatus");
  const bool multiple = level >= KyrOrxVersionLevel_Posage_SolutionsMultiples;
  const int sideCode = SideOf(side);

  KyrSubdIntersectionVertex* c =
      from->SelectIntersectionVertexForSide(multiple ? this : nullptr, sideCode);
  if (!c) {
    // Without a start on the side the edge is not touched down from its extremity; the walk
    // still goes from the first vertex lying on the edge.
    answer = KyrSubdBooleanFalse;
    const int count = GetLowerDimContentsCount();
    if (count > 0) {
      SortVerticesContents();
      KyrSubdOccurence* first = (*GetLowerDimContents())[forward ? 0 : count - 1];
      c = first ? first->CastToIntersectionVertex() : nullptr;
    }
  }

  if (c) {
    KyrSubdArrayIntersectionVertexP visited;
    KyrSubdArrayConfusedEdgeP visitedData;
    for (;;) {
      KyrSubdConfusionLimitVertex* s = c->SelectCuttings(sideCode, &visited, nullptr);
      visited.Add(c);
      KyrVqCell* k = ClassOf(c);
      bool reached = false;
      while (s && !reached) {
        KyrSubdConfusedEdge* d = DatumOfLimit(s);
        if (!d) KyrSubdBlockThrowInternalError();
        if (visitedData.Find(d) >= 0) KyrSubdBlockThrowInternalError();
        visitedData.Add(d);
        c = AttachedTo(s->GetOppositeVertex());
        if (!c) KyrSubdBlockThrowInternalError();
        if (ClassOf(c) != k) visited.Reset();
        KyrSubdOccurence* container = c->GetContainer();
        if (!container) KyrSubdBlockThrowInternalError();
        if (ClassOf(to) == ClassOf(container)) {
          reached = true;
          c = nullptr;
          s = nullptr;
        } else {
          s = c->SelectCuttings(sideCode, &visited, nullptr);
          k = ClassOf(c);
          visited.Add(c);
          if (multiple) {
            while (s && visitedData.Find(DatumOfLimit(s)) >= 0) {
              if (KyrSubdIntersectionVertex* skipped = s->GetLimit()) visited.Add(skipped);
              s = c->SelectCuttings(sideCode, &visited, nullptr);
            }
          }
        }
        bool removed = false;
        if (collect == KyrSubdBooleanTrue) removed = CollectImage(d, c, results, m);
        if (!removed && d->GetDistance() > distance) distance = d->GetDistance();
      }
      if (reached || !c) break;
      KYR_NOT_YET_BUILT("KyrSubdBoundingEdge::ComputeTouchDownCuttings (gap to the next vertex)");
    }
  }
  if (answer == KyrSubdBooleanFalse) distance = -1.0;
  return answer;
}

