#pragma once

#include "KyrContextualManifoldOrx.h"
#include "KyrDraftManifold.h"
#include "KyrLiveClassMacros.h"

class KyrBody;
class KyrCurve;
class KyrGeoFactory;
class KyrLine;
class KyrMathPoint;
class KyrMathSetOfVectors;
class KyrPoint;
class KyrRawColldouble;
class KyrSoftwareConfiguration;
class KyrSurface;

/// The implementation of the live-body interface KyrDraftManifold: the drafted faces of a live
/// body (the representation), the neutral element (contexts of side 0) and the faces the draft
/// does not affect (side 1), with the kind of draft, a geometric mode, one angle per pulling
/// direction, the behaviour of the directions under transformations, and the remove-draft
/// direction and angle of the first direction.
///
/// Errors: Move3D by a transformation that is not a similitude is the model error 0x20001;
/// SetDraftData with as many directions as angles is 0x20002 otherwise; CloneAndMove3D by a
/// transformation that is not a similitude gives a datum manifold, or 0x20002.
class KyrDraftManifoldOrx : public KyrContextualManifoldOrx {
  KYR_VQ_DECLARE_META();
  KYR_LIVE_DECLARE_CONCRETE();

 public:
  /// An empty draft in `container`: kind, mode, behaviour 0, no direction.
  explicit KyrDraftManifoldOrx(KyrOrxContainer* container);
  ~KyrDraftManifoldOrx() override;

  virtual int GetDraftType() { return type_; }
  virtual int GetNbPullingDirections() { return count_; }
  virtual int GetDraftGeomMode() { return geomMode_; }
  virtual int GetPullDirBehavior() { return behavior_; }
  /// The faces of the neutral contexts, the sides, the unaffected faces when there are several
  /// sides, and the faces of the representation.
  virtual void DumpFaces(KyrOrxOutput& out);
  /// One direction, stored as given.
  virtual void SetDraftData(const KyrListPtrKyrCellManifold& cells,
                            const KyrListPtrKyrCellManifold& neutral,
                            const KyrListPtrKyrCellManifold& unaffected, int type, int geomMode,
                            const double direction[3], double angle, int behavior);
  /// Several directions, each stored normalised (a zero vector becomes (1, 0, 0)); as many
  /// angles as directions, else the model error 0x20002.
  virtual void SetDraftData(const KyrListPtrKyrCellManifold& cells,
                            const KyrListPtrKyrCellManifold& neutral,
                            const KyrListPtrKyrCellManifold& unaffected, int type, int geomMode,
                            const KyrMathSetOfVectors& directions, const KyrRawColldouble& angles,
                            int behavior);
  virtual void SetRemoveDraftData(const double direction[3], double angle);
  virtual bool HasRemoveDraftData() { return removeDraft_; }
  virtual void AddUnaffectedContexts(const KyrListPtrKyrCellManifold& manifolds);
  virtual void SetNeutralContexts(const KyrListPtrKyrCellManifold& manifolds);
  virtual bool GetDraftAngle(double& angle);
  /// The angle of direction `index` (from 1).
  virtual bool GetDraftAngle(int index, double& angle);
  virtual bool GetPullingDirection(double direction[3]);
  virtual bool GetPullingDirection(int index, double direction[3]);
  virtual bool GetRemoveDraftAngle(double& angle);
  virtual bool GetRemoveDraftPullingDirection(double direction[3]);
  /// Index 1: the remove-draft angle when there is one; above 1: the ordinary angle.
  virtual bool GetRemoveDraftAngle(int index, double& angle);
  virtual bool GetRemoveDraftPullingDirection(int index, double direction[3]);
  virtual bool GetNeutralContexts(KyrListPtrKyrCellManifold& contexts);
  virtual bool GetUnaffectedContexts(KyrListPtrKyrCellManifold& contexts);
  /// 0 when every face of `draft` makes the draft angle with the first pulling direction within
  /// the angular tolerance and the draft has neutral contexts, 0x80004005 otherwise.
  virtual long CheckDraftValidity(KyrDraftManifoldOrx* draft,
                                  KyrSoftwareConfiguration* configuration, bool facesFlag,
                                  KyrBody* body);

