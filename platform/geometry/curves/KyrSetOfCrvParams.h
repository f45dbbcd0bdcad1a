#pragma once

#include <vector>

#include "KyrCrvParam.h"

/// An ordered set of curve parameters (1-based), as the operators that cut curves at several
/// points take them.
class KyrSetOfCrvParams {
 public:
  /// Appends `param`.
  void Append(const KyrCrvParam& param) { params_.push_back(param); }
  /// The number of parameters.
  int Size() const { return static_cast<int>(params_.size()); }
  /// The parameter at `position` (1-based; the caller keeps it within 1..Size()).
  const KyrCrvParam& operator[](int position) const { return params_[position - 1]; }
  /// The last parameter (the set must not be empty).
  const KyrCrvParam& Last() const { return params_.back(); }

 private:
  std::vector<KyrCrvParam> params_;
};
