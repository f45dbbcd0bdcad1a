#pragma once

#include "KyrGeometry.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"

/// The base of the surfaces (type 0x6000002): a map from a rectangle of (u, v) parameters to
/// space, with its derivatives.
///
/// Limits: GetLimits answers the maximal limits of the surface. An unbounded surface (a plane) is
/// limited where it reaches the infinite length of its tolerances (KyrTolerance::
/// GetInfiniteLength) in parameter units.
class KyrSurface : public KyrGeometry {
 public:
  /// Meta object of this class ("KyrSurface"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The point of the surface at `param`.
  virtual KyrMathPoint EvalPoint(const KyrSurParam& param) const = 0;
  /// Gives the first derivatives at `param`: `du` = dP/du, `dv` = dP/dv.
  virtual void EvalFirstDerivatives(const KyrSurParam& param, KyrMathVector& du,
                                    KyrMathVector& dv) const = 0;
  /// Gives the second derivatives at `param`: `duu` = d2P/du2, `duv` = d2P/dudv, `dvv` = d2P/dv2.
  virtual void EvalSecondDerivatives(const KyrSurParam& param, KyrMathVector& duu,
                                     KyrMathVector& duv, KyrMathVector& dvv) const = 0;
  /// Gives in `normal` the unit normal du x dv at `param` and answers true; answers false with the
  /// null vector when du x dv is null there (a degenerate point).
  bool EvalNormal(const KyrSurParam& param, KyrMathVector& normal) const;
  /// Point inversion: gives in `param` the parameter of the point of the surface closest to
  /// `point` and answers true; answers false and leaves `param` unchanged when the surface cannot
  /// tell it.
  virtual bool InvertPoint(const KyrMathPoint& point, KyrSurParam& param) const = 0;
  /// Gives the maximal limits of the surface (see the class comment).
  virtual void GetLimits(KyrSurLimits& limits) const = 0;

 protected:
  /// Makes a surface in `container`.
  explicit KyrSurface(KyrOrxContainer* container) : KyrGeometry(container) {}
};
