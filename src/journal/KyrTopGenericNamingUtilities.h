#pragma once

#include "KyrListPtrOf.h"
#include "KyrListTypes.h"

class KyrCell;

/// The utilities of generic naming. The class holds here the store of non-manifold
/// re-ordering results, empty at load and destroyed at unload.
class KyrSoftwareConfiguration;

class KyrTopGenericNamingUtilities {
 public:
  /// The stored re-ordering results, each a list of cells (edge, reference face, reordered
  /// faces).
  static KyrListPtrListPOfKyrCell _ReoderingResult;

  // KyrTopGenericNamingUtilities_FaceReordering.cpp
  /// 1 while each accepted reordering of the cell-neighbours query is also to be stored (see
  /// AddNonManifoldReorderingResult); 0 at load.
  static unsigned char _StoreReoderingResult_On;
  /// Orders `faces`, all bordered by `edge`, around it: by the angle, from 0 to 2 pi, by which
  /// each face's in-face direction at the middle of the edge (the direction pointing from the
  /// edge into the face) is turned positively around the edge's tangent from that of
  /// `reference`. A face leaving the edge like `reference` comes first. The result goes into
  /// `ordered` (appended to). Answers 1 on success and 0 when the order cannot be told: no edge,
  /// reference or faces, a missing curve or surface, a face the edge does not border, two faces
  /// leaving the edge together; errors of the platform met on the way also answer 0.
  static int FaceReorderingOfEdge(const KyrListPtrKyrCell& faces, KyrCell* edge,
                                  KyrCell* reference, KyrListPtrKyrCell& ordered);
  /// Stores a copy of `cells` (the edge, the reference face, then the ordered faces) in
  /// _ReoderingResult; an empty list is ignored.
  static void AddNonManifoldReorderingResult(const KyrListPtrKyrCell& cells);
  /// A copy of the list of stored reorderings (the stored lists themselves are shared).
  static KyrListPtrListPOfKyrCell GetNonManifoldReorderingResult();
  /// Clears _StoreReoderingResult_On, deletes every stored reordering and empties the store.
  static void RemoveManifoldReorderingResult();
  /// Whether the reordering `cells` (the edge, the reference face, then the ordered faces) is
  /// confirmed by the points where a small circle around the middle of the edge, in the plane
  /// normal to it, meets the faces (KyrTopGenericNamingUtilities_CircleCheck.cpp).
  static bool CheckOrderingWithCircleIntersection(KyrSoftwareConfiguration* configuration,
                                                  const KyrListPtrKyrCell& cells);
};
