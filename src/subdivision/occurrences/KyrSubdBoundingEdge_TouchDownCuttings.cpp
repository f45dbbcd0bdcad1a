// The walk of a bounding edge's touch-down data: from one extremity to the other through the
// projection data laid on the edge, measuring their distance and collecting their images.

#include <algorithm>
#include <utility>
#include <vector>

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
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

// The intersection vertex the walk goes on from after `c` when no datum leaves it: the next
// vertex lying on `edge` in the walking order, or the far extremity's vertex for the touch-down
// past the last one or on an edge without vertices (`linked` then gets the report that
// extremity made for it). Unless the edge has no vertices, when the vertex found bounds several
// data the walk jumps to the end of the chain of data leaving it on the opposite side, which
// stands for the same model vertex.
KyrSubdIntersectionVertex* NextAlongEdge(KyrSubdBoundingEdge* edge, KyrSubdIntersectionVertex* c,
                                         KyrSubdBoundingVertex* to, bool forward, int sideCode,
                                         bool& sorted, KyrSubdIntersectionVertex*& linked) {
  linked = nullptr;
  KyrSubdIntersectionVertex* x = nullptr;
  const int count = edge->GetLowerDimContentsCount();
  if (count == 0) return to->RetrieveIntersectionVertexForTouchDown(linked);
  if (!sorted) {
    edge->SortVerticesContents();
    sorted = true;
  }
  KyrSubdArrayOccurenceP& contents = *edge->GetLowerDimContents();
  const KyrSubdBoolean placed = c->IsPlacedAtVertex();
  KyrSubdOccurence* next = nullptr;
  bool past = false;  // past the last content: the far extremity's vertex
  if (placed == KyrSubdBooleanTrue) {
    next = contents[forward ? 0 : count - 1];
  } else if (placed == KyrSubdBooleanFalse) {
    const int j = contents.Find(c);
    // A vertex off the edge's contents does not arise on consistent data: going forward it
    // starts again from the first content, going backward it is refused.
    if (j < 0 && !forward) KyrSubdBlockThrowInternalError();
    if (forward ? j + 1 < count : j > 0)
      next = contents[forward ? j + 1 : j - 1];
    else
      past = true;
  } else {
    KyrSubdBlockThrowInternalError();
  }
  if (past) {
    x = to->RetrieveIntersectionVertexForTouchDown(linked);
    if (!x) return nullptr;
  } else {
    x = next ? next->CastToIntersectionVertex() : nullptr;
    if (!x) KyrSubdBlockThrowInternalError();
  }

  KyrSubdArrayEdgeP bounded;
  x->CollectConfusedEdges(&bounded);
  if (bounded.GetCount() >= 2) {
    const int opposite = sideCode == 2 ? 2 : -sideCode;
    KyrSubdConfusionLimitVertex* limit = x->GetConfusionLimitOnSide(opposite);
    if (!limit) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* w = x;
    KyrSubdArrayIntersectionVertexP chain;
    while (limit) {
      chain.Add(w);
      w = AttachedTo(limit->GetOppositeVertex());
      if (!w || chain.Find(w) >= 0) KyrSubdBlockThrowInternalError();
      limit = w->GetConfusionLimitOnSide(opposite);
    }
    if (ClassOf(w) != ClassOf(x)) KyrSubdBlockThrowInternalError();
    x = w;
  }
  return x;
}

}  // namespace

