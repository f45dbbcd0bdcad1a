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

// The chain grows at either end with the first remaining edge that touches it, until no edge
// fits; a chain whose two ends meet is closed.
bool KyrPersistentUtilities::OrientListOfEdges(const KyrListPtrKyrEdge& edges,
                                               KyrListPtrKyrEdge& ordered,
                                               KyrRawCollint& orientations, KyrVertex** start,
                                               KyrVertex** end) const {
  ordered.RemoveAll();
  orientations.RemoveAll();
  if (start) *start = nullptr;
  if (end) *end = nullptr;
  std::vector<KyrEdge*> left;
  for (KyrEdge* edge : edges)
    if (edge) left.push_back(edge);
  if (left.empty()) return false;
  std::deque<Link> chain{Along(left.front(), 1)};
  left.erase(left.begin());
  bool grown = true;
  while (!left.empty() && grown) {
    grown = false;
    for (auto it = left.begin(); it != left.end(); ++it) {
      const Link forward = Along(*it, 1);
      const Link backward = Along(*it, -1);
      if (forward.from == chain.back().to) {
        chain.push_back(forward);
      } else if (backward.from == chain.back().to) {
        chain.push_back(backward);
      } else if (forward.to == chain.front().from) {
        chain.push_front(forward);
      } else if (backward.to == chain.front().from) {
        chain.push_front(backward);
      } else {
        continue;
      }
      left.erase(it);
      grown = true;
      break;
    }
  }
  for (const Link& link : chain) {
    ordered.Append(link.edge);
    orientations.Append(link.orientation);
  }
  const bool closed = chain.front().from == chain.back().to;
  if (!closed) {
    if (start) *start = chain.front().from;
    if (end) *end = chain.back().to;
  }
  return left.empty();
}
