#pragma once

#include "KyrContextualManifoldOrx.h"
#include "KyrListPtrOf.h"
#include "KyrLiveClassMacros.h"

class KyrJointChamfer;
class KyrJointManifold;

/// The implementation of the live-body interface KyrJointChamfer: the faces that join chamfer
/// bones, with context cell manifolds of any side (positive: bone contexts; 0 or less: support
/// contexts). No data of its own; its image keeps the contexts owned by bone fillets.
///
/// Errors: Init with the check and no cell manifold is the model error 0x20009.
class KyrJointChamferOrx : public KyrContextualManifoldOrx {
  KYR_VQ_DECLARE_META();
  KYR_LIVE_DECLARE_CONCRETE();

 public:
  /// An empty joint chamfer in `container`.
  explicit KyrJointChamferOrx(KyrOrxContainer* container);
  ~KyrJointChamferOrx() override;

  /// With `check`, an empty `cells` throws the model error 0x20009; then the representation,
  /// the contexts with their sides, and the colour of the cells.
  virtual void Init(KyrListPtrKyrCellManifold& cells, KyrListPtrKyrCellManifold& contexts,
                    KyrRawCollint& sides, bool check);
  /// E_FAIL without context; otherwise appends one new list per distinct side (in order of
  /// first appearance) holding the contexts of that side; the caller owns the lists.
  virtual long GetContextGroups(KyrListPtrOf<KyrListPtrKyrCellManifold>& groups);
  /// Appends the contexts of positive side, and their sides when `sides` is given.
  virtual void GetBoneContexts(KyrListPtrKyrCellManifold& contexts, KyrRawCollint* sides);
  /// Appends the contexts of side 0 or less.
  virtual void GetSupportContexts(KyrListPtrKyrCellManifold& contexts);

  KyrJointChamfer* GetAsJointChamfer() override;
  KyrJointManifold* GetAsJointManifold() override;
  /// True unless the agent gives a context an image that is null or belongs to no declarative
  /// manifold.
  bool CanCreateImage(KyrDeclarativeManifoldAgent* agent) override;
  /// (14, 5, 0).
  void GetDebugColor(int& red, int& green, int& blue) override;
  /// A joint chamfer of `liveBody` over `images` with the chosen contexts and sides, or null.
  KyrDeclarativeManifold* CreateContextualImage(KyrLiveBody* liveBody,
                                                KyrListPtrKyrCellManifold& images,
                                                const KyrRawCollint& sides,
                                                const KyrListPtrKyrCellManifold& contexts,
                                                KyrDeclarativeManifoldCarrierBase* agent,
                                                KyrListPtrKyrFace& faces) override;
  /// False only for a non-empty list of joint chamfers.
  bool ContainsOtherKinds(const KyrListPtrKyrDeclarativeManifold& manifolds) override;
  /// True for any joint chamfer; the tolerance is not read.
  bool HasSameSpecification(KyrContextualManifold* other, double tolerance) override;
  /// Keeps the contexts owned by bone fillets; false when none is kept.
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
