#pragma once

#include "KyrCurve.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"

class KyrSurface;

/// The base of the p-curves (type 0x3700003): a curve drawn in the (u, v) plane of a surface.
/// The p-curve gives a (u, v) parameter for each of its own parameters (EvalParam); its 3D point
/// and derivative are those of the surface along it (chain rule: Su du/dt + Sv dv/dt). The
/// p-curve holds a reference on its surface.
class KyrPCurve : public KyrCurve {
 public:
  ~KyrPCurve() override;

  /// Meta object of this class ("KyrPCurve"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The surface the p-curve is drawn on; null for a blank p-curve.
  KyrSurface* GetSurface() const { return surface_; }

  /// The (u, v) parameter of the p-curve at `param`.
  virtual KyrSurParam EvalParam(const KyrCrvParam& param) const = 0;
  /// Gives the derivatives du/dt and dv/dt of the (u, v) parameter at `param`.
  virtual void EvalParamFirstDerivative(const KyrCrvParam& param, double& du, double& dv) const = 0;
  /// Gives the second derivatives d2u/dt2 and d2v/dt2 of the (u, v) parameter at `param`
  /// (KyrPCurve_SecondDerivative.cpp). A class that gives no closed form of its own gets the
  /// derivative of EvalParamFirstDerivative, as KyrCurve::EvalSecondDerivative does.
  virtual void EvalParamSecondDerivative(const KyrCrvParam& param, double& duu, double& dvv) const;
  /// Gives in `covered` the smallest limits of the surface's (u, v) plane that hold the p-curve
  /// between `limits`.
  virtual void GetSurLimits(const KyrCrvLimits& limits, KyrSurLimits& covered) const = 0;

  /// The surface's point at EvalParam(param); the origin after a null report without surface.
  KyrMathPoint EvalPoint(const KyrCrvParam& param) const final;
  /// Su du/dt + Sv dv/dt at `param`; the null vector after a null report without surface.
  KyrMathVector EvalFirstDerivative(const KyrCrvParam& param) const final;
  /// Suu u'^2 + 2 Suv u'v' + Svv v'^2 + Su u'' + Sv v'' at `param`; the null vector after a null
  /// report without surface (KyrPCurve_SecondDerivative.cpp).
  KyrMathVector EvalSecondDerivative(const KyrCrvParam& param) const final;

  /// Lets go of the surface.
  void Clear() override;

 protected:
  /// Makes a p-curve on `surface` (may be null for a blank one) in `container`; takes a
  /// reference on the surface.
  KyrPCurve(KyrOrxContainer* container, KyrSurface* surface);
  /// Puts the p-curve on `surface` (takes a reference on it, lets go of the former one); for the
  /// moves of the p-curves (KyrPCurve_Clone.cpp).
  void SetSurface(KyrSurface* surface);

 private:
  KyrSurface* surface_ = nullptr;
};
