// The wires of an intersection: the intersection edges made by an intersection of shells or
// wires are chained and either built into the model wires of a result body or handed back to
// the caller as flat arrays; on request the engine objects of the intersection go afterwards.

#include <exception>

#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdScarGraph.h"
#include "KyrSubdSession.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqVertex.h"

namespace {

// Takes the caller's line, so the error names the failed check rather than this helper.
[[noreturn]] void Fail(int line) {
  throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdIntersect", line);
}

// Destroys `occurrence` and every occurrence its destruction frees, each handed to the
// collector (or deleted without one).
void DestroyAndCollect(KyrSubdOccurence* occurrence) {
  // Destroying one occurrence can free others. They are gathered here so that they too reach the
  // collector.
  KyrSubdArrayOccurenceP freed(4);
  occurrence->Destroy(&freed);
  KyrSubdOccurence* gone = occurrence;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
  for (int i = 0; i < freed.GetCount(); ++i) {
    KyrSubdOccurence* other = freed[i];
    if (other) KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(other);
  }
}

// The intersection's engine objects once its wires are built: its vertices, the confused faces
// of the chains' edges that have a confusion limit, and the chains' other edges (each paired
// edge once).
void DestroyIntersection(KyrSubdArrayOccurenceP* intersection, KyrSubdArrayArrayEdgePP& chains) {
  // The vertices go first, while the work list still holds them. The list is then emptied so that
  // it keeps no pointer to a destroyed occurrence.
  for (int i = 0; i < intersection->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*intersection)[i];
    if (KyrSubdOccurence::IsLive(occurrence) && occurrence->IsIV() == KyrSubdBooleanTrue) {
      occurrence->Destroy(nullptr);
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  }
  intersection->RemoveAllFrom(0);
  KyrSubdArrayFaceP faces(4);
  KyrSubdArrayEdgeP edges(8);
  for (int c = 0; c < chains.GetCount(); ++c) {
    KyrSubdArrayEdgeP* chain = chains[c];
    if (!chain) Fail(__LINE__);
    for (int i = 0; i < chain->GetCount(); ++i) {
      KyrSubdEdge* edge = (*chain)[i];
      auto* intersectionEdge = dynamic_cast<KyrSubdIntersectionEdge*>(edge);
      if (intersectionEdge) {
        if (!KyrSubdOccurence::IsLive(intersectionEdge)) Fail(__LINE__);
        // An edge with a confusion limit is cleared through its confused faces. The `continue`
        // below keeps the edge itself off the list of edges to destroy.
        if (intersectionEdge->HasConfusionLimit() == KyrSubdBooleanTrue) {
          KyrSubdArrayFaceP limits(2);
          intersectionEdge->CollectConfusedFaces(&limits);
          for (int k = 0; k < limits.GetCount(); ++k)
            if (limits[k] && faces.Find(limits[k]) < 0) faces.Add(limits[k]);
          continue;
        }
      }
      if (edge) edges.Add(edge);
    }
  }
  for (int i = 0; i < faces.GetCount(); ++i) {
    KyrSubdFace* face = faces[i];
    // Liveness is tested again here because destroying an earlier face may already have ended this
    // one.
    if (!KyrSubdOccurence::IsLive(face)) continue;
    face->CleanTouched();
    DestroyAndCollect(face);
  }
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrSubdEdge* edge = edges[i];
    if (!KyrSubdOccurence::IsLive(edge)) continue;
    auto* intersectionEdge = dynamic_cast<KyrSubdIntersectionEdge*>(edge);
    if (auto* twin = intersectionEdge
                         ? dynamic_cast<KyrSubdEdge*>(intersectionEdge->RetrieveTwinOccurence())
                         : nullptr) {
      // A pair is destroyed through whichever edge comes first. With edges A, B, A' and A' the
      // twin of A, i = 0 finds the twin at 2 and removes it, leaving A, B. Removing only beyond
      // `i` leaves the current position valid. A twin found before `i` should already have removed
      // this edge, so that is an internal error.
      const int at = edges.Find(twin);
      if (at >= 0 && at < i) Fail(__LINE__);
      if (at > i) edges.RemoveByIndex(at);
    }
    edge->CleanTouched();
    DestroyAndCollect(edge);
  }
}

}  // namespace

