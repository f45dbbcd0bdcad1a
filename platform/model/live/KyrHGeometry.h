#pragma once

#include "KyrIOrxGeometry.h"

class KyrMetaClass;

/// The live-body interface of H-geometry (H-edges and H-vertices): the auxiliary edges and
/// vertices that parameterise features. Only its geometric-object operations are declared here.
class KyrHGeometry : public KyrIOrxGeometry {
 public:
  /// The interface's meta object (a root interface of the platform).
  static const KyrMetaClass* MetaObject();
};
