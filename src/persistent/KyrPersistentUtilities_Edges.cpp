#include <deque>
#include <vector>

#include "KyrEdge.h"
#include "KyrPersistentUtilities.h"
#include "KyrRawColl.h"
#include "KyrVertex.h"

namespace {
struct Link {
  KyrEdge* edge;
  int orientation;
  KyrVertex* from;  // the chain's first vertex of the edge
  KyrVertex* to;    // its last
};

Link Along(KyrEdge* edge, int orientation) {
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  edge->GetVertices(&start, &end);
  return orientation > 0 ? Link{edge, 1, start, end} : Link{edge, -1, end, start};
}
}  // namespace

// The chain starts with the first edge, taken as it runs. Each pass tries every waiting edge in
// list order, at the chain's start before its end, and places each edge that touches it; the
// placed edges leave the waiting list once the pass is over. A pass that places nothing while
// edges wait fails, the chain made so far given all the same. A chain whose two ends meet is
// closed.
bool KyrPersistentUtilities::OrientListOfEdges(const KyrListPtrKyrEdge& edges,
                                               KyrListPtrKyrEdge& ordered,
                                               KyrRawCollint& orientations, KyrVertex** start,
                                               KyrVertex** end) const {
  ordered.RemoveAll();
  orientations.RemoveAll();
  if (start) *start = nullptr;
  if (end) *end = nullptr;
  KyrEdge* first = nullptr;
  for (KyrEdge* edge : edges)
    if (edge && !first) first = edge;
  if (!first) return false;
  std::vector<KyrEdge*> waiting;
  for (KyrEdge* edge : edges)
    if (edge && edge != first) waiting.push_back(edge);
  std::deque<Link> chain{Along(first, 1)};
  KyrVertex* chainStart = chain.front().from;
  KyrVertex* chainEnd = chain.front().to;
  while (!waiting.empty()) {
    std::vector<KyrEdge*> left;
    for (KyrEdge* edge : waiting) {
      const Link forward = Along(edge, 1);
      if (forward.from == chainStart) {
        chain.push_front(Along(edge, -1));
        chainStart = forward.to;
      } else if (forward.to == chainStart) {
        chain.push_front(forward);
        chainStart = forward.from;
      } else if (forward.from == chainEnd) {
        chain.push_back(forward);
        chainEnd = forward.to;
      } else if (forward.to == chainEnd) {
        chain.push_back(Along(edge, -1));
        chainEnd = forward.from;
      } else {
        left.push_back(edge);
      }
    }
    if (left.size() == waiting.size()) break;
    waiting.swap(left);
  }
  for (const Link& link : chain) {
    ordered.Append(link.edge);
    orientations.Append(link.orientation);
  }
  if (chainStart != chainEnd) {
    if (start) *start = chainStart;
    if (end) *end = chainEnd;
  }
  return waiting.empty();
}
