#pragma once

#include "KyrIOrxGeometry.h"
#include "KyrListTypes.h"

class KyrCellManifoldGroup;
class KyrDRepLabel;
class KyrDeclarativeManifold;
class KyrLiveBody;
class KyrTopData;

/// The ten manifold operations that the declarative-manifold and cell-manifold-group interfaces
/// share, in this order, after the geometric-object operations.
class KyrManifold : public KyrIOrxGeometry {
 public:
  /// Appends the cell manifolds of the manifold (a group: those of its sons too) to `manifolds`.
  virtual void GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) = 0;
  /// Appends the manifold's parameters to `parameters`: 0, or 0x80004005 for a kind without
  /// parameters (the list is then untouched).
  virtual long GetManifoldParameters(KyrTopData* topData,
                                     KyrListPtrKyrManifoldParameter& parameters) = 0;
  /// The manifold as a declarative manifold, or null.
  virtual KyrDeclarativeManifold* GetAsDeclarativeManifold() = 0;
  /// The manifold as a cell-manifold group, or null.
  virtual KyrCellManifoldGroup* GetAsCellManifoldGroup() = 0;
  /// Whether the manifold may carry a published label.
  virtual bool IsPublishable() = 0;
  /// Whether the manifold carries the DRep-name attribute.
  virtual bool HasDRepName() = 0;
  /// The label `liveBody` makes for the manifold; null without live body.
  virtual KyrDRepLabel* CreateDRepLabel(KyrLiveBody* liveBody) = 0;
  /// A new label on the manifold when it is named and publishable, else null.
  virtual KyrDRepLabel* CreateDRepLabelIfNamed() = 0;
  /// The kind's auxiliary object, null for every kind.
  virtual void* GetAuxiliaryObject() = 0;
  /// Appends the kind's parameter objects to `parameters`: 0, or 0x80004005 for a kind without.
  virtual long GetManifoldParams(KyrListPtrKyrManifoldBaseParameter& parameters) = 0;
};
