#pragma once

#include "KyrExtrusionManifoldAttribute.h"

class KyrCylindricalExtrusionUtilities;
class KyrMathLine;

/// The extrusion attribute of a hole: a cylindrical cut, possibly stepped, with a countersink or
/// a counterbore, tapered, or general. It keeps the hole type and, in records of older writers,
/// the faces between the hole's steps; the hole's parameters come from the geometry on demand.
///
/// Hole types: 0 Unknown, 1 Simple, 2 CounterBored, 3 CounterSink, 4 CounterDrilled, 5 General,
/// 6 Tapered. Clog types (the bottom): 0 Unknown, 1 Clog-less, 2 Flat, 3 Conical, 4 Spherical.
///
/// Record: the extrusion record, then, from version 3, a header block of kind 1 { short hole type
/// (from version 6); the intermediate-face list (always written empty) }, labels "".
class KyrHoleManifoldAttribute : public KyrExtrusionManifoldAttribute {
 public:
  KYR_DECLARE_POOL();

  enum KyrHoleType {
    Unknown = 0,
    Simple = 1,
    CounterBored = 2,
    CounterSink = 3,
    CounterDrilled = 4,
    General = 5,
    Tapered = 6
  };
  enum KyrHoleClogType { ClogUnknown = 0, ClogLess = 1, Flat = 2, Conical = 3, Spherical = 4 };

  KyrHoleManifoldAttribute(KyrSoftwareConfiguration* configuration, const KyrMathVector& direction,
                           const KyrListPtrKyrCellManifold& extrusions,
                           const KyrListPtrKyrCellManifold& supports,
                           const KyrListPtrKyrCellManifold& ends,
                           const KyrListPtrKyrCellManifold& exits, KyrHoleType type);
  KyrHoleManifoldAttribute(KyrSoftwareConfiguration* configuration, const KyrMathVector& direction,
                           const KyrListPtrKyrFace& extrusions, const KyrListPtrKyrFace& supports,
                           const KyrListPtrKyrFace& ends, const KyrListPtrKyrFace& exits,
                           KyrHoleType type);
  KyrHoleManifoldAttribute(KyrSoftwareConfiguration* configuration, const KyrMathVector& direction,
                           const KyrListPtrKyrPrototypeExtrusion& prototypes,
                           const KyrListPtrKyrCellManifold& supports,
                           const KyrListPtrKyrCellManifold& supportDressUps,
                           const KyrListPtrKyrCellManifold& ends,
                           const KyrListPtrKyrCellManifold& endDressUps,
                           const KyrListPtrKyrCellManifold& exits, KyrHoleType type);
  KyrHoleManifoldAttribute();
  ~KyrHoleManifoldAttribute() override;

  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override;
  const KyrOrxAttributeDef* GetAttributeDefinition() const override;

  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream) override;
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  long CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& carried, KyrCellManifoldGroup* image,
                            KyrCellManifoldsManager* manager,
                            KyrManifoldAttribute*& result) override;
  /// A new hole attribute of the prototype form over the images through `journal`, with this
  /// attribute's hole type. A null journal, prototype or prototype image throws the
  /// invalid-internal-data error.
  KyrHoleManifoldAttribute* CreateImageThroughJournal(KyrOrxJournalList* journal) const;
  /// The extrusion dump, then the type, its parameters and the clog.
  void Dump(KyrOrxOutput& out) const override;
  /// The extrusion equivalence, then the type, its parameters, the intermediate faces and the
  /// clog.
  bool IsEquivalentTo(const KyrManifoldAttribute& other, KyrGeoFactory* factory) override;
  KyrHoleManifoldAttribute* GetAsHoleManifoldAttribute() override { return this; }
  /// A new KyrCellManifoldHoleNavigator on `group` of `liveBody` (the topological data unused); the
  /// caller owns it.
  KyrCellManifoldGroupNavigator* CreateGroupNavigator(KyrLiveBody* liveBody, KyrTopData* topData,
                                                      KyrCellManifoldGroup* group) override;

  virtual KyrHoleType GetHoleType() const { return holeType_; }
  // Parameters of each type: 0, or 0x80004005 (outputs 0) for a hole of another type or
  // without the geometry they need.
  virtual long GetSimpleHoleParameters(double& diameter);
  virtual long GetTaperedHoleParameters(double& diameter, double& angle);
  virtual long GetCountersunkHoleParameters(double& primaryDiameter, double& countersinkAngle);
  virtual long GetCounterboredHoleParameters(double& primaryDiameter, double& counterboreDiameter);
  virtual long GetCounterdrilledHoleParameters(double& primaryDiameter,
                                               double& counterdrillDiameter, double& angle);
  /// Appends the feature pieces of the dress-ups, the prototypes and the ends; 0.
  virtual long GetHoleSignature(KyrListValKyrFeaturePiece& pieces, const KyrLiveBody& liveBody);
  /// The shape of the hole's bottom and, for a conical one, its tip angle.
  virtual void GetClogType(KyrHoleClogType& type, double& tipAngle);
  virtual void SetIntermediateFaces(const KyrListPtrKyrFace& faces);
  /// The faces between the steps: those of the first prototype's transition manifolds (the face
  /// list without prototype), and from version 11 for a countersink those of the support
  /// dress-ups.
  virtual void GetIntermediateFaces(KyrListPtrKyrFace& faces);

  /// The axis of the hole; `ambiguous` when its orientation is not fixed by the feature (a hole
  /// without counter step and without end).
  void GetAxis(KyrMathLine& axis, bool& ambiguous);
  double GetMaxDiameter();
  double GetMinDiameter();
  double GetDepth();
  void GetConeDiameter(double& smallest, double& largest);
  void IsConicalFace(const KyrListPtrKyrFace& faces, bool& conical);
  /// The depth beyond the main step, computed on the first call.
  double GetAdditionalDepth();
  // The computations of the additional depth along `axis`; each stores its result.
  /// The length along the axis of the faces of the step with the larger radius.
  void CalculateAdditionalDepthForBoredAndDrilled(const KyrMathLine& axis);
  /// The length along the axis of the faces of the support dress-ups (the countersink).
  void CalculateAdditionalDepthForCounterSunkHole(const KyrMathLine& axis);
  /// The length along the axis of the extruded faces (the cone).
  void CalculateDepthForTaperedHole(const KyrMathLine& axis);

 private:
  /// The radius of the hole's main cylinder; 0 (after a report) when none is found.
  double GetRadius();
  /// Whether the queries read the faces (the newer behaviour) rather than the declarative
  /// manifolds.
  bool ReadsFaces() const;
  /// The length along `axis` of `faces`, measured with the attribute's factory.
  double LengthAlong(const KyrListPtrKyrFace& faces, const KyrMathLine& axis);
  /// The two diameters of a stepped hole (counterbore or counterdrill): 0, or 0x80004005.
  /// `reportOnlyZero` keeps the outputs of the declarative reading when a radius is 0.
  long GetSteppedDiameters(double& primary, double& second, bool reportOnlyZero);

  KyrCylindricalExtrusionUtilities* cylindricalUtilities_ = nullptr;

  KyrHoleType holeType_ = Unknown;
  double additionalDepth_ = 0.0;
  bool additionalDepthComputed_ = false;
  KyrListPtrKyrFace intermediateFaces_;
};
