#include "KyrIntersectionPCrvPCrv.h"

#include <algorithm>
#include <cmath>

#include "KyrCastCache.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPointSolutions.h"
#include "KyrGeoSegmentIntersection.h"
#include "KyrGeoStraightCurve.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRollingBallFillet.h"
#include "KyrWithinResolution.h"

namespace {

// A rolling-ball fillet is read as the cylinder or torus it lies on, whose parameters it has.
const KyrSurface* ShapeOf(const KyrSurface* surface) {
  return KyrRollingBallFillet::ShapeOf(surface);
}

constexpr const char* kCreator = "KyrCreateIntersection";

[[noreturn]] void ThrowBadArgument(const char* member) {
  throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
}

double Clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

/// Narrows [low, high] to the ratios s in which start + s rate lies in [bottom, top]; false
/// when nothing is left.
bool ClipRatios(double start, double rate, double bottom, double top, double epsilon, double& low,
                double& high) {
  if (std::fabs(rate) <= epsilon) return start >= bottom && start <= top && low <= high;
  double first = (bottom - start) / rate;
  double second = (top - start) / rate;
  if (first > second) std::swap(first, second);
  low = std::max(low, first);
  high = std::min(high, second);
  return low <= high;
}

/// The ratios (s on the first segment, t on the second) of the nearest points of the segments
/// p1 + s d1 and p2 + t d2, s and t in [0, 1]; a segment whose vector has a square length not
/// above `epsilon2` counts as a point.
void NearestRatios(const KyrMathPoint& p1, const KyrMathVector& d1, const KyrMathPoint& p2,
                   const KyrMathVector& d2, double epsilon2, double& s, double& t) {
  const KyrMathVector r = p1 - p2;
  const double a = d1.Dot(d1);
  const double e = d2.Dot(d2);
  const double f = d2.Dot(r);
  s = 0.0;
  t = 0.0;
  if (a <= epsilon2 && e <= epsilon2) return;
  if (a <= epsilon2) {
    t = Clamp01(f / e);
    return;
  }
  const double c = d1.Dot(r);
  if (e <= epsilon2) {
    s = Clamp01(-c / a);
    return;
  }
  const double b = d1.Dot(d2);
  const double denominator = a * e - b * b;
  s = denominator > 0.0 ? Clamp01((b * f - c * e) / denominator) : 0.0;
  t = (b * s + f) / e;
  if (t < 0.0) {
    t = 0.0;
    s = Clamp01(-c / a);
  } else if (t > 1.0) {
    t = 1.0;
    s = Clamp01((b - c) / a);
  }
}

constexpr double kTurn = 2.0 * 3.14159265358979323846;

/// A p-circle of a plane in space: centre + a cos t + b sin t.
struct SpaceEllipse {
  KyrMathPoint centre;
  KyrMathVector a, b;
};

SpaceEllipse EllipseOf(const KyrPCircle& circle) {
  const KyrSurface* surface = circle.GetSurface();
  const KyrSurParam& centre = circle.GetCentre();
  SpaceEllipse ellipse;
  ellipse.centre = surface->EvalPoint(centre);
  ellipse.a = surface->EvalPoint(KyrSurParam(centre.GetU() + circle.GetFirstAxis().GetX(),
                                             centre.GetV() + circle.GetFirstAxis().GetY())) -
              ellipse.centre;
  ellipse.b = surface->EvalPoint(KyrSurParam(centre.GetU() + circle.GetSecondAxis().GetX(),
                                             centre.GetV() + circle.GetSecondAxis().GetY())) -
              ellipse.centre;
  return ellipse;
}

/// Whether the p-circle is a circle of space: its axes orthogonal and of one length, up to the
/// rounding of their coordinates.
bool IsCircleOfSpace(const KyrPCircle& circle) {
  const SpaceEllipse ellipse = EllipseOf(circle);
  const double aa = ellipse.a.Dot(ellipse.a), bb = ellipse.b.Dot(ellipse.b);
  constexpr double kRounding = 1e-12;
  return aa > 0.0 && std::fabs(aa - bb) <= kRounding * (aa + bb) &&
         std::fabs(ellipse.a.Dot(ellipse.b)) <= kRounding * (aa + bb);
}

/// The angle of `point` on the circle `circle`, atan2 in the frame of its axes.
double AngleOn(const SpaceEllipse& circle, const KyrMathPoint& point) {
  const KyrMathVector radius = point - circle.centre;
  return std::atan2(radius.Dot(circle.b), radius.Dot(circle.a));
}

/// Puts in `t` the turn of `angle` that falls in [low, high] widened by `slack` (then moved into
/// [low, high]); false when none does.
bool AngleInArc(double angle, double low, double high, double slack, double& t) {
  t = low + std::fmod(std::fmod(angle - low, kTurn) + kTurn, kTurn);
  if (t > high + slack && t - kTurn >= low - slack) t -= kTurn;
  if (t < low - slack || t > high + slack) return false;
  t = std::clamp(t, low, high);
  return true;
}

}  // namespace

bool KyrIntersectionPCrvPCrv::AngleInArcOf(double angle, double low, double high, double slack,
                                           double& t) {
  return AngleInArc(angle, low, high, slack, t);
}

KyrIntersectionPCrvPCrv::KyrIntersectionPCrvPCrv(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrPointOnEdgeCurve* start1,
    KyrPointOnEdgeCurve* end1, KyrPCurve* pcurve1, KyrPointOnEdgeCurve* start2,
    KyrPointOnEdgeCurve* end2, KyrPCurve* pcurve2, int skill, bool check)
    : KyrGeoOperator(factory, configuration, "KyrIntersectionPCrvPCrv", skill) {
  sides_[0].pcurve = pcurve1;
  sides_[1].pcurve = pcurve2;
  if (!start1 || !end1 || !start2 || !end2) ThrowBadArgument(kCreator);
  CheckOperands(kCreator);
  KyrPointOnEdgeCurve* const given[2][2] = {{start1, end1}, {start2, end2}};
  for (int i = 0; i < 2; ++i) {
    Side& side = sides_[i];
    KyrCrvParam params[2];
    for (int k = 0; k < 2; ++k) {
      if (!given[i][k]->GetParam(side.pcurve, params[k])) ThrowBadArgument(kCreator);
      if (check && given[i][k]->GetMathPoint().DistanceTo(side.pcurve->EvalPoint(params[k])) >
                       factory->GetResolution())
        ThrowBadArgument(kCreator);
    }
    const int lowIndex = params[0] <= params[1] ? 0 : 1;
    side.low = params[lowIndex].GetParam();
    side.high = params[1 - lowIndex].GetParam();
    side.lowPoint = given[i][lowIndex];
    side.highPoint = given[i][1 - lowIndex];
    side.edgeCurve = given[i][0]->GetEdgeCurve();
  }
}

