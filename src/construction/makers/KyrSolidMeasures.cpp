#include "KyrSolidMeasures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCone.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrHostedSurface.h"
#include "KyrListTypes.h"
#include "KyrLocation.h"
#include "KyrLoopSeamShift.h"
#include "KyrMathAxis.h"
#include "KyrMathBox.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPSpline.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSphere.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSurParam.h"
#include "KyrTolerance.h"
#include "KyrTorus.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

// The resolution of the factory that holds `face` (the default one without a factory).
double ResolutionOf(KyrVqFace* face) {
  KyrGeoFactory* factory = face ? face->GetFactory() : nullptr;
  return factory ? factory->GetTolerance().GetResolution() : KyrTolerance::kDefaultResolution;
}

// The flux of the position x through the part of the cylinder's natural side (normal e(u),
// away from the axis) that the face's loops bound: the integral over the region R of the
// parameters (u, v) of x . e(u) r du dv, with x . e(u) = O . e(u) + r (O the origin of the axis
// system, e(u) = cos u X + sin u Y). By Green's theorem it is the sum over the loops of the
// integral of r F(u) dv along their p-lines, F(u) = r u + O . (sin u X - cos u Y) being a
// primitive of x . e(u) in u, each loop taken as its area is (outer loops counter-clockwise in
// (u, v)). NaN when a loop holds anything but p-lines or cannot be walked.
double CylinderFlux(KyrVqFace* face, KyrCylinder* cylinder, const KyrMathPoint& about) {
  KyrMathAxis axis;
  cylinder->GetAxisSystem(axis);
  const KyrMathVector om = axis.GetOrigin() - about;
  const double ox = axis.GetFirstDirection().Dot(om), oy = axis.GetSecondDirection().Dot(om);
  const double r = cylinder->GetRadius();
  const double nan = std::nan("");
  // The mean of F over the straight stretch from u0 to u1.
  auto meanF = [&](double u0, double u1) {
    const double du = u1 - u0;
    double meanSin = std::sin(u0), meanCos = std::cos(u0);
    if (std::fabs(du) > 1e-12) {
      meanSin = (std::cos(u0) - std::cos(u1)) / du;
      meanCos = (std::sin(u1) - std::sin(u0)) / du;
    }
    return r * (u0 + u1) / 2 + ox * meanSin - oy * meanCos;
  };
  const double tolerance = ResolutionOf(face);
  double flux = 0;
  const KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqLoop* loop = (*domains)[i] ? (*domains)[i]->CastToLoop() : nullptr;
    if (!loop || !loop->IsClosed()) continue;
    double sum = 0;
    // Carried across the seam as RevolutionFlux's walk is (F grows with u), and closed where two
    // uses meet at one point but their ends differ in parameters (KyrIsGapAtOnePoint): F is not
    // small, so a gap of the resolution left open would weigh F times its length.
    for (const bool carry : {true, false}) {
      sum = 0;
      double shift = 0;
      KyrSurParam chainStart, chainEnd;
      KyrSubdBoundingEdge* first = loop->GetFirstEdge();
      KyrSubdBoundingEdge* current = first;
      do {
        auto* pline = current ? dynamic_cast<KyrPLine*>(current->ReturnPCurve()) : nullptr;
        KyrPointOnEdgeCurve* start = pline ? current->GetStart()->GetPOEC() : nullptr;
        KyrPointOnEdgeCurve* end = pline ? current->GetEnd()->GetPOEC() : nullptr;
        KyrCrvParam ts, te;
        if (!start || !end || !start->GetParam(pline, ts) || !end->GetParam(pline, te)) return nan;
        const KyrSurParam a = pline->EvalParam(ts), b = pline->EvalParam(te);
        const KyrSubdBoolean orientation = current->GetOriVsEdgeDomain();
        if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse) return nan;
        const bool forwards = orientation == KyrSubdBooleanTrue;
        const KyrSurParam& rawStart = forwards ? a : b;
        if (current != first && carry)
          shift += KyrLoopSeamShift(cylinder, chainEnd,
                                    KyrSurParam(rawStart.GetU() + shift, rawStart.GetV()))
                       .GetU();
        const KyrSurParam useStart(rawStart.GetU() + shift, rawStart.GetV());
        if (current == first)
          chainStart = rawStart;
        else if (KyrIsGapAtOnePoint(cylinder, chainEnd, useStart, tolerance))
          sum += r * meanF(chainEnd.GetU(), useStart.GetU()) * (useStart.GetV() - chainEnd.GetV());
        const double share = r * meanF(a.GetU() + shift, b.GetU() + shift) * (b.GetV() - a.GetV());
        sum += forwards ? share : -share;
        const KyrSurParam& rawEnd = forwards ? b : a;
        chainEnd = KyrSurParam(rawEnd.GetU() + shift, rawEnd.GetV());
        current = loop->GetNextEdgeInDomain(current);
      } while (current && current != first);
      if (KyrIsGapAtOnePoint(cylinder, chainEnd, chainStart, tolerance))
        sum += r * meanF(chainEnd.GetU(), chainStart.GetU()) * (chainStart.GetV() - chainEnd.GetV());
      if (!carry || KyrLoopSeamShift(cylinder, chainStart, chainEnd).GetU() == 0) break;
    }
    flux += loop->GetLocation() != KyrLocationFull && loop->IsReversedInFace() ? -sum : sum;
  }
  return flux;
}

