#include "KyrMarchedSurSur.h"

// The one file of the platform, with its header kept free of them, that reads OCCT's geometry:
// its surfaces, adaptors and surface/surface intersection (no topology, no shape algorithm).
#include <GeomAdaptor_Surface.hxx>
#include <GeomInt_IntSS.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_Curve.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <gp_Ax3.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>
#include <numbers>
#include <utility>
#include <vector>

#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrElementarySurface.h"
#include "KyrMathVector.h"
#include "KyrPlane.h"
#include "KyrSphere.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTorus.h"

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;
constexpr double kPi = std::numbers::pi;
// Below this sine of the angle of the normals the two tangent planes do not fix a point (the
// surfaces touch there, or nearly): the traced point is kept as it is, and the splines are
// fitted to it within kTracedFit (the traced points' own accuracy) instead of kRefinedFit.
constexpr double kRefinableSine = 1.0e-3;
constexpr double kRefinedFit = 2.0e-9;
constexpr double kTracedFit = 2.0e-8;
// Below this sine at the middle of a branch the surfaces are tangent along it.
constexpr double kTangentSine = 1.0e-6;
// Samples of a branch: the first count, the most.
constexpr int kFirstSamples = 16;
constexpr int kMostSamples = 16384;
// Past them, the most halvings of the steps that miss the fit, and the most samples they make.
constexpr int kMostHalvings = 12;
constexpr int kMostHalvedSamples = 4 * kMostSamples;
// Samples over a traced line to find where it crosses a seam.
constexpr int kSeamSamples = 256;
// A surface's u has no meaning where its derivative along u is below this part of the one
// along v; the u there is read from points from the first to the last of these parts of the
// traced line inward.
constexpr double kPoleRatio = 1.0e-6;
constexpr double kPoleStep = 1.0e-5;
constexpr double kPoleStepMost = 1.0e-2;
// A traced line stops where its derivative is below this part of its chord over this part of
// its parameter inward.
constexpr double kStoppedSpeed = 1.0e-3;
constexpr double kStoppedStep = 1.0e-6;

gp_Pnt ToPnt(const KyrMathPoint& p) { return gp_Pnt(p.GetX(), p.GetY(), p.GetZ()); }
gp_Dir ToDir(const KyrMathVector& v) { return gp_Dir(v.GetX(), v.GetY(), v.GetZ()); }
KyrMathPoint FromPnt(const gp_Pnt& p) { return KyrMathPoint(p.X(), p.Y(), p.Z()); }
KyrMathVector FromVec(const gp_Vec& v) { return KyrMathVector(v.X(), v.Y(), v.Z()); }

// The axis system of an elementary surface: its X and Y directions kept, left-handed when ours
// is, so that the angle u is ours.
gp_Ax3 AxisOf(const KyrElementarySurface& surface) {
  gp_Ax3 axis(ToPnt(surface.GetOrigin()), ToDir(surface.GetThirdDirection()),
              ToDir(surface.GetFirstDirection()));
  if (axis.YDirection().Dot(ToDir(surface.GetSecondDirection())) < 0.0) axis.YReverse();
  return axis;
}

// The library's surface of `surface`, bounded by `limits` read in its parameters (those of
// ours, but for a cone whose v runs along its lines rather than its axis). Null for a kind not
// taken.
Handle(GeomAdaptor_Surface) ToAdaptor(const KyrSurface& surface, const KyrSurLimits& limits) {
  double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
  limits.GetExtremities(uLow, vLow, uHigh, vHigh);
  Handle(Geom_Surface) geometry;
  if (const auto* plane = dynamic_cast<const KyrPlane*>(&surface)) {
    geometry = new Geom_Plane(gp_Ax3(ToPnt(plane->GetOrigin()), ToDir(plane->GetNormal()),
                                     ToDir(plane->GetFirstDirection())));
  } else if (const auto* cylinder = dynamic_cast<const KyrCylinder*>(&surface)) {
    geometry = new Geom_CylindricalSurface(AxisOf(*cylinder), cylinder->GetRadius());
  } else if (const auto* cone = dynamic_cast<const KyrCone*>(&surface)) {
    geometry = new Geom_ConicalSurface(AxisOf(*cone), cone->GetHalfAngle(), cone->GetRadius());
    const double c = std::cos(cone->GetHalfAngle());
    vLow /= c;
    vHigh /= c;
  } else if (const auto* sphere = dynamic_cast<const KyrSphere*>(&surface)) {
    geometry = new Geom_SphericalSurface(AxisOf(*sphere), sphere->GetRadius());
  } else if (const auto* torus = dynamic_cast<const KyrTorus*>(&surface)) {
    geometry =
        new Geom_ToroidalSurface(AxisOf(*torus), torus->GetMajorRadius(), torus->GetMinorRadius());
  } else {
    return Handle(GeomAdaptor_Surface)();
  }
  return new GeomAdaptor_Surface(geometry, uLow, uHigh, vLow, vHigh);
}

// A surface of ours with its limits and the periods of its parameters (0 for an open one).
struct Side {
  const KyrSurface* surface;
  double low[2];
  double high[2];
  double period[2];
};

Side SideOf(const KyrSurface& surface, const KyrSurLimits& limits) {
  Side side{&surface, {0, 0}, {0, 0}, {0, 0}};
  limits.GetExtremities(side.low[0], side.low[1], side.high[0], side.high[1]);
  const bool elementary = dynamic_cast<const KyrElementarySurface*>(&surface) != nullptr;
  side.period[0] = elementary && surface.IsClosedU() ? kTurn : 0.0;
  side.period[1] = elementary && surface.IsClosedV() ? kTurn : 0.0;
  return side;
}

// `value` moved by whole periods into the turn that starts at `low`.
double IntoTurn(double value, double low, double period) {
  if (period == 0.0) return value;
  double moved = low + std::fmod(std::fmod(value - low, period) + period, period);
  if (moved >= low + period) moved -= period;
  return moved;
}

// `value` moved by whole periods next to `previous`.
double NextTo(double value, double previous, double period) {
  if (period == 0.0) return value;
  return value - period * std::round((value - previous) / period);
}

