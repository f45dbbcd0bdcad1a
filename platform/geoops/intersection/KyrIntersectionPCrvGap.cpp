/*
 * Finds which ends of a gap lie on a limited p-curve, measuring distances in space through the
 * surface rather than in its parameter plane. The constructor reads the limit parameters and
 * solves at once, so Run adds no work. Solutions are read through a cursor that NextPoint must
 * first move onto one. A point inside the limits is made on the factory only when it is first
 * asked for, and is then kept in its solution.
 */
#include "KyrCurveNearest.h"
#include "KyrIntersectionPCrvGap.h"

#include <cmath>

#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurface.h"

namespace {

constexpr const char* kCreator = "KyrCreateIntersection";
constexpr double kSineOfRunningTogether = 1e-6;

// The parameter of `point` on `pcurve`, or kBadArgument.
double ParamOn(KyrPointOnEdgeCurve* point, KyrPCurve* pcurve) {
  KyrCrvParam param;
  if (!point->GetParam(pcurve, param))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  return param.GetParam();
}

// The parameter of `pcurve` within [low, high] nearest to `target`.
double Nearest(KyrPCurve* pcurve, double low, double high, const KyrMathPoint& target) {
  // low stands as the answer if the search writes nothing. Solve measures the distance at the
  // returned parameter itself, so this value alone does not make a solution.
  double param = low;
  KyrNearestOnCurve(*pcurve, low, high, target, param);
  return param;
}

}  // namespace

KyrIntersectionPCrvGap::KyrIntersectionPCrvGap(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration,
                                               KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end,
                                               KyrPCurve* pcurve, const KyrSurParam& first,
                                               const KyrSurParam& second, int skill)
    : KyrGeoOperator(factory, configuration, "KyrIntersectionPCrvGap", skill),
      start_(start),
      end_(end),
      pcurve_(pcurve),
      first_(first),
      second_(second) {
  if (!factory || !start || !end || !pcurve || !pcurve->GetSurface())
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  // Despite their names, these follow the start and end points and are not ordered: a start at 5
  // and an end at 2 give low_ = 5 and high_ = 2. Solve relies on this to tell which limit point a
  // solution stands at.
  low_ = ParamOn(start, pcurve);
  high_ = ParamOn(end, pcurve);
  Solve();
}

KyrIntersectionPCrvGap::~KyrIntersectionPCrvGap() = default;

KyrIntersectionPCrvGap* KyrCreateIntersection(KyrGeoFactory* factory,
                                              KyrSoftwareConfiguration* configuration,
                                              KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end,
                                              KyrPCurve* pcurve, const KyrSurParam& first,
                                              const KyrSurParam& second, int skill) {
  auto* intersection =
      new KyrIntersectionPCrvGap(factory, configuration, start, end, pcurve, first, second, skill);
  intersection->Run();
  return intersection;
}

int KyrIntersectionPCrvGap::RunOperator() { return 0; }

