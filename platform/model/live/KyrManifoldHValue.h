#pragma once

#include <optional>

#include "KyrManifoldValue.h"

class KyrHVertex;

/// A real value of a manifold at an H-vertex (a local radius of a fillet, under key 22), with
/// two optional further reals whose roles are the callers' (a local radius gives its angle as
/// the first). It is written and read as a real value (the H-vertex and the further reals are
/// not part of the record). Implementer's choices: the H-vertex is not counted (the live body
/// owns its H-geometry); the further reals are copies of what the pointers showed.
class KyrManifoldHValue : public KyrManifoldValue {
 public:
  /// The value `value` of `owner` under `key` at `location`, with copies of `*first` and
  /// `*second` when given, its description and flags.
  KyrManifoldHValue(KyrManifold* owner, int key, double value, const double* first,
                    const double* second, KyrHVertex* location, int description, bool active,
                    bool flag)
      : KyrManifoldValue(owner, key, value, description, active, flag),
        location_(location),
        first_(first ? std::optional<double>(*first) : std::nullopt),
        second_(second ? std::optional<double>(*second) : std::nullopt) {}

  KyrHVertex* GetHVertex() const { return location_; }
  /// The further reals, null when not given (owned by the value).
  const double* GetFirstReal() const { return first_ ? &*first_ : nullptr; }
  const double* GetSecondReal() const { return second_ ? &*second_ : nullptr; }

 private:
  KyrHVertex* location_;
  std::optional<double> first_;
  std::optional<double> second_;
};
