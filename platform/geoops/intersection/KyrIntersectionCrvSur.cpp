/*
 * Intersects a curve with a surface and keeps the result as points and as stretches of the curve
 * that lie on the surface. Construction refuses operand pairs with no matching method; limits and
 * a search box may then be set, and RunOperator picks the method by the kinds of curve and
 * surface. Each method drops what falls outside the limits or the box and stores the rest in two
 * lists, which the query methods walk through with one cursor each. Tests are made on shape_,
 * while p-curves are created on surface_, the operand as given.
 */
#include "KyrIntersectionCrvSur.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "KyrCircle.h"
#include "KyrCircularCurve.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrElementarySurface.h"
#include "KyrEllipse.h"
#include "KyrGeoCircleArcs.h"
#include "KyrGeoCurveSurfaceRoots.h"
#include "KyrGeoFactory.h"
#include "KyrGeoLineCylinder.h"
#include "KyrGeoLineRevolution.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlaneFrame.h"
#include "KyrGeoPointSolutions.h"
#include "KyrGeoSegmentPlane.h"
#include "KyrGeoStraightCurve.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrRollingBallFillet.h"
#include "KyrSphere.h"
#include "KyrTorus.h"
#include "KyrWithinResolution.h"

namespace {
// A curve that no closed form takes (neither straight, nor a circle, an ellipse or another
// circular curve) against a plane or an elementary surface: met by the sampled gap. An edge
// curve without member has no point to sample.
bool IsGeneralPair(KyrCurve& curve, KyrSurface& surface) {
  // Tested first, so that an edge curve with no member is turned down before the tests below look
  // at its geometry.
  if (const auto* edgeCurve = dynamic_cast<const KyrEdgeCurve*>(&curve);
      edgeCurve && edgeCurve->GetNumberOfCurves() < 1)
    return false;
  KyrGeoStraightCurve carrier;
  // Each kind of curve excluded here has a closed form, at least against a plane. Excluding them
  // does not promise one for every surface: an ellipse with a sphere is not a general pair and is
  // not taken by the other tests of the constructor either.
  return !KyrGeoStraightCurve::Of(&curve, carrier) && !dynamic_cast<KyrCircle*>(&curve) &&
         !dynamic_cast<KyrEllipse*>(&curve) && !KyrIsCircularCurve(curve) &&
         KyrGeoCurveSurfaceRoots::Takes(surface);
}
}  // namespace

KyrIntersectionCrvSur::KyrIntersectionCrvSur(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             KyrCurve* curve, KyrSurface* surface, int skill)
    : KyrGeoOperator(factory, configuration, "KyrIntersectionCrvSur", skill),
      curve_(curve),
      surface_(surface),
      shape_(KyrRollingBallFillet::ShapeOf(surface)) {
  if (!factory || !curve || !surface)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateIntersection");
  KyrGeoStraightCurve carrier;
  const bool straight = KyrGeoStraightCurve::Of(curve, carrier);
  // From here on the local name stands for the shape, so the casts below judge the geometry that
  // the closed forms will compute with. The member surface_ still holds the operand, which
  // supplies the default limits and carries the p-curves.
  surface = shape_;
  const bool onPlane = (straight || dynamic_cast<KyrCircle*>(curve) ||
                        dynamic_cast<KyrEllipse*>(curve) || KyrIsCircularCurve(*curve)) &&
                       dynamic_cast<KyrPlane*>(surface);
  // The cylinder is accepted here for straight curves; a circle with a cylinder comes in through
  // the circle test below if the cylinder is an elementary surface.
  const bool onCylinder = straight && dynamic_cast<KyrCylinder*>(surface);
  const bool onRevolution =
      (straight && (dynamic_cast<KyrCone*>(surface) || dynamic_cast<KyrSphere*>(surface) ||
                    dynamic_cast<KyrTorus*>(surface))) ||
      (dynamic_cast<KyrCircle*>(curve) && dynamic_cast<KyrElementarySurface*>(surface));
  // The general pair is the last resort, asked only when no closed form applies. A pair that fails
  // here throws, so no operator exists for it and RunOperator needs no such refusal for its closed
  // forms.
  if (!onPlane && !onCylinder && !onRevolution && !IsGeneralPair(*curve, *surface))
    ThrowUnsupportedOperands("KyrCreateIntersection");
}

