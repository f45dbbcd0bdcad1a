#pragma once

#include "KyrListPtrOf.h"
#include "KyrListTypes.h"

class KyrCell;
class KyrCrvParam;
class KyrCurve;
class KyrMathVector;
class KyrPCurve;
class KyrVqEdge;
class KyrVqFace;

namespace KyrTopGenericNamingFrames {
struct EdgeFrame;
bool FrameOf(KyrVqEdge* edge, EdgeFrame& frame);
bool InFaceDirection(KyrVqEdge* edge, KyrCell* face, const EdgeFrame& frame,
                     KyrMathVector& direction);
}  // namespace KyrTopGenericNamingFrames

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
  static int FaceReorderingOfEdge(const KyrListPtrKyrCell& faces, KyrCell* edge, KyrCell* reference,
                                  KyrListPtrKyrCell& ordered);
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

 private:
  friend bool KyrTopGenericNamingFrames::FrameOf(KyrVqEdge*, KyrTopGenericNamingFrames::EdgeFrame&);
  friend bool KyrTopGenericNamingFrames::InFaceDirection(
      KyrVqEdge*, KyrCell*, const KyrTopGenericNamingFrames::EdgeFrame&, KyrMathVector&);
  // KyrTopGenericNamingUtilities_FaceReordering.cpp
  /// The unit tangent of `edge`, oriented by the edge, at the parameter of its edge curve
  /// equivalent to `param` on `curve` (a curve of that edge curve, or the edge curve itself).
  /// False, `tangent` untouched, when the edge has no curve, `curve` is not one of its curves
  /// or the tangent is null there.
  static bool ComputeEdgeTangent(KyrVqEdge* edge, KyrCurve* curve, const KyrCrvParam& param,
                                 KyrMathVector& tangent);
  /// The unit direction pointing from `edge` into `face` at `param` on `curve` (the p-curve of
  /// the edge on the face), with `edgeTangent` the edge's tangent there and N the normal of the
  /// p-curve's surface at that point: N x T when the edge's side on the face is +1, T x N when
  /// it is -1. False, `direction` untouched, for another side, a p-curve without surface, no
  /// normal or a null direction.
  static bool ComputeFaceTangentOnEdgePoint(KyrVqFace* face, KyrVqEdge* edge, KyrPCurve* curve,
                                            const KyrCrvParam& param,
                                            const KyrMathVector& edgeTangent,
                                            KyrMathVector& direction);
};
