/*
 * Gives functions without their own CreateDeriv a numeric derivative, a wrapper that evaluates a
 * duplicate on both sides of t.
 */
#include "KyrMathBasisFunctionX.h"

#include <cmath>
#include <memory>

namespace {
// The central difference of a held copy of a function.
class KyrMathCentralDifferenceX : public KyrMathBasisFunctionX {
 public:
  explicit KyrMathCentralDifferenceX(const KyrMathBasisFunctionX& function)
      : function_(function.Duplicate()) {}
  const char* ClassName() const override { return "KyrMathCentralDifferenceX"; }
  double Eval(double t) const override {
    // The step grows with |t| so that t + h and t - h stay distinct at large parameters: at t =
    // 999, h is 1e-3.
    const double h = 1.0e-6 * (1.0 + std::fabs(t));
    return (function_->Eval(t + h) - function_->Eval(t - h)) / (2.0 * h);
  }
  KyrMathBasisFunctionX* Duplicate() const override {
    return new KyrMathCentralDifferenceX(*function_);
  }

 private:
  std::unique_ptr<KyrMathBasisFunctionX> function_;
};
}  // namespace

KyrMathBasisFunctionX* KyrMathBasisFunctionX::CreateDeriv() const {
  return new KyrMathCentralDifferenceX(*this);
}
