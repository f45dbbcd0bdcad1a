#pragma once

#include "KyrListTypes.h"

class KyrBaseUnknown;
class KyrMetaClass;

// The live-body implementation classes whose objects are not made yet: each holds only its meta
// object, retrieved once (kind 1 over KyrGeometryOrx, extending nothing), through which the
// library binds its interface to it when it is loaded. Their rows are in
// KyrLiveImplementations.cpp; a class leaves this list for files of its own when its objects are
// written.

class KyrBoneFilletOrx {
 public:
  /// The meta object of KyrBoneFilletOrx, the implementation of KyrBoneFillet.
  static const KyrMetaClass* MetaObject();
};
class KyrDraftManifoldOrx {
 public:
  /// The meta object of KyrDraftManifoldOrx, the implementation of KyrDraftManifold.
  static const KyrMetaClass* MetaObject();
};
class KyrJointFilletOrx {
 public:
  /// The meta object of KyrJointFilletOrx, the implementation of KyrJointFillet.
  static const KyrMetaClass* MetaObject();
};

// The creation functions of the bindings: each makes the tie that presents the interface on the
// implementation object, and reports the operation as not built yet.
extern "C" KyrBaseUnknown* CreateTIEKyrBoneFilletKyrBoneFilletOrx(void* implementation,
                                                                  void* passThrough);
extern "C" KyrBaseUnknown* CreateTIEKyrDraftManifoldKyrDraftManifoldOrx(void* implementation,
                                                                        void* passThrough);
extern "C" KyrBaseUnknown* CreateTIEKyrJointFilletKyrJointFilletOrx(void* implementation,
                                                                    void* passThrough);