// A point of the branch on both surfaces: its (u, v) on each, read in the turns of the limits.
// At a point where a surface's u has no meaning (a sphere's pole, a cone's apex) its u is the
// branch's limit there and `pole` is set, with the derivatives of (u, v) along the unit tangent
// of the branch in `slope`: the least squares of ParamDerivative cannot give them there.
struct Sample {
  KyrMathPoint point;
  KyrSurParam uv[2];
  KyrMathVector normal[2];
  double sine = 0.0;
  bool pole[2] = {false, false};
  double slope[2][2] = {{0.0, 0.0}, {0.0, 0.0}};
};

// Reads `point` on both surfaces.
bool Read(const Side sides[2], const KyrMathPoint& point, Sample& sample) {
  sample.point = point;
  for (int i = 0; i < 2; ++i) {
    KyrSurParam uv;
    if (!sides[i].surface->InvertPoint(point, uv)) return false;
    sample.uv[i] = KyrSurParam(IntoTurn(uv.GetU(), sides[i].low[0], sides[i].period[0]),
                               IntoTurn(uv.GetV(), sides[i].low[1], sides[i].period[1]));
    if (!sides[i].surface->EvalNormal(sample.uv[i], sample.normal[i])) return false;
  }
  sample.sine = sample.normal[0].Cross(sample.normal[1]).Norm();
  return true;
}

// The point of both surfaces nearest `start` along the branch: Newton's steps on the two
// tangent planes and the plane through the point square to the branch (N1 x N2), while the
// normals fix a point.
bool Refine(const Side sides[2], const KyrMathPoint& start, Sample& sample) {
  KyrMathPoint x = start;
  for (int step = 0; step < 40; ++step) {
    if (!Read(sides, x, sample)) return false;
    if (sample.sine < kRefinableSine) return true;
    const KyrMathVector& a = sample.normal[0];
    const KyrMathVector& b = sample.normal[1];
    const KyrMathVector c = a.Cross(b);
    const KyrMathPoint p0 = sides[0].surface->EvalPoint(sample.uv[0]);
    const KyrMathPoint p1 = sides[1].surface->EvalPoint(sample.uv[1]);
    const KyrMathPoint origin;
    const double d[3] = {a.Dot(p0 - origin), b.Dot(p1 - origin), c.Dot(x - origin)};
    // Cramer's rule: the solution is (d0 (b x c) + d1 (c x a) + d2 (a x b)) / (a . (b x c)).
    const double det = a.Dot(b.Cross(c));
    const KyrMathVector y =
        (b.Cross(c) * d[0] + c.Cross(a) * d[1] + a.Cross(b) * d[2]) * (1.0 / det);
    const KyrMathPoint next = origin + y;
    const double moved = next.DistanceTo(x);
    x = next;
    if (moved <= 1.0e-15 * std::max(1.0, y.Norm())) break;
  }
  return Read(sides, x, sample);
}

// The traced line: a curve of the library on [first, last].
struct Traced {
  Handle(Geom_Curve) curve;
  double first;
  double last;
};

// The refined sample of the traced line at t, with in `tangent` the derivative of the branch
// along t (the line's derivative put along N1 x N2 where the normals fix it).
// A point the surfaces cannot read (a cone's apex, a sphere's pole: no angle there) is taken a
// hair inside the traced line instead.
bool SampleNear(const Side sides[2], const Traced& traced, double t, Sample& sample,
                KyrMathVector& tangent) {
  gp_Pnt p;
  gp_Vec v;
  const double middle = 0.5 * (traced.first + traced.last);
  bool read = false;
  for (double nudge : {0.0, 1.0e-12, 1.0e-9, 1.0e-6}) {
    const double at = t + (middle - t) * nudge;
    traced.curve->D1(at, p, v);
    if (Refine(sides, FromPnt(p), sample)) {
      read = true;
      break;
    }
  }
  if (!read) return false;
  tangent = FromVec(v);
  // Where the traced line stops (its derivative vanishes, as where it runs out of a pole), the
  // chord to a point a hair inside it gives its direction.
  if (t != middle) {
    const double step = (middle - t) * kStoppedStep;
    const KyrMathVector chord =
        (FromPnt(traced.curve->Value(t + step)) - FromPnt(p)) * (1.0 / step);
    if (tangent.Norm() < kStoppedSpeed * chord.Norm()) tangent = chord;
  }
  if (sample.sine >= kRefinableSine) {
    KyrMathVector along = sample.normal[0].Cross(sample.normal[1]);
    along.Normalize();
    tangent = along * tangent.Dot(along);
  }
  return true;
}

// Whether the u of `surface` has no meaning at `uv` (its derivative along u vanishes against
// the one along v: a sphere's pole, a cone's apex).
bool IsPole(const KyrSurface& surface, const KyrSurParam& uv) {
  KyrMathVector su, sv;
  surface.EvalFirstDerivatives(uv, su, sv);
  return su.Norm() <= kPoleRatio * sv.Norm();
}

// SampleNear, and where the sample is at a pole of a surface, the u the branch comes to there
// (its reading was the inversion's choice, any angle): it is extrapolated from two readings a
// little inside the traced line, linearly, as u runs along a branch through a pole at a speed
// of its own; the derivative of u along the branch is theirs, that of v the one Sv gives.
bool SampleAt(const Side sides[2], const Traced& traced, double t, Sample& sample,
              KyrMathVector& tangent) {
  if (!SampleNear(sides, traced, t, sample, tangent)) return false;
  const double middle = 0.5 * (traced.first + traced.last);
  for (int i = 0; i < 2; ++i) {
    if (!IsPole(*sides[i].surface, sample.uv[i])) continue;
    // The traced line may run slowly out of the pole: the step grows until both readings are
    // off it.
    Sample near[2];
    bool off = false;
    for (double step = kPoleStep; step <= kPoleStepMost && !off; step *= 8.0) {
      off = true;
      KyrMathVector unused;
      for (int k = 0; k < 2 && off; ++k)
        off = SampleNear(sides, traced, t + (middle - t) * step * (k + 1), near[k], unused) &&
              !IsPole(*sides[i].surface, near[k].uv[i]);
    }
    if (!off) return false;
    const double period = sides[i].period[0];
    const double u1 = near[0].uv[i].GetU();
    const double u2 = NextTo(near[1].uv[i].GetU(), u1, period);
    const double step = near[0].point.DistanceTo(near[1].point);
    if (!(step > 0.0)) return false;
    // Kept next to the readings: where the branch comes to the pole along the end of the turn
    // (a face's pole vertex at the end of its u limits), the limit may round past that end, and
    // moved by a turn it would read as a crossing of the seam a hair from the pole.
    double u = NextTo(2.0 * u1 - u2, u1, period);
    if (period != 0.0) u = std::clamp(u, sides[i].low[0], sides[i].low[0] + period);
    sample.uv[i] = KyrSurParam(u, sample.uv[i].GetV());
    if (!sides[i].surface->EvalNormal(sample.uv[i], sample.normal[i])) return false;
    // Along the branch: inward from the pole where t is before the middle.
    KyrMathVector unit = tangent;
    if (!(unit.Norm() > 0.0)) return false;
    unit.Normalize();
    KyrMathVector su, sv;
    sides[i].surface->EvalFirstDerivatives(sample.uv[i], su, sv);
    sample.pole[i] = true;
    sample.slope[i][0] = (middle > t ? 1.0 : -1.0) * (u2 - u1) / step;
    sample.slope[i][1] = sv.Dot(unit) / sv.Dot(sv);
  }
  return true;
}