KyrIntersectionPCrvPCrv::KyrIntersectionPCrvPCrv(KyrGeoFactory* factory,
                                                 KyrSoftwareConfiguration* configuration,
                                                 KyrPCurve* pcurve1, const KyrCrvLimits& limits1,
                                                 KyrPCurve* pcurve2, const KyrCrvLimits& limits2,
                                                 int skill)
    : KyrGeoOperator(factory, configuration, "KyrIntersectionPCrvPCrv", skill) {
  sides_[0].pcurve = pcurve1;
  sides_[1].pcurve = pcurve2;
  CheckOperands(kCreator);
  const KyrCrvLimits* limits[2] = {&limits1, &limits2};
  for (int i = 0; i < 2; ++i) {
    sides_[i].low = limits[i]->GetLow().GetParam();
    sides_[i].high = limits[i]->GetHigh().GetParam();
  }
}

KyrIntersectionPCrvPCrv::~KyrIntersectionPCrvPCrv() = default;

void KyrIntersectionPCrvPCrv::CheckOperands(const char* creator) const {
  if (!GetFactory() || !sides_[0].pcurve || !sides_[1].pcurve) ThrowBadArgument(creator);
  const KyrSurface* surface = sides_[0].pcurve->GetSurface();
  if (!surface || surface != sides_[1].pcurve->GetSurface()) ThrowUnsupportedOperands(creator);
  const bool lines[2] = {KyrCachedCast<const KyrPLine>(sides_[0].pcurve) != nullptr,
                         KyrCachedCast<const KyrPLine>(sides_[1].pcurve) != nullptr};
  const bool circles[2] = {KyrCachedCast<const KyrPCircle>(sides_[0].pcurve) != nullptr,
                           KyrCachedCast<const KyrPCircle>(sides_[1].pcurve) != nullptr};
  const bool plane = KyrCachedCast<const KyrPlane>(ShapeOf(surface)) != nullptr;
  const bool cylinder = KyrCachedCast<const KyrCylinder>(ShapeOf(surface)) != nullptr;
  const bool twoLines = lines[0] && lines[1] && (plane || cylinder);
  const bool lineAndCircle = plane && ((lines[0] && circles[1]) || (circles[0] && lines[1]));
  // Two conics of a plane: two circles of space in closed form, a pair with an ellipse (the
  // section of a cylinder or a cone by a plane) in the plane's parameters.
  const bool twoConics = plane && circles[0] && circles[1];
  if (!twoLines && !lineAndCircle && !twoConics &&
      !IsSplinePair(sides_[0].pcurve, sides_[1].pcurve) &&
      !IsOnQuadricPair(sides_[0].pcurve, sides_[1].pcurve) &&
      !IsLineOnRevolutionPair(sides_[0].pcurve, sides_[1].pcurve))
    ThrowUnsupportedOperands(creator);
}

// The length of side `side` between its limits: the segment's, or the arc's (its chords over
// small steps of the angle, exact for a circle within the rounding).
double KyrIntersectionPCrvPCrv::LengthOf(int side) const {
  const Side& s = sides_[side];
  // A p-line of a plane or a cylinder is straight in the flat picture; the other curves are
  // measured along their points.
  const KyrSurface* surface = ShapeOf(s.pcurve->GetSurface());
  if (KyrCachedCast<const KyrPLine>(s.pcurve) &&
      (KyrCachedCast<const KyrPlane>(surface) || KyrCachedCast<const KyrCylinder>(surface)))
    return ends_[side][0].DistanceTo(ends_[side][1]);
  constexpr int kSteps = 256;
  double length = 0.0;
  KyrMathPoint previous = s.pcurve->EvalPoint(KyrCrvParam(s.low));
  for (int k = 1; k <= kSteps; ++k) {
    const KyrMathPoint next =
        s.pcurve->EvalPoint(KyrCrvParam(s.low + (s.high - s.low) * k / kSteps));
    length += next.DistanceTo(previous);
    previous = next;
  }
  return length;
}

// On a plane the point in space; on a cylinder the point (R u, v, 0) of its development, where
// a p-line is a straight segment of its own length and the angle between two of them is theirs.
KyrMathPoint KyrIntersectionPCrvPCrv::FlatPoint(int side, double t) const {
  const KyrPCurve* pcurve = sides_[side].pcurve;
  if (const auto* cylinder = KyrCachedCast<const KyrCylinder>(ShapeOf(pcurve->GetSurface()))) {
    const KyrSurParam param = pcurve->EvalParam(KyrCrvParam(t));
    return KyrMathPoint(cylinder->GetRadius() * param.GetU(), param.GetV(), 0.0);
  }
  return pcurve->EvalPoint(KyrCrvParam(t));
}

KyrIntersectionPCrvPCrv* KyrCreateIntersection(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrPointOnEdgeCurve* start1,
    KyrPointOnEdgeCurve* end1, KyrPCurve* pcurve1, KyrPointOnEdgeCurve* start2,
    KyrPointOnEdgeCurve* end2, KyrPCurve* pcurve2, int skill) {
  return new KyrIntersectionPCrvPCrv(factory, configuration, start1, end1, pcurve1, start2, end2,
                                     pcurve2, skill, true);
}

