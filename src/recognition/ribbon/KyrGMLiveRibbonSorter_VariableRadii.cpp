// KyrGMLiveRibbonSorter: variable bone end radii.

#include <algorithm>
#include <cmath>

#include "KyrBaseUnknown.h"
#include "KyrElementarySurface.h"
#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "live/KyrDRepSeed.h"

namespace {
// The distance from `point` to the segment [a, b].
double SegmentDistance(const KyrMathPoint& point, const KyrMathPoint& a, const KyrMathPoint& b) {
  const KyrMathVector ab = b - a;
  const double square = ab.SquareNorm();
  double t = square > 0.0 ? (point - a).Dot(ab) / square : 0.0;
  t = std::min(1.0, std::max(0.0, t));
  return (point - (a + ab * t)).Norm();
}

// The minimum distance from `point` to `surface` within `limits`: exact on a plane (the foot of
// the point when it falls in the parallelogram of the limits, else the nearest of its four sides)
// and on an elementary surface (its own nearest point within limits); on any other surface the
// nearest point found by a search of the limits (a local minimum of the grid's basin). False for
// empty limits.
bool MinimumDistanceWithin(KyrSurface& surface, const KyrSurLimits& limits,
                           const KyrMathPoint& point, double& distance) {
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  if (auto* plane = dynamic_cast<KyrPlane*>(&surface)) {
    const KyrMathPoint origin = plane->EvalPoint(KyrSurParam(0.0, 0.0));
    KyrMathVector du, dv;
    plane->EvalFirstDerivatives(KyrSurParam(0.0, 0.0), du, dv);
    const double a = du.Dot(du), b = du.Dot(dv), c = dv.Dot(dv);
    const double determinant = a * c - b * b;
    if (determinant > 0.0) {
      const KyrMathVector w = point - origin;
      const double u = (c * w.Dot(du) - b * w.Dot(dv)) / determinant;
      const double v = (a * w.Dot(dv) - b * w.Dot(du)) / determinant;
      if (u >= lowU && u <= highU && v >= lowV && v <= highV) {
        distance = (point - plane->EvalPoint(KyrSurParam(u, v))).Norm();
        return true;
      }
    }
    const KyrMathPoint corners[4] = {
        plane->EvalPoint(KyrSurParam(lowU, lowV)), plane->EvalPoint(KyrSurParam(highU, lowV)),
        plane->EvalPoint(KyrSurParam(highU, highV)), plane->EvalPoint(KyrSurParam(lowU, highV))};
    distance = SegmentDistance(point, corners[0], corners[1]);
    for (int i = 1; i < 4; ++i)
      distance = std::min(distance, SegmentDistance(point, corners[i], corners[(i + 1) % 4]));
    return true;
  }
  if (auto* elementary = dynamic_cast<KyrElementarySurface*>(&surface)) {
    KyrSurParam foot;
    elementary->GetNearestParamWithin(point, limits, 0.0, foot);
    distance = (point - elementary->EvalPoint(foot)).Norm();
    return true;
  }
  // Any other surface: the nearest of a grid of the limits, then a search around it on a window
  // that halves at each round, kept inside the limits.
  if (!(highU >= lowU) || !(highV >= lowV)) return false;
  auto gap = [&](double u, double v) {
    return (point - surface.EvalPoint(KyrSurParam(u, v))).Norm();
  };
  constexpr int kCells = 16;
  double stepU = (highU - lowU) / kCells, stepV = (highV - lowV) / kCells;
  double bestU = lowU, bestV = lowV, best = gap(lowU, lowV);
  for (int i = 0; i <= kCells; ++i)
    for (int j = 0; j <= kCells; ++j) {
      const double u = lowU + i * stepU, v = lowV + j * stepV;
      const double d = gap(u, v);
      if (d < best) {
        best = d;
        bestU = u;
        bestV = v;
      }
    }
  for (int round = 0; round < 48; ++round) {
    const double centreU = bestU, centreV = bestV;
    for (int i = -1; i <= 1; ++i)
      for (int j = -1; j <= 1; ++j) {
        const double u = std::clamp(centreU + i * stepU, lowU, highU);
        const double v = std::clamp(centreV + j * stepV, lowV, highV);
        const double d = gap(u, v);
        if (d < best) {
          best = d;
          bestU = u;
          bestV = v;
        }
      }
    if (bestU == centreU && bestV == centreV) {
      stepU *= 0.5;
      stepV *= 0.5;
    }
  }
  distance = best;
  return true;
}
}  // namespace