// The profile of a surface of revolution at v: its distance rho from the axis and its height h
// along it, and their derivatives in v.
struct Profile {
  double rho, drho, h, dh;
};

// The nodes and weights of the ten-point Gauss-Legendre rule on [-1, 1].
constexpr std::array<double, 5> kGaussNodes = {0.1488743389816312, 0.4333953941292472,
                                               0.6794095682990244, 0.8650633666889845,
                                               0.9739065285171717};
constexpr std::array<double, 5> kGaussWeights = {0.2955242247147529, 0.2692667193099963,
                                                 0.2190863625159820, 0.1494513491505806,
                                                 0.0666713443086881};
// The p-curves are cut into this many stretches, each integrated by the rule: the integrands
// are smooth (trigonometric polynomials of low degree along p-lines), so that the sum is exact
// to the rounding of the doubles.
constexpr int kGaussStretches = 32;

// The stretches of [t0, t1] the rule is applied on: kGaussStretches even ones, or for a
// p-spline, smooth only between its knots (a marched one is C1 at thousands of them, bent hard
// in a few of its steps), each span between its distinct knots inside the interval, as even
// stretches no fewer than kGaussStretches in all. Ordered from t0 to t1.
std::vector<std::pair<double, double>> GaussStretches(KyrPCurve* pcurve, double t0, double t1) {
  std::vector<double> ends{t0};
  if (auto* spline = dynamic_cast<KyrPSpline*>(pcurve)) {
    const double low = std::min(t0, t1), high = std::max(t0, t1);
    std::vector<double> inside;
    for (double knot : spline->GetData().GetKnots())
      if (knot > low && knot < high && (inside.empty() || knot > inside.back()))
        inside.push_back(knot);
    if (t1 < t0) std::reverse(inside.begin(), inside.end());
    ends.insert(ends.end(), inside.begin(), inside.end());
  }
  ends.push_back(t1);
  const int spans = static_cast<int>(ends.size()) - 1;
  const int split = std::max(1, (kGaussStretches + spans - 1) / spans);
  std::vector<std::pair<double, double>> stretches;
  for (int k = 0; k < spans; ++k)
    for (int j = 0; j < split; ++j)
      stretches.emplace_back(
          ends[k] + (ends[k + 1] - ends[k]) * j / split,
          j + 1 == split ? ends[k + 1] : ends[k] + (ends[k + 1] - ends[k]) * (j + 1) / split);
  return stretches;
}