KyrIntersectionCrvSur::~KyrIntersectionCrvSur() = default;

KyrIntersectionCrvSur* KyrCreateIntersection(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             KyrCurve* curve, KyrSurface* surface, int skill) {
  // A refused pair leaves by the constructor's exception, so the caller never gets null back.
  return new KyrIntersectionCrvSur(factory, configuration, curve, surface, skill);
}

void KyrIntersectionCrvSur::SetLimits(const KyrCrvLimits& limits) {
  crvLimits_ = limits;
  // The flag keeps RunOperator from replacing these limits with the curve's own. ResetRun follows
  // because solutions found under other limits no longer match.
  crvLimitsSet_ = true;
  ResetRun();
}

void KyrIntersectionCrvSur::SetLimits(const KyrSurLimits& limits) {
  surLimits_ = limits;
  // The flag alone does not protect these limits: RunOperator still replaces them with the
  // surface's own when they are empty.
  surLimitsSet_ = true;
  ResetRun();
}

void KyrIntersectionCrvSur::SetSearchBox(const KyrMathBox& box) {
  // An empty box means no restriction: the point tests skip it, and the circle in the plane gets
  // no bounds from it.
  searchBox_ = box;
  ResetRun();
}

int KyrIntersectionCrvSur::RunOperator() {
  // Both lists and both cursors start afresh, so a second run does not add to the solutions of the
  // first, and no cursor is left pointing into an old list.
  points_.clear();
  curves_.clear();
  pointCursor_ = -1;
  curveCursor_ = -1;
  // Limits that were not set are read from the curve at the first run and then kept, since the
  // flag is raised here too. Later runs reuse them rather than asking the curve again.
  if (!crvLimitsSet_) {
    curve_->GetLimits(crvLimits_);
    crvLimitsSet_ = true;
  }
  if (!surLimitsSet_ || surLimits_.IsEmpty()) {
    surface_->GetLimits(surLimits_);
    surLimitsSet_ = true;
  }
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  // General pairs are settled first, because the branches below read the curve as a circle, an
  // ellipse, a circular curve or a straight carrier.
  if (IsGeneralPair(*curve_, *surface_)) {
    double low = crvLimits_.GetLow().GetParam();
    double high = crvLimits_.GetHigh().GetParam();
    // The search needs an ascending range, and limits given from high to low are accepted as the
    // same stretch.
    if (low > high) std::swap(low, high);
    const KyrGeoCurveSurfaceRoots meeting(*curve_, low, high, *surface_, resolution);
    // A curve that runs on the surface would need a p-curve of the surface along it.
    if (meeting.GetOnSurface()) ThrowUnsupportedOperands("KyrIntersectionCrvSur::Run");
    const auto* elementary = dynamic_cast<const KyrElementarySurface*>(surface_);
    double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
    surLimits_.GetExtremities(uLow, vLow, uHigh, vHigh);
    for (const KyrGeoCurveSurfaceRoots::Root& root : meeting.GetRoots()) {
      const KyrMathPoint hit = curve_->EvalPoint(KyrCrvParam(root.param));
      const int type = root.tangent ? kPointTangent : kPointTransversal;
      // AddPoint does the limit test, the box test and the clamping for a plane; for an elementary
      // surface the same three steps follow below.
      if (!elementary) {
        AddPoint(root.param, hit, KyrGeoPlaneFrame(static_cast<const KyrPlane&>(*surface_)),
                 resolution, type);
        continue;
      }
      const KyrSurParam param =
          KyrGeoLineRevolution::ParamWithin(*elementary, hit, surLimits_, resolution);
      if (!KyrGeoLineRevolution::IsWithin(*elementary, param, surLimits_, resolution)) continue;
      if (!searchBox_.IsEmpty() && !searchBox_.IsContaining(hit, resolution)) continue;
      // IsWithin accepts a parameter that is outside by no more than the tolerance. The clamp then
      // moves it onto the bound, so that a reported surface parameter is inside the limits.
      points_.push_back(PointSolution{
          KyrCrvParam(root.param),
          KyrSurParam(std::clamp(param.GetU(), uLow, uHigh), std::clamp(param.GetV(), vLow, vHigh)),
          type});
    }
    return 0;
  }
  // A circle has to be caught before the next branch, which treats the curve as straight for every
  // elementary shape.
  if (const auto* circle = dynamic_cast<const KyrCircle*>(curve_);
      circle && dynamic_cast<const KyrElementarySurface*>(shape_)) {
    RunCircleRevolution(*circle, resolution);
    return 0;
  }
  if (dynamic_cast<const KyrElementarySurface*>(shape_)) {
    KyrGeoStraightCurve carrier;
    KyrGeoStraightCurve::Of(curve_, carrier);
    double low = crvLimits_.GetLow().GetParam();
    double high = crvLimits_.GetHigh().GetParam();
    if (low > high) std::swap(low, high);
    if (dynamic_cast<const KyrCylinder*>(shape_))
      RunLineCylinder(carrier, low, high, resolution);
    else
      RunLineRevolution(carrier, low, high, resolution);
    return 0;
  }
  // Elementary shapes have all returned by now, so the remaining shape is read as a plane; the
  // cast is not checked.
  const KyrGeoPlaneFrame frame(static_cast<const KyrPlane&>(*shape_));
  if (const auto* circle = dynamic_cast<const KyrCircle*>(curve_)) {
    RunCircle(*circle, frame, resolution);
    return 0;
  }
  if (const auto* ellipse = dynamic_cast<const KyrEllipse*>(curve_)) {
    RunEllipse(*ellipse, frame, resolution);
    return 0;
  }
  KyrGeoStraightCurve carrier;
  if (!KyrGeoStraightCurve::Of(curve_, carrier)) {
    RunCircularCurve(frame, resolution);
    return 0;
  }
  const KyrMathPoint& origin = carrier.GetOrigin();
  const KyrMathVector& vector = carrier.GetVector();
  double low = crvLimits_.GetLow().GetParam();
  double high = crvLimits_.GetHigh().GetParam();
  if (low > high) std::swap(low, high);

  // The curve's own range goes into the meeting, which then tells apart a line in the plane, a
  // crossing and no meeting at all.
  const KyrGeoSegmentPlane meeting(carrier, low, high, frame, resolution);
  if (meeting.GetKind() == KyrGeoSegmentPlane::Kind::kInPlane) {
    // The line lies in the plane: the limits and the box widened by half the resolution decide
    // whether it meets them, the exact ones give the part kept.
    const double margin = 0.5 * resolution;
    double exactLow = low, exactHigh = high;
    // The widened clip only answers yes or no. With a resolution of 0.001 the margin is 0.0005, so
    // a line lying 0.0004 beyond a limit because of rounding still counts as meeting it.
    if (!frame.ClipLine(origin, vector, surLimits_, margin, low, high)) return 0;
    if (!KyrGeoPlaneFrame::ClipLineToBox(origin, vector, searchBox_, margin, low, high)) return 0;
    frame.ClipLine(origin, vector, surLimits_, 0.0, exactLow, exactHigh);
    KyrGeoPlaneFrame::ClipLineToBox(origin, vector, searchBox_, 0.0, exactLow, exactHigh);
    low = exactLow;
    high = exactHigh;
    // The parameter range times the length of the vector is the real length. A stretch that short
    // is no curve solution, and no point is reported in its place.
    if (KyrWithinResolution::IsWithin((high - low) * vector.Norm(), resolution)) return 0;
    CurveSolution solution{};
    solution.limits = KyrCrvLimits(KyrCrvParam(low), KyrCrvParam(high));
    // The ends are clamped because a line accepted through the margin can lie slightly outside the
    // limits, and the p-line should not leave them.
    solution.pcurve = factory->CreatePLine(
        surface_, KyrGeoPlaneFrame::ClampInto(frame.ParamOf(origin + vector * low), surLimits_),
        KyrGeoPlaneFrame::ClampInto(frame.ParamOf(origin + vector * high), surLimits_));
    if (!solution.pcurve)
      throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrIntersectionCrvSur::Run");
    curves_.push_back(solution);
    return 0;
  }

  if (meeting.GetKind() != KyrGeoSegmentPlane::Kind::kCrossing) return 0;
  // The solution carries the parameter of the curve, while the point is evaluated with the
  // parameter of the carrier. The two are asked for separately and must not be exchanged.
  AddPoint(meeting.GetParam(), carrier.PointAt(meeting.GetCarrierParam()), frame, resolution,
           kPointTransversal);
  return 0;
}

