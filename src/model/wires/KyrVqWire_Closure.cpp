// The closure of a closed wire made by projecting another closed wire: the new wire's closure
// vertex is put on the projection of the input wire's closure vertex, found through the
// confusions of the input's first edge at its start.

#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingVertexP.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// The thresholds of the two behaviours, which the level table gives no constant for: their
// per-name override, read once per process; without one no level reaches them.
int ClosureOnEdge2Threshold() {
  static KyrReadOnce<int> once;
  return once.Get([] { return KyrSubdGraphReadThreshold("Projection_ClosureOnEdge2"); });
}
int TwoEdgesWireClosureThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] { return KyrSubdGraphReadThreshold("Projection_2EdgesWireClosure"); });
}

KyrSubdBoundingEdge* LiveNext(KyrVqEdgeDomain* domain, KyrSubdBoundingEdge* edge) {
  KyrSubdBoundingEdge* next = domain->GetNextEdgeInDomain(edge);
  if (!IsLive(next)) KyrSubdBlockThrowInternalError();
  return next;
}

// The confused edges that `content` (an intersection vertex) bounds through its corner limits;
// another kind of content bounds none.
KyrSubdConfusedEdge* SingleConfusedEdge(KyrSubdOccurence* content, bool& single) {
  single = false;
  KyrSubdIntersectionVertex* vertex = content ? content->CastToIntersectionVertex() : nullptr;
  if (!vertex) return nullptr;
  KyrSubdArrayEdgeP bounded(2);
  vertex->CollectConfusedEdges(&bounded);
  if (bounded.GetCount() != 1) return nullptr;
  single = true;
  return bounded[0] ? bounded[0]->CastToConfusedEdge() : nullptr;
}

// The content of `edge` that stands for the wire's closure vertex: the first content for
// orientation 1, the last for -1; from the two-edge behaviour on and with four contents, the
// next one in when the chosen one is dead, or when both bound one confused edge each and the
// next one's is strictly nearer.
KyrSubdIntersectionVertex* ClosureContent(KyrSubdArrayOccurenceP& contents, int orientation,
                                          bool twoEdges) {
  const int k = contents.GetCount();
  int first = 0;
  int second = 1;
  if (orientation == -1) {
    first = k - 1;
    second = 2;
  } else if (orientation != 1) {
    KyrSubdBlockThrowInternalError();
  }
  KyrSubdOccurence* chosen = k > 0 ? contents[first] : nullptr;
  if (twoEdges && k == 4) {
    KyrSubdOccurence* next = contents[second];
    if (!IsLive(chosen)) {
      chosen = next;
    } else if (next) {
      bool firstSingle = false;
      bool nextSingle = false;
      KyrSubdConfusedEdge* mine = SingleConfusedEdge(chosen, firstSingle);
      KyrSubdConfusedEdge* theirs = SingleConfusedEdge(next, nextSingle);
      if (firstSingle && nextSingle && mine && theirs && IsLive(mine) && IsLive(theirs) &&
          theirs->GetDistance() < mine->GetDistance())
        chosen = next;
    }
  }
  KyrSubdIntersectionVertex* vertex = chosen ? chosen->CastToIntersectionVertex() : nullptr;
  if (!IsLive(vertex)) KyrSubdBlockThrowInternalError();
  return vertex;
}

}  // namespace

