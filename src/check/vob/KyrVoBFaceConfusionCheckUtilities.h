#pragma once

#include "KyrListTypes.h"

class KyrCellHashTable;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrPCurve;
class KyrSoftwareConfiguration;
class KyrSubdArrayEdgeP;
class KyrSubdArrayVqCellP;
class KyrSubdBoundingVertex;
class KyrSubdEdge;
class KyrSubdIntersectionVertex;
class KyrSubdOccurence;
class KyrSubdVertex;
class KyrSurface;

/// The check, during a volume-of-body check, of an intersection edge between two connected
/// faces: it rebuilds the closed boundary of the zone the edge belongs to (the chain of
/// intersection edges and the common edges of the faces) and asks whether the two surfaces are
/// confused inside it. Only a boundary inside which the surfaces are not confused refuses the
/// edge.
///
/// The tables of edges hold the public cells of model edges.
class KyrVoBFaceConfusionCheckUtilities {
 public:
  /// 1 accepted, 0 refused. `confusedEdges` (in/out, owned by the caller) holds the model edges
  /// of the intersection edges the chain walks passed.
  static unsigned char CheckConfusionOfAdjacentFaces(KyrGeoFactory* factory,
                                                     KyrSoftwareConfiguration* configuration,
                                                     KyrSubdOccurence* a, KyrSubdOccurence* b,
                                                     KyrSubdArrayVqCellP* common,
                                                     KyrSubdOccurence* element, double tolerance,
                                                     KyrCellHashTable** confusedEdges);

  /// Follows the chain of intersection edges from `edge` leaving it by `vertex` until it meets
  /// intersection vertices at the model vertex reached. 0: the chain cannot be followed; 1: it
  /// ends on an edge curve that is no common edge (the noted vertices tell where); 2: it ends on
  /// a bounding vertex (with the end bounding vertex and end edge when one of its two edges is
  /// common, or the doubly common vertex when both are); 3: it ends on a common edge curve
  /// (end edge and end intersection vertex). The intersection edges passed are appended to
  /// `chain` (when given) and their model edges to `*confusedEdges` (made when null).
  static int WalkIntersectionChain(KyrSubdEdge* edge, KyrSubdBoundingVertex* vertex,
                                   KyrCellHashTable* commonEdges,
                                   KyrSubdIntersectionVertex*& firstNoted,
                                   KyrSubdIntersectionVertex*& secondNoted, KyrSubdEdge*& endEdge,
                                   KyrSubdIntersectionVertex*& endInter,
                                   KyrSubdBoundingVertex*& endVertex,
                                   KyrSubdBoundingVertex*& doublyCommon, KyrSubdArrayEdgeP* chain,
                                   KyrCellHashTable** confusedEdges);

  /// Walks the common edges from `start` to `target`: from `*startVertex` when given, else from
  /// the adjacent vertex of one end of `start` and then of the other. The edges passed are
  /// appended to `edges` (with `target` itself when `*endVertex` is given). TRUE when `target`
  /// is reached; `*startVertex` then names the end of `start` that succeeded and `*endVertex`,
  /// when it was null, the vertex of arrival.
  static bool WalkCommonEdges(KyrCellHashTable* commonEdges, KyrSubdEdge* start,
                              KyrSubdEdge* target, KyrSubdBoundingVertex** startVertex,
                              KyrSubdBoundingVertex** endVertex, KyrSubdArrayEdgeP& edges);

  /// The edge curve shared by `e1` from `v1` to `v3` and `e2` from `v2` to `v4`, with the two
  /// p-curves; the edge curve is given only when the stretch is longer than `tolerance`. 1 when
  /// the computation succeeded.
  static int ComputeJoiningCurve(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                 KyrSurface* surfaceA, KyrSurface* surfaceB, KyrSubdEdge* e1,
                                 KyrSubdEdge* e2, KyrSubdVertex* v1, KyrSubdVertex* v2,
                                 KyrSubdVertex* v3, KyrSubdVertex* v4, double tolerance,
                                 KyrEdgeCurve*& curve, KyrPCurve*& pcurve1, KyrPCurve*& pcurve2);

  /// ExtractEdgeGeometry for each edge of `edges`, in order.
  static void ExtractEdgesGeometry(KyrSoftwareConfiguration* configuration,
                                   KyrSubdArrayEdgeP& edges, KyrSurface* surfaceA,
                                   KyrSurface* surfaceB, KyrListPtrKyrEdgeCurve& curves,
                                   KyrListPtrKyrCrvLimits& limits, KyrListPtrKyrPCurve& pcurvesA,
                                   KyrListPtrKyrPCurve& pcurvesB, double tolerance);
  /// Appends the piece of `edge` (its model edge's curve, the limits between its vertices and
  /// its p-curves on the two surfaces) when the model edge is longer than `tolerance`.
  static void ExtractEdgeGeometry(KyrSoftwareConfiguration* configuration, KyrSubdEdge* edge,
                                  KyrSurface* surfaceA, KyrSurface* surfaceB,
                                  KyrListPtrKyrEdgeCurve& curves, KyrListPtrKyrCrvLimits& limits,
                                  KyrListPtrKyrPCurve& pcurvesA, KyrListPtrKyrPCurve& pcurvesB,
                                  double tolerance);
  /// Appends the p-curves of `edge` on surface A and on surface B, when it has both.
  static void CollectEdgePCurves(KyrSubdEdge* edge, KyrSurface* surfaceA, KyrSurface* surfaceB,
                                 KyrListPtrKyrPCurve& pcurvesA, KyrListPtrKyrPCurve& pcurvesB);
};
