#pragma once

#include <map>
#include <tuple>
#include <utility>

#include "KyrMathPoint.h"

class KyrBody;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrMathVector;
class KyrVqBody;
class KyrVqEdge;
class KyrVqFace;
class KyrVqVertex;

/// Builds boxes in one body through the body's creation members, as the modeler's own operators
/// would make them: each box with its own lump, volume and outer shell, six faces on planes with
/// loops of p-lines, twelve edges on lines and eight vertices on macro points. Every box has cells
/// of its own, even where it touches another. Within a box, corners are told apart in units of
/// 1/1024: a box whose side is shorter than that is not one.
class KyrBoxesBuilder {
 public:
  /// A builder of boxes in `body`, their geometry made by `factory`.
  KyrBoxesBuilder(KyrGeoFactory& factory, KyrVqBody* body);

  /// The box [lo, hi], its sides along the axes (lo below hi on every axis).
  void Box(const KyrMathPoint& lo, const KyrMathPoint& hi);

  /// A box at any orientation: the corner `lo` and its three sides `x`, `y`, `z`, mutually
  /// orthogonal and right-handed (x ^ y along z).
  void Block(const KyrMathPoint& lo, const KyrMathVector& x, const KyrMathVector& y,
             const KyrMathVector& z);

 private:
  using Key = std::tuple<long, long, long>;

  struct Edge {
    KyrVqEdge* cell;
    KyrEdgeCurve* curve;
    KyrMathPoint from;
  };

  static Key KeyOf(const KyrMathPoint& p);
  KyrVqFace* Face(const KyrMathPoint& origin, const KyrMathVector& u, const KyrMathVector& v);
  KyrVqVertex* Vertex(const KyrMathPoint& p);
  Edge& EdgeBetween(const KyrMathPoint& from, const KyrMathPoint& to);

  KyrGeoFactory& factory_;
  KyrVqBody* body_;
  std::map<Key, KyrVqVertex*> vertices_;
  std::map<std::pair<Key, Key>, Edge> edges_;
};

/// Makes the box [lo, hi] as a new closed body of `factory` (one lump, one volume, its outer
/// shell, six faces, twelve edges, eight vertices; KyrBoxesBuilder::Box). Null, with no body
/// made, when the box cannot be made: a coordinate that is not finite or not below the factory's
/// infinite length, or a side (hi - lo on an axis) not above the factory's resolution, below
/// 1/1024 or not below the infinite length.
KyrBody* KyrMakeBox(KyrGeoFactory& factory, const KyrMathPoint& lo, const KyrMathPoint& hi);
