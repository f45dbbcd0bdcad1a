#pragma once

#include "KyrGeomHashTableOf.h"
#include "KyrListTypes.h"

class KyrDeclarativeManifold;

/// A set of declarative manifolds keyed by persistent tag, with list conversions.
class KyrDeclarativeManifoldHashTable
    : public KyrGeomHashTableOf<KyrDeclarativeManifold, KyrListPtrKyrDeclarativeManifold> {
 public:
  using KyrGeomHashTableOf::KyrGeomHashTableOf;
  /// The declarative-manifold type identifier, 23134212.
  unsigned GetType() const override;
  KyrDeclarativeManifoldHashTable* GetAsDeclarativeHT() override { return this; }
};