KyrIntersectionPCrvPCrv* KyrCreateIntersectionNoCheck(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrPointOnEdgeCurve* start1,
    KyrPointOnEdgeCurve* end1, KyrPCurve* pcurve1, KyrPointOnEdgeCurve* start2,
    KyrPointOnEdgeCurve* end2, KyrPCurve* pcurve2, int skill) {
  return new KyrIntersectionPCrvPCrv(factory, configuration, start1, end1, pcurve1, start2, end2,
                                     pcurve2, skill, false);
}

KyrIntersectionPCrvPCrv* KyrCreateIntersection(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration,
                                               KyrPCurve* pcurve1, const KyrCrvLimits& limits1,
                                               KyrPCurve* pcurve2, const KyrCrvLimits& limits2,
                                               int skill) {
  return new KyrIntersectionPCrvPCrv(factory, configuration, pcurve1, limits1, pcurve2, limits2,
                                     skill);
}

void KyrIntersectionPCrvPCrv::SetTangentialTolerance(double tolerance) {
  if (!(tolerance > 0.0)) ThrowBadArgument("KyrIntersectionPCrvPCrv::SetTangentialTolerance");
  tangentialTolerance_ = tolerance;
  ResetRun();
}

void KyrIntersectionPCrvPCrv::SetStabilizeConfusions(bool on) {
  stabilize_ = on;
  ResetRun();
}

void KyrIntersectionPCrvPCrv::SetNoTangentialExtremitySolution(const KyrPointOnEdgeCurve* pointA,
                                                               double toleranceA,
                                                               const KyrPointOnEdgeCurve* pointB,
                                                               double toleranceB) {
  if (toleranceA < 0.0 || toleranceB < 0.0)
    ThrowBadArgument("KyrIntersectionPCrvPCrv::SetNoTangentialExtremitySolution");
  dropped_[0] = pointA;
  dropped_[1] = pointB;
  droppedTolerance_[0] = toleranceA;
  droppedTolerance_[1] = toleranceB;
  ResetRun();
}

void KyrIntersectionPCrvPCrv::ClearSolutions() {
  points_.clear();
  mixed_.clear();
  confusions_.clear();
  pointCursor_ = -1;
  mixedCursor_ = -1;
  confusionCursor_ = -1;
}

KyrIntersectionPCrvPCrv::Place KyrIntersectionPCrvPCrv::MakePlace(double ratio1,
                                                                  double ratio2) const {
  const double tolerance =
      tangentialTolerance_ > 0.0 ? tangentialTolerance_ : GetFactory()->GetResolution();
  Place place;
  const double ratios[2] = {ratio1, ratio2};
  for (int i = 0; i < 2; ++i) {
    const Side& side = sides_[i];
    const double length = lengths_[i];
    const double toLow = ratios[i] * length;
    const double toHigh = (1.0 - ratios[i]) * length;
    if (KyrWithinResolution::IsWithin(std::min(toLow, toHigh), tolerance)) {
      place.limit[i] = toLow <= toHigh ? -1 : 1;
      place.param[i] = place.limit[i] < 0 ? side.low : side.high;
    } else {
      place.param[i] = side.low + ratios[i] * (side.high - side.low);
    }
  }
  return place;
}

bool KyrIntersectionPCrvPCrv::IsDropped(const KyrMathPoint& position) const {
  for (int k = 0; k < 2; ++k)
    if (dropped_[k] && KyrWithinResolution::IsWithin(
                           dropped_[k]->GetMathPoint().DistanceTo(position), droppedTolerance_[k]))
      return true;
  return false;
}

int KyrIntersectionPCrvPCrv::RunOperator() {
  ClearSolutions();
  KyrGeoFactory* factory = GetFactory();
  const KyrTolerance& tolerances = factory->GetTolerance();
  const double resolution = factory->GetResolution();
  const double tolerance = tangentialTolerance_ > 0.0 ? tangentialTolerance_ : resolution;
  const double epsilon = tolerances.GetEpsgForLengthTest();

  for (int i = 0; i < 2; ++i) {
    ends_[i][0] = FlatPoint(i, sides_[i].low);
    ends_[i][1] = FlatPoint(i, sides_[i].high);
  }
  for (int i = 0; i < 2; ++i) lengths_[i] = LengthOf(i);
  // The normal of the flat picture, du x dv: the development keeps the sense of (u, v).
  KyrMathVector normal(0.0, 0.0, 1.0);
  if (!KyrCachedCast<const KyrCylinder>(sides_[0].pcurve->GetSurface())) {
    KyrMathVector du, dv;
    sides_[0].pcurve->GetSurface()->EvalFirstDerivatives(KyrSurParam(), du, dv);
    normal = du.Cross(dv);
    normal.Normalize();
  }

  if (IsSplinePair(sides_[0].pcurve, sides_[1].pcurve)) {
    RunInParamPlane(tolerance);
    return 0;
  }
  if (IsOnQuadricPair(sides_[0].pcurve, sides_[1].pcurve)) {
    RunOnQuadric(tolerance);
    return 0;
  }
  if (IsLineOnRevolutionPair(sides_[0].pcurve, sides_[1].pcurve)) {
    RunInParamPlane(tolerance);
    return 0;
  }
  if (KyrCachedCast<const KyrPCircle>(sides_[0].pcurve) &&
      KyrCachedCast<const KyrPCircle>(sides_[1].pcurve)) {
    if (!IsCircleOfSpace(*static_cast<const KyrPCircle*>(sides_[0].pcurve)) ||
        !IsCircleOfSpace(*static_cast<const KyrPCircle*>(sides_[1].pcurve)))
      RunInParamPlane(tolerance);
    else
      RunCircleCircle(normal, tolerance);
    return 0;
  }
  for (int i = 0; i < 2; ++i)
    if (KyrCachedCast<const KyrPCircle>(sides_[i].pcurve)) {
      RunLineCircle(1 - i, normal, tolerance);
      return 0;
    }
  RunSegments(normal, tolerance, resolution, epsilon);
  return 0;
}

