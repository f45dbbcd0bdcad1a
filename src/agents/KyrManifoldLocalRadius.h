#pragma once

#include "KyrListTypes.h"
#include "KyrManifoldLocalDescription.h"

class KyrHVertex;

/// A local radius: a radius, and optionally an angle, at an H-vertex of a fillet ribbon, with an
/// optional through-joint context (the number, from 1, of a context of the location's joint)
/// that restricts where it applies; the context is not streamed.
///
/// Registered as "KyrManifoldLocalRadius" in the domain "Orx_DRep" over the local specification;
/// its creation gives a default object (no location, identifier 0, radius 0, no angle).
class KyrManifoldLocalRadius : public KyrManifoldLocalSpec {
 public:
  KYR_DECLARE_POOL();

  /// No location, identifier 0, radius 0, no angle, context 0.
  KyrManifoldLocalRadius();
  /// Releases the angle.
  ~KyrManifoldLocalRadius() override;

  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// A default local radius.
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override { return GetId(); }

  /// A new local radius attached to `manifold` at `location` with `radius`, a copy of `*angle`
  /// when given, and `id` (a new identifier of the manifold when 0); null for a null manifold or
  /// location, or a manifold that does not accept attributes.
  static KyrManifoldLocalRadius* Create(KyrDeclarativeManifold* manifold, KyrHVertex* location,
                                        double radius, const double* angle, unsigned int id);

  /// The location as an H-vertex, or null.
  KyrHVertex* GetLocation() const;
  double GetRadius() const { return radius_; }
  /// The angle, null when unspecified (owned by the local radius).
  double* GetAngle() const { return angle_; }
  int GetThroughJointContext() const { return context_; }
  void SetThroughJointContext(int context) { context_ = context; }
  /// Whether the local radius applies among the `count` lists: true without context, location or
  /// joint, or with a context beyond the joint's; else whether a list shares a cell manifold
  /// with that context of the joint. The joint of the location is the location as an
  /// intersection H-vertex (the meeting of the ribbons); ratio and distance H-vertices have none.
  bool IsInside(KyrListPtrKyrCellManifold* lists, int count) const;

  /// The base test (the identifiers are not compared when this one is 0), then: `other` is a
  /// local radius, this one has a location, the radii differ by less than `tolerance` and the
  /// angles are both unspecified or differ by less than the length-test tolerance of the
  /// location's factory.
  bool HasSimilarData(KyrManifoldLocalSpec* other, double tolerance) override;
  /// The base dump, then " Radius=", " Angle=" (or "unspecified"), the context when set, " ".
  void Dump(KyrOrxOutput& out) const override;
  KyrManifoldLocalRadius* GetAsManifoldLocalRadius() override { return this; }
  /// Null unless the transformation is a similitude and the location has an image; otherwise a
  /// copy on that image with the radius scaled (not attached).
  KyrManifoldLocalSpec* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// Create on `manifold` with the location, radius and angle, the same identifier when
  /// `keepId` is set (else GetNewId of the manifold and this identifier), and the context.
  KyrManifoldLocalSpec* Clone(KyrDeclarativeManifold* manifold, bool keepId) override;
  /// Null when the location has no image in `manager`; otherwise a copy on the image with the
  /// same identifier, radius, angle and context (not attached).
  KyrManifoldLocalSpec* Clone(KyrCloneManager& manager) override;

  /// Short version 1, "Radius", "AngleValue" (0 when unspecified), "AngleSpecified", then the
  /// base part.
  void Stream(KyrOrxStream& stream) const override;
  /// Reads what Stream writes (the base part from version 1 on) and sets the context to 0; a
  /// version above 1 is the invalid-internal-data error.
  void UnStream(KyrOrxStream& stream) override;
  using KyrManifoldLocalSpec::UnStream;

 protected:
  KyrManifoldLocalRadius(KyrHVertex* location, double radius, const double* angle, unsigned int id);

 private:
  double radius_ = 0.0;
  double* angle_ = nullptr;
  int context_ = 0;
};