  // Members of the image and the characteristic geometry.
  /// The direction and angle read on the image faces (0x80004005 unless both draft switches
  /// allow it).
  long ComputeDraftDataFromFaces(KyrLiveBody* liveBody, const KyrListPtrKyrCellManifold& images,
                                 double direction[3], double& angle,
                                 KyrDeclarativeManifoldAgent* agent);
  /// 0 with the point of the neutral element reached from `face` along its slope, 1 otherwise.
  int ComputeCharacteristicPoint(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                 KyrFace* face, KyrMathPoint& point);
  /// The intersection of `line` with the surface of `face` nearest to its box, or null.
  KyrPoint* ComputeIntersectionPoint(KyrGeoFactory* factory,
                                     KyrSoftwareConfiguration* configuration, KyrFace* face,
                                     KyrLine* line, KyrSurface* surface);

  KyrDraftManifold* GetAsDraftManifold() override;
  /// (15, 0, 0) without context; with contexts, the face-editing levels 32 to 34 shifted by 4
  /// bits when level 32 is on, else (9, 6, 6).
  void GetDebugColor(int& red, int& green, int& blue) override;
  /// The first angle (33), the first direction (34) and false (32).
  long GetManifoldParameters(KyrTopData* topData,
                             KyrListPtrKyrManifoldParameter& parameters) override;
  long GetManifoldParams(KyrListPtrKyrManifoldBaseParameter& parameters) override;
  void* CreateUXDRepImpl() override;
  KyrDeclarativeManifold* CreateContextualImage(KyrLiveBody* liveBody,
                                                KyrListPtrKyrCellManifold& images,
                                                const KyrRawCollint& sides,
                                                const KyrListPtrKyrCellManifold& contexts,
                                                KyrDeclarativeManifoldCarrierBase* agent,
                                                KyrListPtrKyrFace& faces) override;
  /// False only for a non-empty list of drafts.
  bool ContainsOtherKinds(const KyrListPtrKyrDeclarativeManifold& manifolds) override;
  /// Whether `other` is a draft of the same kind, mode, count and behaviour whose angles and
  /// directions agree within the factory's tolerance.
  bool HasSameSpecification(KyrContextualManifold* other, double tolerance) override;
  /// The neutral context among `contextImages`: all of them below 2.
  void SelectImageCellManifolds(KyrLiveBody* liveBody, KyrDeclarativeManifoldCarrierBase* agent,
                                const KyrListPtrKyrCellManifold& contextImages,
                                const KyrListPtrKyrCellManifold& images,
                                KyrListPtrKyrCellManifold& result) override;
  /// Keeps every context and side; true.
  bool SelectImageContexts(const KyrListPtrKyrCellManifold& contexts, const KyrRawCollint& sides,
                           KyrListPtrKyrCellManifold& chosenContexts,
                           KyrRawCollint& chosenSides) override;
  /// 0x6040004, the surfaces of drafted faces.
  unsigned GetSurfaceType() override { return 0x6040004u; }

  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  void Move3D(KyrTransfoManager& manager) override;
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  void Dump(KyrOrxOutput& out) const override;
  void Clear() override;

  // Stream records (KyrManifoldRecords.cpp).
  /// Written from the first level of the class on (flag 1), not below (flag 0).
  bool _IsStreamable(int level, unsigned char& flag) const override;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

 private:
  void FreeDirections();
  void Reset();
  KyrDraftManifoldOrx* CreateCopy(KyrGeoFactory* target, bool newer);

  int type_ = 0;
  int geomMode_ = 0;
  int count_ = 0;
  double* angles_ = nullptr;
  double** directions_ = nullptr;
  int behavior_ = 0;
  double removeDirection_[3] = {1.0, 0.0, 0.0};
  double removeAngle_ = 0.0;
  bool removeDraft_ = false;
};
