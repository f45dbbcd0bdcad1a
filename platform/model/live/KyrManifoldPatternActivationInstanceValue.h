#pragma once

#include "KyrManifoldParameter.h"

/// The activation of one instance of a pattern: the instance number (from 1) and its status
/// (above 0 active).
struct KyrPatternActivationInstanceStructure {
  int number = 0;
  short status = 1;
};

/// A pattern's activation of one instance, under its key.
class KyrManifoldPatternActivationInstanceValue : public KyrManifoldParameter {
 public:
  KyrManifoldPatternActivationInstanceValue(KyrManifold* owner, int key,
                                            const KyrPatternActivationInstanceStructure& value,
                                            int description, bool first, bool second)
      : KyrManifoldParameter(owner, key, description, first, second), value_(value) {}

  const KyrPatternActivationInstanceStructure& GetValue() const { return value_; }

 private:
  KyrPatternActivationInstanceStructure value_;
};