// The (du, dv) whose image Su du + Sv dv is nearest `tangent` (least squares).
void ParamDerivative(const KyrSurface& surface, const KyrSurParam& uv, const KyrMathVector& tangent,
                     double& du, double& dv) {
  KyrMathVector su, sv;
  surface.EvalFirstDerivatives(uv, su, sv);
  const double a = su.Dot(su), b = su.Dot(sv), c = sv.Dot(sv);
  const double p = su.Dot(tangent), q = sv.Dot(tangent);
  const double det = a * c - b * b;
  if (!(std::fabs(det) > 0.0)) {
    du = dv = 0.0;
    return;
  }
  du = (c * p - b * q) / det;
  dv = (a * q - b * p) / det;
}

// The cubic B-spline of `dimension` coordinates through the values `values` (one row per
// sample) with the derivatives `derivatives` at the uniform parameters of [low, high]: each step
// a Bezier piece, double inner knots (C1).
KyrSplineData Hermite(int dimension, double low, double high,
                      const std::vector<std::array<double, 3>>& values,
                      const std::vector<std::array<double, 3>>& derivatives) {
  const int steps = static_cast<int>(values.size()) - 1;
  const double h = (high - low) / steps;
  std::vector<double> knots;
  knots.reserve(2 * steps + 6);
  for (int i = 0; i < 4; ++i) knots.push_back(low);
  for (int k = 1; k < steps; ++k) {
    const double t = low + h * k;
    knots.push_back(t);
    knots.push_back(t);
  }
  for (int i = 0; i < 4; ++i) knots.push_back(high);
  std::vector<double> poles;
  poles.reserve((2 * steps + 2) * dimension);
  auto push = [&](int k, double side) {
    for (int c = 0; c < dimension; ++c)
      poles.push_back(values[k][c] + side * h / 3.0 * derivatives[k][c]);
  };
  push(0, 0.0);
  for (int k = 0; k < steps; ++k) {
    push(k, 1.0);
    push(k + 1, -1.0);
  }
  push(steps, 0.0);
  return KyrSplineData(dimension, 3, std::move(knots), std::move(poles), {});
}

// The traced line's parameter over [low, high] at each fraction of the length of the branch it
// is refined onto (Speed): a table of that length from `low` at the ends of its pieces (PieceEnds;
// Gauss-Legendre on each), read back by the cubic Hermite interpolation of the parameter in the
// length (its slope the inverse of the speed at the table's points). The interpolation keeps the
// reading smooth, as the fit of the branch needs, where a quadrature redone at each reading would
// put its own rounding into it. Near an end where the line stops (its speed there below half its
// mean over the end piece: it runs out of a pole so), the parameter goes as the root of the length
// from that end, which no cubic in the length follows: over the first kStoppedPieces even pieces
// from that end it is interpolated in that root instead, where it is smooth (its slope at the end
// from the line's second derivative there). A line of no length, or one that stops inside, keeps
// its own parameter.
class LengthParameter {
 public:
  LengthParameter(const Side sides[2], const Traced& traced, double low, double high)
      : sides_(sides), traced_(&traced), low_(low), high_(high) {
    ends_ = PieceEnds(traced, low, high);
    pieces_ = static_cast<int>(ends_.size()) - 1;
    lengths_.assign(pieces_ + 1, 0.0);
    slopes_.assign(pieces_ + 1, 0.0);
    for (int j = 0; j <= pieces_; ++j) {
      if (j > 0) lengths_[j] = lengths_[j - 1] + Length(traced, PieceEnd(j - 1), PieceEnd(j));
      const double speed = Speed(traced, PieceEnd(j));
      if (speed > 0.0) {
        slopes_[j] = 1.0 / speed;
      } else if (j != 0 && j != pieces_) {
        lengths_.back() = 0.0;
        return;
      }
    }
    for (const int end : {0, 1}) {
      const int j = end == 0 ? 0 : pieces_;
      const int next = end == 0 ? 1 : pieces_ - 1;
      const double piece = std::fabs(lengths_[next] - lengths_[j]);
      if (!(piece > 0.0)) continue;
      const double meanSlope = std::fabs(PieceEnd(next) - PieceEnd(j)) / piece;
      stopped_[end] = !(slopes_[j] > 0.0 && slopes_[j] < 2.0 * meanSlope);
      if (!stopped_[end]) continue;
      // Where the speed grows as |C''| times the parameter's distance from the end, the length
      // is half of that times its square: t goes as sqrt(2 / |C''|) times the root.
      gp_Pnt p;
      gp_Vec d1, d2;
      traced.curve->D2(PieceEnd(j), p, d1, d2);
      const double bend = d2.Magnitude();
      if (bend > 0.0) {
        endSlopes_[end] = (end == 0 ? 1.0 : -1.0) * std::sqrt(2.0 / bend);
      } else {
        // Else as of t = t0 + a w + b w^2 through the next table point with its slope there.
        endSlopes_[end] =
            2.0 * (PieceEnd(next) - PieceEnd(j)) / std::sqrt(piece) - RootSlope(end, next);
      }
    }
  }
  double Total() const { return lengths_.back(); }
  // The traced parameter at the fraction `fraction` of the length.
  double At(double fraction, bool precise = false) const {
    if (!(Total() > 0.0)) return low_ + (high_ - low_) * fraction;
    if (fraction <= 0.0) return low_;
    if (fraction >= 1.0) return high_;
    const double target = fraction * Total();
    const size_t j = static_cast<size_t>(std::clamp<std::ptrdiff_t>(
        std::upper_bound(lengths_.begin(), lengths_.end(), target) - lengths_.begin() - 1, 0,
        pieces_ - 1));
    const double h = lengths_[j + 1] - lengths_[j];
    if (!(h > 0.0)) return PieceEnd(j);
    for (const int end : {0, 1}) {
      if (!stopped_[end]) continue;
      const double zone = (high_ - low_) * kStoppedPieces / kLengthPieces;
      if (end == 0 ? PieceEnd(j) >= low_ + zone : PieceEnd(j + 1) <= high_ - zone) continue;
      // From the table point nearer the stopped end to the farther one, in the root.
      const int from = end == 0 ? j : j + 1;
      const int to = end == 0 ? j + 1 : j;
      const double w = std::sqrt(end == 0 ? target : Total() - target);
      const double wFrom = Root(end, from), wTo = Root(end, to);
      const double sFrom = IsEnd(end, from) ? endSlopes_[end] : RootSlope(end, from);
      return Hermite(PieceEnd(from), sFrom, PieceEnd(to), RootSlope(end, to), wTo - wFrom,
                     (w - wFrom) / (wTo - wFrom));
    }
    // The cubic's reading is only as good as the speed is smooth over the piece: the traced
    // line's speed wavers between its knots, and the reading wavered with it by a part in 1e5
    // of the speed, with the table's period (a plane through a ring at an angle). A Newton
    // step on the length from the piece's start (Gauss-Legendre over the fixed piece from its
    // start to the reading, smooth in the reading) takes it to the length itself.
    double t = Hermite(PieceEnd(j), slopes_[j], PieceEnd(j + 1), slopes_[j + 1], h,
                       (target - lengths_[j]) / h);
    for (int step = 0; step < (precise ? kPreciseNewtonSteps : kNewtonSteps); ++step) {
      const double speed = Speed(*traced_, t);
      if (!(speed > 0.0)) break;
      const double move = (lengths_[j] + Length(*traced_, PieceEnd(j), t) - target) / speed;
      t -= move;
      if (precise && std::fabs(move) <= 1e-15 * (high_ - low_)) break;
    }
    return std::clamp(t, PieceEnd(j), PieceEnd(j + 1));
  }

