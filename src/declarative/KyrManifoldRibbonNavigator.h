#pragma once

#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrOrxStreamAttribute.h"

class KyrCurve;
class KyrDRepNavigator;
class KyrGeoFactory;
class KyrHVertex;
class KyrLiveBody;
class KyrManifoldParameter;
class KyrMathDirection;
class KyrMathPoint;
class KyrOrxAttrId;
class KyrOrxContainer;
class KyrOrxOutput;
class KyrOrxStream;
class KyrSoftwareConfiguration;
struct KyrOrxAttributeDef;

/// The navigator of one ribbon declarative manifold of a live body (a bone fillet, a joint
/// fillet, a bone chamfer or a draft): its kind, its parameters, its cells, supports and
/// contexts, and the halos of its parameters. It only reads the live body and the ribbon, which
/// it does not own.
///
/// Answers: 0 done, 1 a plain no (a variable fillet has no single radius), 0x80004005 failure;
/// every query that needs the ribbon fails without one (GetAllCellManifolds then answers 0 and
/// does nothing). Reading a record of another version than 1 raises the invalid-internal-data
/// error (source file "KyrManifoldRibbonNavigator").
///
/// Record (Stream / UnStream): short "Version" (1); boolean "" live body linked; when linked,
/// unsigned long "" the tag of the live body's body; unsigned long "" the ribbon's tag (0 for
/// none); boolean "EditionMode".
class KyrManifoldRibbonNavigator : public KyrOrxStreamAttribute {
 public:
  /// The kind of a ribbon, as GetRibbonType writes it.
  enum KyrRibbonType : int {
    kNone = 0,
    kBoneFillet = 1,
    kJointFillet = 2,
    kBoneChamfer = 3,
    kDraft = 4,
  };
  /// The kind of a chamfer as GetChamferParameters writes it (0 for a kind it does not map).
  enum KyrChamferType : int {
    kChamferUnknown = 0,
    kChamferTwoDistances = 1,
    kChamferDistanceAngle = 2,
    kChamferDistanceAngleOneSide = 3,
    kChamferApproxTwoDistances = 4,
    kChamferChordLength = 5,
  };

  KyrManifoldRibbonNavigator();
  /// The live body and ribbon of `other` (both null for a null pointer).
  explicit KyrManifoldRibbonNavigator(const KyrManifoldRibbonNavigator* other);
  /// The live body of `navigator` (null for a null navigator) and `ribbon`.
  KyrManifoldRibbonNavigator(KyrDRepNavigator* navigator, KyrDeclarativeManifold* ribbon);
  KyrManifoldRibbonNavigator(KyrLiveBody* liveBody, KyrDeclarativeManifold* ribbon);
  KyrManifoldRibbonNavigator(const KyrManifoldRibbonNavigator& other);
  KyrManifoldRibbonNavigator& operator=(const KyrManifoldRibbonNavigator& other);
  ~KyrManifoldRibbonNavigator() override;
  KYR_DECLARE_POOL();

  /// Secures the identifier "KyrManifoldRibbonNavigator" (domain "Orx_DRep_Navigator", under
  /// the manifold navigators) once.
  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// An empty navigator, for reading records.
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override;
  const KyrOrxAttributeDef* GetAttributeDefinition() const override;

  /// The platform dump, "Private information: ", the local specifications owned by the ribbon,
  /// and for a draft its implementation's dump.
  void Dump(KyrOrxOutput& out) const override;
  /// The record with links by tag; `factory` is not read. Stream raises the invalid-internal-
  /// data error for a linked live body without body.
  virtual void Stream(KyrGeoFactory* factory, KyrOrxStream& stream) const;
  /// Reads the record, finding the tags in `container` (objects of another kind give null).
  virtual void UnStream(KyrGeoFactory* factory, KyrOrxStream& stream,
                        KyrOrxContainer* container);

