#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrCellManifoldGroup;
class KyrGeoFactory;
class KyrLiveBody;
class KyrOrxOutput;
class KyrOrxStream;
class KyrSoftwareConfiguration;

/// An advanced stamp described by cell manifolds of a live body, each with its role (1 top,
/// 2 filleted, 3 drafted), one fillet radius and whether the fillets are represented. It makes
/// the stamp's cell-manifold group of the advanced-stamp layer.
///
/// Record (no labels, no version): Boolean presence of the live body and its body's ULong tag;
/// the cell manifolds (Long count, one ULong tag each); the roles (Long count, one Short each);
/// Double fillet radius; Boolean fillet representation.
class KyrGMAdvancedStampLiveData {
 public:
  KYR_DECLARE_POOL();

  enum Role : short { kTop = 1, kFilleted = 2, kDrafted = 3 };

  KyrGMAdvancedStampLiveData(KyrLiveBody* liveBody, const KyrListPtrKyrCellManifold& manifolds,
                             const KyrListValShort& roles, bool filletRepresentation,
                             double filletRadius);
  KyrGMAdvancedStampLiveData(const KyrGMAdvancedStampLiveData& other) = default;
  KyrGMAdvancedStampLiveData& operator=(const KyrGMAdvancedStampLiveData& other) = default;
  virtual ~KyrGMAdvancedStampLiveData();

  void GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) const { manifolds = manifolds_; }
  void GetTopCellManifoldList(KyrListPtrKyrCellManifold& manifolds) const {
    GetCellManifoldListByType(kTop, manifolds);
  }
  void GetFilletedCellManifoldList(KyrListPtrKyrCellManifold& manifolds) const {
    GetCellManifoldListByType(kFilleted, manifolds);
  }
  void GetDraftedCellManifoldList(KyrListPtrKyrCellManifold& manifolds) const {
    GetCellManifoldListByType(kDrafted, manifolds);
  }
  const KyrListValShort& GetRoles() const { return roles_; }
  double GetFilletRadius() const { return filletRadius_; }
  bool GetFiletRepresentation() const { return filletRepresentation_; }
  KyrLiveBody* GetLiveBody() const { return liveBody_; }

  /// The stamp's group, made by a group operator of the advanced-stamp layer on the live body
  /// with a stamp attribute of the radius and representation; null when the operator's run does
  /// not answer 0. A missing live body, configuration or factory, attribute or operator raises
  /// the invalid-internal-data error.
  KyrCellManifoldGroup* CreateDRepAdvancedStampFromData(KyrSoftwareConfiguration* configuration,
                                                        KyrGeoFactory* factory) const;
  /// Same live body, the same cell manifolds in any order, roles of the same count each found
  /// among the other's, radii as for stamp data, same representation.
  bool IsEqual(const KyrGMAdvancedStampLiveData* other, KyrGeoFactory& factory) const;
  void Stream(KyrOrxStream& stream) const;
  static KyrGMAdvancedStampLiveData* UnStream(KyrOrxStream& stream, KyrGeoFactory* factory);
  void Dump(KyrOrxOutput& out) const;

 private:
  /// Empties `manifolds`, then appends every cell manifold of role `role`, in order; lists of
  /// different lengths or a null cell manifold raise the invalid-internal-data error.
  void GetCellManifoldListByType(int role, KyrListPtrKyrCellManifold& manifolds) const;

  KyrLiveBody* liveBody_;
  KyrListPtrKyrCellManifold manifolds_;
  KyrListValShort roles_;
  double filletRadius_;
  bool filletRepresentation_;
};
