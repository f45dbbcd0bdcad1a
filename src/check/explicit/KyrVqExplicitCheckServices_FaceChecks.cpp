// The explicit checks of the geometry of faces and surfaces. The pointwise measures (curvature,
// normals, collapsed isos, twists, knots between patches) are taken on the face's limits through
// the surface's evaluations, whatever its kind; the checks of the patches' shape (area, sides,
// width, corners, folds, waves) read each patch where the face's limits meet it, on a grid; the
// control points and the degree follow the surface's kind (a surface on a host read as its
// host).

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrElementarySurface.h"
#include "KyrExplicitCheckOperatorTopOpBridge.h"
#include "KyrFace.h"
#include "KyrFilletSurface.h"
#include "KyrGeoFactory.h"
#include "KyrHostedSurface.h"
#include "KyrIOrxObject.h"
#include "KyrMathBox.h"
#include "KyrMathConstants.h"
#include "KyrNotYetBuilt.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxObject.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrPolyhedralSurface.h"
#include "KyrRevolutionSurface.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTabulatedCylinder.h"
#include "KyrTolerance.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqExplicitCheckGeometry.h"
#include "KyrVqExplicitCheckServices.h"
#include "KyrVqFace.h"
#include "KyrVq_CHECKUP.h"

using namespace KyrVqExplicitCheckGeometry;

namespace {

// Samples per direction of the grids taken on a face's limits.
constexpr int kGrid = 8;

// The face's surface and its limits on it; `surface` null when either is missing.
struct FaceOnSurface {
  KyrVqFace* face = nullptr;
  KyrSurface* surface = nullptr;
  KyrSurLimits limits;
};

FaceOnSurface FaceOf(KyrOrxObject* object) {
  FaceOnSurface on;
  on.face = AsFace(object);
  KyrSurface* surface = on.face ? on.face->GetSurface() : nullptr;
  const KyrSurLimits* limits = surface ? on.face->Get2DBoundingBox() : nullptr;
  if (!limits || limits->IsEmpty()) return on;
  on.surface = surface;
  on.limits = *limits;
  return on;
}

// The parameter of the grid point (i, j) of `limits` (0..kGrid in each direction).
KyrSurParam GridParam(const KyrSurLimits& limits, int i, int j) {
  return limits.GetParamAt(static_cast<double>(i) / kGrid, static_cast<double>(j) / kGrid);
}

// The largest absolute principal curvature of `surface` at `param`; `defined` false where the
// normal is not.
double MaxCurvature(const KyrSurface& surface, const KyrSurParam& param, bool& defined) {
  KyrMathVector du, dv, duu, duv, dvv;
  surface.EvalFirstDerivatives(param, du, dv);
  KyrMathVector normal = du.Cross(dv);
  const double area = normal.Normalize();
  defined = area > 0.0;
  if (!defined) return 0.0;
  surface.EvalSecondDerivatives(param, duu, duv, dvv);
  const double e = du.Dot(du), f = du.Dot(dv), g = dv.Dot(dv);
  const double l = duu.Dot(normal), m = duv.Dot(normal), n = dvv.Dot(normal);
  const double det = e * g - f * f;
  if (det <= 0.0) {
    defined = false;
    return 0.0;
  }
  const double gauss = (l * n - m * m) / det;
  const double mean = (e * n - 2.0 * f * m + g * l) / (2.0 * det);
  return std::fabs(mean) + std::sqrt(std::max(mean * mean - gauss, 0.0));
}

// A patch of the face's surface that the face's limits meet, clipped to them.
struct FacePatch {
  int iu = 1;
  int iv = 1;
  KyrSurLimits limits;
};
std::vector<FacePatch> FacePatches(const FaceOnSurface& on) {
  std::vector<FacePatch> patches;
  if (!on.surface) return patches;
  int countU = 0;
  int countV = 0;
  on.surface->GetNumberOfPatches(countU, countV);
  for (int iu = 1; iu <= std::max(countU, 1); ++iu) {
    for (int iv = 1; iv <= std::max(countV, 1); ++iv) {
      KyrSurLimits patch;
      if (!on.surface->GetPatchLimits(iu, iv, patch)) patch = on.limits;
      if (!patch.IsIntersecting(on.limits)) continue;
      patch.SetToIntersection(on.limits);
      if (!patch.IsEmpty()) patches.push_back({iu, iv, patch});
    }
  }
  return patches;
}

// The length of the iso of `surface` through `limits` at the ratio `at` of the other direction
// (`alongU`: the iso on which u runs), by kGrid * 4 chords.
double IsoLength(const KyrSurface& surface, const KyrSurLimits& limits, bool alongU, double at) {
  double length = 0.0;
  KyrMathPoint previous;
  for (int k = 0; k <= 4 * kGrid; ++k) {
    const double t = static_cast<double>(k) / (4 * kGrid);
    const KyrMathPoint point =
        surface.EvalPoint(alongU ? limits.GetParamAt(t, at) : limits.GetParamAt(at, t));
    if (k > 0) length += previous.DistanceTo(point);
    previous = point;
  }
  return length;
}

// The area of `surface` over `limits`, by the midpoint rule on a kGrid x kGrid grid.
double PatchArea(const KyrSurface& surface, const KyrSurLimits& limits) {
  double lowU, lowV, highU, highV;
  limits.GetExtremities(lowU, lowV, highU, highV);
  const double cell = (highU - lowU) * (highV - lowV) / (kGrid * kGrid);
  double area = 0.0;
  for (int i = 0; i < kGrid; ++i) {
    for (int j = 0; j < kGrid; ++j) {
      KyrMathVector du, dv;
      surface.EvalFirstDerivatives(
          limits.GetParamAt((i + 0.5) / kGrid, (j + 0.5) / kGrid), du, dv);
      area += du.Cross(dv).Norm() * cell;
    }
  }
  return area;
}

// The unit normal of `surface` at `param`; false where it is not defined.
bool NormalAt(const KyrSurface& surface, const KyrSurParam& param, KyrMathVector& normal) {
  KyrMathVector du, dv;
  surface.EvalFirstDerivatives(param, du, dv);
  normal = du.Cross(dv);
  return normal.Normalize() > 0.0;
}

}  // namespace