void KyrIntersectionPCrvGap::Solve() {
  solutions_.clear();
  cursor_ = -1;
  KyrSurface* surface = pcurve_->GetSurface();
  const double r = GetFactory()->GetResolution();
  // Ordered copies for the search range only; the limit tests below need the unordered members.
  const double low = std::fmin(low_, high_);
  const double high = std::fmax(low_, high_);
  const KyrMathPoint from = surface->EvalPoint(first_);
  const KyrMathPoint to = surface->EvalPoint(second_);
  KyrMathVector gap = to - from;
  // A gap not longer than r in space gets no direction; this also keeps a zero vector from being
  // normalized.
  const bool directed = gap.Norm() > r;
  if (directed) gap.Normalize();
  const KyrSurParam* ends[2] = {&first_, &second_};
  for (int i = 0; i < 2; ++i) {
    // Equal ends are one place and must give one solution, not two.
    if (i == 1 && second_ == first_) break;
    const KyrMathPoint at = surface->EvalPoint(*ends[i]);
    const double t = Nearest(pcurve_, low, high, at);
    // The nearest parameter always exists, even for a distant end, so the distance decides;
    // exactly r is accepted.
    if ((pcurve_->EvalPoint(KyrCrvParam(t)) - at).Norm() > r) continue;
    Solution solution;
    solution.end = *ends[i];
    solution.param = t;
    // Nearness to a limit is judged in space, not by parameter. The start is tested first, so it
    // wins when both limits lie within r of the end, as on a closed curve.
    if ((pcurve_->EvalPoint(KyrCrvParam(low_)) - at).Norm() <= r)
      solution.limit = -1;
    else if ((pcurve_->EvalPoint(KyrCrvParam(high_)) - at).Norm() <= r)
      solution.limit = 1;
    // Moving the parameter onto the limit keeps GetCurveParam in step with the limit point that
    // GetPointOnEdgeCurve returns. It has to come before the tangent is evaluated, so that the
    // codes belong to the same place.
    if (solution.limit == -1) solution.param = low_;
    if (solution.limit == 1) solution.param = high_;
    KyrMathVector tangent = pcurve_->EvalFirstDerivative(KyrCrvParam(solution.param));
    KyrMathVector normal;
    const bool oriented = surface->EvalNormal(*ends[i], normal);
    // Without a gap direction, a nonzero tangent and a surface normal, the sine has no meaning and
    // the codes keep their default 5.
    if (directed && tangent.Norm() > 0.0 && oriented) {
      tangent.Normalize();
      normal.Normalize();
      // With tangent (1, 0, 0), gap (0, 1, 0) and normal (0, 0, 1), the cross product is (0, 0, 1)
      // and the sine 1: signature 1 on the curve, 2 on the gap. Reversing the gap swaps them.
      const double sine = tangent.Cross(gap).Dot(normal);
      if (std::fabs(sine) > kSineOfRunningTogether) {
        solution.curveSignature = sine > 0.0 ? 1 : 2;
        solution.gapSignature = sine > 0.0 ? 2 : 1;
        solution.crossing = 1;
      } else {
        solution.curveSignature = solution.gapSignature = tangent.Dot(gap) > 0.0 ? 3 : 4;
        solution.crossing = 4;
      }
    }
    solutions_.push_back(solution);
  }
}

bool KyrIntersectionPCrvGap::NextPoint() {
  if (cursor_ + 1 >= static_cast<int>(solutions_.size())) {
    // Past the end no solution is current, so readings throw until BeginningPoint and NextPoint
    // are called again.
    cursor_ = static_cast<int>(solutions_.size());
    return false;
  }
  ++cursor_;
  return true;
}

const KyrIntersectionPCrvGap::Solution& KyrIntersectionPCrvGap::Current(const char* member) const {
  if (cursor_ < 0 || cursor_ >= static_cast<int>(solutions_.size()))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
  return solutions_[cursor_];
}

KyrPointOnEdgeCurve* KyrIntersectionPCrvGap::GetPointOnEdgeCurve() {
  // Called for its check only: it returns a const reference, while the solution must be writable
  // below to keep the point that is made.
  Current("KyrIntersectionPCrvGap::GetPointOnEdgeCurve");
  Solution& solution = solutions_[cursor_];
  if (solution.limit == -1) return start_;
  if (solution.limit == 1) return end_;
  // Made once and kept, so repeated readings of a solution return the same object. If the factory
  // gives none, nothing is kept and a later call tries again.
  if (!solution.made) {
    solution.made = GetFactory()->CreatePointOnEdgeCurve(pcurve_, KyrCrvParam(solution.param),
                                                         start_->GetEdgeCurve());
    if (!solution.made)
      throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument,
                                 "KyrIntersectionPCrvGap::GetPointOnEdgeCurve");
  }
  return solution.made;
}

KyrCrvParam KyrIntersectionPCrvGap::GetCurveParam() const {
  return KyrCrvParam(Current("KyrIntersectionPCrvGap::GetCurveParam").param);
}

KyrSurParam KyrIntersectionPCrvGap::GetSurParam() const {
  return Current("KyrIntersectionPCrvGap::GetSurParam").end;
}

// The argument only selects the overload for the gap side; its value is not compared with the
// solution.
short KyrIntersectionPCrvGap::GetPointSignature(const KyrSurParam&) const {
  return Current("KyrIntersectionPCrvGap::GetPointSignature").gapSignature;
}

// Here too the argument only picks the side, so a null or different p-curve gets the same answer.
short KyrIntersectionPCrvGap::GetPointSignature(const KyrPCurve*) const {
  return Current("KyrIntersectionPCrvGap::GetPointSignature").curveSignature;
}

short KyrIntersectionPCrvGap::GetPointCrossing(const KyrSurParam&) const {
  return Current("KyrIntersectionPCrvGap::GetPointCrossing").crossing;
}

// The crossing is stored once per solution, so this always equals the answer for the gap side.
short KyrIntersectionPCrvGap::GetPointCrossing(const KyrPCurve*) const {
  return Current("KyrIntersectionPCrvGap::GetPointCrossing").crossing;
}
