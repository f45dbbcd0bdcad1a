#pragma once

#include <vector>

/// Raises KyrGeoOperatorsError kBadArgument naming `member`: the operator has no current
/// solution.
[[noreturn]] void KyrGeoThrowNoCurrentSolution(const char* member);

/// Steps `cursor` through `count` solutions: onto the next one (true), or past the last (false,
/// the cursor then stands at `count`).
inline bool KyrGeoStepCursor(int& cursor, int count) {
  if (cursor + 1 >= count) {
    cursor = count;
    return false;
  }
  ++cursor;
  return true;
}

/// The solution of `solutions` under `cursor`; KyrGeoThrowNoCurrentSolution(member) when the
/// cursor stands on none (before the first or past the last).
template <class Solution>
const Solution& KyrGeoSolutionAt(const std::vector<Solution>& solutions, int cursor,
                                 const char* member) {
  if (cursor < 0 || cursor >= static_cast<int>(solutions.size()))
    KyrGeoThrowNoCurrentSolution(member);
  return solutions[cursor];
}

/// The solutions of an operator that looks for the points of a curve or a surface near a given
/// point: each a parameter (`Param`) with its distance to the point, in the order found, and the
/// cursor that steps through them. The cursor stands before the first solution after Clear and
/// Beginning, and past the last once Next has answered false.
template <class Param>
class KyrGeoPointSolutions {
 public:
  struct Solution {
    Param param;
    double distance;
  };

  /// No solution; the cursor before the first.
  void Clear() {
    solutions_.clear();
    cursor_ = -1;
  }
  /// Adds a solution after the others.
  void Add(const Param& param, double distance) { solutions_.push_back(Solution{param, distance}); }
  /// The number of solutions.
  int Count() const { return static_cast<int>(solutions_.size()); }
  /// Goes back before the first solution.
  void Beginning() { cursor_ = -1; }
  /// Steps to the next solution; false after the last.
  bool Next() { return KyrGeoStepCursor(cursor_, Count()); }
  /// The current solution; KyrGeoOperatorsError kBadArgument naming `member` when there is none.
  const Solution& Current(const char* member) const {
    return KyrGeoSolutionAt(solutions_, cursor_, member);
  }

 private:
  std::vector<Solution> solutions_;
  int cursor_ = -1;
};
