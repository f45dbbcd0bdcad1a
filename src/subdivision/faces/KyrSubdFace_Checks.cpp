// Self-checks, autochecks and face/face checks.

#include <algorithm>
#include <vector>

#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayBarP.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBar.h"
#include "KyrSubdConnector.h"
#include "KyrSubdScarGraph.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceWalk.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

// The bars and connectors of the edges of `occurrences` form the face's graph; the dead ends are
// peeled off until every bar left lies on a closed cycle, and an intersection edge among what is
// left is a piece of the face cut off from the rest.
int KyrSubdFace::AutocheckDisconnection(KyrSubdArrayOccurenceP* occurrences) {
  // Answers 1 when no cut-off piece is found and -1 when one is; a broken graph or a null array
  // throws instead of giving an answer.
  if (!occurrences) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayConnectorP connectors;
  KyrSubdArrayBarP bars;
  int result = 1;
  try {
    for (int i = 0; i < occurrences->GetCount(); ++i) {
      KyrSubdOccurence* occurrence = (*occurrences)[i];
      if (!occurrence || occurrence->GetDimension() != 1) continue;
      auto* edge = dynamic_cast<KyrSubdEdge*>(occurrence);
      const bool plain = edge && occurrence->IsIE() != KyrSubdBooleanTrue &&
                         occurrence->IsEC() != KyrSubdBooleanTrue &&
                         occurrence->IsCE() != KyrSubdBooleanTrue;
      // A plain engine edge of a loop gives the bar of its model edge and the connectors of its
      // two vertices, as every edge of the graph does.
      if (plain) {
        edge->_AddConnectorsAndBars(&connectors, &bars);
      } else {
        occurrence->AddConnectorsAndBars(KyrSubdBooleanTrue, connectors, bars);
      }
    }
    // One flag per bar, at the bar's index in `bars`. Peeling takes bars off their connectors but
    // leaves `bars` itself untouched, so the indexes hold until the final scan.
    std::vector<bool> alive(static_cast<size_t>(bars.GetCount()), true);
    auto aliveAt = [&](KyrSubdBar* bar) -> std::vector<bool>::reference {
      const int k = bars.Find(bar);
      if (k < 0) KyrSubdBlockThrowInternalError(0x2000d);
      return alive[static_cast<size_t>(k)];
    };
    // The queue starts with the connectors that have a single bar. For an open chain A-B-C it
    // holds A and C: popping A kills bar AB and queues B, popping C kills BC and leaves B with no
    // bar, so B is taken out again and both bars are dead. In a triangle each connector has two
    // bars, nothing is queued and all three bars stay alive.
    std::vector<KyrSubdConnector*> work;
    for (int i = 0; i < connectors.GetCount(); ++i)
      if (connectors[i] && connectors[i]->_Bars.GetCount() == 1) work.push_back(connectors[i]);
    while (!work.empty()) {
      KyrSubdConnector* end = work.front();
      work.erase(work.begin());
      // Connectors enter the queue with one bar and can only lose bars afterwards, so two or more
      // here means the graph is inconsistent.
      if (end->_Bars.GetCount() >= 2) KyrSubdBlockThrowInternalError(0x2000d);
      if (end->_Bars.GetCount() == 0) continue;
      KyrSubdBar* bar = end->_Bars[0];
      KyrSubdConnector* other = bar ? bar->GetOtherConnector(end) : nullptr;
      if (!bar || !other) KyrSubdBlockThrowInternalError(0x2000d);
      end->RemoveBar(bar);
      // A bar that starts and ends on the same connector has already been removed by the line
      // above.
      if (other != end) other->RemoveBar(bar);
      aliveAt(bar) = false;
      // The other end may already be waiting as a dead end of its own. It must stand in the queue
      // at most once, and not at all when its last bar has just gone.
      auto queued = std::find(work.begin(), work.end(), other);
      if (other->_Bars.GetCount() == 0) {
        if (queued != work.end()) work.erase(queued);
      } else if (other->_Bars.GetCount() == 1 && queued == work.end()) {
        work.push_back(other);
      }
    }
    // Surviving bars are scanned in order and the scan ends at the first intersection edge, so one
    // message is written at most, even when several pieces are cut off.
    for (int i = 0; i < bars.GetCount() && result == 1; ++i) {
      KyrSubdBar* bar = bars[i];
      if (!bar || !alive[static_cast<size_t>(i)]) continue;
      for (int k = 0; k < bar->GetEdgeCount(); ++k) {
        KyrSubdEdge* edge = bar->GetEdge(k);
        if (bar->GetEdgeCount() == 1 && !KyrSubdOccurence::IsLive(edge))
          KyrSubdBlockThrowInternalError(0x2000d);
        if (!edge || edge->IsIE() != KyrSubdBooleanTrue) continue;
        KyrVqCell* model = edge->GetClass();
        KyrOrxOutput& out = KyrOrxOutput::GetOut();
        out << "" << "\n"
            << "Autocheck : Erreur de disconnexion detectee dans l'edge : " << "\n"
            << "   " << (model ? model->GetTag() : 0) << "\n"
            << "" << "\n";
        result = -1;
        break;
      }
    }
  } catch (...) {
    // The graph is unlinked on the failing path as well as on the normal one, before the two
    // arrays go out of scope.
    KyrSubdIntersectUnlinkGraphObjects(&connectors, &bars);
    throw;
  }
  KyrSubdIntersectUnlinkGraphObjects(&connectors, &bars);
  return result;
}

