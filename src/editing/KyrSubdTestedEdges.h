#pragma once

#include "KyrSubdTypes.h"

class KyrMathPoint;
class KyrMathVector;
class KyrSubdArrayBoolean;
class KyrSubdArrayEdgeP;
class KyrSubdEdge;

/// An ordered chain of engine edges, each with the direction in which the chain runs through
/// it, on which a projection of a wire onto a shell samples geometry: the point at each chain
/// vertex or at a fraction of one edge, a direction there, and the point of another engine edge
/// that the projection report finds equivalent to such a point.
///
/// Chain vertices: an open chain of n edges has n + 1 vertices, a closed one n. Vertex i (i
/// below n) is the first vertex of edge i in the chain direction; vertex n of an open chain is
/// the last vertex of edge n - 1.
///
/// The edge and orientation arrays are not owned. The vertex points and directions are cached
/// (owned) when asked without a ratio.
///
/// Errors: every impossible state (a missing or collected edge, vertex or face, an index out of
/// range, a missing point, curve or p-curve) is the engine internal error 0x2000d; an error of
/// the projection report in GetEquivalentPoint is raised again with the position
/// "KyrSubdTestedEdges", line 505.
class KyrSubdTestedEdges {
 public:
  /// The chain `edges` with, per edge, TRUE when the chain runs from its start to its end and
  /// FALSE when from its end to its start. Closure 0, no caches.
  KyrSubdTestedEdges(KyrSubdArrayEdgeP* edges, KyrSubdArrayBoolean* orientations);
  /// Frees the cached points and directions; the two arrays are not freed.
  virtual ~KyrSubdTestedEdges();
  KyrSubdTestedEdges(const KyrSubdTestedEdges&) = delete;
  KyrSubdTestedEdges& operator=(const KyrSubdTestedEdges&) = delete;

  /// The number of edges, -1 without an edge array.
  int GetNbEdges() const;
  /// 1 when the chain's last vertex has the model vertex of its first, -1 otherwise; 0 for
  /// fewer than two edges or no edge array. Computed once.
  int IsClosed();
  /// The first index of `edge` in the chain, with `orientation` its orientation entry; -1 and
  /// `orientation` 0 without an edge array. An edge outside the chain reads the orientation
  /// array at -1 (the typed array's negative-index error).
  int FindEdge(KyrSubdEdge* edge, KyrSubdBoolean& orientation);
  /// The point at chain vertex `i`, or with `ratio` at that fraction of edge `i` in chain
  /// direction (never cached).
  void GetPoint(int i, KyrMathPoint& point, const double* ratio = nullptr);
  /// The direction at chain vertex `i` (or at the fraction `ratio` of edge `i`): the projection
  /// direction recorded by the edge's first projection source, else the normal of its container
  /// face's surface there, reversed at unit length ((1, 0, 0) for a zero normal) where the face
  /// is reversed in its shell.
  void GetDirection(int i, KyrMathVector& direction, const double* ratio = nullptr);
  /// The point of the container of `edge` that the projection report finds equivalent to the
  /// point of edge `i` at its first chain vertex (or at the fraction `ratio`).
  void GetEquivalentPoint(int i, KyrSubdEdge* edge, const double* ratio, KyrMathPoint& point);

 private:
  int VertexCount();
  KyrSubdEdge* EdgeOfVertex(int i);

  KyrSubdArrayEdgeP* edges_;
  KyrSubdArrayBoolean* orientations_;
  int closure_ = 0;
  KyrMathPoint** points_ = nullptr;
  KyrMathVector** directions_ = nullptr;
  int cacheSize_ = 0;
};
