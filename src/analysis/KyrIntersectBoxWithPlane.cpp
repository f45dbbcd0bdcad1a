/*
 * Cuts a box with a plane and hands out the outline as lines created in the factory. Run collects
 * the crossings of the box edges, orders them by angle and joins neighbours, then stores the lines
 * with one taken flag each. GetResult sets that flag, and Clean uses it to decide which lines to
 * remove from the factory. Clean runs at the start of each Run and in the destructor, so lines not
 * taken by then are lost.
 */
#include "KyrIntersectBoxWithPlane.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathLine.h"
#include "KyrMathPlane.h"
#include "KyrMathPlaneIntersection.h"
#include "KyrMathVector2D.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSurParam.h"
#include "KyrTolerance.h"

// The box is copied, so the caller's may go away, but the plane is kept by pointer and must stay
// alive until the last Run.
KyrIntersectBoxWithPlane::KyrIntersectBoxWithPlane(KyrGeoFactory* factory, void* /*unused*/,
                                                   KyrPlane* plane, const KyrMathBox* box)
    : KyrOrxOperator(factory, nullptr, nullptr), plane_(plane) {
  if (box) box_ = new KyrMathBox(*box);
}

KyrIntersectBoxWithPlane::~KyrIntersectBoxWithPlane() {
  Clean();
  delete box_;
}

// Resetting the pointers and the count makes a second call harmless.
void KyrIntersectBoxWithPlane::Clean() {
  KyrGeoFactory* factory = GetFactory();
  if (lines_ && taken_ && factory)
    for (int i = 0; i < count_; ++i)
      if (!taken_[i] && lines_[i]) factory->Remove(lines_[i]);
  delete[] lines_;
  delete[] taken_;
  lines_ = nullptr;
  taken_ = nullptr;
  count_ = 0;
}

// Asking for the same index twice returns the same line, and it stays taken.
KyrCurve* KyrIntersectBoxWithPlane::GetResult(int i) {
  if (i < 0 || i >= count_ || !lines_ || !taken_) {
    KyrOrxnull();
    return nullptr;
  }
  taken_[i] = 1;
  return lines_[i];
}

namespace {
// `angle` stays 0 until the centre of all points is known.
struct SectionPoint {
  double u, v, angle;
};
}  // namespace