// Turns a hit on the plane into a stored solution if it passes the surface limits and the search
// box, both widened by the tolerance. The result tells RunCircle whether the hit was kept, which
// it needs to recognise duplicates.
bool KyrIntersectionCrvSur::AddPoint(double t, const KyrMathPoint& hit,
                                     const KyrGeoPlaneFrame& frame, double resolution, int type) {
  const KyrSurParam param = frame.ParamOf(hit);
  const double reach = KyrWithinResolution::Reach(resolution);
  // The tolerance is a length and the limits are in parameters, so it is divided by a scale. The
  // smaller scale gives the wider tolerance for both directions: a reach of 0.001 with scales 2
  // and 0.5 allows 0.002.
  if (!surLimits_.IsContaining(param, reach / std::fmin(frame.GetScaleU(), frame.GetScaleV())))
    return false;
  if (!searchBox_.IsEmpty() && !searchBox_.IsContaining(hit, reach)) return false;
  points_.push_back(
      PointSolution{KyrCrvParam(t), KyrGeoPlaneFrame::ClampInto(param, surLimits_), type});
  return true;
}

// Solves d0 + a cos t + b sin t = 0 by writing it as d0 + amplitude cos(t - phi). With d0 = -2.5,
// a = 5, b = 0 and radius 5, the ratio is 0.5 and the angles are -pi/3 and pi/3. The angles are
// not brought into any turn or limits; the caller has to do that.
std::vector<std::pair<double, int>> KyrIntersectionCrvSur::PlaneCrossingAngles(double d0, double a,
                                                                               double b,
                                                                               double radius,
                                                                               double resolution) {
  const double amplitude = std::sqrt(a * a + b * b);
  std::vector<std::pair<double, int>> found;
  // The left side is the smallest distance the circle keeps from the plane; a negative value means
  // that it reaches across.
  if (std::fabs(d0) - amplitude > resolution) return found;
  const double phi = std::atan2(b, a);
  // The angle of the point of the circle nearest to the plane from the centre's side.
  const double nearest = d0 > 0.0 ? phi + std::numbers::pi : phi;
  // A zero amplitude would divide by zero; the value 2 sends it to the tangent branch instead.
  // RunCircle hands such a circle to RunCircleInPlane before it calls this method, when it is
  // within the resolution.
  const double ratio = amplitude > 0.0 ? -d0 / amplitude : 2.0;
  // The circle stops just short of the plane, or just touches it, yet is within the resolution.
  // For d0 = 5.0005 and amplitude 5 the ratio is -1.0001, outside the domain of acos, and the gap
  // of 0.0005 passes a resolution of 0.001 as a tangent point.
  if (std::fabs(ratio) >= 1.0) {
    found.emplace_back(nearest, kPointTangent);
  } else {
    const double half = std::acos(ratio);
    // The chord between the two roots is 2 R sin(half). With radius 5 and resolution 0.001 the
    // roots merge once sin(half) is at most 0.0001, and the nearest point, midway between them,
    // stands for both.
    if (2.0 * radius * std::sin(half) <= resolution ||
        2.0 * radius * std::sin(std::numbers::pi - half) <= resolution) {
      found.emplace_back(nearest, kPointTangent);
    } else {
      found.emplace_back(phi - half, kPointTransversal);
      found.emplace_back(phi + half, kPointTransversal);
    }
  }
  return found;
}