// Chains the intersection edges and builds the projected wires, then ends in one of two ways. With
// `buildSwitch` nonzero the output arguments stay untouched, and the engine objects are destroyed
// if `destroy` is -1. With it zero the chains are returned as flat arrays.
void KyrSubdNewBuildWires(KyrVqBody* body, int buildSwitch, int secondSwitch, int thirdSwitch,
                          int fourthSwitch, KyrSubdArrayOccurenceP* intersection, int destroy,
                          int* chainCount, KyrEdge*** edgesOut, int** edgeCountsOut,
                          int** chainIntegersOut, KyrVertex*** firstEndsOut,
                          KyrVertex*** secondEndsOut) {
  // Turns a switch into the engine's 1 or -1: 0 gives -1, and any other value, even -1, gives 1.
  // `destroy` does not pass through it and is compared with -1 as given.
  auto sign = [](int value) { return value ? 1 : -1; };
  const int build = sign(buildSwitch);
  const int graph = sign(secondSwitch);
  const int orientation = sign(thirdSwitch);
  const int deadEnds = sign(fourthSwitch);
  // Handing back chains while destroying their edges is contradictory, so it is refused before any
  // work starts.
  if (build == -1 && destroy == -1) Fail(__LINE__);

  KyrSubdArrayArrayEdgePP chains(3);
  KyrSubdArrayInt branchEnds(3);
  KyrSubdArrayVqVertexP startDeadEnds(5), endDeadEnds(5);
  // The arrays of edges in `chains` are owned here, so each way out after they are filled must
  // call this. Emptying the list afterwards prevents a second delete.
  auto freeChains = [&chains] {
    for (int i = 0; i < chains.GetCount(); ++i) delete chains[i];
    chains.RemoveAllFrom(0);
  };
  int bars = 0;
  try {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    if (!parameters) KyrOrxnull("KyrSubdIntersect", __LINE__);
    if (!parameters || !parameters->_SoftwareConfiguration) Fail(__LINE__);
    // The intersection is the session's work list for the call; the caller's comes back on
    // every path.
    struct WorkList {
      KyrSubdParameters* parameters;
      KyrSubdArrayOccurenceP* saved;
      ~WorkList() { parameters->_CurrentOccurences = saved; }
    } installed{parameters, parameters->_CurrentOccurences};
    // The former list was saved just above, before this assignment. If an error is thrown,
    // unwinding restores it before the handlers below run.
    parameters->_CurrentOccurences = intersection;
    if (!body || !intersection) Fail(__LINE__);
    KyrSubdChainSet set{&chains, &branchEnds, &startDeadEnds, &endDeadEnds};
    KyrSubdArrayEdgeP missing(21);
    KyrSubdCleanIntersectionArray(intersection);
    KyrSubdCompleteScarCore(intersection, build, graph, deadEnds, bars, &set, 0, 0, missing);
    // Completion works on this same array, so it is cleaned again before the wires are built from
    // it.
    KyrSubdCleanIntersectionArray(intersection);
    KyrSubdBuildProjectedWires(body, static_cast<KyrSubdBoolean>(build),
                               static_cast<KyrSubdBoolean>(orientation), &chains, intersection);
  } catch (KyrError& error) {
    freeChains();
    error.SetSource("KyrSubdIntersect", __LINE__);
    throw;
  } catch (...) {
    freeChains();
    throw;
  }

  if (build == 1) {
    try {
      if (destroy == -1) DestroyIntersection(intersection, chains);
    } catch (...) {
      freeChains();
      throw;
    }
    freeChains();
    return;
  }
  // The chains go back to the caller.
  const int n = chains.GetCount();
  // The three arrays are read below with the chain's index, so each needs exactly one entry per
  // chain.
  if (branchEnds.GetCount() != n || startDeadEnds.GetCount() != n || endDeadEnds.GetCount() != n) {
    freeChains();
    Fail(__LINE__);
  }
  if (chainCount) *chainCount = n;
  // The edges of all chains lie end to end, and the counts separate them: chains of 3 and 2 edges
  // give counts 3, 2, and the second starts at index 3. An empty result still allocates one
  // element.
  auto* edges = new KyrEdge*[bars > 0 ? bars : 1];
  auto* counts = new int[n > 0 ? n : 1];
  auto* integers = new int[n > 0 ? n : 1];
  int at = 0;
  for (int c = 0; c < n; ++c) {
    KyrSubdArrayEdgeP* chain = chains[c];
    const int size = chain ? chain->GetCount() : 0;
    counts[c] = size;
    integers[c] = branchEnds[c];
    // The `at < bars` test keeps writes inside the edge array.
    for (int i = 0; i < size && at < bars; ++i) {
      // An edge without a model cell is stored as null, so those after it keep their positions.
      KyrVqCell* model = (*chain)[i] ? (*chain)[i]->GetClass() : nullptr;
      edges[at++] = model ? dynamic_cast<KyrEdge*>(model->GetInterface()) : nullptr;
    }
  }
  auto ends = [n](KyrSubdArrayVqVertexP& vertices) {
    auto* out = new KyrVertex*[n > 0 ? n : 1];
    for (int c = 0; c < n; ++c)
      out[c] = vertices[c] ? dynamic_cast<KyrVertex*>(vertices[c]->GetInterface()) : nullptr;
    return out;
  };
  // The chains can go now, since the end vertices are read from their own arrays.
  freeChains();
  // An array that is handed out belongs to the caller, who must release it with `delete[]`; one
  // not asked for is freed here. The end arrays are allocated only on request.
  if (edgesOut) *edgesOut = edges; else delete[] edges;
  if (edgeCountsOut) *edgeCountsOut = counts; else delete[] counts;
  if (chainIntegersOut) *chainIntegersOut = integers; else delete[] integers;
  if (firstEndsOut) *firstEndsOut = ends(startDeadEnds);
  if (secondEndsOut) *secondEndsOut = ends(endDeadEnds);
}
