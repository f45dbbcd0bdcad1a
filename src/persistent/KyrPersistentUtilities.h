#pragma once

#include "KyrListTypes.h"

class KyrCell;

/// Topological services that the live operators need around persistent bodies. Only the
/// common-edge query is here so far; the rest of the class comes with the persistent-cell
/// services.
class KyrPersistentUtilities {
 public:
  /// Empties `edges`, then appends the non-null edges that bound both `face1` and `face2` (the
  /// first face's common border cells one dimension down with the second). Null faces give an
  /// empty list after a null report.
  static void GetCommonEdges(KyrCell* face1, KyrCell* face2, KyrListPtrKyrCell& edges);
};