// The circle meets the plane where its signed distance d0 + R cos(t - phi) vanishes: none when
// it stays farther than the resolution, one tangent point where the two roots are not farther
// apart than the resolution, two transversal points otherwise. The angles are taken in the
// turn that starts at the low limit.
void KyrIntersectionCrvSur::RunCircle(const KyrCircle& circle, const KyrGeoPlaneFrame& frame,
                                      double resolution) {
  const KyrMathVector& normal = frame.GetNormal();
  const double radius = circle.GetRadius();
  const double d0 = frame.SignedDistance(circle.GetCentre());
  // These are the changes in signed distance along the two directions of the circle, so the
  // distance at angle t is d0 + a cos t + b sin t.
  const double a = radius * circle.GetFirstDirection().Dot(normal);
  const double b = radius * circle.GetSecondDirection().Dot(normal);
  // The sum is the greatest distance of any point of the circle from the plane. If even that is
  // within the resolution, the whole circle counts as lying in the plane.
  if (std::fabs(d0) + std::sqrt(a * a + b * b) <= resolution) {
    RunCircleInPlane(circle, frame, resolution);
    return;
  }
  const std::vector<std::pair<double, int>> found =
      PlaneCrossingAngles(d0, a, b, radius, resolution);
  const double low = crvLimits_.GetLow().GetParam();
  const double high = crvLimits_.GetHigh().GetParam();
  // An arc of one resolution, expressed as an angle: 0.001 on a radius of 5 is 0.0002.
  const double slack = resolution / radius;
  const double turn = 2.0 * std::numbers::pi;
  std::vector<double> kept;
  for (auto [angle, type] : found) {
    // fmod keeps the sign of its first argument, so a turn is added and the remainder taken again.
    // With low = 0, the angle -pi/3 becomes about 5.236.
    double t = low + std::fmod(std::fmod(angle - low, turn) + turn, turn);
    // A root just below the low limit was moved almost a full turn up and would be lost. With
    // limits 0 to pi and slack 0.0002, the angle -0.0001 comes out near 6.2831, goes back to
    // -0.0001 here and is then clamped to 0.
    if (t > high + slack && t - turn >= low - slack) t -= turn;
    if (t < low - slack || t > high + slack) continue;
    t = std::clamp(t, low, high);
    bool twice = false;
    // Clamping can bring two roots together at a limit. Only roots that AddPoint accepted are
    // compared, so a rejected one does not suppress its neighbour.
    for (double other : kept) twice = twice || std::fabs(other - t) <= slack;
    if (twice) continue;
    if (AddPoint(t, circle.EvalPoint(KyrCrvParam(t)), frame, resolution, type)) kept.push_back(t);
  }
  // Moving the angles into the turn can reverse them: -pi/3 and pi/3 become 5.236 and 1.047 when
  // low is 0. Sorting restores increasing curve parameters.
  std::sort(points_.begin(), points_.end(), [](const PointSolution& p, const PointSolution& q) {
    return p.crvParam.GetParam() < q.crvParam.GetParam();
  });
}

