#include "KyrCrossingAndSignature.h"

#include "KyrCrvLimits.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoOperator.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlaneFrame.h"
#include "KyrGeoPlanePair.h"
#include "KyrGeoStraightCurve.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrSurLimits.h"
#include "KyrTolerance.h"

namespace {
constexpr const char* kMember = "GetCrossingAndSignature";

// The parameter on `edgeCurve` of `point`: through the edge curve's maps from the parameter
// `onPCurve` of `pcurve` when the point is that p-curve's point there and the p-curve is one of
// the edge curve's curves, by the foot of the point on a straight edge curve otherwise.
double ParamOnEdgeCurve(const KyrEdgeCurve& edgeCurve, const KyrPCurve& pcurve,
                        const KyrCrvParam& onPCurve, const KyrMathPoint& point,
                        bool onPCurvePoint) {
  KyrCrvParam param;
  if (onPCurvePoint && edgeCurve.ConvertParam(&pcurve, onPCurve, &edgeCurve, param))
    return param.GetParam();
  KyrGeoStraightCurve carrier;
  if (KyrGeoStraightCurve::Of(&edgeCurve, carrier)) return carrier.ParamOf(point);
  throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kMember);
}

// The signs and crossings of the two surfaces of normals `n1` and `n2` along `tangent`: when
// they `touch`, tangent, of the same or the opposite direction as the normals agree; otherwise
// transversal, the sign on the first surface from the side the tangent takes of n1 x n2 and
// the opposite one on the second.
void GiveSigns(const KyrMathVector& n1, const KyrMathVector& n2, const KyrMathVector& tangent,
               bool touch, KyrIntersectionSign signs[2], KyrIntersectionCrossing crossings[2]) {
  if (touch) {
    signs[0] = signs[1] =
        n1.Dot(n2) > 0.0 ? kKyrSignTangentSameDirection : kKyrSignTangentOppositeDirection;
    crossings[0] = crossings[1] = kKyrCrossingTangent;
    return;
  }
  signs[0] = KyrTransversalSignOnFirst(tangent.Dot(n1.Cross(n2)));
  signs[1] = -signs[0];
  crossings[0] = crossings[1] = kKyrCrossingTransversal;
}
}  // namespace

void GetCrossingAndSignature(KyrSoftwareConfiguration*, KyrEdgeCurve* edgeCurve, KyrPCurve* pcurve1,
                             KyrPCurve* pcurve2, const KyrCrvLimits& limits1, const KyrCrvLimits&,
                             KyrSurface* surface1, KyrSurface* surface2,
                             const KyrSurLimits& surLimits1, const KyrSurLimits& surLimits2,
                             KyrIntersectionSign signs[2], KyrIntersectionCrossing crossings[2],
                             const KyrMathPoint* at) {
  if (!edgeCurve || !pcurve1 || !pcurve2 || !surface1 || !surface2 || !signs || !crossings ||
      pcurve1->GetSurface() != surface1 || pcurve2->GetSurface() != surface2)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kMember);
  const auto* plane1 = dynamic_cast<const KyrPlane*>(surface1);
  const auto* plane2 = dynamic_cast<const KyrPlane*>(surface2);
  const auto* cylinder1 = dynamic_cast<const KyrCylinder*>(surface1);
  const auto* cylinder2 = dynamic_cast<const KyrCylinder*>(surface2);
  if (!(plane1 && plane2) && !(plane1 && cylinder2) && !(cylinder1 && plane2))
    KyrGeoOperator::ThrowUnsupportedOperands(kMember);

  const KyrCrvParam middle = limits1.GetParamAt(0.5);
  const KyrMathPoint point = at ? *at : pcurve1->EvalPoint(middle);
  const double param = ParamOnEdgeCurve(*edgeCurve, *pcurve1, middle, point, at == nullptr);
  const KyrMathVector tangent = edgeCurve->EvalFirstDerivative(KyrCrvParam(param));

  if (!plane1 || !plane2) {
    // A plane and a cylinder: the normals at the point. They touch where the two meridians at
    // which the plane would cut the cylinder are not farther apart than the resolution, the
    // rule of the surface/surface intersection: 2 R sin(angle of the normals) within it.
    KyrMathVector normals[2];
    const KyrSurface* surfaces[2] = {surface1, surface2};
    for (int i = 0; i < 2; ++i) {
      KyrSurParam onSurface;
      surfaces[i]->InvertPoint(point, onSurface);
      surfaces[i]->EvalNormal(onSurface, normals[i]);
    }
    const KyrCylinder& cylinder = cylinder1 ? *cylinder1 : *cylinder2;
    const KyrMathVector cross = normals[0].Cross(normals[1]);
    const bool touch =
        2.0 * cylinder.GetRadius() * cross.Norm() <= cylinder.GetTolerance().GetResolution();
    GiveSigns(normals[0], normals[1], tangent, touch, signs, crossings);
    return;
  }

  const KyrGeoPlaneFrame frame1(*plane1), frame2(*plane2);
  const KyrMathVector& n1 = frame1.GetNormal();
  const KyrMathVector& n2 = frame2.GetNormal();
  const double resolution = plane1->GetTolerance().GetResolution();
  const bool touch =
      KyrGeoPlanePair(*plane1, surLimits1, *plane2, surLimits2, resolution).IsTangent();
  GiveSigns(n1, n2, tangent, touch, signs, crossings);
}
