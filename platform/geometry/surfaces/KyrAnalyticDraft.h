#pragma once

#include "KyrDraftSurface.h"
#include "KyrHostedSurface.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"

class KyrCloneManager;
class KyrCurve;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrOrxStream;
class KyrTransfoManager;

/// A draft of a plane or of a cylinder (type 0x6040004): its reference surface turned by the
/// draft angle about its neutral element, so that its normal leans towards the pulling
/// direction. The draft of a plane parallel to the pulling direction is the plane through the
/// neutral line (the line of the reference through the neutral point, orthogonal to the pulling
/// direction) whose normal is cos a n + sin a D (n the reference's normal, D the unit pulling
/// direction, a the angle); the draft of a cylinder whose axis is along the pulling direction is
/// the cone through the neutral circle (the section of the cylinder at the neutral point's
/// height) whose normal is cos a n + sin a D on that circle. A positive angle thus narrows a
/// cylinder whose normal points away from its axis along the pulling direction and widens one
/// whose normal points at it. At angle 0 the draft lies on a copy of the reference.
///
/// That plane, cone or cylinder is the draft's host: the draft has the host's parameters,
/// points, derivatives, inversion, limits and patches and answers it as its canonical surface,
/// so that intersections use the host's closed forms (KyrSurfaceOnHost::ShapeOf).
///
/// Queries: the pulling direction (unit) and the angle in degrees (NewDraftDefinition); the
/// reference surface (the surface the draft is made from); the underlying surface is the host,
/// the surface the draft's points lie on; the neutral element, a line or a circle the draft owns outside any factory, with the
/// neutral point on it. Moves and copies follow the images of the host and the reference and
/// read the angle again from them (a mirror turns its sign).
///
/// Blank state: the draft at angle 0 of the plane z = 0 about the x axis, pulled along y (host
/// and reference outside any factory).
class KyrAnalyticDraft : public KyrHostedSurface<KyrDraftSurface> {
 public:
  /// The draft of `reference` (a plane or a cylinder of `factory`) by `angle` degrees
  /// (|angle| < 90) about its neutral element through the foot of `neutral` on it, pulled along
  /// `pull`, with its host made in `factory`. Null when the reference is neither a plane nor a
  /// cylinder, the pulling direction is null, not orthogonal to the plane's normal or not along
  /// the cylinder's axis (within 1e-9 of the sine of their angle), the angle is outside
  /// (-90, 90), or the factory refuses the host.
  static KyrAnalyticDraft* Make(KyrGeoFactory& factory, KyrSurface* reference,
                                const KyrMathVector& pull, const KyrMathPoint& neutral,
                                double angle);

  /// The draft on `host` of `reference`, pulled along `pull`, by `angle` degrees about the
  /// neutral element through `neutral` (on the reference), in `container`. The constructor
  /// trusts its arguments; Make checks them.
  KyrAnalyticDraft(KyrOrxContainer* container, KyrSurface* host, KyrSurface* reference,
                   const KyrMathVector& pull, double angle, const KyrMathPoint& neutral);
  /// The blank draft in `container`.
  explicit KyrAnalyticDraft(KyrOrxContainer* container);
  ~KyrAnalyticDraft() override;

  /// Meta object of this class ("KyrAnalyticDraft"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  // The draft's queries.
  /// A new definition holding the pulling direction, the angle in degrees and the neutral curve
  /// (GetNeutralCurve), never excluded; the caller deletes it. Never null.
  KyrDraftDefinition* NewDraftDefinition() const override;
  /// The neutral line or circle (the same points, the factory's parameters) made in `factory`;
  /// null when the factory refuses it.
  KyrCurve* NewNeutralCurve(KyrGeoFactory& factory) const override;
  /// The unit pulling direction.
  const KyrMathVector& GetPullingDirection() const { return pull_; }
  /// The draft angle in degrees.
  double GetDraftAngle() const { return angle_; }
  /// The surface the draft is made from, a plane or a cylinder.
  KyrSurface* GetReferenceSurface() const { return reference_; }
  /// The host (see the class comment).
  KyrSurface* GetUnderlyingSurface() override { return host_; }
  /// The neutral line (of the draft of a plane, along n x D) or the neutral circle (of the draft
  /// of a cylinder, about its axis, its normal the pulling direction).
  KyrCurve* GetNeutralCurve() const { return neutralCurve_; }
  /// The neutral point: a point of the neutral element, on both the reference and the draft.
  const KyrMathPoint& GetNeutralPoint() const { return neutral_; }

  /// 0x6040004.
  unsigned int GetVolatileType() const override { return 0x6040004; }
  /// The blank draft in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrAnalyticDraft); }

  // KyrAnalyticDraft_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 427.
  int GetType() const override;
  /// The rank of the record, 2 (above its host and reference).
  int GetStreamPreferedRank() const override;
  /// Writes the record: links the host and the reference; the pulling direction, the angle and
  /// the neutral point.
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; throws KyrOrxStreamError
  /// kBadReference for a host that is not a plane, a cone or a cylinder or a reference that is
  /// not a plane or a cylinder, kCountOutOfRange for a null pulling direction or an angle
  /// outside (-90, 90).
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrAnalyticDraft_Stream.cpp: copies and moves through the managers.
  /// The draft on the images of the host and the reference, in the target factory; null after
  /// a null report without target factory or images.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The same through the transformation manager (the images moved, the pulling direction and
  /// the neutral point moved with them, the angle read from the images), marked modified; the
  /// parameter map of the host's image is recorded for the draft's.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// Moves the host and the reference through the manager and follows them. Raises the freeze
  /// error "AnalyticDraftMove3D" on a frozen draft.
  void Move3D(KyrTransfoManager& manager) override;

 protected:
  /// The host and the reference.
  void GetLinkedObjects(std::vector<KyrOrxObject*>& linked) const override;

 private:
  /// Holds `host` and `reference`, keeps the direction, angle and point, and makes the neutral
  /// curve again.
  void SetParts(KyrSurface* host, KyrSurface* reference, const KyrMathVector& pull, double angle,
                const KyrMathPoint& neutral);
  /// The host, reference, direction, angle and point of the image through `manager` (false
  /// when an image is missing), recording the host's parameter map for the draft.
  bool ImagesThrough(KyrCloneManager& manager, KyrSurface*& host, KyrSurface*& reference,
                     KyrMathVector& pull, double& angle, KyrMathPoint& neutral);
  /// The draft on the images through `manager` in its target factory; null without target
  /// factory (after a null report) or images.
  KyrAnalyticDraft* CopyThrough(KyrCloneManager& manager);

  KyrSurface* reference_ = nullptr;
  KyrMathVector pull_{0.0, 1.0, 0.0};
  double angle_ = 0.0;
  KyrMathPoint neutral_;
  KyrCurve* neutralCurve_ = nullptr;
};
