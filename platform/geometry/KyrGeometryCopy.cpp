#include "KyrGeometryCopy.h"

#include <algorithm>
#include <cmath>

#include "KyrCloneManager.h"
#include "KyrError.h"
#include "KyrGeometricObjectsInputError.h"
#include "KyrImageAcrossSeams.h"
#include "KyrMathTransformation2D.h"
#include "KyrOrxnull.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

namespace {

// The number of periods `period` to add to `x` to bring it within [low, high]: 0 when it lies
// there already or the direction is not closed (`period` not above 0).
double PeriodsInto(double x, double low, double high, double period) {
  if (!(period > 0.0) || (x >= low && x <= high)) return 0.0;
  return std::floor((high - x) / period);
}

// The number of periods `period` to add to `x` to bring it to `low` or above it, by less than a
// period; `x` lying the rounding of a map (1e-12 of the period) below a period line counts as
// on it.
double PeriodsOntoLow(double x, double low, double period) {
  return std::ceil((low - x) / period - 1e-12);
}

// `x` put onto the limit `low` or `high` of a closed direction (`period` above 0) when it lies
// beyond it by no more than the rounding of a map, 1e-12 of the period; else `x` unchanged.
double OntoLimit(double x, double low, double high, double period) {
  if (!(period > 0.0)) return x;
  const double rounding = 1e-12 * period;
  if (x > high && x - high <= rounding) return high;
  if (x < low && low - x <= rounding) return low;
  return x;
}

}  // namespace

void KyrGeometryCopy::ImageParams(const KyrMathTransformation2D* uv, const KyrSurParam* params,
                                  KyrSurParam* images, int count, const KyrSurface& image,
                                  const char* member) {
  if (count <= 0) return;
  for (int i = 0; i < count; ++i)
    images[i] = uv ? KyrSurParam(*uv * params[i].GetPoint2D()) : params[i];
  KyrSurLimits limits;
  image.GetLimits(limits);
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  // On a closed direction a parameter and that parameter a period away are one point: a map
  // between two parametrisations of one surface (the same sphere turned about its axis) may send
  // the curve a period beyond the limits, where its points are those a period back.
  const double periodU = image.IsClosedU() ? highU - lowU : 0.0;
  const double periodV = image.IsClosedV() ? highV - lowV : 0.0;
  double shiftU = periodU * PeriodsInto(images[0].GetU(), lowU, highU, periodU);
  double shiftV = periodV * PeriodsInto(images[0].GetV(), lowV, highV, periodV);
  // A curve whose first image lies on a limit of a closed direction (a piece of a curve cut at
  // that seam) may run from the other limit: when the images do not fit a period from the
  // first, they are taken from their lowest one instead.
  double minU = images[0].GetU(), maxU = minU, minV = images[0].GetV(), maxV = minV;
  for (int i = 1; i < count; ++i) {
    minU = std::min(minU, images[i].GetU());
    maxU = std::max(maxU, images[i].GetU());
    minV = std::min(minV, images[i].GetV());
    maxV = std::max(maxV, images[i].GetV());
  }
  if (periodU > 0.0 && (minU + shiftU < lowU || maxU + shiftU > highU))
    shiftU = periodU * PeriodsOntoLow(minU, lowU, periodU);
  if (periodV > 0.0 && (minV + shiftV < lowV || maxV + shiftV > highV))
    shiftV = periodV * PeriodsOntoLow(minV, lowV, periodV);
  for (int i = 0; i < count; ++i) {
    if (shiftU != 0.0 || shiftV != 0.0)
      images[i] = KyrSurParam(images[i].GetU() + shiftU, images[i].GetV() + shiftV);
    // The map's rounding may put an image on a seam a hair beyond it: it goes onto the limit.
    images[i] = KyrSurParam(OntoLimit(images[i].GetU(), lowU, highU, periodU),
                            OntoLimit(images[i].GetV(), lowV, highV, periodV));
    if (!limits.IsContaining(images[i])) {
      KYR_THROW(KyrGeometricObjectsInputError(KyrGeometricObjectsInputError::kPCurveOutsideSupport,
                                              member));
    }
  }
}

KyrSurParam KyrGeometryCopy::ImageParam(const KyrMathTransformation2D* uv, const KyrSurParam& param,
                                        const KyrSurface& image, const char* member) {
  KyrSurParam result;
  ImageParams(uv, &param, &result, 1, image, member);
  return result;
}

KyrSurface* KyrGeometryCopy::SupportImage(KyrCloneManager& manager, KyrSurface* support,
                                          const KyrMathTransformation2D*& uv) {
  uv = nullptr;
  if (!support) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return manager.ComputeUV(support, uv);
}

KyrSurface* KyrGeometryCopy::MovedSupport(KyrCloneManager& manager, KyrSurface* support,
                                          const KyrMathTransformation2D*& uv) {
  KyrSurface* image = SupportImage(manager, support, uv);
  return image == support && !uv ? nullptr : image;
}

void KyrImageSeamCrossings(const KyrMathTransformation2D* uv, const KyrSurParam& start,
                           const KyrSurParam& end, const KyrSurface& image,
                           std::vector<double>& fractions) {
  fractions.clear();
  const KyrMathPoint2D a = uv ? *uv * start.GetPoint2D() : start.GetPoint2D();
  const KyrMathPoint2D b = uv ? *uv * end.GetPoint2D() : end.GetPoint2D();
  KyrSurLimits limits;
  image.GetLimits(limits);
  double low[2] = {0.0, 0.0}, high[2] = {0.0, 0.0};
  limits.GetExtremities(low[0], low[1], high[0], high[1]);
  const bool closed[2] = {image.IsClosedU(), image.IsClosedV()};
  const double from[2] = {a.GetU(), a.GetV()}, to[2] = {b.GetU(), b.GetV()};
  if (a == b) return;
  // Fractions this close to an end are the end itself: the image starting or ending on a seam.
  const double margin = 1e-9;
  for (int d = 0; d < 2; ++d) {
    const double period = high[d] - low[d];
    if (!closed[d] || !(period > 0.0)) continue;
    const double shift = period * PeriodsInto(from[d], low[d], high[d], period);
    const double x0 = from[d] + shift, x1 = to[d] + shift;
    if (x0 == x1) continue;
    // The seam lines low + k period strictly between the two ends.
    const double lo = std::min(x0, x1), hi = std::max(x0, x1);
    for (double k = std::ceil((lo - low[d]) / period); low[d] + k * period <= hi; k += 1.0) {
      const double f = (low[d] + k * period - x0) / (x1 - x0);
      if (f > margin && f < 1.0 - margin)
        fractions.push_back(f);
    }
  }
  std::sort(fractions.begin(), fractions.end());
  fractions.erase(std::unique(fractions.begin(), fractions.end()), fractions.end());
}
