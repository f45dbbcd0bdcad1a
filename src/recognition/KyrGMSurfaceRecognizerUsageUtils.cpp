#include "KyrGMSurfaceRecognizerUsageUtils.h"

#include <cmath>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathConstants.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrVqEdge.h"

KYR_DEFINE_POOL(KyrGMSurfaceRecognizerUsageUtils, kyrorxPoolTEMP, 1)

namespace {
// The angle between two vectors folded into [0, pi/2], so that the sense of travel does not count.
double FoldedAngle(const KyrMathVector& a, const KyrMathVector& b) {
  const double angle = std::atan2((a ^ b).Norm(), a.Dot(b));
  return angle > KyrPI / 2.0 ? KyrPI - angle : angle;
}

// The curve of `edge` on `face` whatever the side, with the edge's start and end on it.
KyrPCurve* CurveOnFace(KyrEdge* edge, KyrFace* face, KyrCrvParam& start, KyrCrvParam& end) {
  KyrVqEdge* vq = edge != nullptr ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  return vq != nullptr ? vq->GetGeometryOnFace(face, 2, nullptr, &start, &end) : nullptr;
}
}  // namespace

void KyrGMSurfaceRecognizerUsageUtils::CreateSurfaceRecognizerForSpecifiedFace(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrFace* face,
    double lengthTolerance, double angleTolerance, KyrSurfaceRecognizer*& recognizer) {
  int count = 0;
  KyrPCurve** pcurves = nullptr;
  KyrCrvLimits* limits = nullptr;
  CreateSurfaceRecognizerForSpecifiedFace(factory, configuration, face, lengthTolerance,
                                          angleTolerance, recognizer, count, pcurves, limits);
  delete[] pcurves;
  delete[] limits;
}

void KyrGMSurfaceRecognizerUsageUtils::CreateSurfaceRecognizerForSpecifiedFace(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrFace* face,
    double lengthTolerance, double angleTolerance, KyrSurfaceRecognizer*& recognizer, int& count,
    KyrPCurve**& pcurves, KyrCrvLimits*& limits) {
  recognizer = nullptr;
  if (face == nullptr) return;
  KyrSurface* surface = face->GetSurface();
  const KyrSurLimits* box = face->Get2DBoundingBox();
  if (surface == nullptr || box == nullptr || box->IsEmpty()) return;
  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(face, borders);
  const int n = borders.Size();
  count = n;
  pcurves = new KyrPCurve*[static_cast<size_t>(n)];
  limits = new KyrCrvLimits[static_cast<size_t>(n)];
  for (int i = 1; i <= n; ++i) {
    pcurves[i - 1] = nullptr;
    if (borders[i] == nullptr) continue;
    KyrCrvParam start, end;
    pcurves[i - 1] = CurveOnFace(borders[i], face, start, end);
    if (pcurves[i - 1] != nullptr) limits[i - 1].SetExtremities(start, end);
  }
  recognizer = CreateSurfaceRecognizer(factory, configuration, surface, n, pcurves, limits, *box,
                                       lengthTolerance, angleTolerance);
}

bool KyrGMSurfaceRecognizerUsageUtils::IsSupportCandidateEdge(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrFace* face,
    int isoParameter, KyrEdge* edge) {
  if (face == nullptr) return false;
  KyrSurface* surface = face->GetSurface();
  KyrCrvParam start, end;
  KyrPCurve* curve = CurveOnFace(edge, face, start, end);
  if (surface == nullptr || curve == nullptr) return false;
  const KyrCrvLimits limits(start, end);
  return IsSupportCandidateEdge(factory, configuration, surface, isoParameter, curve, limits);
}

bool KyrGMSurfaceRecognizerUsageUtils::IsSupportCandidateEdge(KyrGeoFactory*,
                                                              KyrSoftwareConfiguration*,
                                                              KyrSurface* surface,
                                                              int isoParameter,
                                                              const KyrPCurve* curve,
                                                              const KyrCrvLimits& limits) {
  if (isoParameter != kIsoParameterU && isoParameter != kIsoParameterV) return false;
  if (surface == nullptr || curve == nullptr) return false;
  bool answer = true;
  for (double ratio : {0.0, 1.0}) {
    if (!answer) break;
    const KyrCrvParam param = limits.GetParamAt(ratio);
    const KyrSurParam at = curve->EvalParam(param);
    const KyrMathVector tangent = curve->EvalFirstDerivative(param);
    KyrMathVector du, dv;
    surface->EvalFirstDerivatives(at, du, dv);
    const double toU = FoldedAngle(tangent, du);
    const double toV = FoldedAngle(tangent, dv);
    if ((toU > toV && isoParameter == kIsoParameterU) ||
        (toV > toU && isoParameter == kIsoParameterV))
      answer = false;
  }
  return answer;
}

void KyrGMSurfaceRecognizerUsageUtils::RecognizeFilletFace(
    KyrBody*, KyrGeoFactory*, KyrSoftwareConfiguration*, KyrFace*, double, double,
    KyrRecognizerContext*, KyrDRepSeed*& seed, unsigned char& cone, unsigned char, unsigned char,
    double) {
  seed = nullptr;
  cone = 0;
  KYR_NOT_YET_BUILT("KyrGMSurfaceRecognizerUsageUtils::RecognizeFilletFace");
}
