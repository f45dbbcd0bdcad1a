#pragma once

#include "KyrListTypes.h"
#include "KyrPoint.h"

class KyrCloneManager;
class KyrIOrxObject;
class KyrOrxStream;
class KyrTransfoManager;

/// A point given by its coordinates (type 0x4100003). Blank state: the origin.
class KyrCartesianPoint : public KyrPoint {
 public:
  /// A point at `position` in `container`. The factory's CreateCartesianPoint is the way to make
  /// one in a model.
  explicit KyrCartesianPoint(KyrOrxContainer* container,
                             const KyrMathPoint& position = KyrMathPoint());

  /// Meta object of this class ("KyrCartesianPoint"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The coordinates of the point.
  KyrMathPoint GetMathPoint() const override { return position_; }

  /// 0x4100003.
  unsigned int GetVolatileType() const override;
  /// A cartesian point at the origin in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrCartesianPoint); }

  // KyrCartesianPoint_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 401.
  int GetType() const override;
  /// The rank of the record, 5: above the objects it refers to.
  int GetStreamPreferedRank() const override;
  /// Writes the record: no linked object; Double "X", "Y", "Z".
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; a refused record leaves it
  /// unchanged. Throws KyrOrxStreamError kCountOutOfRange for a coordinate that is not finite.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrCartesianPoint_Clone.cpp: copies and moves through the managers (see KyrCloneManager).
  /// A point at the same coordinates in the target factory; null after a null report without
  /// target factory.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// A point at the image of the coordinates in the target factory, marked modified; null after
  /// a null report without target factory.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// Replaces the coordinates by their image. Raises the freeze error "CartesianPointMove3D" on
  /// a frozen point.
  void Move3D(KyrTransfoManager& manager) override;

 private:
  KyrMathPoint position_;
};