// The two sides as segments of the flat picture (of space on a plane or a cone, of the
// development on a cylinder), by ratio 0 to 1 from their low ends.
void KyrIntersectionPCrvPCrv::RunSegments(const KyrMathVector& normal, double tolerance,
                                          double resolution, double epsilon) {
  const KyrMathVector span1 = ends_[0][1] - ends_[0][0];
  const KyrMathVector span2 = ends_[1][1] - ends_[1][0];
  const double length1 = span1.Norm();
  const double length2 = span2.Norm();
  const bool degenerate = length1 <= epsilon || length2 <= epsilon;

  // The segments in space, by ratio 0 to 1 from their low ends, under the near-stretch rule of
  // the curve/curve operators in space.
  double ratio1 = 0.0, ratio2 = 0.0;
  Contact contact = Contact::kUnknown;
  if (degenerate) {
    NearestRatios(ends_[0][0], span1, ends_[1][0], span2, epsilon * epsilon, ratio1, ratio2);
    const KyrMathPoint onFirst = ends_[0][0] + span1 * ratio1;
    const KyrMathPoint onSecond = ends_[1][0] + span2 * ratio2;
    if (KyrWithinResolution::IsBeyond(onFirst.DistanceTo(onSecond), tolerance)) return;
  } else {
    KyrGeoStraightCurve carriers[2];
    for (int i = 0; i < 2; ++i)
      carriers[i] = KyrGeoStraightCurve(ends_[i][0], ends_[i][1] - ends_[i][0]);
    const KyrGeoSegmentIntersection found(carriers[0], 0.0, 1.0, carriers[1], 0.0, 1.0, tolerance);
    using Kind = KyrGeoSegmentIntersection::Kind;
    Stretch stretch;
    bool confused = false;
    if (found.GetKind() == Kind::kOverlap) {
      stretch = Stretch{MakePlace(found.GetStart1(), found.GetStart2()),
                        MakePlace(found.GetEnd1(), found.GetEnd2())};
      confused = true;
    } else if (found.GetKind() == Kind::kPoint && !found.IsParallel() && stabilize_) {
      confused = StabilizedStretch(span1, length1, length2, normal, tolerance, resolution, epsilon,
                                   stretch);
    }
    if (confused) {
      if (stretch.start.param[0] > stretch.end.param[0]) std::swap(stretch.start, stretch.end);
      confusions_.push_back(std::move(stretch));
      return;
    }
    if (found.GetKind() == Kind::kNone) return;
    ratio1 = found.GetParam1();
    ratio2 = found.GetParam2();
    contact = found.IsParallel() ? Contact::kTangent : Contact::kTransversal;
    if (contact == Contact::kTransversal)
      MoveCrossingOntoNearEnd(span1, span2, tolerance, ratio1, ratio2);
  }

  PointSolution point;
  point.place = MakePlace(ratio1, ratio2);
  if (IsDropped(sides_[0].pcurve->EvalPoint(KyrCrvParam(point.place.param[0])))) return;
  point.contact = contact;
  point.cross = span1.Cross(span2).Dot(normal);
  point.dot = span1.Dot(span2);
  points_.push_back(std::move(point));
  return;
}

// A crossing within the tolerance of one segment's end is read on that end (MakePlace puts it on
// the limit); its place on the other segment is then put at that end's nearest point there, so
// that both places name one point. Left at the exact crossing, the two places would lie up to
// the tolerance apart, and the vertex they make would take its position from whichever operand
// came first.
void KyrIntersectionPCrvPCrv::MoveCrossingOntoNearEnd(const KyrMathVector& span1,
                                                      const KyrMathVector& span2,
                                                      double tolerance, double& ratio1,
                                                      double& ratio2) const {
  const KyrMathVector spans[2] = {span1, span2};
  double* ratios[2] = {&ratio1, &ratio2};
  for (int i = 0; i < 2; ++i) {
    const int other = 1 - i;
    const double toLow = *ratios[i] * lengths_[i];
    const double toHigh = (1.0 - *ratios[i]) * lengths_[i];
    if (!KyrWithinResolution::IsWithin(std::min(toLow, toHigh), tolerance)) continue;
    const double squared = spans[other].Dot(spans[other]);
    if (!(squared > 0.0)) continue;
    const KyrMathPoint& end = ends_[i][toLow <= toHigh ? 0 : 1];
    *ratios[i] = toLow <= toHigh ? 0.0 : 1.0;
    *ratios[other] = Clamp01((end - ends_[other][0]).Dot(spans[other]) / squared);
    return;
  }
}

bool KyrIntersectionPCrvPCrv::StabilizedStretch(const KyrMathVector& span1, double length1,
                                                double length2, const KyrMathVector& normal,
                                                double tolerance, double resolution, double epsilon,
                                                Stretch& stretch) const {
  if (KyrWithinResolution::IsWithin(length1, resolution) ||
      KyrWithinResolution::IsWithin(length2, resolution))
    return false;
  // The second segment in the frame of the first: x along it from its low end, y to its left.
  const KyrMathVector along = span1 * (1.0 / length1);
  const KyrMathVector left = normal.Cross(along);
  const double xa = (ends_[1][0] - ends_[0][0]).Dot(along);
  const double ya = (ends_[1][0] - ends_[0][0]).Dot(left);
  const double dx = (ends_[1][1] - ends_[0][0]).Dot(along) - xa;
  const double dy = (ends_[1][1] - ends_[0][0]).Dot(left) - ya;
  // Over: the part of the second segment above the first one's limits, which must lie within
  // the tolerance of the first segment as a whole.
  double overLow = 0.0, overHigh = 1.0;
  if (!ClipRatios(xa, dx, 0.0, length1, epsilon, overLow, overHigh)) return false;
  if (std::fabs(ya + dy * overLow) > tolerance || std::fabs(ya + dy * overHigh) > tolerance)
    return false;
  const double stretch1 = std::fabs(dx) * (overHigh - overLow);
  const double stretch2 = length2 * (overHigh - overLow);
  if (KyrWithinResolution::IsWithin(stretch1, resolution) ||
      KyrWithinResolution::IsWithin(stretch2, resolution))
    return false;
  stretch = Stretch{MakePlace(Clamp01((xa + dx * overLow) / length1), overLow),
                    MakePlace(Clamp01((xa + dx * overHigh) / length1), overHigh)};
  return true;
}

