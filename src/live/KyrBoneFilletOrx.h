#pragma once

#include "KyrBoneFillet.h"
#include "KyrContextualManifoldOrx.h"
#include "KyrListPtrOf.h"
#include "KyrLiveClassMacros.h"

class KyrBoneManifold;
class KyrDeclarativeManifoldAgent;
class KyrSoftwareConfiguration;

/// The implementation of the live-body interface KyrBoneFillet: one fillet bone, its fillet
/// faces (the representation) between the supports of side 0 and side 1, with its value, the
/// fillet kind, the kind of the value, the section kind and the shape parameter. A variable
/// fillet owns local radii (local specifications) instead of one value.
///
/// Errors: Init with the check and no cell manifold is the model error 0x20009; GetRadius of a
/// bone that owns local specifications is the invalid-internal-data error; Move3D by a
/// transformation that is not a similitude is 0x20001, of a variable bone 0x20002 (after the
/// move); CloneAndMove3D by a transformation that is not a similitude gives a datum manifold, or
/// 0x20002.
class KyrBoneFilletOrx : public KyrContextualManifoldOrx {
  KYR_VQ_DECLARE_META();
  KYR_LIVE_DECLARE_CONCRETE();

 public:
  /// An empty bone fillet in `container`: radius 0, bitangent, a radius value, circular, shape
  /// parameter 0.5.
  explicit KyrBoneFilletOrx(KyrOrxContainer* container);
  ~KyrBoneFilletOrx() override;

  // Exported members of the fillet creators and utilities.
  KyrFilletType GetFilletType() const { return static_cast<KyrFilletType>(filletType_); }
  void SetFilletType(KyrFilletType type) { filletType_ = type; }
  // The field accessors the interface reads and writes directly.
  KyrFilletRadiusType GetRadiusType() const {
    return static_cast<KyrFilletRadiusType>(radiusType_);
  }
  void SetRadiusType(KyrFilletRadiusType type) { radiusType_ = type; }
  KyrFilletSectionType GetSectionType() const {
    return static_cast<KyrFilletSectionType>(sectionType_);
  }
  void SetSectionType(KyrFilletSectionType type) { sectionType_ = type; }
  double GetShapeParameter() const { return shapeParameter_; }
  void SetShapeParameter(double parameter) { shapeParameter_ = parameter; }

  // Own virtual operations.
  /// With `check`, an empty `cells` throws the model error 0x20009; then the representation,
  /// the contexts of both sides, the radius when it is 0 or more, and the colour of the cells.
  /// The kinds and the shape parameter are not touched.
  virtual void Init(KyrListPtrKyrCellManifold& cells, KyrListPtrKyrCellManifold contexts[2],
                    double radius, bool check);
  /// Makes the bone the owner of `spec`; null is ignored.
  virtual void AddLocalSpec(KyrManifoldLocalSpec* spec);
  /// A new local radius owned by the bone, or null.
  virtual KyrManifoldLocalRadius* CreateLocalRadius(KyrHVertex* location, double radius,
                                                    double* angle, unsigned int id);
  virtual void SetRadius(double radius) { radius_ = radius; }
  /// Replaces the contexts: `contexts[0]` with side 0, then `contexts[1]` with side 1.
  virtual void SetContexts(KyrListPtrKyrCellManifold contexts[2]);
  /// The value; the invalid-internal-data error when the bone owns local specifications.
  virtual double GetRadius();
  /// `contexts[0]` and `contexts[1]` become the contexts of sides 0 and 1.
  virtual void GetContexts(KyrListPtrKyrCellManifold contexts[2]);
  /// `joints` becomes the joint fillets that own a cell manifold connected to the bone and
  /// whose bone contexts share a cell manifold with its representation.
  virtual void GetJointFillets(KyrLiveBody* liveBody, KyrListPtrKyrJointFillet& joints);
  /// The cell manifolds of the joints at the two ends of the bone.
  virtual void GetJoint(KyrLiveBody* liveBody, KyrListPtrKyrCellManifold jointCells[2],
                        KyrSoftwareConfiguration* configuration);
  /// `radii` becomes the owned local specifications that are local radii.
  virtual void GetLocalRadii(KyrListPtrOf<KyrManifoldLocalRadius>& radii);
  /// The up-to-date analysis of `image`: 0 up to date, 0x80004005 not, 1 when a local radius
  /// location lost a context.
  virtual long CheckValidity(KyrBoneFilletOrx* image, KyrSoftwareConfiguration* configuration,
                             bool unused);