KyrSubdBoolean KyrSubdBoundingEdge::ComputeTouchDownCuttings(
    KyrSubdBoolean direction, KyrSubdBoolean side, KyrSubdBoolean collect, double tolerance,
    KyrSubdArrayOccurenceP* results, double& distance, KyrSubdBoolean& propagated) {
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
  const int level = configuration->GetOrxLevel("Orx_Versionning_MissedProjection_NoJunctionStatus");
  const bool multiple = level >= KyrOrxVersionLevel_Posage_SolutionsMultiples;
  const int sideCode = SideOf(side);
  bool sorted = false;

  KyrSubdIntersectionVertex* c =
      from->SelectIntersectionVertexForSide(multiple ? this : nullptr, sideCode);
  if (!c) {
    // Without a start on the side the edge is not touched down from its extremity; the walk
    // still goes from the first vertex lying on the edge.
    answer = KyrSubdBooleanFalse;
    const int count = GetLowerDimContentsCount();
    if (count > 0) {
      SortVerticesContents();
      sorted = true;
      KyrSubdOccurence* first = (*GetLowerDimContents())[forward ? 0 : count - 1];
      c = first ? first->CastToIntersectionVertex() : nullptr;
    }
  }

  if (c) {
    KyrSubdArrayIntersectionVertexP visited;
    KyrSubdArrayConfusedEdgeP visitedData;
    // How many more gap fillings each intersection vertex allows.
    std::vector<std::pair<KyrSubdIntersectionVertex*, int>> counters;
    // The vertices whose gap to the next vertex the missed-projection step could not fill.
    std::vector<KyrSubdIntersectionVertex*> unfilled;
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

      // No datum leaves c: the walk goes on from the next vertex along the edge. A vertex whose
      // gap could not be filled and that the walk meets again ends it: the answer is FALSE
      // already, and walking on would go round the same vertices for ever.
      if (std::find(unfilled.begin(), unfilled.end(), c) != unfilled.end()) break;
      KyrSubdIntersectionVertex* linked = nullptr;
      KyrSubdIntersectionVertex* x = NextAlongEdge(this, c, to, forward, sideCode, sorted, linked);
      if (!x) {
        answer = KyrSubdBooleanFalse;
        break;
      }
      KyrVqCell* cClass = ClassOf(c);
      KyrVqCell* xClass = ClassOf(x);
      if (cClass != xClass) {
        KyrVqVertex* cPoint = c->GetConfusionPoint();
        KyrVqVertex* xPoint = x->GetConfusionPoint();
        if (cPoint && xPoint && cPoint == xPoint) {
          if (!cClass || !xClass) KyrSubdBlockThrowInternalError();
          cClass->Merge(xClass, configuration);
        } else {
          // A piece of the image is missing between c and x: the missed-projection step fills
          // it, at most as many times at c as its first filling allowed.
          int at = -1;
          for (int i = 0; i < static_cast<int>(counters.size()); ++i)
            if (counters[i].first == c) at = i;
          if (at >= 0 && counters[at].second <= 0) KyrSubdBlockThrowInternalError();
          const int before = GetLowerDimContentsCount();
          int status = 0;
          KyrSubdIntersectionVertex* created = nullptr;
          const KyrSubdBoolean filled =
              PropagateMissedProjection(c, x, to, tolerance, results, distance, &status, created);
          if (filled == KyrSubdBooleanFalse) {
            answer = KyrSubdBooleanFalse;
            unfilled.push_back(c);
            if (linked) {
              linked->Isolate();
              KyrSubdOccurence* gone = linked;
              KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
            }
          } else if (filled == KyrSubdBooleanTrue) {
            if (at >= 0)
              --counters[at].second;
            else
              counters.emplace_back(c, status - 1);
            propagated = KyrSubdBooleanTrue;
          } else {
            KyrSubdBlockThrowInternalError();
          }
          const int after = GetLowerDimContentsCount();
          if (after < before) KyrSubdBlockThrowInternalError();
          if (after > before) sorted = false;
          if (created && created != x) x = created;
        }
      }
      if (x->IsPlacedAtVertex() == KyrSubdBooleanTrue) {
        visited.Reset();
        break;
      }
      c = x;
      if (ClassOf(c) != k && visited.GetCount() > 0) visited.Reset();
    }
  }
  if (answer == KyrSubdBooleanFalse) distance = -1.0;
  return answer;
}