int KyrIntersectionCrvSur::GetNumberOfPoints() const {
  RequireRun("KyrIntersectionCrvSur::GetNumberOfPoints");
  return static_cast<int>(points_.size());
}

// The cursor goes before the first solution, so NextPoint has to be called before the point
// getters are used.
void KyrIntersectionCrvSur::BeginningPoint() { pointCursor_ = -1; }

bool KyrIntersectionCrvSur::NextPoint() {
  RequireRun("KyrIntersectionCrvSur::NextPoint");
  return KyrGeoStepCursor(pointCursor_, static_cast<int>(points_.size()));
}

const KyrIntersectionCrvSur::PointSolution& KyrIntersectionCrvSur::CurrentPoint(
    const char* member) const {
  // The name of the calling getter goes to both checks, for a missing run and for the cursor
  // position.
  RequireRun(member);
  return KyrGeoSolutionAt(points_, pointCursor_, member);
}

KyrCrvParam KyrIntersectionCrvSur::GetCrvParam() const {
  return CurrentPoint("KyrIntersectionCrvSur::GetCrvParam").crvParam;
}

KyrSurParam KyrIntersectionCrvSur::GetSurParam() const {
  return CurrentPoint("KyrIntersectionCrvSur::GetSurParam").surParam;
}

int KyrIntersectionCrvSur::GetPointType() const {
  return CurrentPoint("KyrIntersectionCrvSur::GetPointType").type;
}

int KyrIntersectionCrvSur::GetNumberOfCurves() const {
  RequireRun("KyrIntersectionCrvSur::GetNumberOfCurves");
  return static_cast<int>(curves_.size());
}

void KyrIntersectionCrvSur::BeginningCurve() { curveCursor_ = -1; }

bool KyrIntersectionCrvSur::NextCurve() {
  RequireRun("KyrIntersectionCrvSur::NextCurve");
  return KyrGeoStepCursor(curveCursor_, static_cast<int>(curves_.size()));
}

const KyrIntersectionCrvSur::CurveSolution& KyrIntersectionCrvSur::CurrentCurve(
    const char* member) const {
  RequireRun(member);
  return KyrGeoSolutionAt(curves_, curveCursor_, member);
}

KyrCrvLimits KyrIntersectionCrvSur::GetCrvLimits() const {
  return CurrentCurve("KyrIntersectionCrvSur::GetCrvLimits").limits;
}