// The flux of the position x through the part of the natural side of a surface of revolution
// P(u, v) = O + rho(v) e(u) + h(v) Z (e(u) = cos u X + sin u Y, normal P_u x P_v =
// rho (h' e - rho' Z)) that the face's loops bound: the integral over the region R of the
// parameters of f(u, v) = rho (O . e h' + rho h' - rho' h - O . Z rho'). By Green's theorem it is
// the sum over the loops of the integral of F dv along their p-curves, F(u, v) =
// rho ((O . X sin u - O . Y cos u) h' + u (rho h' - rho' h - O . Z rho')) a primitive of f in u,
// each loop taken as its area is. A side of the parameter region that collapses to a pole or an
// apex has no edge, and takes no share: v is constant along it. NaN when a loop cannot be
// walked.
double RevolutionFlux(KyrVqFace* face, KyrElementarySurface* surface,
                      const std::function<Profile(double)>& profile, const KyrMathPoint& about) {
  KyrMathAxis axis;
  surface->GetAxisSystem(axis);
  const KyrMathVector om = axis.GetOrigin() - about;
  const double ox = axis.GetFirstDirection().Dot(om), oy = axis.GetSecondDirection().Dot(om);
  const double oz = axis.GetThirdDirection().Dot(om);
  auto primitive = [&](double u, double v) {
    const Profile p = profile(v);
    return p.rho * ((ox * std::sin(u) - oy * std::cos(u)) * p.dh +
                    u * (p.rho * p.dh - p.drho * p.h - oz * p.drho));
  };
  const double nan = std::nan("");
  const double tolerance = ResolutionOf(face);
  // The share of the straight segment of the parameters from `from` to `to` that closes the
  // chain where two uses meet at one point (KyrIsGapAtOnePoint), by the rule on even stretches.
  auto SegmentShare = [&](const KyrSurParam& from, const KyrSurParam& to) {
    const double du = to.GetU() - from.GetU(), dv = to.GetV() - from.GetV();
    double share = 0;
    for (int k = 0; k < kGaussStretches; ++k) {
      const double middle = (k + 0.5) / kGaussStretches, half = 0.5 / kGaussStretches;
      for (size_t n = 0; n < kGaussNodes.size(); ++n)
        for (double side : {-1.0, 1.0}) {
          const double t = middle + side * kGaussNodes[n] * half;
          share += kGaussWeights[n] *
                   primitive(from.GetU() + t * du, from.GetV() + t * dv) * dv * half;
        }
    }
    return share;
  };
  double flux = 0;
  const KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqLoop* loop = (*domains)[i] ? (*domains)[i]->CastToLoop() : nullptr;
    if (!loop || !loop->IsClosed()) continue;
    double sum = 0;
    // A loop that crosses the seam without an edge along it is walked with its later uses
    // carried by the whole periods that join them to the chain (the primitive grows with u); one
    // that goes round the surface is walked as it stands.
    for (const bool carry : {true, false}) {
      sum = 0;
      KyrSurParam shift(0, 0), chainStart, chainEnd;
      KyrSubdBoundingEdge* first = loop->GetFirstEdge();
      KyrSubdBoundingEdge* current = first;
      do {
        KyrPCurve* pcurve = current ? current->ReturnPCurve() : nullptr;
        KyrPointOnEdgeCurve* start = pcurve ? current->GetStart()->GetPOEC() : nullptr;
        KyrPointOnEdgeCurve* end = pcurve ? current->GetEnd()->GetPOEC() : nullptr;
        KyrCrvParam ts, te;
        if (!start || !end || !start->GetParam(pcurve, ts) || !end->GetParam(pcurve, te))
          return nan;
        const KyrSubdBoolean orientation = current->GetOriVsEdgeDomain();
        if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse) return nan;
        const bool forwards = orientation == KyrSubdBooleanTrue;
        const KyrSurParam rawStart = pcurve->EvalParam(forwards ? ts : te);
        if (current != first && carry) {
          const KyrSurParam more = KyrLoopSeamShift(
              surface, chainEnd,
              KyrSurParam(rawStart.GetU() + shift.GetU(), rawStart.GetV() + shift.GetV()));
          shift = KyrSurParam(shift.GetU() + more.GetU(), shift.GetV() + more.GetV());
        }
        const KyrSurParam useStart(rawStart.GetU() + shift.GetU(), rawStart.GetV() + shift.GetV());
        if (current == first)
          chainStart = rawStart;
        else if (KyrIsGapAtOnePoint(surface, chainEnd, useStart, tolerance))
          sum += SegmentShare(chainEnd, useStart);
        double share = 0;
        for (const auto& [from, to] : GaussStretches(pcurve, ts.GetParam(), te.GetParam())) {
          const double middle = 0.5 * (from + to), half = 0.5 * (to - from);
          for (size_t n = 0; n < kGaussNodes.size(); ++n)
            for (double side : {-1.0, 1.0}) {
              const KyrCrvParam t(middle + side * kGaussNodes[n] * half);
              const KyrSurParam uv = pcurve->EvalParam(t);
              double du = 0, dv = 0;
              pcurve->EvalParamFirstDerivative(t, du, dv);
              share += kGaussWeights[n] *
                       primitive(uv.GetU() + shift.GetU(), uv.GetV() + shift.GetV()) * dv * half;
            }
        }
        sum += forwards ? share : -share;
        const KyrSurParam rawEnd = pcurve->EvalParam(forwards ? te : ts);
        chainEnd = KyrSurParam(rawEnd.GetU() + shift.GetU(), rawEnd.GetV() + shift.GetV());
        current = loop->GetNextEdgeInDomain(current);
      } while (current && current != first);
      if (KyrIsGapAtOnePoint(surface, chainEnd, chainStart, tolerance))
        sum += SegmentShare(chainEnd, chainStart);
      const KyrSurParam round = KyrLoopSeamShift(surface, chainStart, chainEnd);
      if (!carry || (round.GetU() == 0 && round.GetV() == 0)) break;
    }
    flux += loop->GetLocation() != KyrLocationFull && loop->IsReversedInFace() ? -sum : sum;
  }
  return flux;
}

