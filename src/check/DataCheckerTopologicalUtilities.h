#pragma once

class KyrEdge;

/// Services of the data checkers on cells of the topology model.
class DataCheckerTopologicalUtilities {
 public:
  /// The length of `edge`, only as precise as comparing it with `threshold` (model units)
  /// needs: the distance between its end points when that is above the threshold, else a
  /// two-segment estimate through the curve's middle when that is above it, else the curve's
  /// rough length when it is above 1.05 times the threshold, else its precise length. An edge
  /// whose two vertex parameters are equal answers the distance between its end points. -1.0
  /// for a null edge, or a missing vertex, point or curve.
  static double CalculateTopologicalEdgeLength(KyrEdge* edge, double threshold);
};
