#pragma once

#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

/// A surface that lies exactly on another surface, its host (a plane or an elementary surface),
/// and has the host's parameters: the geometric operators read it through its host's closed
/// forms (ShapeOf) and make their solutions on the surface itself.
class KyrSurfaceOnHost {
 public:
  virtual ~KyrSurfaceOnHost() = default;
  /// The host.
  virtual KyrSurface* GetHostSurface() const = 0;
  /// The surface whose geometry and parameters stand for `surface` in the closed forms of the
  /// geometric operators: the host of a surface on a host, any other surface itself.
  static KyrSurface* ShapeOf(KyrSurface* surface);
  static const KyrSurface* ShapeOf(const KyrSurface* surface);
};

/// The surface queries of a surface on a host, each answered as its host's (evaluation,
/// inversion, limits, closure, scale and patches; the host is the canonical surface). `Base` is
/// the surface class the hosted surface derives from; the derived class holds the host in
/// `host_` (KyrGeometry::Hold) and never leaves it null.
template <class Base>
class KyrHostedSurface : public Base, public KyrSurfaceOnHost {
 public:
  KyrSurface* GetHostSurface() const override { return host_; }

  KyrMathPoint EvalPoint(const KyrSurParam& param) const override {
    return host_->EvalPoint(param);
  }
  void EvalFirstDerivatives(const KyrSurParam& param, KyrMathVector& du,
                            KyrMathVector& dv) const override {
    host_->EvalFirstDerivatives(param, du, dv);
  }
  void EvalSecondDerivatives(const KyrSurParam& param, KyrMathVector& duu, KyrMathVector& duv,
                             KyrMathVector& dvv) const override {
    host_->EvalSecondDerivatives(param, duu, duv, dvv);
  }
  bool InvertPoint(const KyrMathPoint& point, KyrSurParam& param) const override {
    return host_->InvertPoint(point, param);
  }
  void GetLimits(KyrSurLimits& limits) const override { host_->GetLimits(limits); }
  bool IsClosedU() const override { return host_->IsClosedU(); }
  bool IsClosedV() const override { return host_->IsClosedV(); }
  /// The host.
  KyrSurface* GetCanonicalSurface() override { return host_; }
  double GetParamTransformationScale() const override {
    return host_->GetParamTransformationScale();
  }
  void GetNumberOfPatches(int& countU, int& countV) const override {
    host_->GetNumberOfPatches(countU, countV);
  }
  bool GetPatchLimits(int indexU, int indexV, KyrSurLimits& limits) const override {
    return host_->GetPatchLimits(indexU, indexV, limits);
  }
  bool GetPatchBox(int indexU, int indexV, KyrMathBox& box) const override {
    return host_->GetPatchBox(indexU, indexV, box);
  }
  void GetPatchOfParam(const KyrSurParam& param, int& indexU, int& indexV) const override {
    host_->GetPatchOfParam(param, indexU, indexV);
  }

 protected:
  explicit KyrHostedSurface(KyrOrxContainer* container) : Base(container) {}

  KyrSurface* host_ = nullptr;
};