// The profile of each surface of revolution but the cylinder (whose faces CylinderFlux measures
// in closed form); false for any other surface.
bool RevolutionProfile(KyrSurface* surface, std::function<Profile(double)>& profile) {
  if (auto* cone = dynamic_cast<KyrCone*>(surface)) {
    const double r = cone->GetRadius(), slope = std::tan(cone->GetHalfAngle());
    profile = [r, slope](double v) { return Profile{r + v * slope, slope, v, 1}; };
    return true;
  }
  if (auto* sphere = dynamic_cast<KyrSphere*>(surface)) {
    const double r = sphere->GetRadius();
    profile = [r](double v) {
      return Profile{r * std::cos(v), -r * std::sin(v), r * std::sin(v), r * std::cos(v)};
    };
    return true;
  }
  if (auto* torus = dynamic_cast<KyrTorus*>(surface)) {
    const double big = torus->GetMajorRadius(), r = torus->GetMinorRadius();
    profile = [big, r](double v) {
      return Profile{big + r * std::cos(v), -r * std::sin(v), r * std::sin(v), r * std::cos(v)};
    };
    return true;
  }
  return false;
}

}  // namespace

// A face on a plane gives (distance of its plane from the origin along its normal) * area; a
// face on a cylinder its flux in closed form (CylinderFlux), or by the quadrature along its
// p-curves when a loop holds anything but p-lines (a cylinder turned against a plane, cut along
// an ellipse); a face on a cone, a sphere or a torus its flux by the quadrature
// (RevolutionFlux).
double KyrMeasureFaceFlux(KyrVqFace* face, const KyrMathPoint& about) {
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  // A surface on a host (a rolling-ball fillet, a draft, an exact offset) has the parameters of
  // the plane or elementary surface it lies on: its face is measured on that host.
  surface = KyrSurfaceOnHost::ShapeOf(surface);
  if (auto* plane = dynamic_cast<KyrPlane*>(surface)) {
    const KyrMathVector& n = plane->GetNormal();
    const double distance = (plane->GetOrigin() - about).Dot(n) / n.Norm();
    return distance * face->CalcArea();
  }
  if (auto* cylinder = dynamic_cast<KyrCylinder*>(surface)) {
    const double flux = CylinderFlux(face, cylinder, about);
    if (!std::isnan(flux)) return flux;
    const double r = cylinder->GetRadius();
    const auto straight = [r](double v) { return Profile{r, 0, v, 1}; };
    return RevolutionFlux(face, cylinder, straight, about);
  }
  if (std::function<Profile(double)> profile; RevolutionProfile(surface, profile))
    return RevolutionFlux(face, static_cast<KyrElementarySurface*>(surface), profile, about);
  return std::nan("");
}

double KyrMeasureShellVolume(KyrVqShell* shell, const KyrMathPoint& about) {
  double volume = 0;
  for (int i = 1; i <= shell->GetNbFaces(); ++i) {
    short inShell = 0;
    auto* face = static_cast<KyrVqFace*>(shell->GetCellImpl(i, &inShell));
    short onSurface = 0;
    if (!face || !face->GetSurface(&onSurface)) return std::nan("");
    volume += onSurface * inShell * KyrMeasureFaceFlux(face, about) / 3;
  }
  return volume;
}

KyrSolidMeasures KyrMeasureSolid(KyrBody* body) {
  KyrSolidMeasures m;
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return m;
  int* counts[4] = {&m.vertices, &m.edges, &m.faces, &m.volumes};
  for (short d = 0; d <= 3; ++d) {
    KyrListPtrKyrCell cells;
    impl->GetAllCells(cells, d);
    *counts[d] = cells.Size();
    if (d != 2) continue;
    for (KyrCell* cell : cells) m.area += KyrOrxTopologyImpl::GetImplementVqFace(cell)->CalcArea();
  }
  for (int i = 1; i <= impl->GetNbDomains(); ++i)
    if (KyrOrxTopologyImpl::GetImplementVqLump(impl->GetDomain(i))) ++m.lumps;
  const KyrMathBox box = impl->GetBoundingBox();
  if (!box.IsEmpty()) {
    m.low = box.GetLow();
    m.high = box.GetHigh();
  }
  // The flux is taken about the box's centre: a closed shell's volume does not depend on the
  // point, but what the quadrature along the faces' p-curves misses, and the rounding, weigh by
  // the faces' distance from it, which about the world's origin grows with where the body stands.
  const KyrMathPoint centre = m.low + (m.high - m.low) * 0.5;
  KyrSubdArrayVqShellP shells;
  impl->GetShellDomains(shells);
  m.shells = shells.GetCount();
  for (int i = 0; i < shells.GetCount(); ++i) {
    if (!shells[i]->IsClosed()) ++m.openShells;
    m.volume += KyrMeasureShellVolume(shells[i], centre);
  }
  return m;
}