  // Members of the image creation.
  /// Whether `image` must be analysed: not when it has the same cells and its contexts lie on
  /// the antecedent's support surfaces with the same orientations.
  bool NeedsValidityCheck(KyrBoneFillet* image);
  /// The local radii of a variable bone carried onto `image`: each at the image of its location
  /// with its edited radius, then completed at the image's ends; false when the completion
  /// fails, `image` then removed from `liveBody`.
  bool TransferLocalRadii(KyrLiveBody* liveBody, KyrBoneFillet* image,
                          KyrListPtrOf<KyrManifoldLocalRadius>& radii,
                          KyrListPtrKyrCellManifold& images, KyrDeclarativeManifoldAgent* agent);
  /// The chord length `value` of a fillet whose radius grows by `delta` (the faces must give
  /// one radius); 0x80004005 with `value` untouched otherwise.
  long ConvertChordLength(KyrSoftwareConfiguration* configuration, double delta, double* value);
  /// The radius of the first face of `cells` recognised as a fillet; 0x80004005 with `radius`
  /// untouched when no positive radius is found.
  static long MeasureFilletRadius(const KyrListPtrKyrCellManifold& cells, double* radius,
                                  KyrDeclarativeManifoldAgent* agent, bool alone);
  /// Gives the contexts of each local radius's location a dependency on this bone.
  void SetLocalSpecDependencies();

  // Overrides.
  KyrBoneManifold* GetAsBoneManifold() override;
  KyrBoneFillet* GetAsBoneFillet() override;
  /// (15, 9, 12) tritangent; by distinct sides: none (15, 0, 0), one (15, 5, 5), two (15, 14, 0)
  /// for a constant positive radius and (10, 5, 15) otherwise.
  void GetDebugColor(int& red, int& green, int& blue) override;
  /// One double parameter: the single value of the bone; 0x80004005 for a zero value or two
  /// local radii or more.
  long GetManifoldParams(KyrListPtrKyrManifoldBaseParameter& parameters) override;
  /// The location parameters of the local radii, then the radius (0), the radius kind (24), the
  /// section kind (25), the code 3 (31) and false (32).
  long GetManifoldParameters(KyrTopData* topData,
                             KyrListPtrKyrManifoldParameter& parameters) override;
  /// The fillet's spec-change implementation.
  void* CreateUXDRepImpl() override;
  /// The image in `liveBody`, with its value edited, kept or measured again; null when none can
  /// be given.
  KyrDeclarativeManifold* CreateContextualImage(KyrLiveBody* liveBody,
                                                KyrListPtrKyrCellManifold& images,
                                                const KyrRawCollint& sides,
                                                const KyrListPtrKyrCellManifold& contexts,
                                                KyrDeclarativeManifoldCarrierBase* agent,
                                                KyrListPtrKyrFace& faces) override;
  /// False only for a non-empty list of bone fillets.
  bool ContainsOtherKinds(const KyrListPtrKyrDeclarativeManifold& manifolds) override;
  /// Whether `other` is a bone fillet of the same kinds and shape parameter whose value is within
  /// `tolerance` (or whose local radii all find a similar partner).
  bool HasSameSpecification(KyrContextualManifold* other, double tolerance) override;
  /// Keeps every context and side; true.
  bool SelectImageContexts(const KyrListPtrKyrCellManifold& contexts, const KyrRawCollint& sides,
                           KyrListPtrKyrCellManifold& chosenContexts,
                           KyrRawCollint& chosenSides) override;
  /// 0x6060004, the surfaces of fillet faces.
  unsigned GetSurfaceType() override { return 0x6060004u; }

  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  void Move3D(KyrTransfoManager& manager) override;
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;

  /// The values, the contextual dump, the local specifications and their locations.
  void Dump(KyrOrxOutput& out) const override;
  /// Init with empty lists and radius 0 (the kinds stay), then the contextual clear.
  void Clear() override;

  // Stream records (KyrManifoldRecords.cpp).
  /// Written from the first level of the class on (flag 1), not below (flag 0).
  bool _IsStreamable(int level, unsigned char& flag) const override;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

 private:
  void Reset();
  KyrBoneFilletOrx* CreateCopy(KyrGeoFactory* target);
  void GetOwnedLocalSpecs(KyrListPtrKyrManifoldLocalSpec& specs) const;
  double Resolution() const;

  double radius_ = 0.0;
  int filletType_ = KyrFilletTypeBitangent;
  int radiusType_ = 0;
  int sectionType_ = 0;
  double shapeParameter_ = 0.5;
};