 private:
  static constexpr int kLengthPieces = 512;
  // The even pieces from a stopped end read in the root of the length; the table splits the
  // first and the last of them kEndDensity times (the root's interpolation is read so near a
  // pole).
  static constexpr int kStoppedPieces = 32;
  static constexpr int kEndDensity = 8;
  double PieceEnd(int j) const { return ends_[j]; }
  // The ends of the table's pieces: kLengthPieces even pieces of [low, high] (the end ones
  // split), and the knots of a B-spline line inside it, where it is smooth only to its knots'
  // order: a piece across one would have its quadrature and its interpolation read across the
  // break.
  static std::vector<double> PieceEnds(const Traced& traced, double low, double high) {
    std::vector<double> ends;
    const int fine = kLengthPieces * kEndDensity;
    for (int j = 0; j <= fine; ++j) {
      // Each even piece, and the first and last kStoppedPieces split kEndDensity times.
      const bool nearEnd =
          j < kStoppedPieces * kEndDensity || j > fine - kStoppedPieces * kEndDensity;
      if (nearEnd || j % kEndDensity == 0)
        ends.push_back(j == fine ? high : low + (high - low) * j / fine);
    }
    // The traced line may come trimmed: its knots are those of the curve it trims.
    Handle(Geom_Curve) basis = traced.curve;
    if (const Handle(Geom_TrimmedCurve) trimmed = Handle(Geom_TrimmedCurve)::DownCast(basis);
        !trimmed.IsNull())
      basis = trimmed->BasisCurve();
    if (const Handle(Geom_BSplineCurve) spline = Handle(Geom_BSplineCurve)::DownCast(basis))
      for (int k = 1; k <= spline->NbKnots(); ++k)
        if (spline->Knot(k) > low && spline->Knot(k) < high) ends.push_back(spline->Knot(k));
    std::sort(ends.begin(), ends.end());
    // A knot on an even end, or a hair from it, leaves no piece between them.
    std::vector<double> kept;
    for (double end : ends)
      if (kept.empty() || end - kept.back() > kKnotGap * (high - low)) kept.push_back(end);
    if (kept.back() != high) kept.back() = high;
    return kept;
  }
  bool IsEnd(int end, int j) const { return j == (end == 0 ? 0 : pieces_); }
  // The root of the length from the stopped end `end` (0 low, 1 high) at the table point j.
  double Root(int end, int j) const {
    return std::sqrt(end == 0 ? lengths_[j] : Total() - lengths_[j]);
  }
  // The slope of the parameter in that root at the table point j (not the end itself).
  double RootSlope(int end, int j) const {
    return (end == 0 ? 2.0 : -2.0) * Root(end, j) * slopes_[j];
  }
  // The cubic from (0, t0) with slope s0 to (1, t1) with slope s1 over a step h of its variable.
  static double Hermite(double t0, double s0, double t1, double s1, double h, double x) {
    const double x2 = x * x, x3 = x2 * x;
    return (2 * x3 - 3 * x2 + 1) * t0 + (x3 - 2 * x2 + x) * h * s0 + (-2 * x3 + 3 * x2) * t1 +
           (x3 - x2) * h * s1;
  }
  // The speed of the branch the traced line is refined onto: the refinement keeps a traced
  // point's place along the branch (its third plane is square to N1 x N2), so the branch moves at
  // the part of the traced derivative along N1 x N2. The traced line wanders about the branch
  // within its tolerance, and its own length drifts from the branch's with the wandering (most
  // where it bends hard, out of a pole). Where the normals do not fix the branch's direction
  // the traced speed stands.
  double Speed(const Traced& traced, double t) const {
    gp_Pnt p;
    gp_Vec v;
    traced.curve->D1(t, p, v);
    Sample sample;
    if (!Read(sides_, FromPnt(p), sample) || sample.sine < kRefinableSine) return v.Magnitude();
    return std::fabs(FromVec(v).Dot(sample.normal[0].Cross(sample.normal[1]))) / sample.sine;
  }
  double Length(const Traced& traced, double a, double b) const {
    static constexpr double x[5] = {0.0, -0.5384693101056831, 0.5384693101056831,
                                    -0.9061798459386640, 0.9061798459386640};
    static constexpr double w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                    0.2369268850561891, 0.2369268850561891};
    double sum = 0.0;
    for (int i = 0; i < 5; ++i) sum += w[i] * Speed(traced, 0.5 * (a + b) + 0.5 * (b - a) * x[i]);
    return 0.5 * (b - a) * sum;
  }
  static constexpr double kKnotGap = 1.0e-9;
  static constexpr int kNewtonSteps = 1;
  static constexpr int kPreciseNewtonSteps = 8;
  const Side* sides_;
  const Traced* traced_;
  double low_, high_;
  std::vector<double> ends_;
  int pieces_ = 0;
  std::vector<double> lengths_;
  std::vector<double> slopes_;
  bool stopped_[2] = {false, false};
  double endSlopes_[2] = {0.0, 0.0};
};