int KyrIntersectionPCrvPCrv::SideOf(const KyrPCurve* pcurve, const char* member) const {
  if (pcurve && pcurve == sides_[0].pcurve) return 0;
  if (pcurve && pcurve == sides_[1].pcurve) return 1;
  ThrowBadArgument(member);
}

int KyrIntersectionPCrvPCrv::SideOf(const KyrEdgeCurve* edgeCurve, const char* member) const {
  if (edgeCurve) {
    for (int i = 0; i < 2; ++i)
      if (edgeCurve == sides_[i].edgeCurve) return i;
    for (int i = 0; i < 2; ++i)
      if (edgeCurve->HasCurve(sides_[i].pcurve)) return i;
  }
  ThrowBadArgument(member);
}

short KyrIntersectionPCrvPCrv::Orientation(int side, const KyrEdgeCurve* edgeCurve) const {
  const short orientation = edgeCurve ? edgeCurve->GetOrientation(sides_[side].pcurve) : 1;
  return orientation == -1 ? -1 : 1;
}

const KyrIntersectionPCrvPCrv::PointSolution& KyrIntersectionPCrvPCrv::CurrentPoint(
    const char* member) const {
  RequireRun(member);
  return KyrGeoSolutionAt(points_, pointCursor_, member);
}

const KyrIntersectionPCrvPCrv::Stretch& KyrIntersectionPCrvPCrv::CurrentMixed(
    const char* member) const {
  RequireRun(member);
  return KyrGeoSolutionAt(mixed_, mixedCursor_, member);
}

const KyrIntersectionPCrvPCrv::Stretch& KyrIntersectionPCrvPCrv::CurrentConfusion(
    const char* member) const {
  RequireRun(member);
  return KyrGeoSolutionAt(confusions_, confusionCursor_, member);
}

KyrPointOnEdgeCurve* KyrIntersectionPCrvPCrv::PointOf(Place& place, KyrEdgeCurve* edgeCurve,
                                                      KyrPCurve* pcurve, int index,
                                                      const char* member) {
  if (index != 1 && index != 2) ThrowBadArgument(member);
  const int i = index - 1;
  if (!pcurve || pcurve != sides_[i].pcurve || !edgeCurve || !edgeCurve->HasCurve(pcurve))
    ThrowBadArgument(member);
  if (place.limit[i] != 0) {
    KyrPointOnEdgeCurve* given = place.limit[i] < 0 ? sides_[i].lowPoint : sides_[i].highPoint;
    if (given && given->GetEdgeCurve() == edgeCurve) return given;
  }
  for (const auto& [curve, point] : place.made[i])
    if (curve == edgeCurve) return point;
  KyrPointOnEdgeCurve* point =
      GetFactory()->CreatePointOnEdgeCurve(pcurve, KyrCrvParam(place.param[i]), edgeCurve);
  if (!point) ThrowBadArgument(member);
  place.made[i].emplace_back(edgeCurve, point);
  return point;
}

short KyrIntersectionPCrvPCrv::SignatureOf(const PointSolution& point, int side,
                                           double flip) const {
  switch (point.contact) {
    case Contact::kTransversal: {
      const bool positive = point.cross * flip > 0.0;
      return (positive == (side == 0)) ? kSignPositive : kSignNegative;
    }
    case Contact::kTangent:
      return point.dot * flip > 0.0 ? kSignSameDirection : kSignOppositeDirection;
    case Contact::kUnknown:
      break;
  }
  return kSignUnknown;
}

short KyrIntersectionPCrvPCrv::CrossingOf(const PointSolution& point) {
  switch (point.contact) {
    case Contact::kTransversal:
      return kCrossingTransversal;
    case Contact::kTangent:
      return kCrossingTangent;
    case Contact::kUnknown:
      break;
  }
  return kCrossingUnknown;
}

int KyrIntersectionPCrvPCrv::GetNumberOfPoints() const {
  RequireRun("KyrIntersectionPCrvPCrv::GetNumberOfPoints");
  return static_cast<int>(points_.size());
}

void KyrIntersectionPCrvPCrv::BeginningPoint() { pointCursor_ = -1; }

bool KyrIntersectionPCrvPCrv::NextPoint() {
  RequireRun("KyrIntersectionPCrvPCrv::NextPoint");
  return KyrGeoStepCursor(pointCursor_, static_cast<int>(points_.size()));
}

KyrPointOnEdgeCurve* KyrIntersectionPCrvPCrv::GetPointOnEdgeCurve(KyrEdgeCurve* edgeCurve,
                                                                  KyrPCurve* pcurve, int index) {
  const char* member = "KyrIntersectionPCrvPCrv::GetPointOnEdgeCurve";
  CurrentPoint(member);
  return PointOf(points_[pointCursor_].place, edgeCurve, pcurve, index, member);
}

KyrCrvParam KyrIntersectionPCrvPCrv::GetCurveParam(const KyrPCurve* pcurve) const {
  const char* member = "KyrIntersectionPCrvPCrv::GetCurveParam";
  return KyrCrvParam(CurrentPoint(member).place.param[SideOf(pcurve, member)]);
}

short KyrIntersectionPCrvPCrv::GetPointSignature(const KyrPCurve* pcurve) const {
  const char* member = "KyrIntersectionPCrvPCrv::GetPointSignature";
  return SignatureOf(CurrentPoint(member), SideOf(pcurve, member), 1.0);
}

short KyrIntersectionPCrvPCrv::GetPointCrossing(const KyrPCurve* pcurve) const {
  const char* member = "KyrIntersectionPCrvPCrv::GetPointCrossing";
  const PointSolution& point = CurrentPoint(member);
  SideOf(pcurve, member);
  return CrossingOf(point);
}

short KyrIntersectionPCrvPCrv::GetPointSignatureOnEdgeCurve(const KyrEdgeCurve* edgeCurve) const {
  const char* member = "KyrIntersectionPCrvPCrv::GetPointSignatureOnEdgeCurve";
  const PointSolution& point = CurrentPoint(member);
  const int side = SideOf(edgeCurve, member);
  const int other = 1 - side;
  const double flip = Orientation(side, edgeCurve) * Orientation(other, sides_[other].edgeCurve);
  return SignatureOf(point, side, flip);
}

