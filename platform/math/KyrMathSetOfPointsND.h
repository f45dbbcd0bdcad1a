#pragma once

#include <vector>

/// An ordered set of points of a fixed dimension (1 to 8): a sampled correspondence between
/// parameters (dimension 2: (parameter on one curve, parameter on another)), a polygon, a list of
/// one-dimensional parameters. Points are numbered from 1 in the order they were added.
class KyrMathSetOfPointsND {
 public:
  /// The largest dimension.
  static constexpr int kMaxDimension = 8;

  /// An empty set of points of dimension `dimension`, with room for `room` points (a hint).
  /// A dimension outside 1..kMaxDimension makes a null report and gives dimension 1.
  explicit KyrMathSetOfPointsND(int dimension, int room = 0);

  /// The dimension of the points.
  int GetDimension() const { return dimension_; }
  /// The number of points.
  int GetNumberOfPoints() const { return static_cast<int>(coords_.size()) / dimension_; }

  /// Adds at the end the point whose GetDimension() coordinates are `coords`.
  void AddPoint(const double* coords);
  /// Adds at the end the two-dimensional point (`x`, `y`); a null report and nothing added when
  /// the dimension is not 2.
  void AddPoint(double x, double y);
  /// The coordinate `axis` (1..GetDimension()) of the point at `position`
  /// (1..GetNumberOfPoints()); 0 and a null report outside.
  double GetCoord(int position, int axis) const;
  /// Removes every point.
  void Clear() { coords_.clear(); }
  /// Removes the point at `position` (1..GetNumberOfPoints()); a null report outside.
  void RemovePoint(int position);
  /// Removes every point closer than `tolerance` (largest coordinate difference) to an earlier
  /// kept point; with `sorted` the kept points are also sorted by their coordinates.
  void RemoveMultiplePoints(double tolerance, bool sorted);

  /// Removes the points that the polyline through the others already passes within `tolerance`
  /// (euclidean distance in the set's dimension), keeping the first and the last points: a
  /// set whose points lie on one segment comes down to its two ends. Sets of fewer than three
  /// points do not change.
  void Simplify(double tolerance);

 private:
  void SimplifyRange(int first, int last, double tolerance, std::vector<bool>& keep) const;
  double DistanceToSegment(int point, int first, int last) const;

  int dimension_;
  std::vector<double> coords_;
};