namespace {
constexpr int kFail = static_cast<int>(0x80004005);
}  // namespace

// A bone of one variable face takes the end samples of its piece; a longer bone reads the radius
// at each of its end faces.
int KyrGMLiveRibbonSorter::ComputeVariableBoneRadii(const KyrListPtrKyrDRepSeed& pieces,
                                                    KyrFilletBoneData* bone) {
  if (bone == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  KyrListPtrKyrFace faces;
  bone->GetBoneFaces(faces);
  if (faces.Size() == 0) return 0;
  if (faces.Size() == 1) {
    KyrDRepSeed* seed = KyrDRepSeed::Locate(faces[1], pieces);
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    if (piece == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFail;
    }
    if (piece->IsVariable()) {
      KyrGMLiveFilletRadiusData radii;
      piece->GetRadiusData(radii);
      double r1 = 0.0, r2 = 0.0, a = 0.0, b = 0.0;
      if (KyrFailed(radii.GetEndRadii(r1, r2)) || KyrFailed(radii.GetEndAnchorValues(a, b))) {
        KyrOrxnull(__FILE__, __LINE__);
        return kFail;
      }
      bone->SetTwoRadii(r1, r2);
      bone->SetTwoDValues(a, b);
      return 0;
    }
  }
  KyrListPtrKyrFace supports[2];
  bone->GetSupportFaces(supports[0], supports[1]);
  KyrGMLiveFilletUtilities utilities(_Config);
  KyrListPtrKyrEdge ends[2];
  KyrVertex* endVertices[2] = {nullptr, nullptr};
  if (utilities.GetEndCells(_Body, faces, supports[0], supports[1], ends[0], ends[1],
                            endVertices[0], endVertices[1], false) != 0)
    return kFail;
  KyrFace* endFaces[2] = {nullptr, nullptr};
  if (Level() >= KyrOrxVersionLevel_FilletRecog_VariableFillet_ClosedBone)
    utilities.GetEndFaces(_Body, faces, ends[0], endVertices[0], ends[1], endVertices[1],
                          endFaces[0], endFaces[1], false);
  // The end faces the end cells did not give: the bone face at the end vertex, or the first one
  // whose outer loop shares an end edge.
  for (int k = 0; k < 2; ++k) {
    if (endFaces[k] != nullptr) continue;
    if (ends[k].Size() == 0) {
      if (endVertices[k] == nullptr) {
        KyrOrxnull(__FILE__, __LINE__);
        return kFail;
      }
      for (KyrFace* face : faces) {
        KyrListPtrKyrVertex vertices;
        KyrGMTessformUtilities::GetVerticesFromFace(face, vertices);
        if (face != nullptr && vertices.Locate(endVertices[k]) != 0) {
          endFaces[k] = face;
          break;
        }
      }
    } else {
      for (KyrFace* face : faces) {
        if (face == nullptr) continue;
        KyrListPtrKyrFace one;
        one.Append(face);
        KyrListPtrKyrEdge outer;
        KyrGMTessformUtilities::GetEdgesFromOuterLoop(one, outer);
        if (KyrGMTessformUtilities::HaveCommonElements(outer, ends[k])) {
          endFaces[k] = face;
          break;
        }
      }
    }
  }
  // The neighbour of each end face: the first other bone face sharing an edge with it.
  KyrFace* neighbours[2] = {nullptr, nullptr};
  for (int k = 0; k < 2 && endFaces[0] != nullptr && endFaces[1] != nullptr; ++k) {
    KyrListPtrKyrEdge own;
    KyrGMTessformUtilities::GetBorders(endFaces[k], own);
    for (KyrFace* face : faces) {
      if (face == nullptr || face == endFaces[k]) continue;
      KyrListPtrKyrEdge borders;
      KyrGMTessformUtilities::GetBorders(face, borders);
      if (KyrGMTessformUtilities::HaveCommonElements(own, borders)) {
        neighbours[k] = face;
        break;
      }
    }
  }
  if (endFaces[0] == nullptr || endFaces[1] == nullptr || neighbours[0] == nullptr ||
      neighbours[1] == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  // The radius at each end: the piece's constant radius, the mean of its end radii when they
  // agree, else the radius of its end sample farther from the neighbour face.
  double endRadii[2] = {0.0, 0.0};
  for (int k = 0; k < 2; ++k) {
    KyrDRepSeed* seed = KyrDRepSeed::Locate(endFaces[k], pieces);
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    if (piece == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFail;
    }
    if (!piece->IsVariable()) {
      endRadii[k] = piece->GetConstantRadius();
      continue;
    }
    KyrGMLiveFilletRadiusData radii;
    piece->GetRadiusData(radii);
    double r1 = 0.0, r2 = 0.0;
    if (KyrFailed(radii.GetEndRadii(r1, r2))) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFail;
    }
    if (std::fabs(r1 - r2) < _LengthTolerance) {
      endRadii[k] = 0.5 * (r1 + r2);
      continue;
    }
    double p1 = 0.0, p2 = 0.0;
    KyrIsoParameter kind = KyrIsoParameterNone;
    KyrSurface* surface = endFaces[k]->GetSurface();
    KyrSurface* neighbourSurface = neighbours[k]->GetSurface();
    const KyrSurLimits* limits = neighbours[k]->Get2DBoundingBox();
    if (KyrFailed(radii.GetEndParameters(p1, p2)) || KyrFailed(radii.GetKind(kind)) ||
        surface == nullptr || neighbourSurface == nullptr || limits == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFail;
    }
    if (surface != neighbourSurface) {
      // The end sample farther from the neighbour face gives the radius.
      const KyrSurLimits* own = endFaces[k]->Get2DBoundingBox();
      if (own == nullptr) {
        KyrOrxnull(__FILE__, __LINE__);
        return kFail;
      }
      double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
      own->GetExtremities(lowU, lowV, highU, highV);
      const double um = 0.5 * (lowU + highU);
      const double vm = 0.5 * (lowV + highV);
      const bool alongU = kind == KyrIsoParameterU;
      const KyrMathPoint sample1 =
          surface->EvalPoint(alongU ? KyrSurParam(p1, vm) : KyrSurParam(um, p1));
      const KyrMathPoint sample2 =
          surface->EvalPoint(alongU ? KyrSurParam(p2, vm) : KyrSurParam(um, p2));
      double d1 = 0.0, d2 = 0.0;
      if (!MinimumDistanceWithin(*neighbourSurface, *limits, sample1, d1) ||
          !MinimumDistanceWithin(*neighbourSurface, *limits, sample2, d2)) {
        KyrOrxnull(__FILE__, __LINE__);
        return kFail;
      }
      endRadii[k] = d1 <= d2 ? r2 : r1;
      continue;
    }
    // On one surface the neighbour lies on the side of its low corner along the samples.
    double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
    limits->GetExtremities(lowU, lowV, highU, highV);
    const double t = kind == KyrIsoParameterU ? lowU : lowV;
    endRadii[k] = std::fabs(p1 - t) <= std::fabs(p2 - t) ? r2 : r1;
  }
  bone->SetTwoRadii(endRadii[0], endRadii[1]);
  return 0;
}
