#include <algorithm>
#include <cmath>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrMassProperties1D.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"

// The length is measured by the platform's one-dimensional mass properties between the two end
// parameters, always from start to end: orientation -1 walks the curve backwards, so its signed
// length is negated. An arc shorter than the scaled parametric threshold is a point, whatever
// the order of its ends; otherwise ends in the wrong order for the orientation mean a broken
// edge and throw. An undetermined orientation (2) has no order to check and gives the magnitude.
double KyrVqEdge::CalcLength() {
  if (!startVertex_ || !endVertex_ || !startPoint_ || !endPoint_ || !curve_) {
    KyrOrxnull();
    return 0.0;
  }
  KyrCrvParam start;
  KyrCrvParam end;
  GetVerticesParamsOnEdgeCurve(&start, &end);
  const short orientation = GetGeometryOrientation();
  KyrCrvLimits limits;
  curve_->GetLimits(limits);
  const double scale = std::max(
      {std::fabs(limits.GetLow().GetParam()), std::fabs(limits.GetHigh().GetParam()), 1.0});
  const double threshold = scale * curve_->GetTolerance().GetEpsgForRelativeTest();
  if (std::fabs(start.GetParam() - end.GetParam()) < threshold) return 0.0;
  if ((orientation == -1 && start < end) || (orientation == 1 && start > end))
    KYR_THROW(KyrTopObjInternalError(0x20009, "CalcLength", "KyrVqEdge"));

  auto* configuration = new KyrSoftwareConfiguration();
  double length = 0.0;
  try {
    KyrMassProperties1D properties(configuration, curve_);
    configuration->Release();
    configuration = nullptr;
    length = properties.GetLengthFromParams(start, end);
  } catch (...) {
    if (configuration) configuration->Release();
    throw;
  }
  if (orientation == -1) return -length;
  if (orientation == 2) return std::fabs(length);
  return length;
}

void KyrVqEdge::EstimateCenter(KyrMathPoint& center) {
  if (!startVertex_ || !endVertex_ || !startPoint_ || !endPoint_ || !curve_) {
    KyrOrxnull();
    return;
  }
  KyrCrvParam start;
  KyrCrvParam end;
  GetVerticesParamsOnEdgeCurve(&start, &end);
  KyrCrvParam middle;
  middle.SetParam(0.5, start, end);
  center = curve_->EvalPoint(middle);
}

bool KyrVqEdge::EvalTangent(const KyrCrvParam& param, KyrMathVector& tangent, int normalise) {
  if (!curve_) KYR_THROW(KyrTopObjInternalError(0x2000a, "EvalTangent", "KyrVqEdge"));
  tangent = curve_->EvalFirstDerivative(param);
  if (GetGeometryOrientation() == -1) tangent = -tangent;
  const double norm = tangent.Norm();
  if (norm <= curve_->GetTolerance().GetEpsgForLengthTest()) return false;
  if (normalise) tangent *= 1.0 / norm;
  return true;
}
