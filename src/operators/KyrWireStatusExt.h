#pragma once

#include "KyrCrvParam.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"

class KyrBody;
class KyrEdge;
class KyrVertex;
class KyrVqEdge;
class KyrWire;

/// Geometric answers about one wire in wire order, for the operators that build on wires.
///
/// Ranks: the edges are numbered 1 to n in wire order, each with its orientation in the wire
/// (+1 when the wire runs along the edge's own direction, -1 otherwise); the vertices 0 to n,
/// vertex 0 the start of the wire and vertex i (1 <= i <= n) the end of edge i in wire order.
/// The end of edge i in wire order is its own end for orientation +1 and its start otherwise.
///
/// n is read once at construction from the wire's number of uses. A null wire has n = 0, and
/// every query then answers without touching the model: null, 0, the origin, the zero vector or
/// an empty box. The object keeps the wire without owning it; it is made on the stack by its
/// users. Errors of the edges' evaluations pass on (an edge without curve asked for a parameter
/// raises the model error 0x20013, for a tangent 0x2000a).
class KyrWireStatusExt {
 public:
  /// The status of `wire` (may be null).
  explicit KyrWireStatusExt(KyrWire* wire);
  /// Forgets the wire.
  ~KyrWireStatusExt();
  KyrWireStatusExt(const KyrWireStatusExt&) = delete;
  KyrWireStatusExt& operator=(const KyrWireStatusExt&) = delete;

  /// The number of edges n.
  int GetNumberOfEdges() const { return n_; }

  /// Edge 1 and its orientation in the wire into `orientation`; null (the orientation left as
  /// it is) when n is 0.
  KyrEdge* GetFirstEdge(short& orientation);
  /// Edge n and its orientation; null when n is 0.
  KyrEdge* GetLastEdge(short& orientation);
  /// Vertex 0; null when n is 0.
  KyrVertex* GetFirstVertex();
  /// Vertex n; null when n is 0.
  KyrVertex* GetLastVertex();
  /// Vertex `i` for 0 <= i <= n; null when n is 0 or `i` is out of range.
  KyrVertex* GetVertex(int i);

  /// The coordinates of vertex 0.
  KyrMathPoint GetFirstCoord();
  /// The coordinates of vertex n.
  KyrMathPoint GetLastCoord();
  /// The coordinates of vertex `i`: the point on edge curve of the edge's extremity that stands
  /// for it, else the vertex's point, else the vertex's estimated centre; the origin when n is
  /// 0, `i` is out of range or no vertex is found.
  KyrMathPoint GetVertexCoord(int i);

  /// The parameter of vertex 0 on the edge curve of edge 1 (0 when n is 0).
  KyrCrvParam GetFirstParamOnEdgeCurve();
  /// The parameter of vertex n on the edge curve of edge n (0 when n is 0).
  KyrCrvParam GetLastParamOnEdgeCurve();
  /// The parameters of vertex `i` on the edge before it (`before`) and on the edge after it
  /// (`after`); both the first parameter for i = 0, both the last for i = n. Left as they are
  /// when n is 0 or `i` is out of 0..n.
  void GetVertexParamOnEdgeCurve(int i, KyrCrvParam& before, KyrCrvParam& after);

  /// The unit tangent at vertex 0 in the wire's direction; the zero vector when n is 0.
  KyrMathVector GetFirstTangent();
  /// The unit tangent at vertex n in the wire's direction; the zero vector when n is 0.
  KyrMathVector GetLastTangent();
  /// The unit tangents in the wire's direction arriving at vertex `i` (`arriving`, on the edge
  /// before it) and leaving it (`leaving`, on the edge after it); both the first tangent for
  /// i = 0, both the last for i = n. Left as they are when `i` is out of 0..n.
  void GetTangent(int i, KyrMathVector& arriving, KyrMathVector& leaving);

  /// The sum of the lengths of the edges; 0 when n is 0.
  double GetLength();
  /// The box of edge `i` (1..n): its edge curve's box between its end parameters, or the
  /// edge's own box when it has no curve; an empty box when `i` is out of 1..n.
  KyrMathBox GetBoundingBox(int i);
  /// The box of the whole wire, the union of its edges' boxes; empty when n is 0.
  KyrMathBox GetBoundingBox();
  /// The largest extent of the wire's box along x, y and z; 0 when n is 0.
  double GetMaxDimension();
  /// 1 when none of the wire's edges is an edge of `body`, 0 when one is; 0 when n is 0 or
  /// `body` is null.
  int IsBodyValid(KyrBody* body);

 private:
  /// The model edge of rank `i` (1..n) with its orientation in the wire; null outside.
  KyrVqEdge* EdgeOfRank(int i, short* orientation) const;
  /// The parameter on its edge curve of the extremity of edge `i` that stands for its end in
  /// wire order (`atEnd`) or for its start.
  KyrCrvParam ExtremityParam(int i, bool atEnd) const;
  /// The unit tangent in the wire's direction of edge `i` at `param`.
  KyrMathVector TangentOfEdge(int i, const KyrCrvParam& param) const;

  KyrWire* wire_ = nullptr;
  int n_ = 0;
};
