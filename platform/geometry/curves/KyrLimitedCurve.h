#pragma once

#include "KyrCurve.h"
#include "KyrListTypes.h"

class KyrGeoFactory;
class KyrOrxStream;

/// A curve restricted to limits of its own (type 0x3800003): the points, derivatives and boxes of
/// its basis curve, with the basis's parameter, answered between the limits it was made with.
/// The curves of this platform have no limits of their own (GetLimits answers their maximal
/// limits); this holder is how a stretch of one is handed on, as the display copy of an edge
/// between its extremities. It holds a reference on its basis.
///
/// It is a transient object: it is never written to a stream (_IsStreamable answers false) and
/// has no record of its own. Blank state: no basis, limits [0, 0] (its points are then the origin
/// after a null report).
class KyrLimitedCurve : public KyrCurve {
 public:
  /// The type code: a family of its own under the curves (0x3800003), apart from every code of
  /// KyrGeometricTypes.
  static constexpr unsigned kLimitedCurveType = 0x3800003;

  /// The stretch `limits` of `basis` in `container`; takes a reference on the basis. The
  /// factory's CreateLimitedCurve checks its arguments and is the way to make one in a model.
  KyrLimitedCurve(KyrOrxContainer* container, KyrCurve* basis, const KyrCrvLimits& limits);
  /// A blank holder in `container`.
  explicit KyrLimitedCurve(KyrOrxContainer* container);
  ~KyrLimitedCurve() override;

  /// Meta object of this class ("KyrLimitedCurve"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The curve this one restricts; null for a blank holder.
  KyrCurve* GetBasis() const { return basis_; }

  /// The basis's point at `param`.
  KyrMathPoint EvalPoint(const KyrCrvParam& param) const override;
  /// The basis's first derivative at `param`.
  KyrMathVector EvalFirstDerivative(const KyrCrvParam& param) const override;
  /// The basis's second derivative at `param`.
  KyrMathVector EvalSecondDerivative(const KyrCrvParam& param) const override;
  /// The basis's third derivative at `param`.
  KyrMathVector EvalThirdDerivative(const KyrCrvParam& param) const override;
  /// The limits the holder was made with.
  void GetLimits(KyrCrvLimits& limits) const override;
  /// The basis's box between `limits`; false without basis.
  bool GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const override;

  /// 0x3800003.
  unsigned int GetVolatileType() const override;
  /// A blank holder in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrLimitedCurve); }

  /// False at every level, `flag` 0: the holder is never written.
  bool _IsStreamable(int level, unsigned char& flag) const override;
  /// 0: no record type.
  int GetType() const override;
  /// Writes nothing (never asked: the holder is not streamable).
  void Stream(KyrOrxStream& stream) const override;
  /// Reads nothing and leaves the holder unchanged.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

 private:
  KyrCurve* basis_ = nullptr;
  KyrCrvLimits limits_;
};

/// The stretch `limits` of `basis` made in `factory`. Null after a null report for a null factory
/// or basis; null when either end of the limits is not finite or lies outside the basis's
/// maximal limits.
KyrLimitedCurve* KyrCreateLimitedCurve(KyrGeoFactory* factory, KyrCurve* basis,
                                       const KyrCrvLimits& limits);
