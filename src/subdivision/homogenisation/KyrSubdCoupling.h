#pragma once

class KyrCurve;
class KyrEdgeCurve;
class KyrPointOnEdgeCurve;
class KyrPoint;
class KyrSubdArrayIntersectionVertexP;
class KyrSubdEdge;
class KyrSubdEdgeCurveComputation;
class KyrSubdIntersectionEdge;
class KyrSubdIntersectionVertex;

/// The coupling of the intersection vertices found on two bounding edges: which of them stand
/// for one meeting point. A graph of candidate links between the vertices (the work tables of
/// KyrSubdCreateCouplingTables) loses the links that the orientations, the session's coupling
/// criterion or the point-solution rule forbid; redundant vertices are merged, the coupled pairs
/// reported onto their edges, and the vertices that remain are handed back.
///
/// Errors: the engine internal error 0x2000d on dead or missing arguments, a missing criterion
/// and broken tables; the report error 0x20001 for a criterion answer other than TRUE or FALSE
/// and for a vertex left with two links or more. The tables are freed on every path.
class KyrSubdCoupling {
 public:
  /// Couples the vertices of `vertices` found on `e1` and `e2`. The tables were made for the
  /// count of `vertices` by KyrSubdCreateCouplingTables; the coupling takes them over, frees them
  /// and sets the pointers to null. The vertices that remain are appended to `out` (once each).
  /// Answers the number of coupled pairs that carry a coupling result.
  static int CoupleVertices(KyrSubdEdge* e1, KyrSubdEdge* e2,
                            KyrSubdArrayIntersectionVertexP* vertices, int*& degrees,
                            KyrSubdEdgeCurveComputation***& data, int**& links,
                            KyrSubdArrayIntersectionVertexP* out);
  /// A free intersection edge on `curve` between `p1` and `p2`, with its model edge and model
  /// vertices made in the session's container body.
  static KyrSubdIntersectionEdge* CreateIntersectionEdge(KyrCurve* curve, KyrEdgeCurve* edgeCurve,
                                                         KyrPointOnEdgeCurve* p1,
                                                         KyrPointOnEdgeCurve* p2);
  /// A free intersection vertex on `point` (a point on an edge curve, or the point of a surface
  /// that a projection gives) with its model vertex in the container body.
  static KyrSubdIntersectionVertex* CreateIntersectionVertex(KyrPoint* point);

  /// The state of one coupling run: the work list and its tables.
  struct Work;

  static void RemoveLink(Work& work, int i, int j);
  static void FilterByOrientation(Work& work);
  static void FilterByCriterion(Work& work, KyrSubdEdge* e1, KyrSubdEdge* e2);
  static void MergeRedundantVertices(Work& work, int& changed);
  static void ReportUnsharedPairs(Work& work, KyrSubdEdge* e1, KyrSubdEdge* e2,
                                  KyrSubdArrayIntersectionVertexP& results, int& reported);
  static int ReportCoupledPairs(Work& work, KyrSubdEdge* e1, KyrSubdEdge* e2,
                                KyrSubdArrayIntersectionVertexP& results, int reported,
                                int firstPass);
  static void CollectVertices(Work& work, KyrSubdArrayIntersectionVertexP& results,
                              KyrSubdEdge* e1, KyrSubdEdge* e2);
};
