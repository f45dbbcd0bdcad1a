#pragma once

#include "KyrFeatureNavigatorKind.h"
#include "KyrListTypes.h"
#include "live/KyrCellManifoldGroupNavigator.h"

class KyrAdvancedStampManifoldGroupAttribute;
class KyrBoneFillet;
class KyrDraftManifold;
class KyrGeoFactory;
class KyrGMSpecInfra;
class KyrLiveBody;
class KyrMathBox;
class KyrMathVector;
class KyrPersistentBody;
class KyrPersistentCellInfra;
class KyrSoftwareConfiguration;

/// The navigator of an advanced stamp group: its cell manifolds by stamp type (1 top, 2
/// filleted, 3 drafted, 4 closure), its bone fillets and draft manifold, its dimension type,
/// fillet radius, draft angle and direction and height. In edition mode the values are those
/// the live edit in progress targets. Every query that needs the group, the live body or the
/// attribute throws the invalid-internal-data error without it.
class KyrAdvancedStampNavigator : public KyrCellManifoldGroupNavigator {
 public:
  KYR_DECLARE_FEATURE_NAVIGATOR_KIND();

  /// An empty navigator (for reading).
  KyrAdvancedStampNavigator();
  /// The navigator of `group` of `liveBody` (the attribute null when the group carries no
  /// advanced stamp).
  KyrAdvancedStampNavigator(KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
  /// The four fields of `other`; all null and not in edition mode when none is given.
  explicit KyrAdvancedStampNavigator(KyrAdvancedStampNavigator* other);
  KyrAdvancedStampNavigator(const KyrAdvancedStampNavigator& other);
  KyrAdvancedStampNavigator& operator=(const KyrAdvancedStampNavigator& other);
  ~KyrAdvancedStampNavigator() override;

  long GetNetworkGroup(KyrCellManifoldGroup*& group) override;
  bool IsEditable() override { return true; }
  KyrAdvancedStampNavigator* GetAsAdvancedStampNavigator() override { return this; }
  bool GetTrimSupportMode() const { return true; }
  void SetEditionMode(bool on) { editionMode_ = on; }
  bool GetEditionMode() const { return editionMode_; }

  // Cell manifolds (each list emptied first).
  void GetTopCellManifoldList(KyrListPtrKyrCellManifold& manifolds);
  void GetFilletedCellManifoldList(KyrListPtrKyrCellManifold& manifolds);
  void GetDraftedCellManifoldList(KyrListPtrKyrCellManifold& manifolds);
  void GetClosureCellManifoldList(KyrListPtrKyrCellManifold& manifolds);
  void GetAllCellManifoldList(KyrListPtrKyrCellManifold& manifolds);
  bool BelongsToAdvancedStamp(KyrCellManifold* manifold);

  // Declarative manifolds.
  /// The bone fillet of the first filleted cell manifold, null when none.
  KyrBoneFillet* GetOneBoneFillet();
  /// The draft manifold of the first drafted cell manifold, null when none.
  KyrDraftManifold* GetOneDraftManifold();
  /// Appends each bone fillet of the filleted cell manifolds not in `fillets` yet.
  void GetAllBoneFilletList(KyrListPtrKyrDeclarativeManifold& fillets);

  // Geometry and values.
  void GetBoundingBox(KyrMathBox& box);
  /// 0 a stamp on a sheet, or on a solid it does not cover; 1 a stamp covering a solid; 2 else.
  int GetDimensionType();
  short GetTopBottomOrientation(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory);
  double GetFilletRadius(KyrGeoFactory* factory, int index, KyrGMSpecInfra* specInfra);
  bool GetFilletRepresentation();
  /// In degrees; 0.0 without draft manifold.
  double GetDraftAngle(int index, KyrGMSpecInfra* specInfra);
  /// Left unchanged without draft manifold.
  void GetDraftDirection(KyrMathVector& direction, int index, KyrGMSpecInfra* specInfra);
  /// 50.0 outside edition mode; in edition mode the stamp's computed height, else twice a
  /// positive fillet radius, else 50.0.
  double GetHeight(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, int index,
                   KyrGMSpecInfra* specInfra);
  KyrPersistentBody* CreateInputShapePBody(KyrPersistentCellInfra* infra);

 private:
  void Require() const;
  void OfType(short type, KyrListPtrKyrCellManifold& manifolds);
  bool IsFullDomain();
  /// Whether a height was computed into `height`.
  bool ComputeAdvancedStampHeight(KyrSoftwareConfiguration* configuration, double& height);
  double FixDraftAngleSign(double angle);

  KyrCellManifoldGroup* group_ = nullptr;
  KyrAdvancedStampManifoldGroupAttribute* attribute_ = nullptr;
  KyrLiveBody* liveBody_ = nullptr;
  bool editionMode_ = false;
};
