#pragma once

#include <vector>

#include "KyrMathVector.h"

/// An ordered set of 3D vectors, numbered from 1.
class KyrMathSetOfVectors {
 public:
  KyrMathSetOfVectors() = default;

  int GetNumberOfVectors() const { return static_cast<int>(vectors_.size()); }
  /// The vector of number `i` (1 to GetNumberOfVectors).
  const KyrMathVector& GetVector(int i) const { return vectors_[static_cast<size_t>(i - 1)]; }
  void Append(const KyrMathVector& v) { vectors_.push_back(v); }

 private:
  std::vector<KyrMathVector> vectors_;
};
