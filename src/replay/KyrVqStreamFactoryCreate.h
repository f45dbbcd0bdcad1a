#pragma once

#include "KyrBaseUnknown.h"

class KyrMetaClass;

/// The companion of the stream factory: the object model creates stream factories through it,
/// under the instance-creation interface (its tie,
/// CreateTIEKyrICreateInstanceKyrVqStreamFactoryCreate). No state of its own.
class KyrVqStreamFactoryCreate : public KyrBaseUnknown {
 public:
  KyrVqStreamFactoryCreate() = default;
  ~KyrVqStreamFactoryCreate() override = default;

  /// The class's meta object: "KyrVqStreamFactoryCreate", kind 3 over the meta object of
  /// KyrBaseUnknown, extending "KyrVqStreamFactory", library "NewTopologicalObjects", object
  /// size the size of the class. Made on first use and kept for the process.
  static const KyrMetaClass* MetaObject();
  /// A new companion (one reference for the caller); null when the allocation fails.
  static KyrVqStreamFactoryCreate* CreateItself();
  /// A new stream factory stored in `out` as a KyrExtOrxReplay* (one reference for the
  /// caller; null when the allocation fails). Answers 0; KYR_E_FAIL for a null `out`.
  long CreateInstance(void** out);
};
