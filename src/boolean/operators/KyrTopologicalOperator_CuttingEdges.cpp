// The intersection of two cutting edges inside the face they cut, read back as model cells.

#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

// Turns a null pointer into the internal error the other checks here raise, so a bad entry in the
// results stops the operation instead of being skipped.
void ThrowIfNull(const void* p) {
  if (!p) KyrSubdBlockThrowInternalError(0x2000d);
}

// The leader occurrence of `edge` in `face`, which must exist and be live.
KyrSubdEdge* LeaderIn(KyrVqEdge* edge, KyrSubdFace* face) {
  KyrSubdEdge* leader = edge->RetrieveLeaderEdgeInFace(face);
  if (!KyrSubdOccurence::IsLive(leader)) KyrSubdBlockThrowInternalError(0x2000d);
  return leader;
}

}  // namespace

// Any array handed back is made with new[] and not freed here, so it passes to the caller. The
// counts are written only when `vertices` or `edges` is given; with both null the intersection
// still runs, but `vertexCount` and `edgeCount` keep their old values.
void KyrTopologicalOperator::IntersectCuttingEdges(KyrFace* face, KyrEdge* first, KyrEdge* second,
                                                   int& vertexCount, KyrVertex*** vertices,
                                                   int firstMode, int secondMode, int* edgeCount,
                                                   KyrEdge*** edges) {
  // Stays null unless this call installs a collector itself. A collector already present in the
  // parameters belongs to someone else, and each exit path below leaves it alone.
  KyrSubdGarbageCollector* made = nullptr;
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  // Read after the session is built, but tested only inside the try, so that a null here still
  // goes through the session cleanup.
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  try {
    if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
    if (!parameters->_GarbageCollector) {
      made = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = made;
    }
    if (!face || !first || !second) KyrSubdBlockThrowInternalError(0x2000d);
    parameters->_ContainerBody = GetCreationBodyOfLastCentury("IntersectCuttingEdges");
    // Any nonzero mode becomes true: a `firstMode` of 2 and one of 1 give the same switch.
    parameters->_WireCallSwitch1 = firstMode ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    parameters->_WireCallSwitch2 = secondMode ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    parameters->SetConfiguration(GetConfig());

    KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
    KyrVqEdge* vqFirst = KyrOrxTopologyImpl::GetImplementVqEdge(first);
    KyrVqEdge* vqSecond = KyrOrxTopologyImpl::GetImplementVqEdge(second);
    if (!vqFace || !vqFirst || !vqSecond) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdFace* engineFace = vqFace->GetSubdFace();
    if (!KyrSubdOccurence::IsLive(engineFace)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdEdge* leader1 = LeaderIn(vqFirst, engineFace);
    KyrSubdEdge* leader2 = LeaderIn(vqSecond, engineFace);

    KyrSubdArrayOccurenceP results(4);
    leader1->IntersectTopology(leader2, &results);

    if (vertices || edges) {
      // The model cells of the results: each vertex once, each edge once with its two ends.
      KyrSubdArrayVqVertexP foundVertices;
      KyrSubdArrayVqEdgeP foundEdges;
      for (int i = 0; i < results.GetCount(); ++i) {
        KyrSubdOccurence* result = results[i];
        ThrowIfNull(result);
        KyrVqCell* cell = result->GetClass();
        ThrowIfNull(cell);
        if (KyrVqVertex* vertex = cell->CastToVertex()) {
          foundVertices.FindOrAdd(vertex);
        } else if (KyrVqEdge* edge = cell->CastToEdge()) {
          foundEdges.FindOrAdd(edge);
          KyrVqVertex* start = nullptr;
          KyrVqVertex* end = nullptr;
          // An edge result also brings in its two ends, and FindOrAdd drops repeats. With results
          // V1 and an edge from V1 to V2, the output is two vertices (V1, V2) and one edge.
          edge->GetVerticesImpl(&start, &end);
          if (!start || !end) KyrSubdBlockThrowInternalError(0x2000d);
          foundVertices.FindOrAdd(start);
          foundVertices.FindOrAdd(end);
        } else {
          KyrSubdBlockThrowInternalError(0x2000d);
        }
      }
      vertexCount = foundVertices.GetCount();
      // An empty result leaves the array pointer null, not a zero-length array. The same holds for
      // `edges`.
      if (vertices) {
        *vertices = nullptr;
        if (vertexCount > 0) {
          *vertices = new KyrVertex*[vertexCount];
          for (int i = 0; i < vertexCount; ++i)
            (*vertices)[i] = static_cast<KyrVertex*>(foundVertices[i]->GetInterface());
        }
      }
      // Filled even when the edge array itself is not asked for, provided `vertices` was.
      if (edgeCount) *edgeCount = foundEdges.GetCount();
      if (edges) {
        *edges = nullptr;
        if (foundEdges.GetCount() > 0) {
          *edges = new KyrEdge*[foundEdges.GetCount()];
          for (int i = 0; i < foundEdges.GetCount(); ++i)
            (*edges)[i] = static_cast<KyrEdge*>(foundEdges[i]->GetInterface());
        }
      }
    }
  } catch (KyrError& caught) {
    // The collector is detached first, while the parameters can still be written, so that they
    // never keep a pointer to the collector deleted below. The session is cleaned and deleted
    // before the collector goes.
    if (made && parameters) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(&caught);
    delete session;
    delete made;
    // `caught` is a reference, so the source set here travels with the error that `throw` sends
    // on.
    caught.SetSource("KyrSubdCutting", 2365);
    throw;
  } catch (...) {
    if (made && parameters) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(nullptr);
    delete session;
    delete made;
    throw;
  }
  // The normal exit repeats the order of the error paths: detach, clean, delete the session,
  // delete the collector.
  if (made && parameters) parameters->_GarbageCollector = nullptr;
  session->SubdCleaner(nullptr);
  delete session;
  delete made;  // flushes what was collected
}
