#pragma once

#include "KyrFilletSurface.h"
#include "KyrHostedSurface.h"
#include "KyrListTypes.h"

class KyrCloneManager;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrOrxStream;
class KyrPlane;
class KyrTransfoManager;

/// A chamfer between two planes (type 0x6010004, a procedural fillet surface whose section is a
/// chamfer): the plane that cuts the edge line E of the two supports by a flat band, meeting the
/// first support along the line at the distance d1 from E and the second along the line at the
/// distance d2, on the sides of the supports where the material lies. That plane is the
/// chamfer's host: the chamfer has the host's parameters (u along E, v across the band from the
/// first support's line, v = 0, to the second's), points, derivatives, inversion, limits and
/// patches, and answers it as its canonical surface; the host's normal points away from the
/// material (towards E).
///
/// Section: a code and two values, read from the host and the supports, so that moves, copies
/// and records keep them exact (a scaling scales the distances, never the angles):
/// - 3: the two distances d1 and d2;
/// - 4: the distance d1 and the angle in radians between the band and the first support;
/// - 7: the band's width (the distance between its two lines) and the angle in radians between
///   the band and the first support.
/// No approximate values (those of code 31) are kept.
///
/// Blank state: the plane z = 0 between no supports, code 3, values 0.
class KyrAnalyticChamfer : public KyrHostedSurface<KyrProceduralFilletSurface> {
 public:
  /// The chamfer of code `code` (3, 4 or 7) and values `first` and `second` between the planes
  /// `support0` and `support1`, the material on the side `side0` of the first plane's normal
  /// (+1 along it, -1 against it) and `side1` of the second's, with its host made in `factory`.
  /// Null for a null or parallel support (within 1e-9), another code, a distance not above the
  /// resolution, or an angle that leaves no band (not within (0, pi - the supports' angle)).
  static KyrAnalyticChamfer* MakeBetweenPlanes(KyrGeoFactory& factory, KyrPlane* support0,
                                               KyrPlane* support1, int side0, int side1, int code,
                                               double first, double second);

  /// The chamfer of code `code` on `host` between `support0` and `support1`, in `container`.
  /// The constructor trusts its arguments; the maker checks them.
  KyrAnalyticChamfer(KyrOrxContainer* container, KyrSurface* host, KyrSurface* support0,
                     KyrSurface* support1, int code);
  /// The blank chamfer in `container`.
  explicit KyrAnalyticChamfer(KyrOrxContainer* container);
  ~KyrAnalyticChamfer() override;

  /// Meta object of this class ("KyrAnalyticChamfer"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  // The procedural surface's queries.
  /// The first (0) or the second (1) support; null for another side.
  KyrSurface* GetSupportSurface(int side) const override;
  /// The code and the two values of the section (see the class comment); true.
  bool GetSection(int& code, double& first, double& second) const override;
  /// The host, the plane the chamfer's points lie on.
  KyrSurface* GetUnderlyingSurface() override { return host_; }

  /// 0x6010004.
  unsigned int GetVolatileType() const override { return 0x6010004; }
  /// The blank chamfer in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrAnalyticChamfer); }

  // KyrAnalyticChamfer_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 429.
  int GetType() const override;
  /// The rank of the record, 2 (above its host and supports).
  int GetStreamPreferedRank() const override;
  /// Writes the record: links the host and the two supports; Long "Code".
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; throws KyrOrxStreamError
  /// kBadReference for a host or a support that is not a plane, kCountOutOfRange for a code
  /// other than 3, 4 and 7.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrAnalyticChamfer_Stream.cpp: copies and moves through the managers.
  /// The chamfer on the images of the host and the supports, in the target factory; null after
  /// a null report without target factory or images.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The same through the transformation manager, marked modified; the parameter map of the
  /// host's image is recorded for the chamfer's.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// Moves the host and the supports through the manager and follows them. Raises the freeze
  /// error "AnalyticChamferMove3D" on a frozen chamfer.
  void Move3D(KyrTransfoManager& manager) override;

 protected:
  /// The host and the two supports.
  void GetLinkedObjects(std::vector<KyrOrxObject*>& linked) const override;

 private:
  /// Holds the parts and reads the section's values from them.
  void SetParts(KyrSurface* host, KyrSurface* support0, KyrSurface* support1, int code);
  /// The manager's images of the host and the supports (false when one is missing), recording
  /// the host's parameter map for the chamfer.
  bool ImagesThrough(KyrCloneManager& manager, KyrSurface*& host, KyrSurface*& support0,
                     KyrSurface*& support1);

  KyrSurface* supports_[2] = {nullptr, nullptr};
  int code_ = 3;
  double values_[2] = {0.0, 0.0};
};
