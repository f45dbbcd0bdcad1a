/*
 * Keeps one point as it is read on several curves of an edge curve. The base holds the edge curve
 * and the parameter on it; pairs_ holds curves with their own parameters, and a reference on each
 * curve. The position comes from the first pair, not from the edge curve, so the order of the
 * pairs matters. A parameter is looked up in the pairs first, then converted from the one on the
 * edge curve.
 */
#include "KyrPointOnEdgeCurve.h"

#include "KyrEdgeCurve.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrOrxnull.h"

namespace {
// The parameter on the edge curve of the first pair; 0 when it cannot be read.
KyrCrvParam EdgeCurveParam(const KyrEdgeCurve* edgeCurve, int count, KyrCurve* const* curves,
                           const KyrCrvParam* params) {
  // Runs while the base is being built, before pairs_ exists, so it works from the caller's
  // arrays.
  KyrCrvParam param;
  if (edgeCurve && count > 0 && curves && params) {
    edgeCurve->ConvertParam(curves[0], params[0], edgeCurve, param);
  }
  return param;
}
}  // namespace

KyrPointOnEdgeCurve::KyrPointOnEdgeCurve(KyrOrxContainer* container, KyrEdgeCurve* edgeCurve,
                                         int count, KyrCurve* const* curves,
                                         const KyrCrvParam* params)
    : KyrPointOnCurve(container, edgeCurve, EdgeCurveParam(edgeCurve, count, curves, params)) {
  if (!curves || !params) return;
  for (int i = 0; i < count && i < kMaxPairs; ++i) {
    // Null curves leave no gap: with curves {a, null, b}, b becomes pair 2, not 3. Entries from
    // index kMaxPairs on are ignored.
    if (!curves[i]) continue;
    curves[i]->AddRef();
    pairs_.push_back({curves[i], params[i]});
  }
}

KyrPointOnEdgeCurve::~KyrPointOnEdgeCurve() { ReleasePairs(); }

KYR_GEOMETRY_DEFINE_META(KyrPointOnEdgeCurve, KyrPointOnCurve)

KyrEdgeCurve* KyrPointOnEdgeCurve::GetEdgeCurve() const {
  // The unchecked cast relies on the support being a KyrEdgeCurve, the type the constructor takes.
  return static_cast<KyrEdgeCurve*>(GetCurve());
}

bool KyrPointOnEdgeCurve::GetPair(int position, KyrCurve*& curve, KyrCrvParam& param) const {
  // Positions count from 1, so position 1 reads pairs_[0]; on failure curve and param stay
  // untouched.
  if (position < 1 || position > GetNumberOfPairs()) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  curve = pairs_[position - 1].curve;
  param = pairs_[position - 1].param;
  return true;
}

bool KyrPointOnEdgeCurve::GetParam(const KyrCurve* curve, KyrCrvParam& param) const {
  if (!curve) return false;
  // A stored parameter is answered as it is, without conversion, and needs no edge curve.
  for (const Pair& pair : pairs_) {
    if (pair.curve == curve) {
      param = pair.param;
      return true;
    }
  }
  const KyrEdgeCurve* edgeCurve = GetEdgeCurve();
  if (!edgeCurve) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  return edgeCurve->ConvertParam(edgeCurve, GetParam(), curve, param);
}

bool KyrPointOnEdgeCurve::AddPair(KyrCurve* curve, const KyrCrvParam& param) {
  const KyrEdgeCurve* edgeCurve = GetEdgeCurve();
  if (!curve || !edgeCurve || GetNumberOfPairs() >= kMaxPairs) return false;
  // A new pair must name the edge curve itself or a curve it has.
  if (curve != static_cast<const KyrCurve*>(edgeCurve) && !edgeCurve->HasCurve(curve)) return false;
  for (const Pair& pair : pairs_)
    if (pair.curve == curve) return false;
  curve->AddRef();
  pairs_.push_back({curve, param});
  return true;
}

bool KyrPointOnEdgeCurve::IsOnCurve(const KyrCurve* curve) const {
  KyrCrvParam unused;
  // The edge curve is tested first: without one the answer is false even for a curve in pairs_,
  // and GetParam makes no null report.
  return GetEdgeCurve() && GetParam(curve, unused);
}

KyrMathPoint KyrPointOnEdgeCurve::GetMathPoint() const {
  if (pairs_.empty()) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrMathPoint();
  }
  return pairs_.front().curve->EvalPoint(pairs_.front().param);
}

unsigned int KyrPointOnEdgeCurve::GetVolatileType() const {
  return KyrGeometricTypes::kPointOnEdgeCurve;
}

KyrOrxObject* KyrPointOnEdgeCurve::NewSameType(KyrOrxContainer* container) const {
  return new KyrPointOnEdgeCurve(container);
}

void KyrPointOnEdgeCurve::Clear() {
  ReleasePairs();
  KyrPointOnCurve::Clear();
}

void KyrPointOnEdgeCurve::ReleasePairs() {
  // The swap empties pairs_ before the first Release, so a second call, as from the destructor
  // after Clear, finds nothing to release twice.
  std::vector<Pair> held;
  held.swap(pairs_);
  for (const Pair& pair : held) pair.curve->Release();
}
