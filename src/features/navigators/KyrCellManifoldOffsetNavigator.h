#pragma once

#include <memory>

#include "KyrFeatureNavigatorKind.h"
#include "KyrListTypes.h"
#include "KyrOffsetLateralFacesManifoldAttribute.h"
#include "KyrTopData.h"
#include "live/KyrFeatureNavigatorInterfaces.h"

class KyrDRepNavigator;
class KyrEdge;
class KyrFace;
class KyrInstancesNavigator;
class KyrMathVector;
class KyrOffsetManifoldSpecificationAttribute;
class KyrOrxOutput;

/// The navigator of an offset group (the network group): its skins (sub-groups carrying an
/// offset attribute, numbered), the reference groups under each skin (an offset reference
/// attribute: references, offset value, null and overloaded flags), its lateral-faces group,
/// and the specification attribute of the network group (null when it carries none). It owns
/// an instances navigator over the network group.
///
/// A query without network group answers its neutral value (0.0, false, 0, nothing); a missing
/// object the query needs (a skin number that is no skin, a null sub-group or cell manifold, a
/// sub-group without attribute) throws the invalid-internal-data error.
class KyrCellManifoldOffsetNavigator : public KyrCellManifoldOffsetNavigatorInterface {
 public:
  KYR_DECLARE_FEATURE_NAVIGATOR_KIND();

  /// The navigator of `group` of `liveBody` with `data`; a missing topological data throws the
  /// invalid-internal-data error.
  KyrCellManifoldOffsetNavigator(KyrTopData* data, KyrLiveBody* liveBody,
                                 KyrCellManifoldGroup* group);
  /// The same with the topological data and the live body of `navigator`.
  KyrCellManifoldOffsetNavigator(KyrDRepNavigator* navigator, KyrCellManifoldGroup* group);
  /// The navigator of the other navigator's topological data, live body and group.
  explicit KyrCellManifoldOffsetNavigator(KyrCellManifoldOffsetNavigator* other);
  /// Copies the live body, the group and the specification, with an instances navigator of its
  /// own.
  KyrCellManifoldOffsetNavigator(const KyrCellManifoldOffsetNavigator& other);
  KyrCellManifoldOffsetNavigator& operator=(const KyrCellManifoldOffsetNavigator& other);
  ~KyrCellManifoldOffsetNavigator() override;

  long GetNetworkGroup(KyrCellManifoldGroup*& group) override;
  bool IsEditable() override { return true; }
  KyrCellManifoldOffsetNavigator* GetAsOffsetNavigator() { return this; }
  KyrLiveBody* GetLiveBody() const { return liveBody_; }

  // Membership.
  bool BelongsToOffsetGroup(KyrCell* cell, short& skinNumber) override;
  bool BelongsToOffsetGroup(KyrCellManifold* manifold, short& skinNumber) override;

  // Values.
  double GetOffsetValue(short skinNumber, KyrCellManifold* manifold) override;
  double GetOffsetValue(short skinNumber) override;
  bool IsNullOffset(short skinNumber) override;
  bool IsNullOffset(short skinNumber, KyrCellManifold* manifold);
  int GetOverloadOffsetValues(short skinNumber, KyrListPtrKyrCellManifoldGroup& groups) override;
  bool HasUpdateGlobalThicknessInputs(short skinNumber, KyrListPtrKyrFace& faces, double& delta);

  // Thickness.
  double GetThicknessValue(KyrCellManifold* manifold) override;
  double GetThicknessValue(short first, short second) override;
  void GetThicknessValueImage(KyrFace* face, double thickness, short skinNumber, double& image);
  double GetFilletParameterImage(double value, KyrEdge* edge, short skinNumber);
  double GetFilletParameterImage(double value, KyrDeclarativeManifold* manifold, short skinNumber);

  // Skins.
  void GetAllSkins(KyrListPtrKyrCellManifoldGroup& skins, KyrListValShort& numbers) override;
  int GetSkinNumber(KyrCellManifoldGroup* group) override;
  void GetSkinGroup(short skinNumber, KyrCellManifoldGroup*& group) override;
  int GetNumberOfSkins();
  void GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) override;
  void GetSkinCellManifolds(short skinNumber, KyrListPtrKyrCellManifold& manifolds) override;
  void GetSkinCells(short skinNumber, KyrListPtrKyrCell& cells);
  void GetLateralFacesCellManifolds(KyrListPtrKyrCellManifold& manifolds) override;
  /// The type of the lateral-faces group's attribute; unknown when the group has none.
  KyrOffsetLateralFacesManifoldAttribute::LateralFacesType GetLateralFacesType();

  // References and images.
  void GetReferenceCellManifolds(KyrListPtrKyrCellManifold& references) override;
  void GetReferenceCellManifold(KyrCellManifold* manifold,
                                KyrListPtrKyrCellManifold& references) override;
  void GetReferenceCellManifoldImages(KyrCellManifold* reference, short skinNumber,
                                      KyrListPtrKyrCellManifold& images, double& value) override;
  void GetReferenceCellManifoldImages(KyrCellManifold* reference, short skinNumber,
                                      KyrListPtrKyrCellManifold& images) override;
  void GetSkinCellManifoldImages(KyrCellManifold* manifold, short skinNumber,
                                 KyrListPtrKyrCellManifold& images, double& thickness) override;
  void GetSkinCellManifoldImages(KyrCellManifold* manifold, short skinNumber,
                                 KyrListPtrKyrCellManifold& images) override;

  /// The instances navigator's model check.
  long CheckModel(int& errors);
  KyrLiveBody* CreateReferenceLiveBody();
  /// The base dump, then "KyrCellManifoldOffsetNavigator:", the skins and their values.
  void Dump(KyrOrxOutput& out) const override;
  void DiGraphDump(KyrOrxOutput& out) override;

 private:
  KyrCellManifoldOffsetNavigator();
  void Init(KyrTopData* data, KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
  /// The group of skin `skinNumber`: a number that is no skin, or a null group, throws.
  KyrCellManifoldGroup* SkinGroupOf(short skinNumber);

  KyrTopData topData_;
  KyrLiveBody* liveBody_ = nullptr;
  KyrCellManifoldGroup* group_ = nullptr;
  KyrOffsetManifoldSpecificationAttribute* specification_ = nullptr;
  std::unique_ptr<KyrInstancesNavigator> instances_;
};
