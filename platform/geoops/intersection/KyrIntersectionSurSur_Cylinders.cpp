// The intersection of two cylinders whose axes are parallel: the lines along the axes where
// their sections square to the axes cross (see the class comment).

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "KyrCrossingAndSignature.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlaneFrame.h"
#include "KyrIntersectionCurve.h"
#include "KyrIntersectionSurSur.h"
#include "KyrPLine.h"

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

// The turn of `angle` that falls in [low, high] widened by `slack`, moved into [low, high];
// false when none does.
bool AngleInto(double angle, double low, double high, double slack, double& turned) {
  turned = low + std::fmod(std::fmod(angle - low, kTurn) + kTurn, kTurn);
  if (turned > high + slack && turned - kTurn >= low - slack) turned -= kTurn;
  if (turned < low - slack || turned > high + slack) return false;
  turned = std::clamp(turned, low, high);
  return true;
}

KyrMathVector NormalOf(const KyrSurface& surface, const KyrSurParam& param) {
  KyrMathVector normal;
  surface.EvalNormal(param, normal);
  return normal;
}

}  // namespace

// With Z the first axis and the second along +-Z, the sections square to Z are two circles of
// one plane: centres at the distance d, radii r1 and r2. Their common points (two where they are
// farther apart than the resolution, one where the gap |d - (r1 + r2)| or |d - |r1 - r2|| is
// within it) give the lines P + s Z, each cut by both height limits and the search box.
void KyrIntersectionSurSur::SolveCylinders() {
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  KyrCylinder* cylinders[2] = {static_cast<KyrCylinder*>(shapes_[0]),
                               static_cast<KyrCylinder*>(shapes_[1])};
  const KyrMathVector& z = cylinders[0]->GetThirdDirection();
  const KyrMathVector& z2 = cylinders[1]->GetThirdDirection();
  double heights[2][2];
  double angles[2][2];
  for (int i = 0; i < 2; ++i)
    limits_[i].GetExtremities(angles[i][0], heights[i][0], angles[i][1], heights[i][1]);
  const double extent = std::max(heights[0][1] - heights[0][0], heights[1][1] - heights[1][0]);
  const double radii[2] = {cylinders[0]->GetRadius(), cylinders[1]->GetRadius()};
  KyrMathVector join = cylinders[1]->GetOrigin() - cylinders[0]->GetOrigin();
  join = join - z * join.Dot(z);
  const double distance = join.Norm();
  if (z.Cross(z2).Norm() * extent > resolution) {
    // Axes at an angle: nothing when the axes pass farther apart than the radii.
    const KyrMathVector across = z.Cross(z2);
    const double gap = std::fabs((cylinders[1]->GetOrigin() - cylinders[0]->GetOrigin())
                                     .Dot(across * (1.0 / across.Norm())));
    if (gap > radii[0] + radii[1] + resolution) return;
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kUnsupportedOperands,
                               "KyrIntersectionSurSur::Run");
  }
  const double sense = z.Dot(z2) > 0.0 ? 1.0 : -1.0;
  // One surface (coincident cylinders) is the identical-surface operator's business.
  if (distance <= resolution && std::fabs(radii[0] - radii[1]) <= resolution) return;
  if (distance <= resolution) return;
  const KyrMathVector e = join * (1.0 / distance);
  const KyrMathVector n = z.Cross(e);
  const double along =
      (distance * distance + radii[0] * radii[0] - radii[1] * radii[1]) / (2.0 * distance);
  const double h2 = radii[0] * radii[0] - along * along;
  std::vector<KyrMathPoint> feet;
  bool tangent = false;
  const KyrMathPoint& origin = cylinders[0]->GetOrigin();
  if (h2 > 0.0 && 2.0 * std::sqrt(h2) > resolution) {
    const double h = std::sqrt(h2);
    feet.push_back(origin + e * along - n * h);
    feet.push_back(origin + e * along + n * h);
  } else {
    const double gap = std::min(std::fabs(distance - (radii[0] + radii[1])),
                                std::fabs(distance - std::fabs(radii[0] - radii[1])));
    if (gap > resolution) return;
    feet.push_back(origin + e * (along >= 0.0 ? radii[0] : -radii[0]));
    tangent = true;
  }
  const double margin = 0.5 * resolution;
  for (const KyrMathPoint& foot : feet) {
    // The line foot + s Z: s is the first cylinder's height, v0 + sense s the second's.
    double u[2];
    bool inside = true;
    for (int i = 0; i < 2; ++i) {
      KyrSurParam param;
      cylinders[i]->InvertPoint(foot, param);
      inside = inside &&
               AngleInto(param.GetU(), angles[i][0], angles[i][1], resolution / radii[i], u[i]);
    }
    if (!inside) continue;
    const double v0 = (foot - cylinders[1]->GetOrigin()).Dot(z2);
    double low = heights[0][0] - margin, high = heights[0][1] + margin;
    double exactLow = heights[0][0], exactHigh = heights[0][1];
    auto clipSecond = [&](double widen, double& from, double& to) {
      double a = sense * (heights[1][0] - widen - v0), b = sense * (heights[1][1] + widen - v0);
      if (a > b) std::swap(a, b);
      from = std::max(from, a);
      to = std::min(to, b);
      return from <= to;
    };
    if (!clipSecond(margin, low, high)) continue;
    if (!KyrGeoPlaneFrame::ClipLineToBox(foot, z, searchBox_, margin, low, high)) continue;
    clipSecond(0.0, exactLow, exactHigh);
    KyrGeoPlaneFrame::ClipLineToBox(foot, z, searchBox_, 0.0, exactLow, exactHigh);
    if (exactHigh - exactLow <= resolution) {
      // The surfaces touch along the line, and the limits leave of it no more than the
      // resolution: the two touch at one point (a cylinder standing on the end of another it
      // touches from inside or outside), which is a point solution.
      if (tangent) {
        const double at = 0.5 * (low + high);
        PointSolution solution{};
        solution.onSurface[0] = factory->CreatePointOnSurface(surfaces_[0], KyrSurParam(u[0], at));
        solution.onSurface[1] =
            factory->CreatePointOnSurface(surfaces_[1], KyrSurParam(u[1], v0 + sense * at));
        points_.push_back(solution);
      }
      continue;
    }
    const double middle = 0.5 * (exactLow + exactHigh);
    const KyrMathVector normals[2] = {
        NormalOf(*cylinders[0], KyrSurParam(u[0], middle)),
        NormalOf(*cylinders[1], KyrSurParam(u[1], v0 + sense * middle))};
    short signs[2];
    short crossing = kCrossingTransversal;
    double start = exactLow, end = exactHigh;
    if (tangent) {
      signs[0] = signs[1] =
          static_cast<short>(normals[0].Dot(normals[1]) > 0.0 ? kKyrSignTangentSameDirection
                                                              : kKyrSignTangentOppositeDirection);
      crossing = static_cast<short>(kKyrCrossingTangent);
    } else {
      // The line runs along N1 x N2.
      if (z.Dot(normals[0].Cross(normals[1])) < 0.0) std::swap(start, end);
      signs[0] = static_cast<short>(KyrTransversalSignOnFirst(1.0));
      signs[1] = static_cast<short>(-signs[0]);
    }
    KyrPCurve* pcurves[2] = {
        factory->CreatePLine(surfaces_[0], KyrSurParam(u[0], start), KyrSurParam(u[0], end)),
        factory->CreatePLine(surfaces_[1], KyrSurParam(u[1], v0 + sense * start),
                             KyrSurParam(u[1], v0 + sense * end))};
    const KyrMapX maps[2];
    AddCurveSolution(pcurves, maps, signs, crossing);
  }
}
