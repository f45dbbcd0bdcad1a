#pragma once

#include <cstdint>

class KyrCurve;
class KyrMathSetOfPointsND;
class KyrPointOnEdgeCurve;
class KyrSubdEdge;
class KyrSubdIntersectionVertex;
class KyrSubdVertex;
class KyrVqCell;

/// One end of an edge as the confusion test of two edges sees it: the edge, its vertex at that
/// end, the sense in which the curve leaves the vertex (1 along the curve, -1 against it, 2
/// unset) and the point towards which the end looks. The record owns nothing; the edge's
/// factories (KyrSubdEdge::CreateForwardCurveExtremity, CreateReverseCurveExtremity) make it and
/// the caller deletes it.
class KyrSubdCurveExtremity {
 public:
  KyrSubdCurveExtremity() = default;
  KyrSubdCurveExtremity(KyrSubdEdge* edge, KyrSubdVertex* vertex, int32_t direction,
                        KyrPointOnEdgeCurve* point)
      : vertex_(vertex), edge_(edge), direction_(direction), point_(point) {}
  /// Clears the vertex and the edge; deletes nothing.
  virtual ~KyrSubdCurveExtremity();
  KyrSubdCurveExtremity(const KyrSubdCurveExtremity&) = delete;
  KyrSubdCurveExtremity& operator=(const KyrSubdCurveExtremity&) = delete;

  KyrSubdVertex* GetVertex() const { return vertex_; }
  KyrSubdEdge* GetEdge() const { return edge_; }
  int32_t GetDirection() const { return direction_; }
  KyrPointOnEdgeCurve* GetPoint() const { return point_; }

  /// Propagates the confusion of this extremity's curve and `other`'s from their vertices
  /// towards their points within the engine factory's resolution, `mapping` (may be null)
  /// receiving the parameter correspondence. When a confusion is found, `otherEnd` and
  /// `thisEnd` receive its projection ends on the two edge curves; when both leave the
  /// vertices' points and the confusion ends are not both confused with those points, a pair of
  /// twin intersection vertices is made at the confusion ends (`vertex`, the one on this curve),
  /// and `cell` is merged with its class when exactly one end stays confused. Answers 1 when a
  /// pair was made, -1 otherwise. Missing arguments, factory, configuration, edges, vertices,
  /// points, operators or confusion ends raise the engine internal error.
  int32_t PropagateConfusion(KyrSubdCurveExtremity* other, KyrVqCell* cell,
                             KyrSubdIntersectionVertex*& vertex, KyrPointOnEdgeCurve*& otherEnd,
                             KyrPointOnEdgeCurve*& thisEnd, KyrMathSetOfPointsND* mapping);

  /// The test of whether an end of the confusion stays confused with the vertex's point on its
  /// curve: the platform's point confusion within the factory resolution until the tests
  /// install another through SetPointConfusionTest (null puts the platform's back).
  using PointConfusionTest = bool (*)(KyrPointOnEdgeCurve* vertexPoint, KyrPointOnEdgeCurve* end,
                                      KyrCurve* curve);
  static void SetPointConfusionTest(PointConfusionTest test);

 private:
  KyrSubdVertex* vertex_ = nullptr;
  KyrSubdEdge* edge_ = nullptr;
  int32_t direction_ = 2;
  KyrPointOnEdgeCurve* point_ = nullptr;
};
