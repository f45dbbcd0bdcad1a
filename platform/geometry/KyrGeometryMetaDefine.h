#pragma once

#include "KyrMetaClass.h"

/// Defines the meta object of the geometric class `Cls` (parent `Parent`) and its GetMetaObject,
/// in the library "KyrGeometricObjects". Private helper of the geometry sources.
#define KYR_GEOMETRY_DEFINE_META(Cls, Parent)                                             \
  const KyrMetaClass* Cls::MetaObject() {                                                 \
    static const KyrMetaClass* meta =                                                     \
        fct_RetrieveMetaObject(#Cls, KyrMetaClass::kImplementation, Parent::MetaObject(), \
                               "KyrNull", "KyrGeometricObjects", sizeof(Cls));            \
    return meta;                                                                          \
  }                                                                                       \
  const KyrMetaClass* Cls::GetMetaObject() const { return MetaObject(); }
