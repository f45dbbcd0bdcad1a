#pragma once

#include "KyrGUID.h"
#include "KyrListTypes.h"
#include "live/KyrDeclarativeManifold.h"

class KyrLiveBody;
class KyrMetaClass;
class KyrRawCollint;

/// The interface identifier of KyrContextualManifold, declared and exported by this library:
/// {E253A10B-8EA8-4C36-A987-AFB46E2290F6}.
extern const KyrIID IID_KyrContextualManifold;

/// The manifold interface KyrContextualManifold: a declarative manifold whose shape depends on
/// context manifolds, each on a side of the feature. The declarative operations, then its own.
/// The library makes it known to the object model under its identifier when it is loaded.
class KyrContextualManifold : public KyrDeclarativeManifold {
 public:
  /// The interface's meta object, made on first use with its identifier, its name and the meta
  /// object of its parent interface KyrDeclarativeManifold.
  static const KyrMetaClass* MetaObject();
  /// The interface identifier, read from the meta object (made on first use).
  static const KyrIID& ClassId();
  /// The class name, read from the meta object (made on first use).
  static const char* ClassName();

  /// Appends the side of each context, in the order of the contexts, to `sides`.
  virtual void GetContextSides(KyrRawCollint& sides) = 0;
  /// `manifolds` becomes the contexts; with `withLocalSpecifications`, the contexts of the
  /// locations of the owned local specifications follow; with `liveBody`, the connected cell
  /// manifolds that carry no surface of the kind.
  virtual void GetAllContextManifolds(KyrListPtrKyrCellManifold& manifolds,
                                      bool withLocalSpecifications, KyrLiveBody* liveBody) = 0;
  /// Appends the contexts to `manifolds` and, when `sides` is given, their sides to it.
  virtual void GetContextManifolds(KyrListPtrKyrCellManifold& manifolds, KyrRawCollint* sides) = 0;
  /// Whether `other` is of the same kind with parameters that agree within `tolerance`.
  virtual bool HasSameSpecification(KyrContextualManifold* other, double tolerance) = 0;
  /// `locations` becomes the locations of the local specifications owned by the manifold.
  virtual void GetLocalSpecLocations(KyrListPtrKyrHVertex& locations) = 0;
};
