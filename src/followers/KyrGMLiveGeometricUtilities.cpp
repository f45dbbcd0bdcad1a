/*
 * Finds the points of a face set nearest to a given point, keeping ties within the tolerance's
 * resolution. Feet on the face surfaces are tried first, and the bounding edges are searched only
 * if no such foot lies on its face. Both passes feed one collector, which works directly on the
 * caller's distance, parameter list and rank list.
 */
#include "KyrGMLiveGeometricUtilities.h"

#include <algorithm>
#include <memory>

#include "KyrCartesianPoint.h"
#include "KyrCrvLimits.h"
#include "KyrDistanceMinPtSur.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPositionPtFaceOperator.h"
#include "KyrProjectionPtCrv.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopGuardedWork.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"

namespace {
// The nearest foot points found so far: a foot at `d` is kept when it is not farther than the
// present distance by more than `e`; a foot nearer by more than `e` drops the feet kept before.
struct NearestFeet {
  // These are references to the caller's outputs, so every accepted foot shows there at once.
  double& distance;
  KyrListPtrKyrSurParam& parameters;
  KyrRawCollint& ranks;
  double e;

  // Deletes the parameter objects as well as emptying the lists, so on entry the caller's list
  // must be empty or hold only heap objects that nobody else still uses.
  void Forget() {
    for (KyrSurParam* parameter : parameters) delete parameter;
    parameters.RemoveAll();
    ranks.RemoveAll();
  }
  void Offer(double d, const KyrSurParam& parameter, int rank) {
    // With distance 5 and e 0.001, a foot at 5.0005 joins the list and the distance stays 5, one
    // at 4.9995 joins and lowers it to 4.9995, and one at 4.9 replaces all earlier feet.
    if (d > distance + e) return;
    if (d <= distance - e) Forget();
    // Parameter and rank are appended together, so equal positions in the two lists describe the
    // same foot.
    parameters.Append(new KyrSurParam(parameter));
    ranks.Append(rank);
    distance = std::min(d, distance);
  }
};

// Whether the surface parameter `parameter` lies outside `face` (the positioning answers 1).
bool IsOutside(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrFace* face,
               const KyrSurParam& parameter) {
  std::unique_ptr<KyrPositionPtFaceOperator> position(
      KyrCreatePositionPtFaceOperator(factory, configuration, parameter, face));
  if (!position) return false;
  position->Run();
  return position->GetPosition() == 1;
}
}  // namespace

long KyrGMLiveGeometricUtilities::GetMinDistance(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, const KyrMathPoint& point,
    const KyrListPtrKyrFace& faces, const KyrListPtrKyrEdge& edges, double& distance,
    KyrListPtrKyrSurParam& parameters, KyrRawCollint& ranks) {
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  NearestFeet feet{distance, parameters, ranks, tolerance.GetResolution()};
  // The parameters already in the list are the caller's earlier answers: freed first.
  feet.Forget();
  // Starting from the infinite length lets the first real foot be accepted whatever its distance.
  distance = tolerance.GetInfiniteLength();
  const long status = KyrTopGuardedWork(KYR_E_FAIL, [&]() -> long {
    // The feet on the faces' limited surfaces that lie on the faces.
    for (int i = 1; i <= faces.Size(); ++i) {
      KyrFace* face = faces[i];
      KyrSurface* surface = face ? face->GetSurface() : nullptr;
      const KyrSurLimits* limits = surface ? face->Get2DBoundingBox() : nullptr;
      // One null face, or one without surface or box, fails the whole call instead of being
      // skipped.
      if (!limits) return KYR_E_FAIL;
      KyrDistanceMinPtSur* minimum =
          KyrCreateDistanceMinLim(factory, configuration, point, surface, *limits, 1, 1, 1);
      if (!minimum) return KYR_E_FAIL;
      minimum->SetTolerance(distance + feet.e);
      minimum->Run();
      // The results are copied out first because the operator is gone after Remove.
      const bool found = minimum->GetNumberOfSolutions() > 0;
      const double d = found ? minimum->GetDistance() : 0.0;
      const KyrSurParam parameter = found ? minimum->GetSurParam() : KyrSurParam();
      minimum->Remove();
      // The distance is tested before the positioning, which spares building that operator for a
      // foot Offer would reject anyway.
      if (found && d <= distance + feet.e && !IsOutside(factory, configuration, face, parameter))
        feet.Offer(d, parameter, i);
    }
    if (parameters.Size() > 0) return 0;
    // Else the feet on the edges' curves on the faces they bound.
    if (!factory) return KYR_E_FAIL;
    // This point is created in the factory for the projections only, so it has to be removed on
    // every way out, including when an exception passes through.
    KyrCartesianPoint* geometry = factory->CreateCartesianPoint(point);
    const auto onEdges = [&]() -> long {
      for (KyrEdge* edge : edges) {
        KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
        if (!vqEdge) return KYR_E_FAIL;
        for (int i = 1; i <= faces.Size(); ++i) {
          KyrFace* face = faces[i];
          // An edge contributes only through faces it borders. One shared by faces 1 and 2 can
          // therefore give the same spot twice, with rank 1 and with rank 2, each in its own
          // face's surface parameters.
          if (!vqEdge->IsOnBorder(face)) continue;
          KyrCrvParam start, end;
          KyrPCurve* curve =
              vqEdge->GetGeometryOnFace(face, vqEdge->GetSideOnFace(face), nullptr, &start, &end);
          if (!curve) continue;
          const KyrCrvLimits limits(start, end, KyrCrvLimits::kVerifyOrder);
          KyrProjectionPtCrv* projection =
              KyrCreateProjection(factory, configuration, geometry, curve, &limits, nullptr, 1);
          if (!projection) return KYR_E_FAIL;
          projection->Run();
          projection->Beginning();
          // Every projection solution is offered, not just the nearest, and EvalParam turns the
          // curve parameter into a surface parameter so that edge feet have the same form as face
          // feet.
          while (projection->Next())
            feet.Offer(projection->GetDistance(), curve->EvalParam(projection->GetParam()), i);
          projection->Remove();
        }
      }
      return parameters.Size() > 0 ? 0 : 1;
    };
    long answer = KYR_E_FAIL;
    try {
      answer = onEdges();
    } catch (...) {
      factory->Remove(geometry);
      throw;
    }
    factory->Remove(geometry);
    return answer;
  });
  // A failure midway may leave feet already collected, and these are freed so that the caller gets
  // empty lists with the error.
  if (status == KYR_E_FAIL) feet.Forget();
  return status;
}