// Hands out the pointer stored during the run; repeated calls on the same solution build nothing
// new.
KyrPCurve* KyrIntersectionCrvSur::GetPCurve() const {
  return CurrentCurve("KyrIntersectionCrvSur::GetPCurve").pcurve;
}

// The circle lies in the plane: its arcs inside the surface limits and the search box are curve
// solutions, each with a p-circle of the plane that keeps the circle's angle as its parameter.
// The arcs are cut where a coordinate reaches its bound and kept where their middle is inside;
// an arc not longer than the resolution gives nothing.
void KyrIntersectionCrvSur::RunCircleInPlane(const KyrCircle& circle, const KyrGeoPlaneFrame& frame,
                                             double resolution) {
  const double radius = circle.GetRadius();
  const KyrSurParam centre = frame.ParamOf(circle.GetCentre());
  double fu = 0.0, fv = 0.0, su = 0.0, sv = 0.0;
  // The radius is multiplied in before the conversion, so each coordinate of the circle is simply
  // centre + f cos t + s sin t in plane parameters.
  frame.ParamOfVector(circle.GetFirstDirection() * radius, fu, fv);
  frame.ParamOfVector(circle.GetSecondDirection() * radius, su, sv);
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  surLimits_.GetExtremities(lowU, lowV, highU, highV);
  // Each bound holds a centre, the two coefficients and the allowed range. With centre 0,
  // coefficients 5 and 0 and range -10 to 2.5, u = 5 cos t stays inside between pi/3 and 5 pi/3.
  std::vector<KyrGeoCircleBound> bounds{{centre.GetU(), fu, su, lowU, highU},
                                        {centre.GetV(), fv, sv, lowV, highV}};
  // The box adds the same kind of bound for x, y and z, so surface limits and box are cut in one
  // pass.
  if (!searchBox_.IsEmpty()) {
    const KyrMathPoint& c = circle.GetCentre();
    const KyrMathVector a = circle.GetFirstDirection() * radius;
    const KyrMathVector b = circle.GetSecondDirection() * radius;
    const KyrMathPoint& boxLow = searchBox_.GetLow();
    const KyrMathPoint& boxHigh = searchBox_.GetHigh();
    bounds.push_back({c.GetX(), a.GetX(), b.GetX(), boxLow.GetX(), boxHigh.GetX()});
    bounds.push_back({c.GetY(), a.GetY(), b.GetY(), boxLow.GetY(), boxHigh.GetY()});
    bounds.push_back({c.GetZ(), a.GetZ(), b.GetZ(), boxLow.GetZ(), boxHigh.GetZ()});
  }
  const double from = crvLimits_.GetLow().GetParam();
  const double to = crvLimits_.GetHigh().GetParam();
  const std::vector<std::pair<double, double>> arcs = KyrGeoCircleArcs(bounds, from, to);
  for (const auto& [a, b] : arcs) {
    if ((b - a) * radius <= resolution) continue;
    CurveSolution solution{};
    solution.limits = KyrCrvLimits(KyrCrvParam(a), KyrCrvParam(b));
    // The centre is not clamped as line ends are: it may lie outside the limits while an arc is
    // inside, and moving it would shift the whole circle.
    solution.pcurve = GetFactory()->CreatePCircle(surface_, centre, KyrMathVector2D(fu, fv),
                                                  KyrMathVector2D(su, sv));
    if (!solution.pcurve)
      throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrIntersectionCrvSur::Run");
    curves_.push_back(solution);
  }
}