// The cubic B-spline of `dimension` coordinates through the values `values` with the
// derivatives `derivatives` at the increasing parameters `at` (their first and last the ends of
// its domain): each step a Bezier piece, double inner knots (C1), as Hermite but for steps of
// their own lengths.
KyrSplineData HermiteAt(int dimension, const std::vector<double>& at,
                        const std::vector<std::array<double, 3>>& values,
                        const std::vector<std::array<double, 3>>& derivatives) {
  const int steps = static_cast<int>(values.size()) - 1;
  std::vector<double> knots;
  knots.reserve(2 * steps + 6);
  for (int i = 0; i < 4; ++i) knots.push_back(at.front());
  for (int k = 1; k < steps; ++k) {
    knots.push_back(at[k]);
    knots.push_back(at[k]);
  }
  for (int i = 0; i < 4; ++i) knots.push_back(at.back());
  std::vector<double> poles;
  poles.reserve((2 * steps + 2) * dimension);
  auto push = [&](int k, double side, double h) {
    for (int c = 0; c < dimension; ++c)
      poles.push_back(values[k][c] + side * h / 3.0 * derivatives[k][c]);
  };
  push(0, 0.0, 0.0);
  for (int k = 0; k < steps; ++k) {
    const double h = at[k + 1] - at[k];
    push(k, 1.0, h);
    push(k + 1, -1.0, h);
  }
  push(steps, 0.0, 0.0);
  return KyrSplineData(dimension, 3, std::move(knots), std::move(poles), {});
}

// The samples of a branch at their parameters, in increasing order, with the derivatives of
// the branch there.
struct Samples {
  std::vector<double> at;
  std::vector<Sample> samples;
  std::vector<KyrMathVector> tangents;
};

// Fits the branch's splines to `drawn` (its parameters kept continuous outward from the sample
// `middle`): on steps of even length through Hermite when `even`, else through HermiteAt.
void FitBranch(const Side sides[2], Samples& drawn, int middle, bool even, double low, double high,
               KyrMarchedSurSur::Branch& branch) {
  std::vector<Sample>& samples = drawn.samples;
  std::vector<KyrMathVector>& tangents = drawn.tangents;
  const int count = static_cast<int>(samples.size()) - 1;
  // Each tangent runs the way the samples do: where the traced line stops (out of a pole) its
  // derivative may point backwards over a hook far below the resolution, and a tangent read
  // from it turned the spline's end piece back on itself, a miss of a quarter of a step at
  // any count. The chord between the sample's neighbours gives the way; a pole's slope of v
  // along the tangent turns with it.
  for (int k = 0; k <= count; ++k) {
    const KyrMathVector chord =
        samples[std::min(k + 1, count)].point - samples[std::max(k - 1, 0)].point;
    if (!(tangents[k].Dot(chord) < 0.0)) continue;
    tangents[k] = tangents[k] * -1.0;
    for (int i = 0; i < 2; ++i)
      if (samples[k].pole[i]) samples[k].slope[i][1] = -samples[k].slope[i][1];
  }
  // Continuous parameters outward from the middle.
  for (int i = 0; i < 2; ++i) {
    for (int c = 0; c < 2; ++c) {
      const double period = sides[i].period[c];
      auto get = [&](int k) {
        return c == 0 ? samples[k].uv[i].GetU() : samples[k].uv[i].GetV();
      };
      auto set = [&](int k, double value) {
        samples[k].uv[i] = c == 0 ? KyrSurParam(value, samples[k].uv[i].GetV())
                                  : KyrSurParam(samples[k].uv[i].GetU(), value);
      };
      for (int k = middle + 1; k <= count; ++k) set(k, NextTo(get(k), get(k - 1), period));
      for (int k = middle - 1; k >= 0; --k) set(k, NextTo(get(k), get(k + 1), period));
    }
  }
  std::vector<std::array<double, 3>> space(count + 1), spaceD(count + 1);
  std::vector<std::array<double, 3>> uv[2], uvD[2];
  for (int i = 0; i < 2; ++i) {
    uv[i].resize(count + 1);
    uvD[i].resize(count + 1);
  }
  for (int k = 0; k <= count; ++k) {
    const KyrMathPoint& p = samples[k].point;
    const KyrMathVector& d = tangents[k];
    space[k] = {p.GetX(), p.GetY(), p.GetZ()};
    spaceD[k] = {d.GetX(), d.GetY(), d.GetZ()};
    for (int i = 0; i < 2; ++i) {
      double du = 0.0, dv = 0.0;
      if (samples[k].pole[i]) {
        du = samples[k].slope[i][0] * d.Norm();
        dv = samples[k].slope[i][1] * d.Norm();
      } else {
        ParamDerivative(*sides[i].surface, samples[k].uv[i], d, du, dv);
      }
      uv[i][k] = {samples[k].uv[i].GetU(), samples[k].uv[i].GetV(), 0.0};
      uvD[i][k] = {du, dv, 0.0};
    }
  }
  if (even) {
    branch.curve = Hermite(3, low, high, space, spaceD);
    for (int i = 0; i < 2; ++i) branch.pcurves[i] = Hermite(2, low, high, uv[i], uvD[i]);
  } else {
    branch.curve = HermiteAt(3, drawn.at, space, spaceD);
    for (int i = 0; i < 2; ++i) branch.pcurves[i] = HermiteAt(2, drawn.at, uv[i], uvD[i]);
  }
  branch.tangent = samples[middle].sine < kTangentSine;
}