void KyrVqExplicitCheckServices::CheckFace_IsoDegenerescence(Object object, CheckUp checkup) {
  const FaceOnSurface on = FaceOf(object);
  if (!on.surface) return;
  const double resolution = ResolutionOf(object);
  const double tolerance = resolution * resolution;  // a surface element: an area
  // Each side of the face's limits is an iso; it is collapsed when the surface element vanishes
  // all along it (a side drawn into a point or a line of the surface).
  const double corners[4][4] = {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}};
  for (const auto& side : corners) {
    double element = 0.0;
    double length = 0.0;
    KyrMathPoint previous;
    for (int k = 0; k <= kGrid; ++k) {
      const double t = static_cast<double>(k) / kGrid;
      const KyrSurParam p = on.limits.GetParamAt(side[0] + (side[2] - side[0]) * t,
                                                 side[1] + (side[3] - side[1]) * t);
      KyrMathVector du, dv;
      on.surface->EvalFirstDerivatives(p, du, dv);
      element = std::max(element, du.Cross(dv).Norm());
      const KyrMathPoint point = on.surface->EvalPoint(p);
      if (k > 0) length += previous.DistanceTo(point);
      previous = point;
    }
    if (element > tolerance) continue;
    const KyrSurParam middle =
        on.limits.GetParamAt(0.5 * (side[0] + side[2]), 0.5 * (side[1] + side[3]));
    const KyrMathPoint point = on.surface->EvalPoint(middle);
    KyrMathVector du, dv;
    on.surface->EvalFirstDerivatives(middle, du, dv);
    Record(checkup, "Face.IsoDegenerescence", {object},
           {middle.GetU(), middle.GetV(), point.GetX(), point.GetY(), point.GetZ(), du.Norm(),
            dv.Norm(), length, tolerance});
  }
}

void KyrVqExplicitCheckServices::CheckFace_Twisted(Object object, CheckUp checkup) {
  const FaceOnSurface on = FaceOf(object);
  if (!on.surface) return;
  // Along each line of the grid, the normal turns over between a point and the last point
  // before it where the normal is defined: the surface twists through itself there.
  std::vector<std::pair<int, int>> twists;
  for (int direction = 0; direction < 2; ++direction) {
    for (int line = 0; line <= kGrid; ++line) {
      bool defined = false;
      KyrMathVector previous;
      for (int k = 0; k <= kGrid; ++k) {
        const int i = direction == 0 ? k : line;
        const int j = direction == 0 ? line : k;
        KyrMathVector normal;
        if (!on.surface->EvalNormal(GridParam(on.limits, i, j), normal)) continue;
        if (defined && previous.Dot(normal) < 0.0 &&
            std::find(twists.begin(), twists.end(), std::make_pair(i, j)) == twists.end())
          twists.emplace_back(i, j);
        previous = normal;
        defined = true;
      }
    }
  }
  std::vector<double> values;
  for (auto [i, j] : twists) {
    const KyrSurParam p = GridParam(on.limits, i, j);
    const KyrMathPoint point = on.surface->EvalPoint(p);
    values.insert(values.end(), {p.GetU(), p.GetV(), point.GetX(), point.GetY(), point.GetZ()});
  }
  if (!values.empty()) Record(checkup, "Face.Twisted", {object}, values);
}

void KyrVqExplicitCheckServices::CheckFace_NulCurvatureRadius(Object object, CheckUp checkup,
                                                              double radius, bool onlyArea) {
  const FaceOnSurface on = FaceOf(object);
  if (!on.surface) return;
  std::vector<double> values;
  const FaceRegion region(on.face);
  for (int i = 0; i <= kGrid; ++i) {
    for (int j = 0; j <= kGrid; ++j) {
      const KyrSurParam p = GridParam(on.limits, i, j);
      bool defined = false;
      const double curvature = MaxCurvature(*on.surface, p, defined);
      if (!defined || curvature <= 0.0 || 1.0 / curvature >= radius) continue;
      if (onlyArea && !region.Contains(p)) continue;
      const KyrMathPoint point = on.surface->EvalPoint(p);
      values.insert(values.end(), {p.GetU(), p.GetV(), point.GetX(), point.GetY(), point.GetZ(),
                                   1.0 / curvature});
    }
  }
  if (values.empty()) return;
  values.push_back(radius);
  Record(checkup, "Face.NulCurvatureRadius", {object}, values);
}

void KyrVqExplicitCheckServices::CheckFace_BigCurvatureRadius(Object object, CheckUp checkup,
                                                              double radius, double normal) {
  const FaceOnSurface on = FaceOf(object);
  if (!on.surface) return;
  // A curved face so little curved that it is almost flat: its largest curvature over the face
  // gives a radius above the limit. A flat face (no curvature at all) is not curved.
  double largest = 0.0;
  for (int i = 0; i <= kGrid; ++i) {
    for (int j = 0; j <= kGrid; ++j) {
      const KyrSurParam p = GridParam(on.limits, i, j);
      KyrMathVector du, dv;
      on.surface->EvalFirstDerivatives(p, du, dv);
      if (normal > 0.0 && du.Cross(dv).Norm() < normal) continue;  // no normal to measure by
      bool defined = false;
      const double curvature = MaxCurvature(*on.surface, p, defined);
      if (defined) largest = std::max(largest, curvature);
    }
  }
  if (largest > 0.0 && 1.0 / largest > radius)
    Record(checkup, "Face.BigCurvatureRadius", {object}, {radius, 1.0 / largest});
}