// A straight curve and a cylinder: its crossings inside the limits and the box, by increasing
// parameter; or, lying on a meridian, the stretch of it inside them with a p-line of the
// cylinder along that meridian.
void KyrIntersectionCrvSur::RunLineCylinder(const KyrGeoStraightCurve& carrier, double low,
                                            double high, double resolution) {
  auto* cylinder = static_cast<KyrCylinder*>(shape_);
  const KyrGeoLineCylinder meeting(carrier, low, high, *cylinder, resolution);
  const double speed = carrier.GetVector().Norm();
  if (meeting.GetKind() == KyrGeoLineCylinder::Kind::kOnSurface) {
    const KyrSurParam middle = KyrGeoLineCylinder::ParamWithin(
        *cylinder, carrier.PointAt(0.5 * (low + high)), surLimits_, resolution);
    if (!KyrGeoLineCylinder::IsWithin(*cylinder, middle, surLimits_, resolution)) return;
    double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
    surLimits_.GetExtremities(uLow, vLow, uHigh, vHigh);
    const KyrMathVector& axis = cylinder->GetThirdDirection();
    // The height of the line at parameter t is height0 + rate * t, and that is the cylinder's v.
    // From height 1 with rate 2, parameters 0 to 3 give v from 1 to 7.
    const double height0 = (carrier.GetOrigin() - cylinder->GetOrigin()).Dot(axis);
    const double rate = carrier.GetVector().Dot(axis);
    // The limits and the box widened by half the resolution decide, the exact ones give the part.
    const double margin = 0.5 * resolution;
    double from = low, to = high, exactFrom = low, exactTo = high;
    if (!KyrGeoLineCylinder::ClipToHeights(carrier, *cylinder, surLimits_, margin, from, to))
      return;
    if (!KyrGeoPlaneFrame::ClipLineToBox(carrier.GetOrigin(), carrier.GetVector(), searchBox_,
                                         margin, from, to))
      return;
    KyrGeoLineCylinder::ClipToHeights(carrier, *cylinder, surLimits_, 0.0, exactFrom, exactTo);
    KyrGeoPlaneFrame::ClipLineToBox(carrier.GetOrigin(), carrier.GetVector(), searchBox_, 0.0,
                                    exactFrom, exactTo);
    // The exact range is measured as a length: at speed 2, a range of 0.0004 is 0.0008 long and is
    // dropped at a resolution of 0.001.
    if ((exactTo - exactFrom) * speed <= resolution) return;
    // All points of a meridian share one u, so the value found at the middle serves both ends of
    // the p-line.
    const double u = std::clamp(middle.GetU(), uLow, uHigh);
    CurveSolution solution{};
    solution.limits = KyrCrvLimits(KyrCrvParam(exactFrom), KyrCrvParam(exactTo));
    solution.pcurve = GetFactory()->CreatePLine(
        surface_, KyrSurParam(u, std::clamp(height0 + rate * exactFrom, vLow, vHigh)),
        KyrSurParam(u, std::clamp(height0 + rate * exactTo, vLow, vHigh)));
    if (!solution.pcurve)
      throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrIntersectionCrvSur::Run");
    curves_.push_back(solution);
    return;
  }
  if (meeting.GetKind() != KyrGeoLineCylinder::Kind::kPoints) return;
  // Roots carry curve parameters, so the resolution is divided by the speed: 0.001 at speed 2 is a
  // slack of 0.0005.
  const double slack = resolution / speed;
  for (const KyrGeoLineCylinder::Root& root : meeting.GetRoots()) {
    if (root.param < low - slack || root.param > high + slack) continue;
    // The point is evaluated after clamping, so the curve parameter and the surface parameter
    // describe the same position.
    const double t = std::clamp(root.param, low, high);
    const KyrMathPoint hit = carrier.PointAt(t);
    const KyrSurParam param =
        KyrGeoLineCylinder::ParamWithin(*cylinder, hit, surLimits_, resolution);
    if (!KyrGeoLineCylinder::IsWithin(*cylinder, param, surLimits_, resolution)) continue;
    if (!searchBox_.IsEmpty() && !searchBox_.IsContaining(hit, resolution)) continue;
    double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
    surLimits_.GetExtremities(uLow, vLow, uHigh, vHigh);
    points_.push_back(PointSolution{
        KyrCrvParam(t),
        KyrSurParam(std::clamp(param.GetU(), uLow, uHigh), std::clamp(param.GetV(), vLow, vHigh)),
        root.tangent ? kPointTangent : kPointTransversal});
  }
}