// The points where the twelve edges of the box cross the plane, in the plane's parameters,
// sorted by their angle around their mean and joined in that order; points closer than the
// resolution to the previous one are skipped, so a plane touching only a corner makes no line.
int KyrIntersectBoxWithPlane::Run() {
  // Comes before the argument check, so a refused run also leaves no earlier results to read.
  Clean();
  KyrGeoFactory* factory = GetFactory();
  if (!factory || !plane_ || !box_) {
    KyrOrxnull();
    return 0;
  }
  const double resolution = factory->GetResolution();
  std::vector<KyrCurve*> made;
  // Holds the error until the members are in a consistent state.
  std::exception_ptr kept;
  try {
    KyrMathPlane plane;
    plane_->GetMathPlane(plane);
    const KyrMathPoint lo = box_->GetLow();
    const KyrMathPoint hi = box_->GetHigh();
    std::vector<SectionPoint> points;
    if (KyrMathIsIntersecting(*box_, plane)) {
      const double tolerance = KyrGetDefaultTolerance().GetParametricMargin();
      const double x[2] = {lo.GetX(), hi.GetX()};
      const double y[2] = {lo.GetY(), hi.GetY()};
      const double z[2] = {lo.GetZ(), hi.GetZ()};
      std::vector<std::pair<KyrMathPoint, KyrMathPoint>> edges;
      // Each pair (a, b) fixes two coordinates at a low or high bound while the third runs from
      // low to high: four pairs times three directions give the twelve edges.
      for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) {
          edges.emplace_back(KyrMathPoint(x[0], y[a], z[b]), KyrMathPoint(x[1], y[a], z[b]));
          edges.emplace_back(KyrMathPoint(x[a], y[0], z[b]), KyrMathPoint(x[a], y[1], z[b]));
          edges.emplace_back(KyrMathPoint(x[a], y[b], z[0]), KyrMathPoint(x[a], y[b], z[1]));
        }
      const KyrMathVector du = plane_->GetFirstDirection();
      const KyrMathVector dv = plane_->GetSecondDirection();
      const KyrMathPoint origin = plane_->GetOrigin();
      // (u, v) of a point of the plane in its frame (the axes need not be orthogonal).
      const double uu = du.Dot(du), uv = du.Dot(dv), vv = dv.Dot(dv);
      // Solves w = u*du + v*dv from the dot products. With du = (1,0,0), dv = (1,1,0) and w =
      // (3,2,0): uu = 1, uv = 1, vv = 2, det = 1, pu = 3, pv = 5, hence u = 1 and v = 2.
      const double det = uu * vv - uv * uv;
      double su = 0.0, sv = 0.0;
      for (const auto& edge : edges) {
        const KyrMathVector along = edge.second - edge.first;
        if (along.Norm() == 0.0) continue;  // a flat box: the degenerate edge has no crossing
        const KyrMathLine line(edge.first, KyrMathDirection(along));
        double s = 0.0;
        if (KyrMathIntersect(plane, line, s, tolerance) != 1) continue;
        const KyrMathPoint p = line.EvalPoint(s);
        // The line extends past both ends of the edge, so a crossing beyond them is dropped here.
        if (!box_->IsContaining(p, resolution)) continue;
        const KyrMathVector w = p - origin;
        const double pu = du.Dot(w), pv = dv.Dot(w);
        const double u = det != 0.0 ? (pu * vv - pv * uv) / det : 0.0;
        const double v = det != 0.0 ? (pv * uu - pu * uv) / det : 0.0;
        points.push_back({u, v, 0.0});
        su += u;
        sv += v;
      }
      if (!points.empty()) {
        // A corner can be found by up to three edges and then weighs more in the mean, but the
        // mean remains within the convex section, so sorting by angle around it still follows the
        // outline. Crossings (0,0), (0,2), (2,0) and (2,2) give the centre (1,1).
        const double uc = su / static_cast<double>(points.size());
        const double vc = sv / static_cast<double>(points.size());
        const KyrMathVector2D axis(1.0, 0.0);
        for (SectionPoint& point : points)
          point.angle = axis.GetAngleTo(KyrMathVector2D(point.u - uc, point.v - vc));
        std::stable_sort(
            points.begin(), points.end(),
            [](const SectionPoint& a, const SectionPoint& b) { return a.angle < b.angle; });
        // Starting from the last point makes the first line the closing one: sorted points P0 to
        // P3 give P3-P0, P0-P1, P1-P2, P2-P3.
        SectionPoint previous = points.back();
        for (const SectionPoint& point : points) {
          const double du2 = point.u - previous.u, dv2 = point.v - previous.v;
          // `previous` does not move on a skip, so the distance is measured from the last point
          // joined.
          if (du2 * du2 + dv2 * dv2 < resolution * resolution) continue;
          // At most one line is made per point, and twelve edges give at most twelve points.
          if (static_cast<int>(made.size()) >= kMaxLines) break;
          KyrPLine* pline = factory->CreatePLine(plane_, KyrSurParam(previous.u, previous.v),
                                                 KyrSurParam(point.u, point.v));
          if (!pline) continue;
          made.push_back(pline);
          previous = point;
        }
      }
    }
  } catch (const KyrError&) {
    // These lines are not in `lines_` yet, so Clean could not remove them.
    for (KyrCurve* line : made) factory->Remove(line);
    made.clear();
    kept = std::current_exception();
  }
  count_ = static_cast<int>(made.size());
  if (count_ > 0) {
    lines_ = new KyrCurve*[kMaxLines];
    // With no lines both arrays stay null, which Clean and GetResult accept.
    taken_ = new int[count_];
    for (int i = 0; i < count_; ++i) {
      lines_[i] = made[static_cast<size_t>(i)];
      taken_[i] = 0;
    }
  }
  // After an error the count is 0 and the arrays are null, so the operator can be run again or
  // destroyed.
  if (kept) std::rethrow_exception(kept);
  return 0;
}
