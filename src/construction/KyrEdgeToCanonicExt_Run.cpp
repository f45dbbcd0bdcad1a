// The run of the edge-to-canonic operator: the recognition of the curve of an exact edge by the
// platform's curve-to-canonic operator.

#include "KyrCurve.h"
#include "KyrCurveToCanonic.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeToCanonicExt.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopTools.h"

int KyrEdgeToCanonicExt::RunOperator() {
  if (status_ != kNotRun) return 1;
  if (!edge_) {
    status_ = kFailure;
    return 1;
  }
  const int answer =
      KyrTopTools::IsAOrxPolyhedralTopology(edge_) ? RunPolyOperator() : RunExactOperator();
  status_ = answer == 0 ? 0 : kFailure;
  if (result_) resultOwned_ = 1;
  return answer;
}

int KyrEdgeToCanonicExt::RunExactOperator() {
  KyrGeoFactory* factory = factory_;
  if (!factory && edge_->GetImpl()) factory = edge_->GetImpl()->GetFactory();
  KyrEdgeCurve* curve = edge_->GetCurve();
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  edge_->GetVerticesPointsOnEdgeCurve(&start, &end);
  if (!factory || !curve || !start || !end) return 1;

  KyrCurveToCanonic* canonic = nullptr;
  int answer = 1;
  try {
    canonic = KyrCreateCurveToCanonic(factory, configuration_, curve, start, end, nullptr, 1);
    if (toleranceGiven_) canonic->SetTolerance(tolerance_);
    if (requestedType_ != kAnyType) canonic->SetRequestedType(requestedType_);
    if (canonic->Run() == 0) {
      KyrCrvLimits limits;
      result_ = canonic->GetResult(limits);
      if (result_) resultLimits_ = limits;
      answer = 0;
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      if (canonic) canonic->Remove();
      throw;
    }
    error.Flush();
    answer = 1;
  } catch (...) {
    if (canonic) canonic->Remove();
    throw;
  }
  if (canonic) canonic->Remove();
  return answer;
}

int KyrEdgeToCanonicExt::RunPolyOperator() {
  KYR_NOT_YET_BUILT("KyrEdgeToCanonicExt::RunPolyOperator");
}
