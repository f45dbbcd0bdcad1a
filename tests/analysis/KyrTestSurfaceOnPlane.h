#pragma once

// Stand-ins for the surfaces the platform makes none of (fillets, offsets, procedural and
// revolution surfaces): the fixed answers of a surface of one patch, open both ways, that is its
// own canonical and underlying surface and streams nothing, and, above them, the evaluation of a
// plane the stand-in is laid on.

#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxStream.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

class KyrOrxContainer;
class KyrOrxObject;

/// The fixed answers of a stand-in surface of kind `Base`; the evaluation is the stand-in's.
template <class Base>
class KyrTestSurfaceStub : public Base {
 public:
  explicit KyrTestSurfaceStub(KyrOrxContainer* container) : Base(container) {}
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
};

/// A stand-in surface of kind `Base` laid on `plane`: its points, derivatives, inversion and
/// limits are the plane's.
template <class Base>
class KyrTestOnPlane : public KyrTestSurfaceStub<Base> {
 public:
  KyrTestOnPlane(KyrOrxContainer* container, KyrSurface* plane)
      : KyrTestSurfaceStub<Base>(container), plane_(plane) {}
  KyrMathPoint EvalPoint(const KyrSurParam& p) const override { return plane_->EvalPoint(p); }
  void EvalFirstDerivatives(const KyrSurParam& p, KyrMathVector& du,
                            KyrMathVector& dv) const override {
    plane_->EvalFirstDerivatives(p, du, dv);
  }
  void EvalSecondDerivatives(const KyrSurParam& p, KyrMathVector& duu, KyrMathVector& duv,
                             KyrMathVector& dvv) const override {
    plane_->EvalSecondDerivatives(p, duu, duv, dvv);
  }
  bool InvertPoint(const KyrMathPoint& point, KyrSurParam& param) const override {
    return plane_->InvertPoint(point, param);
  }
  void GetLimits(KyrSurLimits& limits) const override { plane_->GetLimits(limits); }
  int GetStaticMemoryBytes() const override { return sizeof(*this); }

 protected:
  KyrSurface* plane_;
};