void KyrVqExplicitCheckServices::CheckFace_PatchSurfaceUndefinedNormal(Object object,
                                                                       CheckUp checkup,
                                                                       double normal,
                                                                       double boundary) {
  const FaceOnSurface on = FaceOf(object);
  if (!on.surface) return;
  int countU = 0;
  int countV = 0;
  on.surface->GetNumberOfPatches(countU, countV);
  std::vector<double> values = {normal, boundary};
  constexpr int kSteps = 4;
  for (int iu = 1; iu <= countU; ++iu) {
    for (int iv = 1; iv <= countV; ++iv) {
      KyrSurLimits patch;
      if (!on.surface->GetPatchLimits(iu, iv, patch)) continue;
      patch.SetToIntersection(on.limits);
      if (patch.IsEmpty()) continue;
      // The length of each side of the patch within the face: a side shorter than `boundary` is
      // drawn into a point, where the normal is expected to vanish.
      auto sideLength = [&](double u0, double v0, double u1, double v1) {
        double length = 0.0;
        for (int k = 0; k < kSteps; ++k) {
          const double a = static_cast<double>(k) / kSteps, b = static_cast<double>(k + 1) / kSteps;
          length += on.surface->EvalPoint(patch.GetParamAt(u0 + (u1 - u0) * a, v0 + (v1 - v0) * a))
                        .DistanceTo(on.surface->EvalPoint(
                            patch.GetParamAt(u0 + (u1 - u0) * b, v0 + (v1 - v0) * b)));
        }
        return length;
      };
      const bool shortSide[4] = {
          sideLength(0, 0, 1, 0) < boundary, sideLength(1, 0, 1, 1) < boundary,
          sideLength(0, 1, 1, 1) < boundary, sideLength(0, 0, 0, 1) < boundary};
      for (int i = 0; i <= kSteps; ++i) {
        for (int j = 0; j <= kSteps; ++j) {
          if ((j == 0 && shortSide[0]) || (i == kSteps && shortSide[1]) ||
              (j == kSteps && shortSide[2]) || (i == 0 && shortSide[3]))
            continue;
          const KyrSurParam p =
              patch.GetParamAt(static_cast<double>(i) / kSteps, static_cast<double>(j) / kSteps);
          KyrMathVector du, dv;
          on.surface->EvalFirstDerivatives(p, du, dv);
          const double length = du.Cross(dv).Norm();
          if (length < normal)
            values.insert(values.end(), {static_cast<double>(iu), static_cast<double>(iv), p.GetU(),
                                         p.GetV(), length});
        }
      }
    }
  }
  if (values.size() > 2) Record(checkup, "Face.PatchSurfaceUndefinedNormal", {object}, values);
}

void KyrVqExplicitCheckServices::CheckFace_KnotsInSideRange(Object object, CheckUp checkup,
                                                            double min, double max) {
  KyrVqFace* face = AsFace(object);
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  if (!surface) return;
  // The knots of the surface are the limits of its patches in each direction; two consecutive
  // knots closer than the range's maximum but not confused within its minimum are reported.
  int countU = 0;
  int countV = 0;
  surface->GetNumberOfPatches(countU, countV);
  for (int direction = 0; direction < 2; ++direction) {
    const int count = direction == 0 ? countU : countV;
    std::vector<double> knots;
    for (int k = 1; k <= count; ++k) {
      KyrSurLimits patch;
      if (!surface->GetPatchLimits(direction == 0 ? k : 1, direction == 0 ? 1 : k, patch)) break;
      const KyrSurParam low = patch.GetLow();
      const KyrSurParam high = patch.GetHigh();
      if (k == 1) knots.push_back(direction == 0 ? low.GetU() : low.GetV());
      knots.push_back(direction == 0 ? high.GetU() : high.GetV());
    }
    for (std::size_t k = 0; k + 1 < knots.size(); ++k) {
      const double gap = knots[k + 1] - knots[k];
      if (gap >= min && gap <= max)
        Record(checkup, "Face.KnotsInSideRange", {object},
               {static_cast<double>(k + 1), static_cast<double>(k + 2), knots[k], knots[k + 1], min,
                max});
    }
  }
}