// Draws the piece [low, high] of the traced line as a branch, its parameters read from the
// turn of its middle sample on and kept continuous. The branch keeps [low, high] as its domain
// but runs over it at a constant speed (its length over high - low): two branches drawn over one
// curve of intersection, however traced, then correspond by an affine map of their parameters,
// which is what an edge curve holding both needs. Its samples are first even steps, doubled
// until the splines come within the fit halfway between them; past the most of them, they are
// drawn once more with the traced parameters read to the length itself, and then only the
// steps whose middle misses are halved, again and again (a branch that turns hard over a short
// stretch of a long curve, as where the two loops of a plane through a ring's centre near the
// tilt of its circles come within a hair of each other). False when a sample cannot be read or
// the samples do not come within the fit before the most halvings.
bool DrawPiece(const Side sides[2], const Traced& traced, double low, double high,
               KyrMarchedSurSur::Branch& branch) {
  const LengthParameter along(sides, traced, low, high);
  // The traced parameter at the branch's parameter `s`.
  bool precise = false;
  auto tracedAt = [&](double s) { return along.At((s - low) / (high - low), precise); };
  const double speed = along.Total() / (high - low);
  // The sample at the branch's parameter `s`, its tangent at the branch's speed.
  auto sampleAt = [&](double s, Sample& sample, KyrMathVector& tangent) {
    if (!SampleAt(sides, traced, tracedAt(s), sample, tangent)) return false;
    const double norm = tangent.Norm();
    if (norm > 0.0 && speed > 0.0) tangent = tangent * (speed / norm);
    return true;
  };
  // Whether the splines come within the fit halfway along step k; false in `read` when the
  // sample there cannot be read.
  double scale = 1.0;
  auto fits = [&](const Samples& drawn, int k, bool& read) {
    const double t = 0.5 * (drawn.at[k] + drawn.at[k + 1]);
    Sample exact;
    KyrMathVector unused;
    read = SampleAt(sides, traced, tracedAt(t), exact, unused);
    if (!read) return false;
    const double fit = (exact.sine >= kRefinableSine ? kRefinedFit : kTracedFit) * scale;
    double values[3];
    branch.curve.Eval(t, 0, values);
    bool within = exact.point.DistanceTo(KyrMathPoint(values[0], values[1], values[2])) <= fit;
    for (int i = 0; i < 2 && within; ++i) {
      branch.pcurves[i].Eval(t, 0, values);
      within = sides[i]
                   .surface->EvalPoint(KyrSurParam(values[0], values[1]))
                   .DistanceTo(exact.point) <= fit;
    }
    return within;
  };
  Samples drawn;
  std::vector<char> missed;  // per step of the most even samples, then of the halvings
  for (int count = kFirstSamples; count <= kMostSamples; count *= 2) {
    drawn.at.resize(count + 1);
    drawn.samples.assign(count + 1, Sample());
    drawn.tangents.assign(count + 1, KyrMathVector());
    for (int k = 0; k <= count; ++k) {
      drawn.at[k] = k == count ? high : low + (high - low) * k / count;
      if (!sampleAt(drawn.at[k], drawn.samples[k], drawn.tangents[k])) return false;
    }
    FitBranch(sides, drawn, count / 2, true, low, high, branch);
    // The fit: halfway between the samples, the splines against the refined point there; at
    // the most samples every step is tried, for the halvings.
    scale = 1.0;
    for (const Sample& s : drawn.samples)
      scale = std::max(scale, (s.point - KyrMathPoint()).Norm());
    const bool last = count * 2 > kMostSamples;
    missed.assign(count, 0);
    bool within = true;
    for (int k = 0; k < count && (within || last); ++k) {
      bool read = true;
      if (fits(drawn, k, read)) continue;
      if (!read) return false;
      within = false;
      missed[k] = 1;
    }
    if (within) return true;
    // Missed at the most even samples: they are drawn once more with the traced parameter
    // read to the length itself (Newton's steps until they stop moving it), then halved.
    if (last && !precise) {
      precise = true;
      count /= 2;
    }
  }
  const int middleAt = kMostSamples / 2;
  const double middle = drawn.at[middleAt];
  for (int halving = 0; halving < kMostHalvings; ++halving) {
    Samples halved;
    std::vector<char> tried;  // 1 for a step whose middle fitted, 0 for a new one
    const int count = static_cast<int>(drawn.samples.size()) - 1;
    for (int k = 0; k <= count; ++k) {
      halved.at.push_back(drawn.at[k]);
      halved.samples.push_back(drawn.samples[k]);
      halved.tangents.push_back(drawn.tangents[k]);
      if (k == count) break;
      if (!missed[k]) {
        tried.push_back(1);
        continue;
      }
      Sample sample;
      KyrMathVector tangent;
      const double s = 0.5 * (drawn.at[k] + drawn.at[k + 1]);
      if (!sampleAt(s, sample, tangent)) return false;
      halved.at.push_back(s);
      halved.samples.push_back(sample);
      halved.tangents.push_back(tangent);
      tried.push_back(0);
      tried.push_back(0);
    }
    if (static_cast<int>(halved.samples.size()) - 1 > kMostHalvedSamples) return false;
    drawn = std::move(halved);
    const int index = static_cast<int>(
        std::find(drawn.at.begin(), drawn.at.end(), middle) - drawn.at.begin());
    FitBranch(sides, drawn, index, false, low, high, branch);
    missed.assign(tried.size(), 0);
    bool within = true;
    for (size_t k = 0; k < tried.size(); ++k) {
      if (tried[k]) continue;
      bool read = true;
      if (fits(drawn, static_cast<int>(k), read)) continue;
      if (!read) return false;
      within = false;
      missed[k] = 1;
    }
    if (within) return true;
  }
  return false;
}

// Where the traced line crosses a seam: its parameter there, and the closed parameter that
// jumps (2 i + p for the parameter p of surface i).
struct SeamCut {
  double at;
  int component;
};

