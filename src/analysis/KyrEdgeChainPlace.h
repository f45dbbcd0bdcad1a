#pragma once

class KyrVertex;

/// Where an edge joins a chain of edges that runs from `start` to `end`, and the orientation it
/// takes there. `from` and `to` are the edge's own vertices; `position` is the end asked: 0 the
/// start, 1 the end, 2 whichever end the edge meets. On an open chain (or position 2) the edge
/// goes to the end it shares a vertex with, oriented to continue the chain (-1 when it runs
/// against it); on a closed chain it goes where asked, oriented by the vertex it shares with the
/// chain's start. `orientation` keeps `initial` when the edge meets no end.
struct KyrEdgeChainPlace {
  int place = 0;
  int orientation = 0;
};

inline KyrEdgeChainPlace KyrPlaceEdgeInChain(const KyrVertex* start, const KyrVertex* end,
                                             const KyrVertex* from, const KyrVertex* to,
                                             int position, int initial) {
  const bool closed = start && start == end;
  KyrEdgeChainPlace result{closed && position != 2 ? position : 0, initial};
  if (!closed || position == 2) {
    if (from == start) {
      result = {(to == end && position != 2) ? position : 0, -1};
    } else if (from == end) {
      result = {(to == start && position != 2) ? position : 1, 1};
    } else if (to == start) {
      result = {0, 1};
    } else if (to == end) {
      result = {1, -1};
    }
  } else if (from == start) {
    result = {position, position == 0 ? -1 : 1};
  } else if (to == start) {
    result = {position, position == 0 ? 1 : -1};
  }
  return result;
}