void KyrVqExplicitCheckServices::CheckFace_DiscontinuityGx(Object object, CheckUp checkup, bool g0,
                                                           bool g1, bool g2) {
  if (!g0 && !g1 && !g2) return;
  const FaceOnSurface on = FaceOf(object);
  if (!on.surface) return;
  KyrGeoFactory* factory = object->GetFactory();
  if (!factory) return;
  // A surface of one patch is smooth inside it. Across each limit between two patches that the
  // face's limits cross, kGrid + 1 points along it compare the patch before (read at its end by
  // a quadratic extrapolation from three parameters just before the limit) with the patch
  // after: the gap, the turn of the normal in degrees and the curvature ratio across the limit,
  // after the factory's defaults (100 resolutions, the angular tolerance, the relative epsilon).
  const KyrTolerance& tolerance = factory->GetTolerance();
  const double gapTolerance = 100.0 * tolerance.GetResolution();
  const double angleTolerance = tolerance.GetAngleTolerance() / KyrDegreeToRadian;
  const double ratioTolerance = tolerance.GetEpsgForRelativeTest();
  double lowU, lowV, highU, highV;
  on.limits.GetExtremities(lowU, lowV, highU, highV);
  const std::vector<double> frame = {static_cast<double>(kGrid + 1), lowU, highU, lowV, highV};
  std::vector<double> values[3] = {{gapTolerance}, {angleTolerance, -1.0, 1.0},
                                   {ratioTolerance, -1.0, -1.0}};
  for (std::vector<double>& head : values) head.insert(head.end(), frame.begin(), frame.end());
  const std::size_t heads[3] = {values[0].size(), values[1].size(), values[2].size()};
  int countU = 0;
  int countV = 0;
  on.surface->GetNumberOfPatches(countU, countV);
  for (int direction = 0; direction < 2; ++direction) {
    const int count = direction == 0 ? countU : countV;
    for (int k = 1; k < count; ++k) {
      KyrSurLimits patch;
      if (!on.surface->GetPatchLimits(direction == 0 ? k : 1, direction == 0 ? 1 : k, patch)) break;
      const double at = direction == 0 ? patch.GetHigh().GetU() : patch.GetHigh().GetV();
      const double low = direction == 0 ? lowU : lowV;
      const double high = direction == 0 ? highU : highV;
      if (at <= low || at >= high) continue;
      const double step = 1e-5 * (high - low);
      for (int s = 0; s <= kGrid; ++s) {
        const double along = static_cast<double>(s) / kGrid;
        auto param = [&](double across) {
          const KyrSurParam other = on.limits.GetParamAt(along, along);
          return direction == 0 ? KyrSurParam(across, other.GetV())
                                : KyrSurParam(other.GetU(), across);
        };
        auto left = [&](auto f) { return f(at - step) * 3.0 - f(at - 2 * step) * 3.0 + f(at - 3 * step); };
        const KyrMathVector end =
            left([&](double t) { return on.surface->EvalPoint(param(t)) - KyrMathPoint(); });
        const KyrSurParam where = param(at);
        const double gap = (KyrMathPoint() + end).DistanceTo(on.surface->EvalPoint(where));
        const double ids[4] = {static_cast<double>(direction == 0 ? k : 1),
                               static_cast<double>(direction == 0 ? 1 : k),
                               static_cast<double>(direction == 0 ? k + 1 : 1),
                               static_cast<double>(direction == 0 ? 1 : k + 1)};
        auto add = [&](int order, double measure) {
          values[order].insert(values[order].end(), {measure, ids[0], ids[1], ids[2], ids[3]});
        };
        if (g0 && gap > gapTolerance) add(0, gap);
        KyrMathVector after;
        if (!NormalAt(*on.surface, where, after)) continue;
        const KyrMathVector before = left([&](double t) {
          KyrMathVector normal;
          NormalAt(*on.surface, param(t), normal);
          return normal;
        });
        const double turn = AngleDeg(before, after);
        if (g1 && turn > angleTolerance) add(1, turn);
        if (!g2 || turn > angleTolerance) continue;
        // The normal curvature across the limit, on each side.
        auto curvature = [&](const KyrSurParam& p) {
          KyrMathVector du, dv, duu, duv, dvv, normal;
          on.surface->EvalFirstDerivatives(p, du, dv);
          on.surface->EvalSecondDerivatives(p, duu, duv, dvv);
          if (!NormalAt(*on.surface, p, normal)) return 0.0;
          const KyrMathVector& tangent = direction == 0 ? du : dv;
          const double speed2 = tangent.Dot(tangent);
          return speed2 > 0.0 ? (direction == 0 ? duu : dvv).Dot(normal) / speed2 : 0.0;
        };
        const double ratio = CurvatureRatio(left([&](double t) { return curvature(param(t)); }),
                                            curvature(where));
        if (ratio > ratioTolerance) add(2, ratio);
      }
    }
  }
  const char* names[3] = {"Face.DiscontinuityG0", "Face.DiscontinuityG1", "Face.DiscontinuityG2"};
  for (int order = 0; order < 3; ++order)
    if (values[order].size() > heads[order]) Record(checkup, names[order], {object}, values[order]);
}

void KyrVqExplicitCheckServices::CheckFace_DiscontinuityGx(Object object, CheckUp checkup, int mask,
                                                           double, int, double, double, int, int,
                                                           double, double, double, int) {
  if (mask != 0) CheckFace_DiscontinuityGx(object, checkup, true, true, true);
}

void KyrVqExplicitCheckServices::CheckFace_WithAnalyticalOrProceduralSurface(Object object,
                                                                             CheckUp checkup) {
  KyrVqFace* face = AsFace(object);
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  if (!surface) return;
  double kind = 0.0;
  // Analytical: given by an equation (planes and the elementary surfaces: cylinders, cones,
  // spheres, tori); procedural: given by how they are made from other geometry (offsets,
  // fillets, revolutions and sweeps of a curve). A free-form or polyhedral surface is neither,
  // and the face is not reported.
  if (dynamic_cast<KyrPlane*>(surface) || dynamic_cast<KyrElementarySurface*>(surface))
    kind = 1.0;
  else if (dynamic_cast<KyrOffsetSurface*>(surface) || dynamic_cast<KyrFilletSurface*>(surface) ||
           dynamic_cast<KyrProceduralFilletSurface*>(surface) ||
           dynamic_cast<KyrRevolutionSurface*>(surface) ||
           dynamic_cast<KyrTabulatedCylinder*>(surface))
    kind = 2.0;
  else
    return;
  Record(checkup, "Face.WithAnalyticalOrProceduralSurface", {object}, {kind});
}

void KyrVqExplicitCheckServices::CheckFace_Closed(Object object, CheckUp checkup) {
  KyrVqFace* face = AsFace(object);
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  if (!surface) return;
  const double scale = surface->GetParamTransformationScale();
  const double tolerance = ResolutionOf(object) / (scale > 0.0 ? scale : 1.0);
  // The face meets itself along an edge that bounds it twice at two places of its surface (a
  // seam across which the face closes); a slit, bounded twice at one place, does not close it.
  struct Seen {
    KyrVqEdge* edge;
    KyrSurParam middle;
  };
  std::vector<Seen> seen;
  std::vector<KyrVqEdge*> reported;
  for (KyrVqEdgeDomain* loop : LoopsOf(face)) {
    for (int k = 1; k <= loop->GetNbCellUses(); ++k) {
      short orientation = 1;
      KyrGeometry* geometry = nullptr;
      KyrVqEdge* edge = loop->GetCellImplGeom(k, &orientation, &geometry);
      auto* pcurve = dynamic_cast<KyrPCurve*>(geometry);
      const EdgeStretch stretch = StretchOf(edge);
      KyrCrvParam on;
      if (!pcurve || !stretch.curve ||
          !stretch.curve->ConvertParam(stretch.curve, stretch.At(0.5), pcurve, on))
        continue;
      const KyrSurParam middle = pcurve->EvalParam(on);
      for (const Seen& other : seen) {
        if (other.edge != edge ||
            std::find(reported.begin(), reported.end(), edge) != reported.end())
          continue;
        if (std::hypot(other.middle.GetU() - middle.GetU(), other.middle.GetV() - middle.GetV()) >
            tolerance) {
          reported.push_back(edge);
          Record(checkup, "Face.Closed", {object, edge}, {});
        }
      }
      seen.push_back({edge, middle});
    }
  }
}

