#pragma once

#include "KyrListTypes.h"

// The pair of edge lists that a ribbon piece owns on its two sides (the transversal edges of a
// chamfer piece, the track edges of a fillet piece): KyrGMLiveChamferRibbonPortion.cpp and
// KyrGMLiveFilletRibbonPortion.cpp keep theirs alike.
namespace KyrGMLiveRibbonEdgeLists {

/// Replaces the owned lists `first` and `second` by copies of `edges1` and `edges2`. The copies
/// are made first: the given lists may be the owned ones.
inline void Replace(KyrListPtrKyrEdge*& first, KyrListPtrKyrEdge*& second,
                    const KyrListPtrKyrEdge& edges1, const KyrListPtrKyrEdge& edges2) {
  auto* copy1 = new KyrListPtrKyrEdge(edges1);
  auto* copy2 = new KyrListPtrKyrEdge(edges2);
  delete first;
  delete second;
  first = copy1;
  second = copy2;
}

/// The owned lists `first` and `second` in `edges1` and `edges2`; false, leaving them, when
/// either is not set.
inline bool Read(const KyrListPtrKyrEdge* first, const KyrListPtrKyrEdge* second,
                 KyrListPtrKyrEdge& edges1, KyrListPtrKyrEdge& edges2) {
  if (!first || !second) return false;
  edges1 = *first;
  edges2 = *second;
  return true;
}

}  // namespace KyrGMLiveRibbonEdgeLists
