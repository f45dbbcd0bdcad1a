/*
 * Presents a stretch of another curve as a curve of its own: evaluations and boxes go to the basis
 * with the parameter unchanged, while the limits are answered from the holder itself. The free
 * function at the end tests the requested limits against the basis before it constructs anything;
 * the constructors test nothing. The reference on the basis is taken at construction and given
 * back by the destructor, and the basis is not replaced in between.
 */
#include "KyrLimitedCurve.h"

#include <cmath>

#include "KyrGeoFactory.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrOrxnull.h"

namespace {
// The evaluation `eval` of `basis` at `param`; the origin or the null vector after a null report
// without basis.
template <class Result>
Result OnBasis(const KyrCurve* basis, Result (KyrCurve::*eval)(const KyrCrvParam&) const,
               const KyrCrvParam& param) {
  // One test here serves the four evaluations. Result is a point or a vector, and both can be
  // built from three coordinates.
  if (!basis) {
    KyrOrxnull(__FILE__, __LINE__);
    return Result(0, 0, 0);
  }
  // A call through a member pointer is still virtual, so the override of the actual basis class
  // runs.
  return (basis->*eval)(param);
}
}  // namespace

KyrLimitedCurve::KyrLimitedCurve(KyrOrxContainer* container, KyrCurve* basis,
                                 const KyrCrvLimits& limits)
    : KyrCurve(container), limits_(limits) {
  Hold(basis_, basis);
}

KyrLimitedCurve::KyrLimitedCurve(KyrOrxContainer* container) : KyrCurve(container) {}

// Holding null in place of the basis releases the reference taken by the constructor.
KyrLimitedCurve::~KyrLimitedCurve() { Hold(basis_, static_cast<KyrCurve*>(nullptr)); }

KYR_GEOMETRY_DEFINE_META(KyrLimitedCurve, KyrCurve)

KyrMathPoint KyrLimitedCurve::EvalPoint(const KyrCrvParam& param) const {
  return OnBasis(basis_, &KyrCurve::EvalPoint, param);
}

KyrMathVector KyrLimitedCurve::EvalFirstDerivative(const KyrCrvParam& param) const {
  return OnBasis(basis_, &KyrCurve::EvalFirstDerivative, param);
}

KyrMathVector KyrLimitedCurve::EvalSecondDerivative(const KyrCrvParam& param) const {
  return OnBasis(basis_, &KyrCurve::EvalSecondDerivative, param);
}

KyrMathVector KyrLimitedCurve::EvalThirdDerivative(const KyrCrvParam& param) const {
  return OnBasis(basis_, &KyrCurve::EvalThirdDerivative, param);
}

void KyrLimitedCurve::GetLimits(KyrCrvLimits& limits) const { limits = limits_; }

bool KyrLimitedCurve::GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const {
  // The box is for the limits the caller passes, not for limits_; without a basis, box is left
  // untouched.
  return basis_ && basis_->GetBoundingBox(limits, box);
}

unsigned int KyrLimitedCurve::GetVolatileType() const {
  return kLimitedCurveType;
}

KyrOrxObject* KyrLimitedCurve::NewSameType(KyrOrxContainer* container) const {
  return new KyrLimitedCurve(container);
}

bool KyrLimitedCurve::_IsStreamable(int, unsigned char& flag) const {
  flag = 0;
  return false;
}

int KyrLimitedCurve::GetType() const { return 0; }

void KyrLimitedCurve::Stream(KyrOrxStream&) const {}

void KyrLimitedCurve::UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) {}

KyrLimitedCurve* KyrCreateLimitedCurve(KyrGeoFactory* factory, KyrCurve* basis,
                                       const KyrCrvLimits& limits) {
  if (!factory || !basis) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const double low = limits.GetLow().GetParam();
  const double high = limits.GetHigh().GetParam();
  // Tested first, so that the comparisons below deal with ordinary numbers only.
  if (!std::isfinite(low) || !std::isfinite(high)) return nullptr;
  KyrCrvLimits maximal;
  basis->GetLimits(maximal);
  // An end slightly outside still counts as inside when the basis judges it equal to its own end.
  // With maximal limits [0, 10], a low of -1e-12 fails the first comparison and is accepted only
  // if IsEqualForCrvParam matches it with 0.
  const bool inside = (low >= maximal.GetLow().GetParam() ||
                       basis->IsEqualForCrvParam(limits.GetLow(), maximal.GetLow())) &&
                      (high <= maximal.GetHigh().GetParam() ||
                       basis->IsEqualForCrvParam(limits.GetHigh(), maximal.GetHigh()));
  if (!inside) return nullptr;
  // The limits are kept as given, so an end accepted by that equality is not moved onto the
  // basis's end.
  return new KyrLimitedCurve(factory, basis, limits);
}
