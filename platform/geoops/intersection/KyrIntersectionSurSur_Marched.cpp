#include <cmath>

#include "KyrCrossingAndSignature.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrIntersectionSurSur.h"
#include "KyrMarchedSurSur.h"
#include "KyrMathVector.h"
#include "KyrPSpline.h"
#include "KyrSurface.h"

// Each marched branch is a curve solution: a p-spline on each surface read through the map
// t -> low + t (high - low) of the branch's domain, so that the intersection curve runs from 0
// to 1 (the image of 1 never beyond the domain's end). A branch whose box is apart from the
// search box is left out (the branches are not cut by the box). Its signs are those of the class
// comment at its middle, or the tangent signs (3 when the normals go the same way, 4 otherwise) and
// crossing 4 along a tangent branch.
void KyrIntersectionSurSur::SolveMarched() {
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  const KyrMarchedSurSur::Result result =
      KyrMarchedSurSur::Intersect(*shapes_[0], limits_[0], *shapes_[1], limits_[1], resolution);
  if (!result.done)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kUnsupportedOperands,
                               "KyrIntersectionSurSur::Run");
  for (const KyrMarchedSurSur::Branch& branch : result.branches) {
    const double low = branch.curve.GetLow(), high = branch.curve.GetHigh();
    if (!searchBox_.IsEmpty()) {
      double boxLow[3], boxHigh[3];
      branch.curve.PoleBox(low, high, boxLow, boxHigh);
      const KyrMathBox box(KyrMathPoint(boxLow[0], boxLow[1], boxLow[2]),
                           KyrMathPoint(boxHigh[0], boxHigh[1], boxHigh[2]));
      if (!box.Intersects(searchBox_, resolution)) continue;
    }
    KyrPCurve* pcurves[2];
    for (int i = 0; i < 2; ++i) {
      pcurves[i] = factory->CreatePSpline(surfaces_[i], branch.pcurves[i]);
      if (!pcurves[i])
        throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument,
                                   "KyrIntersectionSurSur::Run");
    }
    // The map's image of 1 may round beyond the domain's end, where no point of the p-spline
    // can be made: the scale is taken down by the rounding until it stays within.
    double scale = high - low;
    while (scale > 0.0 && scale + low > high) scale = std::nextafter(scale, 0.0);
    const KyrMapX maps[2] = {KyrMapX(scale, low), KyrMapX(scale, low)};
    const KyrCrvParam middle(0.5 * (low + high));
    KyrMathVector normals[2];
    for (int i = 0; i < 2; ++i)
      surfaces_[i]->EvalNormal(static_cast<KyrPSpline*>(pcurves[i])->EvalParam(middle), normals[i]);
    short signs[2];
    short crossing = kCrossingTransversal;
    if (branch.tangent) {
      const short sign = normals[0].Dot(normals[1]) > 0.0 ? kKyrSignTangentSameDirection
                                                          : kKyrSignTangentOppositeDirection;
      signs[0] = signs[1] = sign;
      crossing = kKyrCrossingTangent;
    } else {
      const KyrMathVector tangent = pcurves[0]->EvalFirstDerivative(middle);
      signs[0] =
          static_cast<short>(KyrTransversalSignOnFirst(tangent.Dot(normals[0].Cross(normals[1]))));
      signs[1] = static_cast<short>(-signs[0]);
    }
    AddCurveSolution(pcurves, maps, signs, crossing);
  }
  for (const KyrMathPoint& point : result.points) AddTouchPoint(point);
}
