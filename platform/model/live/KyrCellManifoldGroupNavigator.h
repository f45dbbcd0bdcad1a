#pragma once

#include <string>

#include "KyrListTypes.h"
#include "live/KyrManifoldNavigator.h"

class KyrAdvancedStampNavigator;
class KyrCellManifold;
class KyrCellManifoldBendNavigatorInterface;
class KyrCellManifoldCutoutNavigatorInterface;
class KyrCellManifoldExtrusionNavigatorInterface;
class KyrCellManifoldGroup;
class KyrCellManifoldLogoNavigatorInterface;
class KyrCellManifoldPairingGroupNavigatorInterface;
class KyrCellManifoldVolatileDraftGroupNavigatorInterface;
class KyrCellManifoldWallNavigatorInterface;

/// The platform base of the navigators of one cell-manifold group (a feature recorded on a
/// live body): the group it navigates (its network group), membership, and the typed casts of
/// the feature navigators, each null here and the navigator itself in its own kind.
class KyrCellManifoldGroupNavigator : public KyrManifoldNavigator {
 public:
  /// A navigator named `name` (its class name).
  explicit KyrCellManifoldGroupNavigator(std::string name);
  ~KyrCellManifoldGroupNavigator() override;

  /// The navigated group: 0x80004005 here, `group` untouched.
  virtual long GetNetworkGroup(KyrCellManifoldGroup*& group);
  /// Whether `manifold` is a cell manifold of the network group or of its sub-groups; false
  /// without network group or for a null cell manifold.
  virtual bool BelongsToGroup(KyrCellManifold* manifold);
  /// Whether `manifolds` cover at least one whole part of the navigated feature: false here.
  virtual bool IsFullyCoveredByCells(const KyrListPtrKyrCellManifold& manifolds) {
    (void)manifolds;
    return false;
  }

  // Typed casts: null here.
  virtual KyrCellManifoldExtrusionNavigatorInterface* GetAsExtrusionNavigator() { return nullptr; }
  virtual KyrCellManifoldCutoutNavigatorInterface* GetAsCutoutNavigator() { return nullptr; }
  virtual KyrCellManifoldLogoNavigatorInterface* GetAsLogoNavigator() { return nullptr; }
  virtual KyrCellManifoldBendNavigatorInterface* GetAsBendNavigator() { return nullptr; }
  virtual KyrCellManifoldWallNavigatorInterface* GetAsWallNavigator() { return nullptr; }
  virtual KyrCellManifoldPairingGroupNavigatorInterface* GetAsPairingGroupNavigator() {
    return nullptr;
  }
  virtual KyrCellManifoldVolatileDraftGroupNavigatorInterface* GetAsVolatileDraftGroupNavigator() {
    return nullptr;
  }
  virtual KyrAdvancedStampNavigator* GetAsAdvancedStampNavigator() { return nullptr; }
};
