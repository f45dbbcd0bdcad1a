#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "KyrMathPoint.h"

class KyrGeoFactory;
class KyrVqBody;
class KyrVqEdge;
class KyrVqVertex;
class KyrVqWire;

/// Wires of the wire-order tests, at any coordinates: each vertex lies on a macro point whose
/// first point is a cartesian point at its position (so its point is exact), and each edge runs
/// on an edge curve made on a 3D line from its start vertex (parameter 0) to its end vertex
/// (parameter 1), with its points on edge curve there. Vertices are shared by exact position.
/// Every object lives in the factory of the body; the fixture keeps pointers only.
class KyrTestWires {
 public:
  /// Wires made in `body`, whose factory is `factory`.
  KyrTestWires(KyrGeoFactory& factory, KyrVqBody* body) : factory_(factory), body_(body) {}

  /// The vertex at `position`, made on first use.
  KyrVqVertex* Vertex(const KyrMathPoint& position);
  /// A new edge from the vertex at `from` to the vertex at `to`.
  KyrVqEdge* NewEdge(const KyrMathPoint& from, const KyrMathPoint& to);
  /// A wire in the body (located 3) running through `points` along new edges, each used
  /// forwards; with `closed`, a last edge goes back to the first point.
  KyrVqWire* Polyline(const std::vector<KyrMathPoint>& points, bool closed);
  /// A wire in the body (located 3) made of `edges`, in that order, each used with its entry of
  /// `orientations` (forwards when the list is shorter).
  KyrVqWire* Chain(const std::vector<KyrVqEdge*>& edges,
                   const std::vector<short>& orientations = {});

 private:
  KyrGeoFactory& factory_;
  KyrVqBody* body_;
  std::map<std::tuple<double, double, double>, KyrVqVertex*> vertices_;
};
