#pragma once

#include "KyrManifoldParameter.h"
#include "KyrMathTransformation.h"

/// The secondary transformation of one instance of a pattern: the instance number (from 1) and
/// the transformation.
struct KyrPatternSecondaryTransfoStructure {
  int number = 0;
  KyrMathTransformation transformation;
};

/// A pattern's secondary transformation of one instance, under its key.
class KyrManifoldPatternSecondaryTransfoValue : public KyrManifoldParameter {
 public:
  KyrManifoldPatternSecondaryTransfoValue(KyrManifold* owner, int key,
                                          const KyrPatternSecondaryTransfoStructure& value,
                                          int description, bool first, bool second)
      : KyrManifoldParameter(owner, key, description, first, second), value_(value) {}

  const KyrPatternSecondaryTransfoStructure& GetValue() const { return value_; }

 private:
  KyrPatternSecondaryTransfoStructure value_;
};