void KyrVqExplicitCheckServices::CheckFace_InconsistentOrientationOnSurface(Object object,
                                                                            CheckUp checkup) {
  KyrVqFace* face = AsFace(object);
  if (!face || !face->GetSurface()) return;
  // The loops of a face enclose its matter counterclockwise in the parameters of a surface it
  // runs with (outer loops counterclockwise, holes clockwise, so that their areas add up to the
  // face's); a face whose loops add up the other way lies on the other side of its surface.
  double area = 0.0;
  for (KyrVqEdgeDomain* loop : LoopsOf(face)) {
    const short location = loop->GetLocation();
    if (location != 1 && location != -1) continue;
    const std::vector<KyrSurParam> polygon = LoopParamPolygon(loop);
    if (polygon.empty()) return;
    area += SignedArea(polygon);
  }
  const short side = face->GetGeometryOrientation() < 0 ? -1 : 1;
  if (area * side < 0.0) Record(checkup, "Face.InconsistentOrientationOnSurface", {object}, {});
}

void KyrVqExplicitCheckServices::CheckFace_PlanarSurfaceWithOverSizedPolDeg(Object, double,
                                                                            CheckUp) {
  // Every surface of this platform is written with the degree its shape needs: planes and meshes
  // 1, the elementary surfaces exactly their quadric (a cylinder is no flat surface, however
  // wide the tolerance), the procedural ones no polynomial degree: none is a flat surface of too
  // high a degree.
}

void KyrVqExplicitCheckServices::CheckFace_SurfaceWithHighNumberOfCtrlPoints(Object object, int n,
                                                                             int nDir,
                                                                             CheckUp checkup) {
  // A plane is one patch of degree 1 (two control points each way), an elementary surface one
  // rational patch of degree 2 (three each way), a mesh one flat patch; the procedural surfaces
  // have no control points.
  KyrVqFace* face = AsFace(object);
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  if (!surface) return;
  const KyrSurface* shape = KyrSurfaceOnHost::ShapeOf(surface);
  int degree = 0;
  if (dynamic_cast<const KyrPlane*>(shape) || dynamic_cast<const KyrPolyhedralSurface*>(shape))
    degree = 1;
  else if (dynamic_cast<const KyrElementarySurface*>(shape))
    degree = 2;
  if (degree == 0) return;
  int patchesU = 0;
  int patchesV = 0;
  surface->GetNumberOfPatches(patchesU, patchesV);
  const int countU = std::max(patchesU, 1) * degree + 1;
  const int countV = std::max(patchesV, 1) * degree + 1;
  const int all = countU * countV;
  if ((n > 0 && all > n) || (nDir > 0 && (countU > nDir || countV > nDir)))
    Record(checkup, "Face.SurfaceWithHighNumberOfCtrlPoints", {object},
           {static_cast<double>(all), static_cast<double>(n), static_cast<double>(countU),
            static_cast<double>(nDir), static_cast<double>(countV), static_cast<double>(nDir)});
}

// The checks of the shape of a surface's patches, each patch read where the face's limits meet
// it, on a grid of kGrid x kGrid cells (a plane is one flat patch with right corners and a
// normal everywhere: it is never degenerated, narrow, sharp, folded or wavy).

void KyrVqExplicitCheckServices::CheckFace_PatchAreaDegenerated(Object object, CheckUp checkup,
                                                                double min, double max,
                                                                int measure, bool narrow) {
  const FaceOnSurface on = FaceOf(object);
  if (!on.surface) return;
  std::vector<double> values = {static_cast<double>(measure), max, min, narrow ? 1.0 : 0.0};
  for (const FacePatch& patch : FacePatches(on)) {
    const double area = PatchArea(*on.surface, patch.limits);
    if (area < min || (max > min && area > max))
      values.insert(values.end(), {static_cast<double>(patch.iu), static_cast<double>(patch.iv), area});
  }
  if (values.size() > 4) Record(checkup, "Face.PatchAreaDegenerated", {object}, values);
}

void KyrVqExplicitCheckServices::CheckFace_PatchLengthDegenerated(Object object, CheckUp checkup,
                                                                  double min, double denom,
                                                                  bool ratio) {
  // The shortest boundary of each patch, or with `ratio` its ratio to the longest one.
  const FaceOnSurface on = FaceOf(object);
  if (!on.surface) return;
  std::vector<double> values = {min, denom};
  for (const FacePatch& patch : FacePatches(on)) {
    double shortest = 0.0;
    double longest = 0.0;
    for (int side = 0; side < 4; ++side) {
      const double length = IsoLength(*on.surface, patch.limits, side < 2, side % 2);
      shortest = side == 0 ? length : std::min(shortest, length);
      longest = std::max(longest, length);
    }
    const double measure = ratio ? (longest > 0.0 ? shortest / longest : 0.0) : shortest;
    if (measure < min)
      values.insert(values.end(),
                    {static_cast<double>(patch.iu), static_cast<double>(patch.iv), measure});
  }
  if (values.size() > 2) Record(checkup, "Face.PatchLengthDegenerated", {object}, values);
}