// The crossings of the traced line with a seam of either surface: where the reading of a
// closed parameter in its turn jumps by more than half a turn between samples, found by halving.
bool SeamCrossings(const Side sides[2], const Traced& traced, std::vector<SeamCut>& cuts) {
  auto readings = [&](double t, std::array<double, 4>& values) {
    Sample sample;
    KyrMathVector unused;
    if (!SampleAt(sides, traced, t, sample, unused)) return false;
    values = {sample.uv[0].GetU(), sample.uv[0].GetV(), sample.uv[1].GetU(), sample.uv[1].GetV()};
    return true;
  };
  const double periods[4] = {sides[0].period[0], sides[0].period[1], sides[1].period[0],
                             sides[1].period[1]};
  std::array<double, 4> previous;
  double previousT = traced.first;
  if (!readings(previousT, previous)) return false;
  for (int k = 1; k <= kSeamSamples; ++k) {
    const double t = k == kSeamSamples
                         ? traced.last
                         : traced.first + (traced.last - traced.first) * k / kSeamSamples;
    std::array<double, 4> current;
    if (!readings(t, current)) return false;
    for (int c = 0; c < 4; ++c) {
      if (periods[c] == 0.0 || std::fabs(current[c] - previous[c]) <= kPi) continue;
      double a = previousT, b = t;
      const double from = previous[c];
      for (int halving = 0; halving < 60; ++halving) {
        const double m = 0.5 * (a + b);
        if (m <= a || m >= b) break;
        std::array<double, 4> middle;
        if (!readings(m, middle)) return false;
        (std::fabs(middle[c] - from) <= kPi ? a : b) = m;
      }
      cuts.push_back(SeamCut{0.5 * (a + b), c});
    }
    previous = current;
    previousT = t;
  }
  std::sort(cuts.begin(), cuts.end(),
            [](const SeamCut& x, const SeamCut& y) { return x.at < y.at; });
  return true;
}

KyrMathPoint PointAt(const KyrSplineData& curve, double t) {
  double values[3];
  curve.Eval(t, 0, values);
  return KyrMathPoint(values[0], values[1], values[2]);
}

// A piece of a traced line no longer than the resolution, dropped: its ends in space and the
// closed parameters whose seam it touches (2 i + p, as SeamCut).
struct Sliver {
  std::vector<KyrMathPoint> ends;
  std::vector<int> components;
  KyrMathPoint middle;    // its point halfway along
  double middleUV[2][2];  // its (u, v) there on each surface
  double length;          // the distance between its ends
};

// Adds `sliver` to `slivers`, joined with one that an end of it lies within the resolution of
// (the library splits its lines at seams, so one spot can leave slivers of several lines): the
// joined one has the ends and the seams of both, and the middle of the longer.
void AddSliver(Sliver sliver, double resolution, std::vector<Sliver>& slivers) {
  for (Sliver& other : slivers)
    for (const KyrMathPoint& a : sliver.ends)
      for (const KyrMathPoint& b : other.ends) {
        if (a.DistanceTo(b) > resolution) continue;
        if (sliver.length > other.length) {
          std::swap(other.middle, sliver.middle);
          std::swap(other.middleUV, sliver.middleUV);
          other.length = sliver.length;
        }
        other.ends.insert(other.ends.end(), sliver.ends.begin(), sliver.ends.end());
        other.components.insert(other.components.end(), sliver.components.begin(),
                                sliver.components.end());
        return;
      }
  slivers.push_back(std::move(sliver));
}

// The sliver drawn as `piece`: it touches a seam that a cut of its line meets within its domain,
// or where one of its ends lies on that seam (its surface's point there within a thousandth of
// the resolution: the library splits its lines at seams, so such a piece may start or end on
// one uncut).
Sliver SliverOf(const Side sides[2], const std::vector<SeamCut>& cuts,
                const KyrMarchedSurSur::Branch& piece, double resolution) {
  const double low = piece.curve.GetLow(), high = piece.curve.GetHigh();
  Sliver sliver{{PointAt(piece.curve, low), PointAt(piece.curve, high)},
                {},
                PointAt(piece.curve, 0.5 * (low + high)),
                {},
                0.0};
  sliver.length = sliver.ends[0].DistanceTo(sliver.ends[1]);
  for (int i = 0; i < 2; ++i) piece.pcurves[i].Eval(0.5 * (low + high), 0, sliver.middleUV[i]);
  for (const SeamCut& cut : cuts)
    if (cut.at >= low && cut.at <= high) sliver.components.push_back(cut.component);
  for (int i = 0; i < 2; ++i)
    for (int p = 0; p < 2; ++p) {
      const double period = sides[i].period[p];
      if (period == 0.0) continue;
      for (int e = 0; e < 2; ++e) {
        double uv[2];
        piece.pcurves[i].Eval(e == 0 ? low : high, 0, uv);
        uv[p] = sides[i].low[p] + period * std::round((uv[p] - sides[i].low[p]) / period);
        if (sides[i].surface->EvalPoint(KyrSurParam(uv[0], uv[1])).DistanceTo(sliver.ends[e]) <=
            1e-3 * resolution)
          sliver.components.push_back(2 * i + p);
      }
    }
  return sliver;
}

