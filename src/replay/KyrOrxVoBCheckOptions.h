#pragma once

/// The checks a volume-of-body check runs on the cells of a result: intersections between
/// cells, geometric self-intersections and the creation of non-manifold cells. Each option is
/// one byte, 0 off and anything else on; all are off by default.
class KyrOrxVoBCheckOptions {
 public:
  /// Intersections between cells.
  unsigned char intersectionBetweenCells = 0;
  /// Geometric self-intersections.
  unsigned char geometricSelfIntersection = 0;
  /// Creation of non-manifold cells.
  unsigned char nonManifoldCreation = 0;

  /// Whether at least one check is on.
  bool AnyOn() const {
    return intersectionBetweenCells || geometricSelfIntersection || nonManifoldCreation;
  }
};
