#pragma once

#include "KyrListTypes.h"
#include "KyrSurface.h"

class KyrCloneManager;
class KyrIOrxObject;
class KyrMathPlane;
class KyrOrxStream;
class KyrTransfoManager;

/// A plane (type 0x6090004) with an orthonormal affine parametrisation:
/// P(u, v) = origin + u first + v second, where first and second are orthonormal; its normal is
/// first x second. The parameters are lengths along the two directions; the second derivatives
/// are null; point inversion is the orthogonal projection.
///
/// Maximal limits: [-L, L] x [-L, L], L the infinite length of the plane's tolerances. The plane
/// is open in u and v, canonical and basic (it answers itself for both), parametrised by length
/// (scale 1), and made of one patch: its maximal limits, with the box of their four corners.
/// Own limits: a plane may be given limits of its own inside its maximal limits (SetLimits, or
/// the factory's CreatePlane with limits); GetLimits and its patch then answer them. They are
/// kept by copies and moves (scaled with the parameters) and written after the frame in its
/// record.
/// Blank state: the plane z = 0 (origin (0, 0, 0), directions x and y).
class KyrPlane : public KyrSurface {
 public:
  /// The plane through `origin` with the directions `first` and `second` in `container`. The two
  /// must be orthonormal; the factory's CreatePlane members make them so and are the way to make
  /// a plane in a model.
  KyrPlane(KyrOrxContainer* container, const KyrMathPoint& origin, const KyrMathVector& first,
           const KyrMathVector& second);
  /// The plane z = 0 in `container`.
  explicit KyrPlane(KyrOrxContainer* container);

  /// Meta object of this class ("KyrPlane"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The point at (0, 0).
  const KyrMathPoint& GetOrigin() const { return origin_; }
  /// The unit direction of u.
  const KyrMathVector& GetFirstDirection() const { return first_; }
  /// The unit direction of v.
  const KyrMathVector& GetSecondDirection() const { return second_; }
  /// The unit normal, first x second.
  const KyrMathVector& GetNormal() const { return normal_; }

  /// origin + u first + v second.
  KyrMathPoint EvalPoint(const KyrSurParam& param) const override;
  /// first and second.
  void EvalFirstDerivatives(const KyrSurParam& param, KyrMathVector& du,
                            KyrMathVector& dv) const override;
  /// Three null vectors.
  void EvalSecondDerivatives(const KyrSurParam& param, KyrMathVector& duu, KyrMathVector& duv,
                             KyrMathVector& dvv) const override;
  /// The orthogonal projection: u = (point - origin).first, v = (point - origin).second; always
  /// true.
  bool InvertPoint(const KyrMathPoint& point, KyrSurParam& param) const override;
  /// The plane's own limits when it has some, else its maximal limits (see the class comment).
  void GetLimits(KyrSurLimits& limits) const override;
  /// [-L, L] x [-L, L].
  void GetMaxLimits(KyrSurLimits& limits) const;
  /// Whether the plane has limits of its own.
  bool HasOwnLimits() const { return !ownLimits_.IsEmpty(); }
  /// Gives the plane `limits` as its own; empty limits take them away. Limits that are not
  /// inside the maximal limits are refused (false, nothing changes). Raises the freeze error
  /// "PlaneSetLimits" on a frozen plane.
  bool SetLimits(const KyrSurLimits& limits);

  // KyrPlane_Queries.cpp
  /// Gives in `plane` the mathematical plane: the origin and the unit normal.
  void GetMathPlane(KyrMathPlane& plane) const;
  /// False: a plane is open.
  bool IsClosedU() const override;
  /// False: a plane is open.
  bool IsClosedV() const override;
  /// The plane itself.
  KyrSurface* GetCanonicalSurface() override;
  /// The plane itself.
  KyrSurface* GetUnderlyingSurface() override;
  /// 1: the parameters are lengths.
  double GetParamTransformationScale() const override;
  /// One patch: 1 and 1.
  void GetNumberOfPatches(int& countU, int& countV) const override;
  /// For (1, 1) the maximal limits (true); false for any other index.
  bool GetPatchLimits(int indexU, int indexV, KyrSurLimits& limits) const override;
  /// For (1, 1) the box of the four corners of the maximal limits (true); false otherwise.
  bool GetPatchBox(int indexU, int indexV, KyrMathBox& box) const override;
  /// (1, 1) for every parameter.
  void GetPatchOfParam(const KyrSurParam& param, int& indexU, int& indexV) const override;

  /// 0x6090004.
  unsigned int GetVolatileType() const override;
  /// The plane z = 0 in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrPlane); }

  // KyrPlane_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 421.
  int GetType() const override;
  /// The rank of the record, 1: above the objects it refers to.
  int GetStreamPreferedRank() const override;
  /// Writes the record: no linked object; the origin and the two directions, nine Doubles (the
  /// normal is made again).
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; a refused record leaves it
  /// unchanged. Throws KyrOrxStreamError kCountOutOfRange for a value that is not finite or
  /// directions whose cross product is null.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrPlane_Clone.cpp: copies and moves through the managers (see KyrCloneManager).
  /// The same plane in the target factory; null after a null report without target factory.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The plane through the image of the origin along the images of the two directions made unit
  /// again, in the target factory, marked modified. Its parameters are lengths: under a scaling
  /// of ratio k the image reads (k u, k v), the parameter map recorded in the manager
  /// (SetTransfoUV); a mirror keeps the parameters and turns the normal over (the image of u x v
  /// is -(image of u) x (image of v)). Null after a null report without target factory.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// Replaces the origin, the directions and the normal as CloneAndMove3D makes them, and records
  /// the same parameter map. Raises the freeze error "PlaneMove3D" on a frozen plane.
  void Move3D(KyrTransfoManager& manager) override;

 private:
  KyrMathPoint origin_;
  KyrMathVector first_{1.0, 0.0, 0.0};
  KyrMathVector second_{0.0, 1.0, 0.0};
  KyrMathVector normal_{0.0, 0.0, 1.0};
  KyrSurLimits ownLimits_;
};