  virtual KyrManifoldRibbonNavigator* GetAsRibbonNavigator() { return this; }
  /// 2 for a bone fillet, 3 for a bone chamfer; 0x80004005 (nothing written) otherwise.
  virtual long GetDeclarativeType(int& type) const;
  /// Appends the cells of every cell manifold of the ribbon: 0.
  virtual long GetCells(KyrListPtrKyrCell& cells) const;
  /// Replaces `manifolds` by the ribbon's cell manifolds: 0 (also without ribbon, untouched).
  virtual long GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) const;
  /// Writes 0, then the kind of the ribbon: 0, or 0x80004005 without ribbon.
  virtual long GetRibbonType(KyrRibbonType& type) const;
  /// The radius of a constant bitangent bone fillet: 0; 1 (nothing written) for a variable or
  /// tritangent fillet.
  virtual long GetFilletRadius(double& radius) const;
  /// The minimum and maximum of the local radii: 0; 1 without local radius; 0x80004005 with
  /// one.
  virtual long GetFilletMinMaxRadius(double& minimum, double& maximum) const;
  /// The convexity of the bone fillet in the live body's body: 0.
  virtual long GetFilletConvexity(short& convexity) const;
  /// The two support lists of a bone fillet or bone chamfer (side 0, side 1): 0.
  virtual long GetSupports(KyrListPtrKyrCellManifold supports[2]) const;
  /// The ribbon's contexts (without those of its local specifications): 0, or 0x80004005 for a
  /// ribbon that is not contextual.
  virtual long GetContexts(KyrListPtrKyrCellManifold& contexts) const;
  virtual long GetFilletRadiusType(KyrFilletRadiusType& type) const;
  virtual long GetFilletSectionType(KyrFilletSectionType& type) const;
  /// The angle and pulling direction of a draft: 0 when the draft gives them.
  virtual long GetDraftAngle(double& angle) const;
  virtual long GetDraftPullingDirection(KyrMathDirection& direction) const;
  /// Writes the negation of IsBoneFilletVariable.
  virtual long IsBoneFilletConstant(unsigned char& constant) const;
  /// 1 when the bone fillet has a local radius, else 0: 0.
  virtual long IsBoneFilletVariable(unsigned char& variable) const;
  /// Writes type 0, then the chamfer's two values and its kind: 0, or 0x80004005 for a ribbon
  /// that is not a bone chamfer.
  virtual long GetChamferParameters(double& first, double& second, KyrChamferType& type) const;

  // Halos (KyrManifoldRibbonNavigator_Halo.cpp).
  virtual long EstimateHalo(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                            KyrHVertex* vertex, KyrCurve*& halo, KyrBody* body) const;
  virtual long EstimateHalo(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                            KyrManifoldParameter* parameter, KyrCurve*& halo, KyrBody* body) const;
  virtual long EstimateHalo(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                            const KyrMathPoint& point, KyrCurve*& halo, double& ratio,
                            double& length, KyrBody* body) const;
  virtual long EstimateHalo(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                            const KyrMathPoint& point, KyrCurve*& halo, double& radius,
                            double& ratio, double& length, KyrBody* body) const;
  virtual long EstimateRHalo(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                             const double* ratio, double& length, KyrCurve*& halo,
                             double& radius, KyrMathPoint* point, KyrBody* body) const;
  virtual long EstimateDHalo(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                             const double* distance, double& ratio, KyrCurve*& halo,
                             double& radius, KyrMathPoint* point, KyrBody* body) const;
  long ReconvergeHaloOnRadius(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                              double& radius, const KyrMathPoint& point, KyrCurve*& halo) const;

  virtual KyrLiveBody* GetLiveBody() const { return liveBody_; }
  /// The radius and kind of a bone fillet: a tritangent fillet gives 0.0 and its kind, any
  /// other the bone's radius and the bitangent kind: 0.
  virtual long GetFilletRadius(double& radius, KyrFilletType& type) const;

  KyrDeclarativeManifold* GetDeclarativeManifoldRibbon() const { return ribbon_; }
  void SetEditionMode(unsigned char mode) { editionMode_ = mode; }
  unsigned char GetEditionMode() const { return editionMode_; }

 protected:
  void Init(KyrLiveBody* liveBody, KyrDeclarativeManifold* ribbon);
  void EndInit() {}

 private:
  /// The ribbon as a bone fillet when GetRibbonType says it is one, else null.
  KyrBoneFillet* BoneFillet() const;

  KyrLiveBody* liveBody_ = nullptr;
  KyrDeclarativeManifold* ribbon_ = nullptr;
  unsigned char editionMode_ = 0;
};

/// A navigator on `ribbon` of `liveBody`; null for a null manifold or one that is none of bone
/// fillet, joint fillet, bone chamfer and draft.
KyrManifoldRibbonNavigator* KyrCreateManifoldRibbonNavigator(KyrLiveBody* liveBody,
                                                             KyrDeclarativeManifold* ribbon);
