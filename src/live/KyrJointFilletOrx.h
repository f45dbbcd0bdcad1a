#pragma once

#include "KyrContextualManifoldOrx.h"
#include "KyrJointFillet.h"
#include "KyrListPtrOf.h"
#include "KyrLiveClassMacros.h"

class KyrJointManifold;

/// The implementation of the live-body interface KyrJointFillet: the faces where fillet bones
/// meet, with bone contexts (positive sides; a side value per group of bones) and support
/// contexts (sides 0 or less). No data of its own. For a bone whose specification a live
/// operation changes, it chooses the other bones that change with it.
///
/// Errors: Init with the check and no cell manifold is the model error 0x20009.
class KyrJointFilletOrx : public KyrContextualManifoldOrx {
  KYR_VQ_DECLARE_META();
  KYR_LIVE_DECLARE_CONCRETE();

 public:
  /// The negative answer (S_FALSE) of the joint's operations.
  static constexpr long kFalse = 1;

  /// An empty joint fillet in `container`.
  explicit KyrJointFilletOrx(KyrOrxContainer* container);
  ~KyrJointFilletOrx() override;

  /// With `check`, an empty `cells` throws the model error 0x20009; then the representation,
  /// the contexts with their sides (equal lengths), and the colour of the cells.
  virtual void Init(KyrListPtrKyrCellManifold& cells, KyrListPtrKyrCellManifold& contexts,
                    KyrRawCollint& sides, bool check);
  // The choice of bones (KyrJointFilletOrx_Bones.cpp); see the interface.
  virtual long ClassifyBones(KyrLiveBody* liveBody, KyrBoneFillet* bone, int* jointType,
                             KyrListPtrKyrBoneFillet& sameConvexity,
                             KyrListPtrKyrBoneFillet& otherConvexity,
                             KyrListPtrKyrBoneFillet& sameSide, KyrListPtrKyrBoneFillet& otherSide,
                             KyrListPtrKyrBoneFillet& sameRadius,
                             KyrListPtrKyrBoneFillet& otherRadius,
                             KyrListPtrKyrBoneFillet& sameParameters,
                             KyrListPtrKyrBoneFillet& otherParameters, int specKey,
                             KyrGMSpecInfra* specInfra);
  virtual long GetBonesToModifyByConvexity(
      KyrLiveBody* liveBody, KyrBoneFillet* bone, KyrListPtrKyrBoneFillet& bones,
      KyrListPtrKyrBoneFillet& secondaryBones, bool* singleCommonVertex, int specKey,
      KyrGMSpecInfra* specInfra, KyrSoftwareConfiguration* configuration, bool convexityOnly);
  virtual long GetBonesToModify(KyrLiveBody* liveBody, KyrBoneFillet* bone, void* unused,
                                KyrJointFillet* joint, KyrListPtrKyrBoneFillet& bones,
                                KyrListPtrKyrBoneFillet& secondaryBones, bool* singleCommonVertex,
                                int specKey, KyrGMSpecInfra* specInfra,
                                KyrSoftwareConfiguration* configuration, KyrListPtrKyrFace faces,
                                bool* compareLowerSides, int mode);
  virtual long GetBonesToModifyOutsideFaces(KyrLiveBody* liveBody, KyrBoneFillet* bone,
                                            void* unused, KyrJointFillet* joint,
                                            KyrListPtrKyrBoneFillet& bones, bool* compareLowerSides,
                                            int specKey, KyrGMSpecInfra* specInfra,
                                            KyrListPtrKyrFace faces,
                                            KyrSoftwareConfiguration* configuration);
  virtual long GetBonesToModifyBySides(KyrLiveBody* liveBody, KyrBoneFillet* bone,
                                       KyrJointFillet* joint, int boneContextCount,
                                       KyrGMSpecInfra* specInfra, int specKey,
                                       KyrListPtrKyrBoneFillet candidates,
                                       KyrListPtrKyrBoneFillet& bones,
                                       KyrSoftwareConfiguration* configuration,
                                       bool* compareLowerSides);
  virtual long GetBonesToModifyByRadius(KyrLiveBody* liveBody, KyrBoneFillet* bone,
                                        bool& radiusCheck, KyrListPtrKyrBoneFillet& bones,
                                        int specKey, KyrGMSpecInfra* specInfra,
                                        KyrSoftwareConfiguration* configuration);
  /// 1 when every bone fillet owning a bone context is constant, 0 when one is not, E_FAIL
  /// without bone context.
  virtual int AreAllBonesConstant();
  /// One new list per side value of the bone contexts (the caller's), in order of first
  /// appearance; E_FAIL without bone context.
  virtual long GetBoneContextGroups(KyrListPtrOf<KyrListPtrKyrCellManifold>& groups,
                                    KyrRawCollint* sides);
  /// Appends the contexts of positive side, and their sides when `sides` is given.
  virtual void GetBoneContexts(KyrListPtrKyrCellManifold& contexts, KyrRawCollint* sides);
  /// Appends the contexts of side 0 or less.
  virtual void GetSupportContexts(KyrListPtrKyrCellManifold& contexts);

  /// The bone contexts: what the joint depends on for the contextual base.
  void GetContextManifolds(KyrListPtrKyrCellManifold& manifolds, KyrRawCollint* sides) override;
  KyrJointFillet* GetAsJointFillet() override;
  KyrJointManifold* GetAsJointManifold() override;
  /// True unless the agent gives a bone context an image that is null or belongs to no
  /// declarative manifold.
  bool CanCreateImage(KyrDeclarativeManifoldAgent* agent) override;
  /// (14, 7, 0).
  void GetDebugColor(int& red, int& green, int& blue) override;
  /// A joint fillet of `liveBody` over `images` with the chosen contexts (from the context
  /// check level on, only the side-0 supports its faces still touch smoothly), or null.
  KyrDeclarativeManifold* CreateContextualImage(KyrLiveBody* liveBody,
                                                KyrListPtrKyrCellManifold& images,
                                                const KyrRawCollint& sides,
                                                const KyrListPtrKyrCellManifold& contexts,
                                                KyrDeclarativeManifoldCarrierBase* agent,
                                                KyrListPtrKyrFace& faces) override;
  /// False only for a non-empty list of joint fillets.
  bool ContainsOtherKinds(const KyrListPtrKyrDeclarativeManifold& manifolds) override;
  /// True for any joint fillet; the tolerance is not read.
  bool HasSameSpecification(KyrContextualManifold* other, double tolerance) override;
  /// Keeps the supports, and the bone contexts still owned by bone fillets; false when none is
  /// kept.
  bool SelectImageContexts(const KyrListPtrKyrCellManifold& contexts, const KyrRawCollint& sides,
                           KyrListPtrKyrCellManifold& chosenContexts,
                           KyrRawCollint& chosenSides) override;
  /// 0: joint faces carry no surface of their own kind.
  unsigned GetSurfaceType() override { return 0; }

  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The data mapped in place; any transformation is accepted.
  void Move3D(KyrTransfoManager& manager) override;
  /// A copy holding the mapped data; any transformation is accepted.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// Empties the joint, then the contextual clear.
  void Clear() override;

  // Stream records (KyrManifoldRecords.cpp).
  /// Written from the first level of the class on (flag 1), not below (flag 0).
  bool _IsStreamable(int level, unsigned char& flag) const override;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

 private:
  void Reset();
};