// Moves the low or high end of the branch to the middle of the dropped `sliver` it ends at, its
// tangent poles with it (the end tangents kept): the curve of space to the sliver's middle, and
// each p-spline to the sliver's reading there, by whole turns next to its own, except that a
// closed parameter whose seam the sliver touches goes to the seam (the nearest whole turn from
// the turn's start). Two pieces that a sliver joined then meet at one point, on the seams the
// sliver crossed: a piece between two seams crossed a hair apart leaves no gap in the loops.
// A p-spline whose surface point would move farther than the resolution (at a pole every turn
// reads one point, but its tangent pole would move far) is left as it is.
void MeetAtSliver(const Side sides[2], const Sliver& sliver, bool high, double resolution,
                  KyrMarchedSurSur::Branch& branch) {
  // Shifts the end pole and its tangent pole of `spline` by `shift` (`dimension` values).
  auto shiftEnd = [high](KyrSplineData& spline, const double* shift) {
    std::vector<double>& poles = spline.Poles();
    const int dimension = spline.GetDimension(), count = spline.GetPoleCount();
    if (count < 2) return;
    for (const int pole : {high ? count - 1 : 0, high ? count - 2 : 1})
      for (int c = 0; c < dimension; ++c) poles[pole * dimension + c] += shift[c];
  };
  const double t = high ? branch.curve.GetHigh() : branch.curve.GetLow();
  const KyrMathPoint end = PointAt(branch.curve, t);
  for (int i = 0; i < 2; ++i) {
    const KyrSurface& surface = *sides[i].surface;
    KyrSplineData& pcurve = branch.pcurves[i];
    const int count = pcurve.GetPoleCount();
    if (count < 2) continue;
    const std::vector<double>& poles = pcurve.GetPoles();
    const int endPole = high ? count - 1 : 0, tangentPole = high ? count - 2 : 1;
    double shift[2];
    for (int p = 0; p < 2; ++p) {
      const double period = sides[i].period[p];
      const double value = poles[2 * endPole + p];
      double target = NextTo(sliver.middleUV[i][p], value, period);
      if (period != 0.0 && std::find(sliver.components.begin(), sliver.components.end(),
                                     2 * i + p) != sliver.components.end())
        target = sides[i].low[p] + period * std::round((value - sides[i].low[p]) / period);
      shift[p] = target - value;
    }
    if (shift[0] == 0.0 && shift[1] == 0.0) continue;
    const KyrSurParam moved(poles[2 * endPole] + shift[0], poles[2 * endPole + 1] + shift[1]);
    if (surface.EvalPoint(moved).DistanceTo(end) > resolution) continue;
    const KyrSurParam tangent(poles[2 * tangentPole], poles[2 * tangentPole + 1]);
    const KyrSurParam tangentMoved(tangent.GetU() + shift[0], tangent.GetV() + shift[1]);
    if (surface.EvalPoint(tangentMoved).DistanceTo(surface.EvalPoint(tangent)) > resolution)
      continue;
    shiftEnd(pcurve, shift);
  }
  const double shift[3] = {sliver.middle.GetX() - end.GetX(), sliver.middle.GetY() - end.GetY(),
                           sliver.middle.GetZ() - end.GetZ()};
  shiftEnd(branch.curve, shift);
}

}  // namespace

bool KyrMarchedSurSur::Takes(const KyrSurface& surface) {
  return dynamic_cast<const KyrPlane*>(&surface) || dynamic_cast<const KyrCylinder*>(&surface) ||
         dynamic_cast<const KyrCone*>(&surface) || dynamic_cast<const KyrSphere*>(&surface) ||
         dynamic_cast<const KyrTorus*>(&surface);
}

KyrMarchedSurSur::Result KyrMarchedSurSur::Intersect(const KyrSurface& surface1,
                                                     const KyrSurLimits& limits1,
                                                     const KyrSurface& surface2,
                                                     const KyrSurLimits& limits2,
                                                     double resolution) {
  Result result;
  if (!Takes(surface1) || !Takes(surface2)) return result;
  const Side sides[2] = {SideOf(surface1, limits1), SideOf(surface2, limits2)};
  std::vector<Traced> traced;
  try {
    Handle(GeomAdaptor_Surface)
        adaptors[2] = {ToAdaptor(surface1, limits1), ToAdaptor(surface2, limits2)};
    GeomInt_IntSS intersection;
    // The traced points' tolerance: well below the resolution, which the refinement then beats.
    intersection.Perform(adaptors[0], adaptors[1], std::min(1.0e-7, 1.0e-3 * resolution),
                         Standard_True, Standard_False, Standard_False);
    if (!intersection.IsDone()) return result;
    for (int i = 1; i <= intersection.NbLines(); ++i) {
      const Handle(Geom_Curve)& curve = intersection.Line(i);
      if (curve.IsNull()) return result;
      const double first = curve->FirstParameter(), last = curve->LastParameter();
      if (!std::isfinite(first) || !std::isfinite(last) || !(last > first)) return result;
      traced.push_back(Traced{curve, first, last});
    }
    for (int i = 1; i <= intersection.NbPoints(); ++i)
      result.points.push_back(FromPnt(intersection.Point(i)));
  } catch (const Standard_Failure&) {
    return result;
  }
  std::vector<Sliver> slivers;
  for (const Traced& line : traced) {
    std::vector<SeamCut> cuts;
    if (!SeamCrossings(sides, line, cuts)) return result;
    std::vector<double> ends{line.first};
    for (const SeamCut& cut : cuts)
      if (cut.at > ends.back()) ends.push_back(cut.at);
    if (line.last > ends.back()) ends.push_back(line.last);
    for (size_t k = 0; k + 1 < ends.size(); ++k) {
      Branch branch;
      if (!DrawPiece(sides, line, ends[k], ends[k + 1], branch)) return result;
      double a[3], b[3];
      branch.curve.Eval(ends[k], 0, a);
      branch.curve.Eval(ends[k + 1], 0, b);
      const double gap = std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
      // A piece no longer than the resolution (its ends and middle within it) is dropped, cut
      // at a seam or not: the library may trace a sliver of a line apart from the rest of it,
      // whose ends meet within the resolution without its being a loop.
      double m[3];
      branch.curve.Eval(0.5 * (ends[k] + ends[k + 1]), 0, m);
      if (gap <= resolution && std::hypot(a[0] - m[0], a[1] - m[1], a[2] - m[2]) <= resolution) {
        AddSliver(SliverOf(sides, cuts, branch, resolution), resolution, slivers);
        continue;
      }
      branch.closed = cuts.empty() && gap <= resolution;
      result.branches.push_back(std::move(branch));
    }
  }
  // The branches' ends where a dropped sliver touched two seams or more (two seams crossed a
  // hair apart): at its middle, on the seams it touched. A sliver at one seam alone leaves its
  // neighbours as they are: they end on that seam at their cuts.
  for (Sliver& sliver : slivers) {
    std::vector<int>& touched = sliver.components;
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    if (touched.size() < 2) continue;
    for (Branch& branch : result.branches)
      for (const bool high : {false, true}) {
        const KyrMathPoint end =
            PointAt(branch.curve, high ? branch.curve.GetHigh() : branch.curve.GetLow());
        if (std::any_of(sliver.ends.begin(), sliver.ends.end(),
                        [&](const KyrMathPoint& p) { return end.DistanceTo(p) <= resolution; }))
          MeetAtSliver(sides, sliver, high, resolution, branch);
      }
  }
  result.done = true;
  return result;
}