namespace {
// Throws when the limit is not live or has no model vertex, so callers can compare and store the
// result without a null test.
KyrVqVertex* ModelVertexOf(KyrSubdBoundingVertex* limit) {
  if (!KyrSubdOccurence::IsLive(limit)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqCell* cell = limit->RetrieveClass();
  KyrVqVertex* vertex = cell ? cell->CastToVertex() : nullptr;
  if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
  return vertex;
}
}  // namespace

// Walks this face's boundary and looks up each model edge on `other`. A shared edge gives itself
// and both its vertices; an edge that is not shared can still give a vertex where the faces only
// touch. Results are added to what the arrays already hold. With `stopAtFirst` the walk ends at
// the first shared edge, but touching vertices met before it stay in `vertices`.
void KyrSubdFace::RetrieveCommonEdgesWith(KyrSubdFace* other, KyrSubdArrayVqVertexP& vertices,
                                          KyrSubdArrayVqEdgeP& edges, KyrSubdBoolean stopAtFirst) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdFaceWalk::ForEachBoundaryEdge(_FaceDomains, [&](KyrSubdBoundingEdge* edge) {
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    edge->RetrieveLimitsVsEdgeDomain(start, end);
    KyrVqVertex* startVertex = ModelVertexOf(start);
    KyrVqVertex* endVertex = ModelVertexOf(end);
    KyrSubdEdge* onOther = nullptr;
    // Only the answer matters here; the occurrence found on the other face is not used.
    const KyrSubdBoolean shared = other->RetrieveEdgeOnVertex(model, onOther);
    if (shared == KyrSubdBooleanTrue) {
      edges.FindOrAdd(model);
      vertices.FindOrAdd(startVertex);
      vertices.FindOrAdd(endVertex);
      return stopAtFirst == KyrSubdBooleanTrue;
    }
    if (shared != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError(0x2000d);
    // Testing the end vertex alone is enough on a closed loop, since the start vertex is tested as
    // the end of a neighbouring edge.
    KyrSubdBoundingVertex* touching = nullptr;
    if (other->RetrieveBoundingEdgeAtVertex(endVertex, touching) == KyrSubdBooleanTrue)
      vertices.FindOrAdd(endVertex);
    return false;
  });
}

// Searches the occurrences of the model edge rather than the loops of the face, so the cost
// follows the number of uses of the edge. The first match is returned, and `occurrence` is null
// when the answer is FALSE.
KyrSubdBoolean KyrSubdFace::RetrieveEdgeOnVertex(KyrVqEdge* edge, KyrSubdEdge*& occurrence) {
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  occurrence = nullptr;
  KyrSubdArrayMemEdgeP& occurrences = edge->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* candidate = occurrences[i];
    if (!candidate) KyrSubdBlockThrowInternalError(0x2000d);
    // Occurrences of other kinds are passed over before their loop is asked for.
    if (candidate->IsEC() != KyrSubdBooleanTrue && candidate->IsCLE() != KyrSubdBooleanTrue)
      continue;
    KyrVqLoop* loop = candidate->ReturnLoop();
    if (loop && loop->GetOwningSubdFace() == this) {
      occurrence = candidate;
      return KyrSubdBooleanTrue;
    }
  }
  return KyrSubdBooleanFalse;
}

// Only end limits are compared: on a closed loop every vertex ends one bounding edge, taken in
// the direction of its edge domain (an edge used backwards by its loop ends at its own start).
KyrSubdBoolean KyrSubdFace::RetrieveBoundingEdgeAtVertex(KyrVqVertex* vertex,
                                                         KyrSubdBoundingVertex*& occurrence) {
  if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
  // Also serves as the result: it stays null unless the walk finds a match.
  occurrence = nullptr;
  KyrSubdFaceWalk::ForEachBoundaryEdge(_FaceDomains, [&](KyrSubdBoundingEdge* edge) {
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    edge->RetrieveTopologicalLimits(edge->GetOriVsEdgeDomain(), start, end);
    if (!IsLive(end)) KyrSubdBlockThrowInternalError(0x2000d);
    if (!IsLive(start)) KyrSubdBlockThrowInternalError(0x2000d);
    // Model vertices are compared, so an engine vertex of this face matches even when the caller
    // reached `vertex` through another face's engine vertex.
    if (ModelVertexOf(end) != vertex) return false;
    occurrence = end;
    return true;
  });
  return occurrence ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// Works on model vertices such as those RetrieveCommonEdgesWith collects, and appends to `edges`
// without looking for duplicates: an edge that is free at both its ends is handed over once for
// each end listed in `vertices`.
void KyrSubdFace::RetrieveFreeEdgesAtCommonVertices(KyrSubdFace* a, KyrSubdFace* b,
                                                    KyrSubdArrayVqVertexP& vertices,
                                                    KyrSubdArrayVqEdgeP& edges) {
  if (!IsLive(b)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayBoundingEdgeP first;
  KyrSubdArrayBoundingEdgeP second;
  for (int i = 0; i < vertices.GetCount(); ++i) {
    if (!vertices[i]) KyrSubdBlockThrowInternalError(0x2000d);
    // Each vertex gives the free edges of both faces around it, as their model edges.
    vertices[i]->RetrieveFreeEdges(a, b, &first, &second);
    for (KyrSubdArrayBoundingEdgeP* list : {&first, &second}) {
      for (int k = 0; k < list->GetCount(); ++k) {
        KyrVqEdge* model = (*list)[k] ? (*list)[k]->GetVqEdge() : nullptr;
        if (!model) KyrSubdBlockThrowInternalError();
        edges.Add(model);
      }
      // Both lists are reused for the next vertex and must be empty by then, or edges of this
      // vertex could be added again.
      list->Reset();
    }
  }
}