short KyrIntersectionPCrvPCrv::GetPointCrossingOnEdgeCurve(const KyrEdgeCurve* edgeCurve) const {
  const char* member = "KyrIntersectionPCrvPCrv::GetPointCrossingOnEdgeCurve";
  const PointSolution& point = CurrentPoint(member);
  SideOf(edgeCurve, member);
  return CrossingOf(point);
}

bool KyrIntersectionPCrvPCrv::IsIsolatedExtremityPoint() const {
  const PointSolution& point = CurrentPoint("KyrIntersectionPCrvPCrv::IsIsolatedExtremityPoint");
  return point.place.limit[0] != 0 || point.place.limit[1] != 0;
}

int KyrIntersectionPCrvPCrv::GetNumberOfMixed() const {
  RequireRun("KyrIntersectionPCrvPCrv::GetNumberOfMixed");
  return static_cast<int>(mixed_.size());
}

void KyrIntersectionPCrvPCrv::BeginningMixed() { mixedCursor_ = -1; }

bool KyrIntersectionPCrvPCrv::NextMixed() {
  RequireRun("KyrIntersectionPCrvPCrv::NextMixed");
  return KyrGeoStepCursor(mixedCursor_, static_cast<int>(mixed_.size()));
}

KyrPointOnEdgeCurve* KyrIntersectionPCrvPCrv::GetStartMixedSolution(KyrEdgeCurve* edgeCurve,
                                                                    KyrPCurve* pcurve, int index) {
  const char* member = "KyrIntersectionPCrvPCrv::GetStartMixedSolution";
  CurrentMixed(member);
  return PointOf(mixed_[mixedCursor_].start, edgeCurve, pcurve, index, member);
}

KyrPointOnEdgeCurve* KyrIntersectionPCrvPCrv::GetEndMixedSolution(KyrEdgeCurve* edgeCurve,
                                                                  KyrPCurve* pcurve, int index) {
  const char* member = "KyrIntersectionPCrvPCrv::GetEndMixedSolution";
  CurrentMixed(member);
  return PointOf(mixed_[mixedCursor_].end, edgeCurve, pcurve, index, member);
}

int KyrIntersectionPCrvPCrv::GetNumberOfConfusions() const {
  RequireRun("KyrIntersectionPCrvPCrv::GetNumberOfConfusions");
  return static_cast<int>(confusions_.size());
}

void KyrIntersectionPCrvPCrv::BeginningConfusion() { confusionCursor_ = -1; }

bool KyrIntersectionPCrvPCrv::NextConfusion() {
  RequireRun("KyrIntersectionPCrvPCrv::NextConfusion");
  return KyrGeoStepCursor(confusionCursor_, static_cast<int>(confusions_.size()));
}

KyrPointOnEdgeCurve* KyrIntersectionPCrvPCrv::GetConfusionStartPoint(KyrEdgeCurve* edgeCurve,
                                                                     KyrPCurve* pcurve, int index) {
  const char* member = "KyrIntersectionPCrvPCrv::GetConfusionStartPoint";
  CurrentConfusion(member);
  return PointOf(confusions_[confusionCursor_].start, edgeCurve, pcurve, index, member);
}

KyrPointOnEdgeCurve* KyrIntersectionPCrvPCrv::GetConfusionEndPoint(KyrEdgeCurve* edgeCurve,
                                                                   KyrPCurve* pcurve, int index) {
  const char* member = "KyrIntersectionPCrvPCrv::GetConfusionEndPoint";
  CurrentConfusion(member);
  return PointOf(confusions_[confusionCursor_].end, edgeCurve, pcurve, index, member);
}

KyrCrvLimits KyrIntersectionPCrvPCrv::GetConfusionLimits(const KyrPCurve* pcurve) const {
  const char* member = "KyrIntersectionPCrvPCrv::GetConfusionLimits";
  const Stretch& stretch = CurrentConfusion(member);
  const int side = SideOf(pcurve, member);
  return KyrCrvLimits(KyrCrvParam(stretch.start.param[side]), KyrCrvParam(stretch.end.param[side]));
}

KyrMathSetOfPointsND* KyrIntersectionPCrvPCrv::GetParamMapping() const {
  const Stretch& stretch = CurrentConfusion("KyrIntersectionPCrvPCrv::GetParamMapping");
  auto* mapping = new KyrMathSetOfPointsND(2, 2);
  mapping->AddPoint(stretch.start.param[0], stretch.start.param[1]);
  mapping->AddPoint(stretch.end.param[0], stretch.end.param[1]);
  return mapping;
}

