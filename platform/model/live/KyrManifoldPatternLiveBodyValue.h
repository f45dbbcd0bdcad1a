#pragma once

#include "KyrManifoldParameter.h"

class KyrLiveBody;

/// A pattern's new reference live body (not held), under its key.
class KyrManifoldPatternLiveBodyValue : public KyrManifoldParameter {
 public:
  KyrManifoldPatternLiveBodyValue(KyrManifold* owner, int key, KyrLiveBody* value,
                                  int description, bool first, bool second)
      : KyrManifoldParameter(owner, key, description, first, second), value_(value) {}

  KyrLiveBody* GetValue() const { return value_; }

 private:
  KyrLiveBody* value_;
};