// A straight curve and a cone, a sphere or a torus: its meeting points inside the limits and the
// box, by increasing parameter; or, lying on a cone's line through the apex, the stretch of it
// inside them with a p-line of the cone along that line (the cone's v is the height).
void KyrIntersectionCrvSur::RunLineRevolution(const KyrGeoStraightCurve& carrier, double low,
                                              double high, double resolution) {
  const auto& surface = static_cast<const KyrElementarySurface&>(*shape_);
  const KyrGeoLineRevolution meeting(carrier, low, high, surface, resolution);
  const double speed = carrier.GetVector().Norm();
  double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
  surLimits_.GetExtremities(uLow, vLow, uHigh, vHigh);
  if (meeting.GetKind() == KyrGeoLineRevolution::Kind::kOnSurface) {
    const KyrSurParam middle = KyrGeoLineRevolution::ParamWithin(
        surface, carrier.PointAt(0.5 * (low + high)), surLimits_, resolution);
    if (!KyrGeoLineRevolution::IsWithin(surface, middle, surLimits_, resolution)) return;
    const KyrMathVector& axis = surface.GetThirdDirection();
    const double height0 = (carrier.GetOrigin() - surface.GetOrigin()).Dot(axis);
    // On a cone the line is slanted, so rate is smaller in size than speed. Heights and v use
    // rate, while the length test below uses speed; with speed 1 and rate 0.5, a range of 4 is 4
    // long but spans only 2 in v.
    const double rate = carrier.GetVector().Dot(axis);
    // The heights within the v limits: widened by half the resolution they decide, exact they
    // give the part kept.
    auto clip = [&](double margin, double& from, double& to) {
      // At constant height there is no parameter to solve for: the range is kept whole or refused,
      // and from and to stay as they were.
      if (rate == 0.0) return height0 >= vLow - margin && height0 <= vHigh + margin;
      // With v limits 0 to 10, height0 = 4, rate = -2 and no margin, the bounds come out as 2 and
      // -3. A falling line yields them in reverse, hence the swap, and a range of 0 to 5 is cut to
      // 0 to 2.
      double t0 = (vLow - margin - height0) / rate, t1 = (vHigh + margin - height0) / rate;
      if (t0 > t1) std::swap(t0, t1);
      from = std::max(from, t0);
      to = std::min(to, t1);
      return from <= to;
    };
    const double margin = 0.5 * resolution;
    double from = low, to = high, exactFrom = low, exactTo = high;
    if (!clip(margin, from, to)) return;
    if (!KyrGeoPlaneFrame::ClipLineToBox(carrier.GetOrigin(), carrier.GetVector(), searchBox_,
                                         margin, from, to))
      return;
    // The result is ignored, since the widened clip has already decided. If the exact clip leaves
    // from above to, the length below is negative and the stretch is dropped there.
    clip(0.0, exactFrom, exactTo);
    KyrGeoPlaneFrame::ClipLineToBox(carrier.GetOrigin(), carrier.GetVector(), searchBox_, 0.0,
                                    exactFrom, exactTo);
    if ((exactTo - exactFrom) * speed <= resolution) return;
    const double u = std::clamp(middle.GetU(), uLow, uHigh);
    CurveSolution solution{};
    solution.limits = KyrCrvLimits(KyrCrvParam(exactFrom), KyrCrvParam(exactTo));
    solution.pcurve = GetFactory()->CreatePLine(
        surface_, KyrSurParam(u, std::clamp(height0 + rate * exactFrom, vLow, vHigh)),
        KyrSurParam(u, std::clamp(height0 + rate * exactTo, vLow, vHigh)));
    if (!solution.pcurve)
      throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrIntersectionCrvSur::Run");
    curves_.push_back(solution);
    return;
  }
  // Any other kind of meeting leaves both lists empty, which is a valid result and not an error.
  if (meeting.GetKind() != KyrGeoLineRevolution::Kind::kPoints) return;
  const double slack = resolution / speed;
  for (const KyrGeoLineRevolution::Root& root : meeting.GetRoots()) {
    if (root.param < low - slack || root.param > high + slack) continue;
    const double t = std::clamp(root.param, low, high);
    const KyrMathPoint hit = carrier.PointAt(t);
    const KyrSurParam param =
        KyrGeoLineRevolution::ParamWithin(surface, hit, surLimits_, resolution);
    if (!KyrGeoLineRevolution::IsWithin(surface, param, surLimits_, resolution)) continue;
    if (!searchBox_.IsEmpty() && !searchBox_.IsContaining(hit, resolution)) continue;
    // The solutions keep the order in which the meeting lists its roots; unlike RunCircle, nothing
    // is sorted afterwards.
    points_.push_back(PointSolution{
        KyrCrvParam(t),
        KyrSurParam(std::clamp(param.GetU(), uLow, uHigh), std::clamp(param.GetV(), vLow, vHigh)),
        root.tangent ? kPointTangent : kPointTransversal});
  }
}