// A segment and an arc of one plane. The arc is C + A cos t + B sin t (A and B the images of the
// p-circle's axes, any two directions of the plane), so that a point C + a A + b B of the plane
// is on its ellipse when a^2 + b^2 = 1; along the segment (a, b) is affine in its ratio s, which
// gives a quadratic in s. Two roots farther apart than tau along the segment are two crossings;
// closer roots, or a segment passing outside within tau of the ellipse, are one tangent point.
void KyrIntersectionPCrvPCrv::RunLineCircle(int lineSide, const KyrMathVector& normal,
                                            double tolerance) {
  const int circleSide = 1 - lineSide;
  const auto* circle = static_cast<const KyrPCircle*>(sides_[circleSide].pcurve);
  const KyrSurface* surface = circle->GetSurface();
  const KyrSurParam& centreParam = circle->GetCentre();
  const KyrMathPoint centre = surface->EvalPoint(centreParam);
  const KyrMathVector a =
      surface->EvalPoint(KyrSurParam(centreParam.GetU() + circle->GetFirstAxis().GetX(),
                                     centreParam.GetV() + circle->GetFirstAxis().GetY())) -
      centre;
  const KyrMathVector b =
      surface->EvalPoint(KyrSurParam(centreParam.GetU() + circle->GetSecondAxis().GetX(),
                                     centreParam.GetV() + circle->GetSecondAxis().GetY())) -
      centre;
  const double gaa = a.Dot(a), gab = a.Dot(b), gbb = b.Dot(b);
  const double det = gaa * gbb - gab * gab;
  if (!(det > 0.0)) return;
  auto coordinates = [&](const KyrMathVector& x, double& alpha, double& beta) {
    const double xa = x.Dot(a), xb = x.Dot(b);
    alpha = (gbb * xa - gab * xb) / det;
    beta = (gaa * xb - gab * xa) / det;
  };
  const KyrMathPoint& start = ends_[lineSide][0];
  const KyrMathVector span = ends_[lineSide][1] - start;
  const double length = span.Norm();
  if (length <= 0.0) return;
  double a0 = 0.0, b0 = 0.0, a1 = 0.0, b1 = 0.0;
  coordinates(start - centre, a0, b0);
  coordinates(span, a1, b1);
  const double qa = a1 * a1 + b1 * b1;
  const double qb = a0 * a1 + b0 * b1;
  const double qc = a0 * a0 + b0 * b0 - 1.0;
  if (!(qa > 0.0)) return;
  struct Root {
    double s;
    bool tangent;
  };
  std::vector<Root> roots;
  const double nearest = -qb / qa;
  const double discriminant = qb * qb - qa * qc;
  const double half = discriminant > 0.0 ? std::sqrt(discriminant) / qa : 0.0;
  if (discriminant > 0.0 && 2.0 * half * length > tolerance) {
    roots.push_back({nearest - half, false});
    roots.push_back({nearest + half, false});
  } else {
    // The gap in space between the segment's nearest point and the ellipse, along its radius.
    const double alpha = a0 + a1 * nearest, beta = b0 + b1 * nearest;
    const double rho = std::hypot(alpha, beta);
    const double gap =
        rho > 0.0 ? ((a * alpha + b * beta) * ((rho - 1.0) / rho)).Norm() : std::sqrt(gaa);
    if (gap > tolerance) return;
    roots.push_back({nearest, true});
  }
  const Side& arc = sides_[circleSide];
  // A touch beside the seam of a whole turn, whose point lies within tau of the segment's
  // carrier, is taken on the seam: at the segment's point nearest it, so that the touch falls
  // on the seam's vertex rather than a few tau beside it (as a tangent plane's contact with a
  // cylinder is taken on its seam). Where that point is off the segment, the segment does not
  // reach the touch.
  bool onSeam = false;
  if (roots.size() == 1 && roots.front().tangent && arc.high - arc.low >= kTurn - 1e-12) {
    const KyrMathPoint seam = centre + a * std::cos(arc.low) + b * std::sin(arc.low);
    const double s = (seam - start).Dot(span) / (length * length);
    if ((start + span * s - seam).Norm() <= tolerance) {
      roots.front().s = s;
      onSeam = true;
    }
  }
  const double radius = std::sqrt(std::min(gaa, gbb));
  const double angleSlack = tolerance / radius;
  const double lineSlack = tolerance / length;
  for (const Root& root : roots) {
    if (root.s < -lineSlack || root.s > 1.0 + lineSlack) continue;
    const double s = std::clamp(root.s, 0.0, 1.0);
    const double angle0 = std::atan2(b0 + b1 * s, a0 + a1 * s);
    double t = arc.low + std::fmod(std::fmod(angle0 - arc.low, kTurn) + kTurn, kTurn);
    if (t > arc.high + angleSlack && t - kTurn >= arc.low - angleSlack) t -= kTurn;
    if (t < arc.low - angleSlack || t > arc.high + angleSlack) continue;
    t = std::clamp(t, arc.low, arc.high);
    // The touch taken on the seam is the seam's point: the end its side of the turn reaches.
    if (onSeam) t = t - arc.low < arc.high - t ? arc.low : arc.high;
    const double span2 = arc.high - arc.low;
    const double ratios[2] = {lineSide == 0 ? s : (span2 > 0.0 ? (t - arc.low) / span2 : 0.0),
                              lineSide == 1 ? s : (span2 > 0.0 ? (t - arc.low) / span2 : 0.0)};
    PointSolution point;
    point.place = MakePlace(ratios[0], ratios[1]);
    if (IsDropped(sides_[0].pcurve->EvalPoint(KyrCrvParam(point.place.param[0])))) continue;
    const KyrMathVector tangents[2] = {lineSide == 0 ? span : b * std::cos(t) - a * std::sin(t),
                                       lineSide == 1 ? span : b * std::cos(t) - a * std::sin(t)};
    point.contact = root.tangent ? Contact::kTangent : Contact::kTransversal;
    point.cross = tangents[0].Cross(tangents[1]).Dot(normal);
    point.dot = tangents[0].Dot(tangents[1]);
    points_.push_back(std::move(point));
  }
  std::sort(points_.begin(), points_.end(), [](const PointSolution& p, const PointSolution& q) {
    return p.place.param[0] < q.place.param[0];
  });
}

void KyrIntersectionPCrvPCrv::AddCirclePoint(double t1, double t2, bool tangent,
                                             const KyrMathVector& normal) {
  const double angles[2] = {t1, t2};
  double ratios[2];
  KyrMathVector tangents[2];
  for (int i = 0; i < 2; ++i) {
    const Side& arc = sides_[i];
    const double span = arc.high - arc.low;
    ratios[i] = span > 0.0 ? (angles[i] - arc.low) / span : 0.0;
    const SpaceEllipse circle = EllipseOf(*static_cast<const KyrPCircle*>(arc.pcurve));
    tangents[i] = circle.b * std::cos(angles[i]) - circle.a * std::sin(angles[i]);
  }
  PointSolution point;
  point.place = MakePlace(ratios[0], ratios[1]);
  if (IsDropped(sides_[0].pcurve->EvalPoint(KyrCrvParam(point.place.param[0])))) return;
  point.contact = tangent ? Contact::kTangent : Contact::kTransversal;
  point.cross = tangents[0].Cross(tangents[1]).Dot(normal);
  point.dot = tangents[0].Dot(tangents[1]);
  points_.push_back(std::move(point));
}