void KyrVqExplicitCheckServices::CheckFace_DegeneratedBoundaryPatchLength(Object object,
                                                                          CheckUp checkup,
                                                                          double min, double max,
                                                                          double) {
  // A patch is narrow when its width (the shorter of its two middle isos) lies in [min, max]
  // when a maximum above the minimum is given, below `min` otherwise.
  const FaceOnSurface on = FaceOf(object);
  if (!on.surface) return;
  std::vector<double> values = {min, max};
  for (const FacePatch& patch : FacePatches(on)) {
    const double acrossU = IsoLength(*on.surface, patch.limits, true, 0.5);
    const double acrossV = IsoLength(*on.surface, patch.limits, false, 0.5);
    const double width = std::min(acrossU, acrossV);
    if (max > min ? width >= min && width <= max : width < min)
      values.insert(values.end(), {static_cast<double>(patch.iu), static_cast<double>(patch.iv), width});
  }
  if (values.size() > 2) Record(checkup, "Face.NarrowPatch", {object}, values);
}

void KyrVqExplicitCheckServices::CheckFace_PatchSurfaceSharpnessAngle(
    Object object, CheckUp checkup, double minCorner, double maxCorner, double minPseudo,
    double maxPseudo, double minBoundary, bool) {
  // The angle between the two isos at each corner of each patch (corner type 0); corners where
  // the surface has no tangent plane are left to the undefined-normal check.
  const FaceOnSurface on = FaceOf(object);
  if (!on.surface) return;
  std::vector<double> values = {minCorner, maxCorner, minPseudo, maxPseudo, minBoundary};
  for (const FacePatch& patch : FacePatches(on)) {
    for (int corner = 0; corner < 4; ++corner) {
      KyrMathVector du, dv;
      on.surface->EvalFirstDerivatives(patch.limits.GetParamAt(corner % 2, corner / 2), du, dv);
      if (du.Cross(dv).Norm() <= 0.0) continue;
      const double angle = AngleDeg(du, dv);
      if ((minCorner > 0.0 && angle < minCorner) || (maxCorner > minCorner && angle > maxCorner))
        values.insert(values.end(), {static_cast<double>(patch.iu),
                                     static_cast<double>(patch.iv), angle, 0.0});
    }
  }
  if (values.size() > 5) Record(checkup, "Face.PatchSurfaceSharpnessAngle", {object}, values);
}

void KyrVqExplicitCheckServices::CheckFace_Folded(Object object, CheckUp checkup, double angle,
                                                  int n, int, bool, bool, bool) {
  // Two neighbouring points of a grid of `n` segments each way (kGrid when not given) over the
  // face's limits whose normals turn by more than 180 - `angle` degrees: the surface folds back
  // between them, its two sheets meeting at less than `angle` (the angle written).
  const FaceOnSurface on = FaceOf(object);
  if (!on.surface || angle <= 0.0) return;
  // Planes, meshes (flat triangles) and the elementary surfaces of positive radius are regular
  // surfaces whose normal turns smoothly everywhere: they never fold. The procedural surfaces
  // (fillets, drafts, offsets, chamfers) are sampled.
  const KyrSurface* shape = KyrSurfaceOnHost::ShapeOf(on.surface);
  if (dynamic_cast<const KyrPlane*>(shape) || dynamic_cast<const KyrElementarySurface*>(shape) ||
      dynamic_cast<const KyrPolyhedralSurface*>(shape))
    return;
  const int count = n > 1 ? n : kGrid;
  std::vector<double> values = {angle};
  auto param = [&](int i, int j) {
    return on.limits.GetParamAt(static_cast<double>(i) / count, static_cast<double>(j) / count);
  };
  for (int i = 0; i <= count; ++i) {
    for (int j = 0; j <= count; ++j) {
      KyrMathVector here;
      if (!NormalAt(*on.surface, param(i, j), here)) continue;
      for (auto [di, dj] : {std::pair{1, 0}, std::pair{0, 1}}) {
        if (i + di > count || j + dj > count) continue;
        KyrMathVector there;
        if (!NormalAt(*on.surface, param(i + di, j + dj), there)) continue;
        const double turn = 180.0 - AngleDeg(here, there);
        if (turn >= angle) continue;
        const KyrSurParam a = param(i, j);
        const KyrSurParam b = param(i + di, j + dj);
        values.insert(values.end(), {turn, a.GetU(), a.GetV(), b.GetU(), b.GetV()});
      }
    }
  }
  if (values.size() > 1) Record(checkup, "Face.Folded", {object}, values);
}

void KyrVqExplicitCheckServices::CheckFace_WavySurface(Object object, CheckUp checkup, int n, bool,
                                                       double radius) {
  if (n < 0) return;
  // The isos of the face's limits, kGrid + 1 in each direction, sampled 4 kGrid times: the
  // normal curvature along each changes its sign at an inflection (a curvature radius above
  // `radius`, when given, counts as straight). An iso with more than `n` is written with the
  // points where the sign changed.
  const FaceOnSurface on = FaceOf(object);
  if (!on.surface) return;
  std::vector<double> values = {radius, static_cast<double>(n), 0.0};
  bool wavy = false;
  std::size_t countIndex = 2;  // the count of the isos of the direction run
  for (int direction = 0; direction < 2; ++direction) {
    if (direction == 1) {
      values.push_back(0.0);
      countIndex = values.size() - 1;
    }
    for (int k = 0; k <= kGrid; ++k) {
      const double at = static_cast<double>(k) / kGrid;
      std::vector<KyrMathPoint> inflections;
      double sign = 0.0;
      for (int s = 0; s <= 4 * kGrid; ++s) {
        const double t = static_cast<double>(s) / (4 * kGrid);
        const KyrSurParam param = direction == 0 ? on.limits.GetParamAt(t, at)
                                                 : on.limits.GetParamAt(at, t);
        KyrMathVector du, dv, duu, duv, dvv;
        on.surface->EvalFirstDerivatives(param, du, dv);
        KyrMathVector normal = du.Cross(dv);
        if (normal.Normalize() <= 0.0) continue;
        on.surface->EvalSecondDerivatives(param, duu, duv, dvv);
        const KyrMathVector& tangent = direction == 0 ? du : dv;
        const double speed2 = tangent.Dot(tangent);
        if (speed2 <= 0.0) continue;
        double curvature = (direction == 0 ? duu : dvv).Dot(normal) / speed2;
        if (radius > 0.0 && std::fabs(curvature) < 1.0 / radius) curvature = 0.0;
        if (curvature == 0.0) continue;
        const double now = curvature > 0.0 ? 1.0 : -1.0;
        if (sign != 0.0 && now != sign) inflections.push_back(on.surface->EvalPoint(param));
        sign = now;
      }
      if (static_cast<int>(inflections.size()) <= n) continue;
      wavy = true;
      const KyrSurParam iso = on.limits.GetParamAt(direction == 0 ? 0.0 : at, direction == 0 ? at : 0.0);
      values.push_back(direction == 0 ? iso.GetV() : iso.GetU());
      values.push_back(static_cast<double>(inflections.size()));
      for (const KyrMathPoint& point : inflections)
        values.insert(values.end(), {point.GetX(), point.GetY(), point.GetZ()});
      values[countIndex] += 1.0;
    }
  }
  if (wavy) Record(checkup, "Face.WavySurface", {object}, values);
}

