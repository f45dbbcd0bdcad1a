#pragma once

#include "KyrHostedSurface.h"
#include "KyrListTypes.h"
#include "KyrOffsetSurface.h"

class KyrCloneManager;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrOrxStream;
class KyrTransfoManager;

/// An exact offset (type 0x6080004): the points of its reference surface moved by the offset
/// value along the reference's normal, for a reference that is a plane, a cylinder, a sphere, a
/// cone or a torus, or a surface on such a host (a rolling-ball fillet, a draft, a chamfer, an
/// offset of an elementary surface), whose offset is that of its host: it has its host's
/// parameters and normals. The offset of a plane is the parallel plane of the same frame, of a cylinder the
/// cylinder of the same frame whose radius grows by the value where the normal points away from
/// the axis, of a sphere the concentric sphere alike, of a torus the torus of the same frame,
/// major radius and tube start whose minor radius grows alike. The offset of a cone is the
/// coaxial cone of the same directions and half angle a whose origin moves along the axis by
/// -s d sin a and whose radius there grows by s d cos a (s = +1 where the normal points away
/// from the axis): its apex moves along the axis by -s d / sin a. That surface is the offset's
/// host: the offset has the host's parameters, points, derivatives, inversion, limits and
/// patches, answers it as its canonical surface, and its parameters are the reference's
/// (MapToReference is the identity).
///
/// The offset value is read from the host and the reference (the signed distance from the
/// reference to the host along the reference's normal), so moves, copies and records keep it
/// exact: a scaling scales it; a mirror turns the reference's normal, and with it the sign.
///
/// Blank state: the plane z = 0 over itself (value 0, outside any factory).
class KyrAnalyticOffset : public KyrHostedSurface<KyrOffsetSurface> {
 public:
  /// The offset of `reference` by `value` (length units, signed along its normal), with its
  /// host made in `factory`, valid over the reference's parameters `limits` (null or empty:
  /// the reference's own limits). Throws KyrGeometricObjectsInputError kOffsetRefused naming
  /// "AnalyticOffset::Make" for a null reference, a reference that is not a plane, a cylinder,
  /// a sphere, a cone or a torus nor a surface of rank 2 on one (the offset of a surface on a
  /// host is ranked 3, and no rank is left above it), a value that is not finite, a value that takes a cylinder's,
  /// a sphere's or a torus's minor radius to the resolution or below (the offset would meet its
  /// axis, centre or tube's centre line), a torus's tube to its axis, a cone's radius at its
  /// origin below 0, or a cone's offset towards its axis to the axis within the heights of
  /// `limits` (the offset would pass its apex there).
  static KyrAnalyticOffset* Make(KyrGeoFactory& factory, KyrSurface* reference, double value,
                                 const KyrSurLimits* limits = nullptr);

  /// The offset of `reference` on `host`, in `container`. The constructor trusts its arguments;
  /// Make checks them.
  KyrAnalyticOffset(KyrOrxContainer* container, KyrSurface* host, KyrSurface* reference);
  /// The blank offset in `container`.
  explicit KyrAnalyticOffset(KyrOrxContainer* container);
  ~KyrAnalyticOffset() override;

  /// Meta object of this class ("KyrAnalyticOffset"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  // The offset's queries.
  /// The reference surface.
  KyrSurface* GetReferenceSurface() const override { return reference_; }
  /// The signed offset value (see the class comment).
  double GetOffsetValue() const override { return value_; }
  /// `param` itself: the host has the reference's parameters.
  KyrSurParam MapToReference(const KyrSurParam& param) const override { return param; }
  /// The host, the surface the offset's points lie on.
  KyrSurface* GetUnderlyingSurface() override { return host_; }

  /// 0x6080004.
  unsigned int GetVolatileType() const override { return 0x6080004; }
  /// The blank offset in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrAnalyticOffset); }

  // KyrAnalyticOffset_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 428.
  int GetType() const override;
  /// The rank of the record, above its host and reference: 2 for the offset of an elementary
  /// surface, 3 for that of a surface on a host.
  int GetStreamPreferedRank() const override;
  /// Writes the record: links the host and the reference; no field.
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; throws KyrOrxStreamError
  /// kBadReference for a host that is not a plane, a cylinder, a sphere, a cone or a torus.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrAnalyticOffset_Stream.cpp: copies and moves through the managers.
  /// The offset on the images of the host and the reference, in the target factory; null after
  /// a null report without target factory or images.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The same through the transformation manager, marked modified; the parameter map of the
  /// host's image is recorded for the offset's.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// Moves the host and the reference through the manager and follows them. Raises the freeze
  /// error "AnalyticOffsetMove3D" on a frozen offset.
  void Move3D(KyrTransfoManager& manager) override;

 protected:
  /// The host and the reference.
  void GetLinkedObjects(std::vector<KyrOrxObject*>& linked) const override;

 private:
  /// Holds `host` and `reference` and reads the offset value from them.
  void SetParts(KyrSurface* host, KyrSurface* reference);
  /// The manager's images of the host and the reference (false when one is missing),
  /// recording the host's parameter map for the offset.
  bool ImagesThrough(KyrCloneManager& manager, KyrSurface*& host, KyrSurface*& reference);

  KyrSurface* reference_ = nullptr;
  double value_ = 0.0;
};
