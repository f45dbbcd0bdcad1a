// What the checks of two edges report: the curve check of an edge before a repair, the test of
// a confusion that covers a whole edge, and the trace of two intersection points that lie
// apart. The objects the checks make for unexpected solutions come with the check parameters.

#include <cmath>

#include "KyrCheckCurve.h"
#include "KyrCloneManager.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveQuality.h"
#include "KyrGeoFactory.h"
#include "KyrGeoTools.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqEdge.h"

namespace {

// The tolerance of the touch-down tests. The engine has no global touch-down mode (in which it
// would be the factory's internal tolerance), so it is the fixed 0.1.
constexpr double kLayDownTolerance = 0.1;

// The label of the edge's kind in the curve-check traces; 0x2000d for a kind without one.
const char* KindLabel(KyrSubdEdge* edge) {
  if (edge->IsEC() == KyrSubdBooleanTrue) return "EC[";
  if (edge->IsIE() == KyrSubdBooleanTrue) return "IE[";
  if (edge->IsCLE() == KyrSubdBooleanTrue) return "CLE[";
  if (edge->IsCE() == KyrSubdBooleanTrue) return "CE[";
  KyrSubdBlockThrowInternalError();
}

KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrMathPoint& point) {
  return out << "(" << point.GetX() << ", " << point.GetY() << ", " << point.GetZ() << ")";
}

}  // namespace

void KyrSubdEdge::CreateInvalidVertex(KyrSubdCheckParameters*, KyrSubdEdge*, KyrPoint*,
                                      KyrPoint*, KyrSubdBoolean, KyrSubdBoolean) {
  KYR_NOT_YET_BUILT("KyrSubdEdge::CreateInvalidVertex");
}

void KyrSubdEdge::CreateInvalidMixedPoint(KyrSubdCheckParameters*, KyrSubdEdge*, KyrPoint*,
                                          KyrPoint*, KyrPoint*, KyrPoint*) {
  KYR_NOT_YET_BUILT("KyrSubdEdge::CreateInvalidMixedPoint");
}

void KyrSubdEdge::CreateInvalid2dConfusion(KyrSubdCheckParameters*, KyrSubdEdge*, KyrEdgeCurve*,
                                           KyrPCurve*, KyrEdgeCurve*, KyrPCurve*,
                                           KyrPointOnEdgeCurve*, KyrPointOnEdgeCurve*,
                                           KyrPointOnEdgeCurve*, KyrPointOnEdgeCurve*,
                                           const KyrMapX&) {
  KYR_NOT_YET_BUILT("KyrSubdEdge::CreateInvalid2dConfusion");
}

void KyrSubdEdge::CreateInvalid3dConfusion(KyrSubdCheckParameters*, KyrSubdEdge*, KyrCurve*,
                                           KyrCurve*, KyrPointOnEdgeCurve*, KyrPointOnEdgeCurve*,
                                           KyrPointOnEdgeCurve*, KyrPointOnEdgeCurve*) {
  KYR_NOT_YET_BUILT("KyrSubdEdge::CreateInvalid3dConfusion");
}

// An edge curve whose members lie farther apart than the lay-down tolerance is reported without
// checking the support itself; otherwise the curve checker looks for errors between the
// extremities.
KyrSubdBoolean KyrSubdEdge::CheckCurve() {
  KyrEdgeCurve* edgeCurve = RetrieveEdgeCurve(nullptr);
  if (!edgeCurve) KyrSubdBlockThrowInternalError();
  const char* label = KindLabel(this);
  const int tag = class_ ? class_->GetTag() : 0;
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  double gap = 0.0;
  {
    KyrEdgeCurveQuality quality(factory, configuration, edgeCurve);
    gap = quality.GetMeasure();
  }
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (gap > kLayDownTolerance) {
    out << label << tag << "] has an invalid gap (=" << gap << ")\n";
    return KyrSubdBooleanTrue;
  }
  if (!IsLive(start_) || !IsLive(end_) || !support_) KyrSubdBlockThrowInternalError();
  if (!configuration) KyrSubdBlockThrowInternalError();
  KyrCheckCurve* checker = KyrCreateCheckCurve(factory, configuration, support_);
  int errors = 0;
  try {
    checker->SetEdgeCurveLimits(start_->GetPOEC(), end_->GetPOEC());
    checker->SetAdvancedMode();
    checker->SetErrorsOnly();
    checker->Run();
    errors = checker->GetNumberOfErrors();
  } catch (...) {
    checker->Remove();
    throw;
  }
  checker->Remove();
  if (errors == 0) return KyrSubdBooleanFalse;
  out << label << tag << "], Crv[" << support_->GetTag() << "] is invalid\n";
  return KyrSubdBooleanTrue;
}

KyrSubdBoolean KyrSubdEdge::CheckIncludedConfusion(KyrPoint* start, KyrPoint* end,
                                                   KyrSubdEdge* edge, KyrCurve* curve,
                                                   KyrCloneManager* manager) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  if (!configuration) KyrSubdBlockThrowInternalError();
  if (!IsLive(edge->start_) || !IsLive(edge->end_)) KyrSubdBlockThrowInternalError();
  double resolution = factory->GetResolution();
  KyrPoint* first = edge->start_->GetSupportPoint();
  KyrPoint* last = edge->end_->GetSupportPoint();
  if (!first || !last) KyrSubdBlockThrowInternalError();
  if (manager) {
    factory = manager->GetTargetFactory();
    resolution = factory->GetResolution();
    curve = static_cast<KyrCurve*>(manager->ComputeImage(curve));
    first = static_cast<KyrPoint*>(manager->ComputeImage(first));
    last = static_cast<KyrPoint*>(manager->ComputeImage(last));
  }
  auto counts = [&](KyrPoint* point, KyrPoint* extremity) {
    return point == extremity || KyrGeoTools::GetConfusion(factory, configuration, point,
                                                           extremity, curve, resolution);
  };
  return counts(start, first) && counts(end, last) ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

void KyrSubdEdge::CheckGeometricResult(KyrSubdEdge* other, KyrCurve* curve1, KyrCurve* curve2,
                                       KyrPointOnEdgeCurve* first, KyrPointOnEdgeCurve* second) {
  if (!IsLive(other) || !curve1 || !curve2 || !first || !second)
    KyrSubdBlockThrowInternalError();
  KyrCrvParam param1, param2;
  if (!first->GetParam(curve1, param1) || !second->GetParam(curve2, param2))
    KyrSubdBlockThrowInternalError();
  const KyrMathPoint point1 = curve1->EvalPoint(param1);
  const KyrMathPoint point2 = curve2->EvalPoint(param2);
  const double distance =
      std::hypot(point1.GetX() - point2.GetX(), point1.GetY() - point2.GetY(),
                 point1.GetZ() - point2.GetZ());
  if (distance <= GetFactoryResolution()) return;
  const int tag1 = class_ ? class_->GetTag() : 0;
  const int tag2 = other->class_ ? other->class_->GetTag() : 0;
  KyrOrxOutput::GetOut() << "\n"
                         << "**************** Intersection PCrv/PCrv > Resolution "
                            "**************** \n"
                         << "  Distance from Pt on [" << tag1 << "] " << point1 << " to Pt on ["
                         << tag2 << "] " << point2 << " = " << distance << "\n";
}
