#pragma once

#include "KyrDeclarativeTie.h"

class KyrBody;
class KyrSoftwareConfiguration;

/// The tie of a geometric kind `Impl` (a KyrGeometricManifoldOrx) presenting `Itf` (a
/// KyrGeometricManifold): the declarative operations, then the support geometry and the
/// confusion test; the kind's tie adds its own operations.
template <class Itf, class Impl>
class KyrGeometricTie : public KyrDeclarativeTie<Itf, Impl> {
 public:
  explicit KyrGeometricTie(Impl* impl) : KyrDeclarativeTie<Itf, Impl>(impl) {}

  KyrBody* CreateSupportGeometry() override { return this->Self()->CreateSupportGeometry(); }
  bool IsConfused(KyrDeclarativeManifold* other, double tolerance, double angularTolerance,
                  bool& flag, KyrSoftwareConfiguration* configuration) override {
    return this->Self()->IsConfused(other, tolerance, angularTolerance, flag, configuration);
  }
};
