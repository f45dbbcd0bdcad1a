#pragma once

#include "KyrBoneChamfer.h"
#include "KyrContextualManifoldOrx.h"
#include "KyrLiveClassMacros.h"

class KyrBoneManifold;
class KyrDeclarativeManifoldAgent;
class KyrLiveBodyOrx;
class KyrSoftwareConfiguration;

/// The implementation of the live-body interface KyrBoneChamfer: one chamfer bone, its faces
/// (the representation) between the supports of side 0 (left) and side 1 (right), with the kind
/// of the chamfer and its two values.
///
/// Errors: Init with the check and no cell manifold is the model error 0x20009; Move3D by a
/// transformation that is not a similitude is 0x20001; CloneAndMove3D by one gives a datum
/// manifold, or 0x20002.
class KyrBoneChamferOrx : public KyrContextualManifoldOrx {
  KYR_VQ_DECLARE_META();
  KYR_LIVE_DECLARE_CONCRETE();

 public:
  /// An empty bone chamfer in `container`: kind 0, values 0.
  explicit KyrBoneChamferOrx(KyrOrxContainer* container);
  ~KyrBoneChamferOrx() override;

  /// With `check`, an empty `cells` throws the model error 0x20009; then the representation,
  /// the contexts (`left` with side 0, then `right` with side 1), the values and the kind, and
  /// the colour of the cells.
  virtual void Init(KyrListPtrKyrCellManifold& cells, KyrListPtrKyrCellManifold& left,
                    KyrListPtrKyrCellManifold& right, KyrLiveTypeChamfer type, double leftValue,
                    double rightValue, bool check);
  virtual void GetValues(double& left, double& right) {
    left = leftValue_;
    right = rightValue_;
  }
  /// `contexts[0]` and `contexts[1]` become the contexts of sides 0 and 1.
  virtual void GetContexts(KyrListPtrKyrCellManifold contexts[2]);
  /// `left` and `right` become the contexts of sides 0 and 1.
  virtual void GetContexts(KyrListPtrKyrCellManifold& left, KyrListPtrKyrCellManifold& right);
  virtual KyrLiveTypeChamfer GetChamferType() { return type_; }
  /// The larger value for kind 0; -1 for kind 1 and unknown kinds; the right value for kind 4;
  /// the left value otherwise.
  virtual double GetChamferDistance();
  /// 0 when the chamfer faces of `image` meet the supports of each side along sharp edges of one
  /// convexity, 0x80004005 otherwise.
  virtual long CheckValidity(KyrLiveBodyOrx* liveBody, KyrBoneChamferOrx* image,
                             KyrSoftwareConfiguration* configuration);

  /// Recognises the kind and values of the chamfer faces of `cells` (0x80004005 for an empty
  /// list or values that are not both positive; the outputs are then untouched).
  static long ComputeChamferParameters(KyrListPtrKyrCellManifold& cells, int& type, double& d1,
                                       double& d2, KyrDeclarativeManifoldAgent* agent);

  KyrBoneManifold* GetAsBoneManifold() override;
  KyrBoneChamfer* GetAsBoneChamfer() override;
  /// (9, 15, 15) with contexts on two sides, (15, 5, 5) on one, (15, 0, 0) without context.
  void GetDebugColor(int& red, int& green, int& blue) override;
  /// The two values by kind, the kind (11), false (30), the code 5 (31) and false (32);
  /// 0x80004005 for the kinds 1, 3, 7 and above 8.
  long GetManifoldParameters(KyrTopData* topData,
                             KyrListPtrKyrManifoldParameter& parameters) override;
  /// The chamfer's spec-change implementation.
  void* CreateUXDRepImpl() override;

  /// The image in `liveBody`, with values scaled, kept or recognised again; null when none can
  /// be given.
  KyrDeclarativeManifold* CreateContextualImage(KyrLiveBody* liveBody,
                                                KyrListPtrKyrCellManifold& images,
                                                const KyrRawCollint& sides,
                                                const KyrListPtrKyrCellManifold& contexts,
                                                KyrDeclarativeManifoldCarrierBase* agent,
                                                KyrListPtrKyrFace& faces) override;
  /// False only for a non-empty list of bone chamfers.
  bool ContainsOtherKinds(const KyrListPtrKyrDeclarativeManifold& manifolds) override;
  /// Whether `other` is a bone chamfer of the same kind whose values are within `tolerance`.
  bool HasSameSpecification(KyrContextualManifold* other, double tolerance) override;
  /// Keeps every context and side; true.
  bool SelectImageContexts(const KyrListPtrKyrCellManifold& contexts, const KyrRawCollint& sides,
                           KyrListPtrKyrCellManifold& chosenContexts,
                           KyrRawCollint& chosenSides) override;
  /// 0x6010004, the surfaces of chamfer faces.
  unsigned GetSurfaceType() override { return 0x6010004u; }

  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  void Move3D(KyrTransfoManager& manager) override;
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;

  /// The contextual dump, then the kind, the left and the right value, a line each.
  void Dump(KyrOrxOutput& out) const override;
  /// Empties the chamfer (kind 0, values 0), then the contextual clear.
  void Clear() override;

  // Stream records (KyrManifoldRecords.cpp).
  /// Written from the first level of the class on (flag 1), not below (flag 0).
  bool _IsStreamable(int level, unsigned char& flag) const override;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

 private:
  void Reset();
  KyrBoneChamferOrx* CreateCopy(KyrCloneManager& manager);

  double leftValue_ = 0.0;
  double rightValue_ = 0.0;
  KyrLiveTypeChamfer type_ = KyrLiveTypeChamferd1d2;
};
