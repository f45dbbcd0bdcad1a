#pragma once

#include "KyrCurve.h"
#include "KyrListTypes.h"
#include "KyrMathDirection.h"

class KyrCloneManager;
class KyrIOrxObject;
class KyrMathLine;
class KyrOrxStream;
class KyrTransfoManager;

/// A line of space (type 0x3500003), P(t) = origin + t vector. The vector is kept as given, so a
/// line made from two points A and B (vector B - A) passes through A at t = 0 and B at t = 1,
/// and a line made along a direction (a unit vector) is parametrised by length. The scale of the
/// line is the norm of its vector (the length covered by one unit of parameter).
///
/// Maximal limits: [-L / scale, L / scale], L the infinite length of the line's tolerances.
/// Blank state: the x axis (origin (0, 0, 0), vector (1, 0, 0)).
class KyrLine : public KyrCurve {
 public:
  /// The line through `origin` along `vector` in `container`. The vector must not be null; the
  /// factory's CreateLine members check it and are the way to make a line in a model.
  KyrLine(KyrOrxContainer* container, const KyrMathPoint& origin, const KyrMathVector& vector);
  /// The x axis in `container`.
  explicit KyrLine(KyrOrxContainer* container);

  /// Meta object of this class ("KyrLine"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The point at parameter 0.
  const KyrMathPoint& GetOrigin() const { return origin_; }
  /// The vector of the line (the first derivative, the same at every parameter).
  const KyrMathVector& GetVector() const { return vector_; }
  /// The unit direction of the vector.
  KyrMathDirection GetDirection() const { return KyrMathDirection(vector_); }
  /// The norm of the vector.
  double GetScale() const { return vector_.Norm(); }
  /// Gives the mathematical line in `line` (the origin and the unit direction, parametrised by
  /// length) and the scale in `scale`: the line's point at t is the mathematical line's point at
  /// t * scale (KyrLine_Queries.cpp).
  void GetMathLine(KyrMathLine& line, double& scale) const;

  /// origin + t vector.
  KyrMathPoint EvalPoint(const KyrCrvParam& param) const override;
  /// The vector.
  KyrMathVector EvalFirstDerivative(const KyrCrvParam& param) const override;
  /// The null vector (KyrLine_SecondDerivative.cpp).
  KyrMathVector EvalSecondDerivative(const KyrCrvParam& param) const override;
  /// The null vector: a line has no third derivative (KyrCurve_ThirdDerivative.cpp).
  KyrMathVector EvalThirdDerivative(const KyrCrvParam& param) const override;
  /// [-L / scale, L / scale] (see the class comment).
  void GetLimits(KyrCrvLimits& limits) const override;
  /// The box of the segment between the two limits; always true.
  bool GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const override;
  /// The parameter of the point of the line closest to `point` (its orthogonal projection).
  KyrCrvParam InvertPoint(const KyrMathPoint& point) const;

  /// 0x3500003.
  unsigned int GetVolatileType() const override;
  /// The x axis in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrLine); }

  // KyrLine_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 411.
  int GetType() const override;
  /// The rank of the record, 2: above the objects it refers to.
  int GetStreamPreferedRank() const override;
  /// Writes the record: no linked object; the origin and the vector, six Doubles.
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; a refused record leaves it
  /// unchanged. Throws KyrOrxStreamError kCountOutOfRange for a value that is not finite or a null
  /// vector.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrLine_Clone.cpp: copies and moves through the managers (see KyrCloneManager).
  /// The same line in the target factory; null after a null report without target factory.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The line through the image of the origin along the image of the vector, in the target
  /// factory, marked modified: it keeps the parameter (its map is the identity). Null after a
  /// null report without target factory.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// Replaces the origin and the vector by their images. Raises the freeze error "LineMove3D" on
  /// a frozen line.
  void Move3D(KyrTransfoManager& manager) override;

 private:
  KyrMathPoint origin_;
  KyrMathVector vector_{1.0, 0.0, 0.0};
};