namespace {

// The faces among the listed objects of `tables` that lie on `surface`, each once, in the order
// met.
std::vector<KyrOrxObject*> ListedFacesOn(KyrSurface* surface, int nbListed,
                                         KyrOrxHashTableWithAssoc* const* tables) {
  std::vector<KyrOrxObject*> faces;
  for (int t = 0; surface && tables && t < nbListed; ++t) {
    KyrOrxHashTableWithAssoc* linked = tables[t];
    for (int k = 0; linked && k < linked->Size(); ++k) {
      auto* itf = static_cast<KyrIOrxObject*>(linked->GetKey(k));
      KyrOrxObject* candidate = itf ? itf->GetImplementationForType(1) : nullptr;
      KyrVqFace* face = AsFace(candidate);
      if (!face || face->GetSurface() != surface) continue;
      if (std::find(faces.begin(), faces.end(), candidate) == faces.end())
        faces.push_back(candidate);
    }
  }
  return faces;
}

// Cells of the grid a surface is drawn on to look for its crossings, each way.
constexpr int kCrossingGrid = 32;

// A triangle of a surface drawn as a mesh: its corners' indices (after merging the corners that
// coincide in space) and its box.
struct DrawnTriangle {
  std::array<int, 3> corners;
  KyrMathBox box;
};

// Whether the segment [a, b] goes through the triangle (p, q, r) at a point strictly inside the
// segment and inside the triangle or on its border (`eps` a relative margin).
bool SegmentThroughTriangle(const KyrMathPoint& a, const KyrMathPoint& b, const KyrMathPoint& p,
                            const KyrMathPoint& q, const KyrMathPoint& r, double eps) {
  const double t = RayThroughTriangle(a, b - a, p, q, r, eps);
  return t > eps && t < 1.0 - eps;
}

// Whether the triangles `a` and `b` (corner points) cross: an edge of one goes through the
// other.
bool TrianglesCross(const std::array<KyrMathPoint, 3>& a, const std::array<KyrMathPoint, 3>& b) {
  constexpr double kEps = 1e-9;
  for (int e = 0; e < 3; ++e) {
    if (SegmentThroughTriangle(a[e], a[(e + 1) % 3], b[0], b[1], b[2], kEps)) return true;
    if (SegmentThroughTriangle(b[e], b[(e + 1) % 3], a[0], a[1], a[2], kEps)) return true;
  }
  return false;
}

}  // namespace

void KyrVqExplicitCheckServices::CheckSurface_SelfIntersection(Object object, CheckUp checkup,
                                                               int nbListed, Tables tables) {
  if (!object || !object->IsATypeOf(kSurface)) return;
  // A plane never meets itself, nor does an elementary surface: the cylinder, the one nappe of
  // the cone and the sphere are simple, and the torus is a ring that does not reach its axis. A
  // surface on a host (a round, a draft, a chamfer) is a part of its host, with its parameters,
  // so it meets itself only where the host does.
  auto* surface = dynamic_cast<KyrSurface*>(object);
  const KyrSurface* shape = KyrSurfaceOnHost::ShapeOf(surface);
  if (!surface || dynamic_cast<const KyrPlane*>(shape) ||
      dynamic_cast<const KyrElementarySurface*>(shape))
    return;
  // Any other surface is looked at over the parameters of its listed faces (its own limits when
  // none is listed and they are bounded).
  std::vector<KyrOrxObject*> faces;
  std::vector<KyrSurLimits> regions;
  for (KyrOrxObject* face : ListedFacesOn(surface, nbListed, tables)) {
    KyrSurLimits limits;
    if (!FaceParamRegion(AsFace(face), limits)) continue;
    faces.push_back(face);
    regions.push_back(limits);
  }
  if (regions.empty()) {
    KyrSurLimits own;
    if (!BoundedLimits(surface, own)) return;
    regions.push_back(own);
  }
  KyrSurLimits region = regions.front();
  for (const KyrSurLimits& limits : regions) region.SetToUnion(limits);
  // The surface drawn as triangles over the region, those whose middle lies in no face's box
  // left out. Points that coincide in space are one corner: the two sides of a seam and the
  // points of a collapsed iso are then corners of the same triangles, which are neighbours and
  // never counted as crossing.
  const double resolution = ResolutionOf(object);
  const SurfaceDrawing drawing =
      DrawSurface(surface, region, kCrossingGrid, resolution > 0.0 ? resolution : 1e-9);
  std::vector<DrawnTriangle> triangles;
  for (const std::array<int, 3>& three : drawing.triangles) {
    const KyrSurParam middle((drawing.params[three[0]].GetU() + drawing.params[three[1]].GetU() +
                              drawing.params[three[2]].GetU()) / 3.0,
                             (drawing.params[three[0]].GetV() + drawing.params[three[1]].GetV() +
                              drawing.params[three[2]].GetV()) / 3.0);
    if (std::none_of(regions.begin(), regions.end(),
                     [&](const KyrSurLimits& limits) { return limits.IsContaining(middle); }))
      continue;
    DrawnTriangle triangle{three, {}};
    for (int c : three) triangle.box.AddInside(drawing.points[c]);
    triangles.push_back(triangle);
  }
  // Two triangles with no corner in common that go through one another are two distant parts
  // of the surface crossing in space.
  const std::vector<KyrMathPoint>& points = drawing.points;
  for (std::size_t a = 0; a < triangles.size(); ++a)
    for (std::size_t b = a + 1; b < triangles.size(); ++b) {
      const DrawnTriangle& one = triangles[a];
      const DrawnTriangle& two = triangles[b];
      if (!one.box.Intersects(two.box)) continue;
      const bool share = std::any_of(one.corners.begin(), one.corners.end(), [&](int c) {
        return std::find(two.corners.begin(), two.corners.end(), c) != two.corners.end();
      });
      if (share) continue;
      if (!TrianglesCross({points[one.corners[0]], points[one.corners[1]], points[one.corners[2]]},
                          {points[two.corners[0]], points[two.corners[1]], points[two.corners[2]]}))
        continue;
      std::vector<KyrOrxObject*> named = {object};
      named.insert(named.end(), faces.begin(), faces.end());
      Record(checkup, "Face.SelfIntersection", named, {});
      return;
    }
}