// Two circles of one plane, centres c1 and c2 at the distance d, radii r1 and r2. Apart from
// one circle, the points of both lie at `along` = (d^2 + r1^2 - r2^2) / 2d from c1 on the line
// of centres and h = sqrt(r1^2 - along^2) off it: two crossings when 2 h > tau, else one tangent
// point where the circles' gap along that line, |d - (r1 + r2)| or |d - |r1 - r2||, is within
// tau. On one circle the arcs are compared by angle: the second's angle is phi + e t of the
// first's (e = +-1 by the senses of the two p-circles).
void KyrIntersectionPCrvPCrv::RunCircleCircle(const KyrMathVector& normal, double tolerance) {
  const SpaceEllipse circles[2] = {EllipseOf(*static_cast<const KyrPCircle*>(sides_[0].pcurve)),
                                   EllipseOf(*static_cast<const KyrPCircle*>(sides_[1].pcurve))};
  const double radii[2] = {circles[0].a.Norm(), circles[1].a.Norm()};
  const double slacks[2] = {tolerance / radii[0], tolerance / radii[1]};
  KyrMathVector join = circles[1].centre - circles[0].centre;
  join = join - normal * join.Dot(normal);
  const double distance = join.Norm();

  if (distance <= tolerance && std::fabs(radii[0] - radii[1]) <= tolerance) {
    const KyrMathVector a0 = circles[0].a * (1.0 / radii[0]);
    const KyrMathVector b0 = circles[0].b * (1.0 / radii[0]);
    const KyrMathVector a1 = circles[1].a * (1.0 / radii[1]);
    const KyrMathVector b1 = circles[1].b * (1.0 / radii[1]);
    const double sense = a0.Cross(b0).Dot(a1.Cross(b1)) >= 0.0 ? 1.0 : -1.0;
    const double phi = std::atan2(a0.Dot(b1), a0.Dot(a1));
    // The second arc in the first one's angles.
    const double from1 = sense * (sides_[1].low - phi), to1 = sense * (sides_[1].high - phi);
    const double low = std::min(from1, to1), high = std::max(from1, to1);
    const Side& first = sides_[0];
    struct Piece {
      double from, to, shift;
    };
    std::vector<Piece> stretches, contacts;
    for (int turn = -2; turn <= 2; ++turn) {
      const double shift = turn * kTurn;
      double from = std::max(low + shift, first.low - slacks[0]);
      double to = std::min(high + shift, first.high + slacks[0]);
      if (from > to) continue;
      from = std::clamp(from, first.low, first.high);
      to = std::clamp(to, first.low, first.high);
      ((to - from) * radii[0] > tolerance ? stretches : contacts).push_back({from, to, shift});
    }
    auto secondAngle = [&](double t, double shift) {
      return std::clamp(phi + sense * (t - shift), sides_[1].low, sides_[1].high);
    };
    const double spans[2] = {sides_[0].high - sides_[0].low, sides_[1].high - sides_[1].low};
    auto ratio = [&](int side, double t) {
      return spans[side] > 0.0 ? (t - sides_[side].low) / spans[side] : 0.0;
    };
    for (const Piece& piece : stretches) {
      Stretch stretch{
          MakePlace(ratio(0, piece.from), ratio(1, secondAngle(piece.from, piece.shift))),
          MakePlace(ratio(0, piece.to), ratio(1, secondAngle(piece.to, piece.shift)))};
      confusions_.push_back(std::move(stretch));
    }
    // A contact that a stretch covers, or that another contact gives again a turn away, is the
    // same place.
    std::vector<KyrMathPoint> taken;
    for (const Piece& piece : stretches) {
      taken.push_back(sides_[0].pcurve->EvalPoint(KyrCrvParam(piece.from)));
      taken.push_back(sides_[0].pcurve->EvalPoint(KyrCrvParam(piece.to)));
    }
    for (const Piece& piece : contacts) {
      const double t = 0.5 * (piece.from + piece.to);
      const KyrMathPoint position = sides_[0].pcurve->EvalPoint(KyrCrvParam(t));
      bool known = false;
      for (const KyrMathPoint& other : taken)
        known = known || other.DistanceTo(position) <= tolerance;
      for (const Piece& stretch : stretches) {
        double inside = 0.0;
        known = known || AngleInArc(t, stretch.from, stretch.to, slacks[0], inside);
      }
      if (known) continue;
      taken.push_back(position);
      AddCirclePoint(t, secondAngle(t, piece.shift), true, normal);
    }
  } else if (distance > 0.0) {
    const KyrMathVector e = join * (1.0 / distance);
    const KyrMathVector n = normal.Cross(e);
    const double along =
        (distance * distance + radii[0] * radii[0] - radii[1] * radii[1]) / (2.0 * distance);
    const double h2 = radii[0] * radii[0] - along * along;
    std::vector<KyrMathPoint> positions;
    bool tangent = false;
    if (h2 > 0.0 && 2.0 * std::sqrt(h2) > tolerance) {
      const double h = std::sqrt(h2);
      positions.push_back(circles[0].centre + e * along - n * h);
      positions.push_back(circles[0].centre + e * along + n * h);
    } else {
      const double gap = std::min(std::fabs(distance - (radii[0] + radii[1])),
                                  std::fabs(distance - std::fabs(radii[0] - radii[1])));
      if (gap > tolerance) return;
      positions.push_back(circles[0].centre + e * (along >= 0.0 ? radii[0] : -radii[0]));
      tangent = true;
    }
    for (const KyrMathPoint& position : positions) {
      double t[2];
      bool inside = true;
      for (int i = 0; i < 2; ++i)
        inside = inside && AngleInArc(AngleOn(circles[i], position), sides_[i].low, sides_[i].high,
                                      slacks[i], t[i]);
      if (inside) AddCirclePoint(t[0], t[1], tangent, normal);
    }
  }
  std::sort(points_.begin(), points_.end(), [](const PointSolution& p, const PointSolution& q) {
    return p.place.param[0] < q.place.param[0];
  });
  std::sort(confusions_.begin(), confusions_.end(),
            [](const Stretch& p, const Stretch& q) { return p.start.param[0] < q.start.param[0]; });
}
