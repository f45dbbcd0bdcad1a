#pragma once

#include "KyrDeclarativeManifold.h"
#include "KyrOrxPlatformInterfaces.h"

class KyrBody;
class KyrSoftwareConfiguration;

/// The live-body interface level shared by the subdivision manifold and the canonical manifolds
/// (plane, cylinder, cone, sphere, torus): the declarative operations, then the support geometry
/// and the confusion test.
class KyrGeometricManifold : public KyrDeclarativeManifold {
 public:
  /// The interface's meta object (over KyrDeclarativeManifold).
  static const KyrMetaClass* MetaObject() {
    return KyrOrxPlatformMetaObject("KyrGeometricManifold");
  }

  /// A body made of the manifold's support geometry, or null (every canonical kind answers null).
  virtual KyrBody* CreateSupportGeometry() = 0;
  /// Whether `other` (may be null) describes the same surface as this manifold within the
  /// distance tolerance `tolerance` (model length unit) and the angular tolerance
  /// `angularTolerance`; `flag` receives the kind's flag (true for every canonical kind). The
  /// configuration (may be null) gives the version levels of the tests.
  virtual bool IsConfused(KyrDeclarativeManifold* other, double tolerance, double angularTolerance,
                          bool& flag, KyrSoftwareConfiguration* configuration) = 0;
};