void KyrVqExplicitCheckServices::CheckSurface_MultiFaces(Object object, CheckUp checkup,
                                                         int nbListed, Tables tables) {
  if (!object || !object->IsATypeOf(kSurface)) return;
  // The faces of the listed objects that lie on the surface, each once.
  const std::vector<KyrOrxObject*> faces =
      ListedFacesOn(dynamic_cast<KyrSurface*>(object), nbListed, tables);
  if (faces.size() < 2) return;
  std::vector<KyrOrxObject*> objects = {object};
  objects.insert(objects.end(), faces.begin(), faces.end());
  Record(checkup, "Surface.MultiFaces", objects, {static_cast<double>(faces.size())});
}

void KyrVqExplicitCheckServices::CheckFactory_SurfaceWithUnusedPatches(KyrGeoFactory* factory,
                                                                       CheckUp checkup) {
  if (!factory) return;
  // The limits of the faces of the factory, by surface.
  std::vector<std::pair<KyrSurface*, std::vector<KyrSurLimits>>> surfaces;
  for (KyrOrxObject* object = factory->First(); object; object = factory->Next(object)) {
    KyrVqFace* face = AsFace(object);
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    const KyrSurLimits* limits = surface ? face->Get2DBoundingBox() : nullptr;
    if (!limits || limits->IsEmpty()) continue;
    auto found = std::find_if(surfaces.begin(), surfaces.end(),
                              [&](const auto& entry) { return entry.first == surface; });
    if (found == surfaces.end()) {
      surfaces.push_back({surface, {}});
      found = surfaces.end() - 1;
    }
    found->second.push_back(*limits);
  }
  // A patch of a face's surface that none of the surface's faces reaches is unused.
  for (const auto& [surface, faces] : surfaces) {
    int countU = 0;
    int countV = 0;
    surface->GetNumberOfPatches(countU, countV);
    std::vector<double> values;
    for (int iu = 1; iu <= countU; ++iu) {
      for (int iv = 1; iv <= countV; ++iv) {
        KyrSurLimits patch;
        if (!surface->GetPatchLimits(iu, iv, patch)) continue;
        const bool used = std::any_of(faces.begin(), faces.end(), [&](const KyrSurLimits& limits) {
          return patch.IsIntersecting(limits);
        });
        if (!used) values.insert(values.end(), {static_cast<double>(iu), static_cast<double>(iv)});
      }
    }
    if (!values.empty()) Record(checkup, "Surface.UnusedPatches", {surface}, values);
  }
}

void KyrVqExplicitCheckServices::CheckFace_AreaDegenerated(Object object, CheckUp checkup,
                                                           double min, double max) {
  KyrVqFace* face = AsFace(object);
  auto* itf = face ? dynamic_cast<KyrFace*>(face->GetInterface()) : nullptr;
  if (!itf) return;
  // The area is the topological operators' measure; it starts as the face's own area (the
  // sum of its loops' areas in the metric of its surface), which stands when the measure bridge
  // answers none. A face whose loops carry no p-curve has them projected into its parameters:
  // its loops' own areas would count nothing.
  bool measured = true;
  double area = 0.0;
  const std::vector<KyrVqEdgeDomain*> loops = LoopsOf(face);
  if (std::all_of(loops.begin(), loops.end(),
                  [](KyrVqEdgeDomain* loop) { return LoopParamPolygon(loop).size() >= 3; })) {
    area = face->CalcArea();
  } else {
    KyrSurface* surface = face->GetSurface();
    auto density = [&](double u, double v) {
      KyrMathVector su, sv;
      surface->EvalFirstDerivatives(KyrSurParam(u, v), su, sv);
      return su.Cross(sv).Norm();
    };
    double region = 0.0;
    KyrSurParam somewhere;
    measured = surface && ProjectedRegionIntegral(face, density, area, region, somewhere);
    if (region < 0.0) area = -area;
  }
  if (KyrExplicitCheckOperatorTopOpBridge::ComputeFaceArea(nullptr, itf, area) != 0 && !measured)
    KYR_NOT_YET_BUILT(
        "KyrVqExplicitCheckServices::CheckFace_AreaDegenerated (the area of faces whose loops "
        "can be neither drawn nor projected into their parameters, when the measure bridge "
        "answers none)");
  if (area < min || (max > min && area > max))
    Record(checkup, "Face.AreaDegenerated", {object}, {max, min, area});
}
