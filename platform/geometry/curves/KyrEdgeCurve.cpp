#include "KyrEdgeCurve.h"

#include <algorithm>

#include "KyrCrvLimits.h"
#include "KyrEdgeCurveSharpness.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrOrxnull.h"
#include "KyrTolerance.h"
#include "KyrWithinResolution.h"

KyrEdgeCurve::KyrEdgeCurve(KyrOrxContainer* container) : KyrCurve(container) {}

KyrEdgeCurve::~KyrEdgeCurve() {
  KyrEdgeCurveForgetSharpness(this);
  ReleaseMembers();
}

KYR_GEOMETRY_DEFINE_META(KyrEdgeCurve, KyrCurve)

bool KyrEdgeCurve::AddCurve(KyrCurve* curve, const KyrMapX& map) {
  return AddMember(curve, map, {0.0, 1.0});
}

bool KyrEdgeCurve::AddCurve(KyrCurve* curve, const KyrMapX& map, const KyrCrvLimits& limits) {
  return AddMember(
      curve, map,
      {limits.GetLow().GetParam(), limits.GetParamAt(0.5).GetParam(), limits.GetHigh().GetParam()});
}

bool KyrEdgeCurve::AddCurveWithinTolerance(KyrCurve* curve, const KyrMapX& map, double tolerance) {
  return AddMember(curve, map, {0.0, 1.0}, std::max(tolerance, GetTolerance().GetResolution()));
}

bool KyrEdgeCurve::AddMember(KyrCurve* curve, const KyrMapX& map,
                             const std::vector<double>& checked, double tolerance) {
  CheckModifiable("EdgeCurveAddCurve");
  if (!curve) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (curve == this || !map.IsInvertible()) return false;
  for (const Member& member : members_) {
    if (member.curve == curve) return false;
  }
  if (curve->IsATypeOf(KyrGeometricTypes::kEdgeCurve)) {
    const auto* nested = static_cast<const KyrEdgeCurve*>(curve);
    if (nested->GetNumberOfCurves() == 0 || nested->HasCurve(this)) return false;
  }
  // A member must run along the reference curve: compare the two at the given parameters of the
  // edge curve, through their maps.
  // Within the resolution the member is taken as lying on the reference; a larger tolerance
  // leaves a gap, which the edge curve keeps (the largest one found).
  double gap = 0.0;
  if (!members_.empty()) {
    const double resolution = GetTolerance().GetResolution();
    const double limit = tolerance > resolution ? tolerance : resolution;
    for (double t : checked) {
      const KyrMathPoint expected = EvalPoint(KyrCrvParam(t));
      const KyrMathPoint found = curve->EvalPoint(map.Apply(KyrCrvParam(t)));
      const double distance = expected.DistanceTo(found);
      if (!KyrWithinResolution::IsWithin(distance, limit)) return false;
      if (KyrWithinResolution::IsBeyond(distance, resolution)) gap = std::max(gap, distance);
    }
  }
  curve->AddRef();
  members_.push_back({curve, map});
  gap_ = std::max(gap_, gap);
  return true;
}

KyrCurve* KyrEdgeCurve::GetCurve(int position) const {
  if (position < 1 || position > GetNumberOfCurves()) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return members_[position - 1].curve;
}

KyrMapX KyrEdgeCurve::GetMap(int position) const {
  if (position < 1 || position > GetNumberOfCurves()) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrMapX();
  }
  return members_[position - 1].map;
}

KyrCurve* KyrEdgeCurve::GetReferenceCurve() const {
  return members_.empty() ? nullptr : members_.front().curve;
}