KyrSubdBoolean KyrVqWire::StabilizeWireClosureFromProjection(KyrVqWire* input) {
  if (!input) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  const int level = parameters->_SoftwareConfiguration->GetOrxLevel("Projection_2EdgesWireClosure");
  const bool twoEdges = level >= TwoEdgesWireClosureThreshold();

  KyrSubdBoundingEdge* edge = input->GetFirstEdge();
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* start = nullptr;
  KyrSubdBoundingVertex* end = nullptr;
  edge->RetrieveLimitsVsEdgeDomain(start, end);
  if (!IsLive(start)) KyrSubdBlockThrowInternalError();

  KyrSubdArrayConfusedEdgeP confused(4);
  KyrSubdArrayBoundingVertexP limits(4);
  edge->RetrieveConfusionCriterias(start, &confused, &limits);
  auto none = [&] { return confused.GetCount() == 0 && limits.GetCount() == 0; };
  if (none() && level >= ClosureOnEdge2Threshold()) {
    edge = LiveNext(input, edge);
    edge->RetrieveConfusionCriterias(start, &confused, &limits);
  }

  KyrSubdConfusedEdge* projected = nullptr;
  KyrSubdBoundingVertex* limit = nullptr;
  if (!none()) {
    auto limitAt = [&](int i) -> KyrSubdBoundingVertex* {
      KyrSubdBoundingVertex* at = i < limits.GetCount() ? limits[i] : nullptr;
      return at && at->CastToCLV() ? at : nullptr;
    };
    projected = confused.GetCount() > 0 ? confused[0] : nullptr;
    limit = limitAt(0);
    if ((!projected || !projected->GetProjectionResultEdge()) && limit) {
      for (int i = 1; i < confused.GetCount(); ++i) {
        KyrSubdConfusedEdge* candidate = confused[i];
        if (candidate && candidate->GetProjectionResultEdge() && limitAt(i)) {
          projected = candidate;
          limit = limitAt(i);
          break;
        }
      }
    }
  } else {
    // Without any confusion at the start, only two wires of two edges each are handled: the
    // closure is read on the contents of the input's first edge.
    if (GetNbEdges() != 2 || input->GetNbEdges() != 2) return KyrSubdBooleanFalse;
    int orientation = edge->GetOriVsEdgeDomain();
    KyrSubdArrayOccurenceP* contents = edge->GetIsoDimContents();
    if (twoEdges && (!contents || contents->GetCount() == 0)) {
      edge = LiveNext(input, edge);
      orientation = edge->GetOriVsEdgeDomain();
      contents = edge->GetIsoDimContents();
    }
    if (!contents || contents->GetCount() == 0) KyrSubdBlockThrowInternalError();
    edge->SortVerticesContents();
    KyrSubdIntersectionVertex* vertex = ClosureContent(*contents, orientation, twoEdges);
    bool single = false;
    projected = SingleConfusedEdge(vertex, single);
    if (!single || !IsLive(projected)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* first = projected->GetStart();
    KyrSubdBoundingVertex* last = projected->GetEnd();
    if (!IsLive(first) || !IsLive(last)) KyrSubdBlockThrowInternalError();
    KyrVqCell* model = edge->GetClass();
    if (first->GetClass() == model)
      limit = first;
    else if (last->GetClass() == model)
      limit = last;
    else
      KyrSubdBlockThrowInternalError();
  }
  if (!projected) return KyrSubdBooleanFalse;

  if (KyrSubdIntersectionEdge* onShell = projected->GetProjectionResultEdge()) {
    KyrVqCell* cell = onShell->GetClass();
    KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
    KyrSubdEdge* inWire = model ? model->GetEdgeInWire(this) : nullptr;
    if (inWire && limit) {
      KyrSubdBoundingVertex* corresponding = limit->RetrieveCorrespondingVertex(onShell);
      KyrSubdBoundingVertex* carried =
          IsLive(corresponding) ? corresponding->RetrieveCorrespondingVertexOnEdge(onShell, inWire)
                                : nullptr;
      KyrVqVertex* vertex = IsLive(carried) ? carried->GetVqVertex() : nullptr;
      if (!vertex) return KyrSubdBooleanFalse;
      ChangeClosureVertex(static_cast<KyrVertex*>(vertex->GetInterface()));
      return KyrSubdBooleanTrue;
    }
    return KyrSubdBooleanFalse;
  }
  if (KyrSubdIntersectionVertex* point = projected->GetProjectionResultVertex()) {
    KyrVqVertex* vertex = point->GetVqVertex();
    if (vertex && GetVertexRank(static_cast<KyrVertex*>(vertex->GetInterface())) >= 0) {
      ChangeClosureVertex(static_cast<KyrVertex*>(vertex->GetInterface()));
      return KyrSubdBooleanTrue;
    }
  }
  return KyrSubdBooleanFalse;
}
