// The free edges that a graph meets, in sets of connected edges, and the shell's sets of free
// edges made through the same procedure.

#include <vector>

#include "KyrError.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConnector.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdScarAnalysis.h"
#include "KyrSubdScarGraph.h"
#include "KyrSubdScarGraphTools.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using namespace KyrSubdScarGraphTools;

namespace {

// The model vertices at the two ends of a live engine edge (null for a missing end).
void EndsOf(KyrSubdEdge* edge, KyrVqVertex* (&ends)[2]) {
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  ends[0] = start ? ModelVertexOf(start) : nullptr;
  ends[1] = end ? ModelVertexOf(end) : nullptr;
}

// The root of `i` in the forest `parent`, with the path halved on the way.
int Root(std::vector<int>& parent, int i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

using Ends = std::vector<std::vector<KyrVqVertex*>>;

// The end of edge `k` other than `at`; `at` itself for an edge closed on it.
KyrVqVertex* OtherEnd(const Ends& ends, int k, KyrVqVertex* at) {
  for (KyrVqVertex* vertex : ends[k])
    if (vertex != at) return vertex;
  return at;
}

// The members of a set in the order of a walk along them, each edge sharing a model vertex with
// the one before: the touch-down of a chain goes from an edge to the next through their common
// vertex. An open chain starts at an edge with an end that no other edge of the set reaches, a
// closed one at its first edge, left by its end vertex. Edges the walk does not reach (a set
// that branches) follow in their order.
std::vector<int> AsChain(const std::vector<int>& set, const Ends& ends) {
  auto degree = [&](KyrVqVertex* vertex) {
    int count = 0;
    for (int k : set)
      for (KyrVqVertex* end : ends[k]) count += end == vertex ? 1 : 0;
    return count;
  };
  int start = set.front();
  KyrVqVertex* at = ends[start].empty() ? nullptr : ends[start].back();
  bool open = false;
  for (int k : set) {
    for (KyrVqVertex* end : ends[k]) {
      if (degree(end) != 1) continue;
      start = k;
      at = OtherEnd(ends, k, end);
      open = true;
      break;
    }
    if (open) break;
  }
  std::vector<int> chain{start};
  std::vector<bool> taken(ends.size(), false);
  taken[start] = true;
  for (bool more = at != nullptr; more;) {
    more = false;
    for (int k : set) {
      if (taken[k]) continue;
      bool meets = false;
      for (KyrVqVertex* end : ends[k]) meets = meets || end == at;
      if (!meets) continue;
      chain.push_back(k);
      taken[k] = true;
      at = OtherEnd(ends, k, at);
      more = true;
      break;
    }
  }
  for (int k : set)
    if (!taken[k]) chain.push_back(k);
  return chain;
}

}  // namespace

void KyrSubdIntersectFreeEdgesWithShell(KyrSoftwareConfiguration*, KyrSubdArrayBarP* bars,
                                        KyrSubdArrayConnectorP* connectors, int first,
                                        KyrSubdArrayArrayEdgePP* sets, KyrSubdArrayInt* counts,
                                        KyrVqShell* shell, KyrSubdArrayConnectorP* met, int) {
  if (!bars || !connectors || first < 0) KyrSubdBlockThrowInternalError();
  // The free edges.
  std::vector<KyrSubdEdge*> edges;
  if (shell) {
    KyrSubdArrayEdgeCurveP curves(5);
    shell->RetrieveFreeEdges(&curves);
    for (int i = 0; i < curves.GetCount(); ++i) {
      if (!curves[i]) Abort(__LINE__);
      edges.push_back(curves[i]);
    }
  } else {
    for (int i = first; i < bars->GetCount(); ++i) {
      KyrSubdBar* bar = (*bars)[i];
      if (!bar) Abort(__LINE__);
      if (!bar->_Edge) KyrSubdBlockThrowInternalError();
      edges.push_back(bar->_Edge);
    }
  }
  const int n = static_cast<int>(edges.size());
  if (n == 0) return;

  // Edges that share a model vertex fall into one set.
  std::vector<int> parent(n);
  Ends ends(n);
  std::vector<KyrVqVertex*> vertices;
  std::vector<int> owner;  // for each vertex met, the first edge that met it
  for (int i = 0; i < n; ++i) {
    parent[i] = i;
    KyrVqVertex* both[2];
    EndsOf(edges[i], both);
    for (KyrVqVertex* vertex : both) {
      if (!vertex) continue;
      ends[i].push_back(vertex);
      size_t at = 0;
      while (at < vertices.size() && vertices[at] != vertex) ++at;
      if (at == vertices.size()) {
        vertices.push_back(vertex);
        owner.push_back(i);
        continue;
      }
      const int a = Root(parent, i), b = Root(parent, owner[at]);
      if (a != b) parent[a < b ? b : a] = a < b ? a : b;
    }
  }

  // One array per set, in the order of the sets' first edges.
  std::vector<int> setOfRoot(n, -1);
  std::vector<std::vector<int>> members;
  for (int i = 0; i < n; ++i) {
    const int r = Root(parent, i);
    if (setOfRoot[r] < 0) {
      setOfRoot[r] = static_cast<int>(members.size());
      members.emplace_back();
    }
    members[setOfRoot[r]].push_back(i);
  }
  for (const std::vector<int>& set : members) {
    int meeting = 0;
    for (int c = 0; c < connectors->GetCount(); ++c) {
      KyrSubdConnector* connector = (*connectors)[c];
      if (!connector) Abort(__LINE__);
      bool at = false;
      for (int i : set)
        for (KyrVqVertex* vertex : ends[i]) at = at || connector->_Vertex == vertex;
      if (!at) continue;
      ++meeting;
      if (met) met->FindOrAdd(connector);
    }
    if (counts) counts->Add(meeting);
    if (!sets) continue;
    auto* array = new KyrSubdArrayEdgeP(static_cast<int>(set.size()));
    for (int i : AsChain(set, ends)) array->Add(edges[i]);
    sets->Add(array);
  }
}

// The free edges found by the shell's walk become a graph of their own, which the free-edge
// intersection groups; the graph is dismantled whatever happened.
void KyrVqShell::RetrieveFreeEdges(KyrSoftwareConfiguration* configuration,
                                   KyrSubdArrayArrayEdgePP* sets, int mode) {
  if (!sets) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayEdgeCurveP edges(5);
  RetrieveFreeEdges(&edges);
  KyrSubdArrayBarP bars(3);
  KyrSubdArrayConnectorP connectors(3);
  try {
    for (int i = 0; i < edges.GetCount(); ++i) {
      if (!edges[i]) Abort(__LINE__);
      edges[i]->AddConnectorsAndBars(KyrSubdBooleanTrue, connectors, bars);
    }
    KyrSubdArrayInt counts(1);
    KyrSubdIntersectFreeEdgesWithShell(configuration, &bars, &connectors, 0, sets, &counts, nullptr,
                                       nullptr, mode);
  } catch (...) {
    KyrSubdIntersectUnlinkGraphObjects(&connectors, &bars);
    throw;
  }
  KyrSubdIntersectUnlinkGraphObjects(&connectors, &bars);
}