namespace {
// The first place of `curve` below `edgeCurve` in the order of the full walk (each member, then
// the members of a member that is an edge curve right after it), with its map composed from
// `above`. Stops at the first match and builds no walk: the boolean's gap measures ask this for
// every parameter they convert.
bool FindBelow(const KyrEdgeCurve* edgeCurve, const KyrMapX& above, const KyrCurve* curve,
               KyrMapX& map) {
  const int count = edgeCurve->GetNumberOfCurves();
  for (int i = 1; i <= count; ++i) {
    const KyrCurve* member = edgeCurve->GetCurve(i);
    // The member's map is composed only for the member found and for a nested edge curve.
    if (member == curve) {
      map = edgeCurve->GetMap(i) * above;
      return true;
    }
    if (member->IsATypeOf(KyrGeometricTypes::kEdgeCurve) &&
        FindBelow(static_cast<const KyrEdgeCurve*>(member), edgeCurve->GetMap(i) * above, curve,
                  map)) {
      return true;
    }
  }
  return false;
}
}  // namespace

// The walk's answer for `curve` (KyrEdgeCurveIterator without options answers the edge curve
// itself first, then its curves depth first, each once at its first place), found directly.
bool KyrEdgeCurve::FindCurve(const KyrCurve* curve, KyrMapX& map) const {
  if (!curve) return false;
  if (curve == this) {
    map = KyrMapX();
    return true;
  }
  return FindBelow(this, KyrMapX(), curve, map);
}

bool KyrEdgeCurve::HasCurve(const KyrCurve* curve) const {
  // The walk answers the edge curve itself and every member, nested ones included: the edge
  // curve and its own members are looked at first, without the walk (a point on an edge curve
  // asks this of each of its curves as it is read).
  if (!curve) return false;
  if (curve == this) return true;
  for (const Member& member : members_) {
    if (member.curve == curve) return true;
  }
  KyrMapX unused;
  return FindCurve(curve, unused);
}

short KyrEdgeCurve::GetOrientation(const KyrCurve* curve) const {
  KyrMapX map;
  return FindCurve(curve, map) ? map.GetOrientation() : 0;
}

bool KyrEdgeCurve::ConvertParam(const KyrCurve* from, const KyrCrvParam& fromParam,
                                const KyrCurve* to, KyrCrvParam& toParam) const {
  KyrMapX fromMap;
  KyrMapX toMap;
  if (!FindCurve(from, fromMap) || !FindCurve(to, toMap)) return false;
  if (from == to) {
    toParam = fromParam;
    return true;
  }
  toParam = toMap.Apply(fromMap.ApplyInverse(fromParam));
  return true;
}

KyrMathPoint KyrEdgeCurve::EvalPoint(const KyrCrvParam& param) const {
  if (members_.empty()) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrMathPoint();
  }
  const Member& reference = members_.front();
  return reference.curve->EvalPoint(reference.map.Apply(param));
}

KyrMathVector KyrEdgeCurve::EvalFirstDerivative(const KyrCrvParam& param) const {
  if (members_.empty()) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrMathVector();
  }
  const Member& reference = members_.front();
  return reference.curve->EvalFirstDerivative(reference.map.Apply(param)) *
         reference.map.GetScale();
}

void KyrEdgeCurve::GetLimits(KyrCrvLimits& limits) const {
  if (members_.empty()) {
    KyrOrxnull(__FILE__, __LINE__);
    limits = KyrCrvLimits();
    return;
  }
  const Member& reference = members_.front();
  KyrCrvLimits own;
  reference.curve->GetLimits(own);
  limits = KyrCrvLimits(reference.map.ApplyInverse(own.GetLow()),
                        reference.map.ApplyInverse(own.GetHigh()));
}

bool KyrEdgeCurve::GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const {
  if (members_.empty()) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  const Member& reference = members_.front();
  return reference.curve->GetBoundingBox(
      KyrCrvLimits(reference.map.Apply(limits.GetLow()), reference.map.Apply(limits.GetHigh())),
      box);
}

unsigned int KyrEdgeCurve::GetVolatileType() const { return KyrGeometricTypes::kEdgeCurve; }

KyrOrxObject* KyrEdgeCurve::NewSameType(KyrOrxContainer* container) const {
  return new KyrEdgeCurve(container);
}

void KyrEdgeCurve::Clear() {
  KyrEdgeCurveForgetSharpness(this);
  ReleaseMembers();
  KyrCurve::Clear();
}

void KyrEdgeCurve::ReleaseMembers() {
  std::vector<Member> held;
  held.swap(members_);
  for (const Member& member : held) member.curve->Release();
}
