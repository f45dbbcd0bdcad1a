#pragma once

// A surface of the kind `Base` laid on another surface (a plane, or a cylinder), whose points,
// derivatives, inversion and limits are those of the surface it lies on: for the tests that
// need a kind of surface the platform does not make. One patch, open in both directions (a
// surface closed in u says so itself), no copy, no stream.

#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxStream.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

template <class Base>
class KyrTestLaidSurface : public Base {
 public:
  KyrTestLaidSurface(KyrOrxContainer* container, KyrSurface* support)
      : Base(container), support_(support) {}
  KyrMathPoint EvalPoint(const KyrSurParam& p) const override { return support_->EvalPoint(p); }
  void EvalFirstDerivatives(const KyrSurParam& p, KyrMathVector& du,
                            KyrMathVector& dv) const override {
    support_->EvalFirstDerivatives(p, du, dv);
  }
  void EvalSecondDerivatives(const KyrSurParam& p, KyrMathVector& duu, KyrMathVector& duv,
                             KyrMathVector& dvv) const override {
    support_->EvalSecondDerivatives(p, duu, duv, dvv);
  }
  bool InvertPoint(const KyrMathPoint& point, KyrSurParam& param) const override {
    return support_->InvertPoint(point, param);
  }
  void GetLimits(KyrSurLimits& limits) const override { support_->GetLimits(limits); }
  bool IsClosedU() const override { return false; }
  bool IsClosedV() const override { return false; }
  KyrSurface* GetCanonicalSurface() override { return this; }
  KyrSurface* GetUnderlyingSurface() override { return this; }
  double GetParamTransformationScale() const override { return 1.0; }
  void GetNumberOfPatches(int& u, int& v) const override { u = v = 1; }
  bool GetPatchLimits(int, int, KyrSurLimits&) const override { return false; }
  bool GetPatchBox(int, int, KyrMathBox&) const override { return false; }
  void GetPatchOfParam(const KyrSurParam&, int& u, int& v) const override { u = v = 1; }
  KyrOrxObject* NewSameType(KyrOrxContainer*) const override { return nullptr; }
  int GetStaticMemoryBytes() const override { return sizeof(*this); }
  int GetType() const override { return 0; }
  void Stream(KyrOrxStream&) const override {}
  void UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) override {}

 private:
  KyrSurface* support_;
};
