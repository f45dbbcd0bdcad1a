/*
 * Keeps the points in one flat array, point after point, so the point of 0-based index i starts at
 * i times the dimension. The number of points is derived from the array's length, so additions and
 * removals have to work on whole points. Public positions count from 1, the simplification helpers
 * from 0. Simplify marks the points to keep through a recursion that only reads the coordinates,
 * and replaces the array once the marking is finished.
 */
#include "KyrMathSetOfPointsND.h"

#include <cmath>
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "KyrOrxnull.h"

KyrMathSetOfPointsND::KyrMathSetOfPointsND(int dimension, int room) : dimension_(dimension) {
  if (dimension < 1 || dimension > kMaxDimension) {
    KyrOrxnull(__FILE__, __LINE__);
    // The dimension has to be at least 1 from here on, since GetNumberOfPoints divides by it.
    dimension_ = 1;
  }
  if (room > 0) coords_.reserve(static_cast<std::size_t>(room) * dimension_);
}

void KyrMathSetOfPointsND::AddPoint(const double* coords) {
  if (!coords) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  coords_.insert(coords_.end(), coords, coords + dimension_);
}

void KyrMathSetOfPointsND::AddPoint(double x, double y) {
  if (dimension_ != 2) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  coords_.push_back(x);
  coords_.push_back(y);
}

double KyrMathSetOfPointsND::GetCoord(int position, int axis) const {
  if (position < 1 || position > GetNumberOfPoints() || axis < 1 || axis > dimension_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  return coords_[static_cast<std::size_t>(position - 1) * dimension_ + (axis - 1)];
}

// Distance from the point `point` to the segment between the points `first` and `last` (0-based
// indices); a segment of equal ends measures the distance to that end.
double KyrMathSetOfPointsND::DistanceToSegment(int point, int first, int last) const {
  const double* p = &coords_[static_cast<std::size_t>(point) * dimension_];
  const double* a = &coords_[static_cast<std::size_t>(first) * dimension_];
  const double* b = &coords_[static_cast<std::size_t>(last) * dimension_];
  double ab2 = 0.0;
  double apab = 0.0;
  for (int i = 0; i < dimension_; ++i) {
    ab2 += (b[i] - a[i]) * (b[i] - a[i]);
    apab += (p[i] - a[i]) * (b[i] - a[i]);
  }
  // Position of the projection along the segment, clamped to 0..1 so that a point beyond an end is
  // measured to that end. With a = (0, 0), b = (10, 0), p = (3, 4): ab2 is 100, apab 30, ratio 0.3
  // and the distance 4.
  double ratio = ab2 > 0.0 ? apab / ab2 : 0.0;
  if (ratio < 0.0) ratio = 0.0;
  if (ratio > 1.0) ratio = 1.0;
  double d2 = 0.0;
  for (int i = 0; i < dimension_; ++i) {
    const double di = p[i] - (a[i] + ratio * (b[i] - a[i]));
    d2 += di * di;
  }
  return std::sqrt(d2);
}

// Keeps, between `first` and `last`, the farthest point from their segment when it is farther
// than `tolerance`, and goes on on both sides of it.
void KyrMathSetOfPointsND::SimplifyRange(int first, int last, double tolerance,
                                         std::vector<bool>& keep) const {
  if (last - first < 2) return;
  int farthest = -1;
  // Starting from the tolerance lets a point exactly that far away be dropped; among equally far
  // points the first wins.
  double farthestDistance = tolerance;
  for (int i = first + 1; i < last; ++i) {
    const double d = DistanceToSegment(i, first, last);
    if (d > farthestDistance) {
      farthestDistance = d;
      farthest = i;
    }
  }
  if (farthest < 0) return;
  keep[static_cast<std::size_t>(farthest)] = true;
  SimplifyRange(first, farthest, tolerance, keep);
  SimplifyRange(farthest, last, tolerance, keep);
}

void KyrMathSetOfPointsND::Simplify(double tolerance) {
  const int count = GetNumberOfPoints();
  if (count < 3) return;
  std::vector<bool> keep(static_cast<std::size_t>(count), false);
  keep.front() = true;
  keep.back() = true;
  // With tolerance 1, the set (0, 0), (1, 0), (2, 5), (3, 0) first keeps (2, 5), which is 5 from
  // the end-to-end segment; (1, 0) is then about 0.93 from the segment (0, 0)-(2, 5) and is
  // dropped.
  SimplifyRange(0, count - 1, tolerance, keep);
  std::vector<double> kept;
  for (int i = 0; i < count; ++i) {
    if (!keep[static_cast<std::size_t>(i)]) continue;
    const auto begin = coords_.begin() + static_cast<std::ptrdiff_t>(i) * dimension_;
    kept.insert(kept.end(), begin, begin + dimension_);
  }
  coords_.swap(kept);
}

void KyrMathSetOfPointsND::RemovePoint(int position) {
  if (position < 1 || position > GetNumberOfPoints()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const auto first = coords_.begin() + static_cast<std::ptrdiff_t>(position - 1) * dimension_;
  coords_.erase(first, first + dimension_);
}

void KyrMathSetOfPointsND::RemoveMultiplePoints(double tolerance, bool sorted) {
  std::vector<std::vector<double>> kept;
  const int count = GetNumberOfPoints();
  for (int i = 0; i < count; ++i) {
    std::vector<double> point(coords_.begin() + static_cast<std::ptrdiff_t>(i) * dimension_,
                              coords_.begin() + static_cast<std::ptrdiff_t>(i + 1) * dimension_);
    bool multiple = false;
    // Only kept points count, in insertion order: for 0, 0.6, 1.2 and tolerance 1, 0.6 is dropped
    // and 1.2 stays, being compared with 0 alone.
    for (const std::vector<double>& other : kept) {
      double gap = 0.0;
      for (int k = 0; k < dimension_; ++k) gap = std::fmax(gap, std::fabs(point[k] - other[k]));
      if (gap < tolerance) {
        multiple = true;
        break;
      }
    }
    if (!multiple) kept.push_back(std::move(point));
  }
  // Sorting after the filtering leaves the choice of surviving points to insertion order; the sort
  // is lexicographic, first coordinate first.
  if (sorted) std::sort(kept.begin(), kept.end());
  coords_.clear();
  for (const std::vector<double>& point : kept) coords_.insert(coords_.end(), point.begin(), point.end());
}
