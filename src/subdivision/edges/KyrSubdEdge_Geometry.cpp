// Read-mostly geometric services of the engine edge: its boundaries, the p-curve it has on a
// surface, its common extremity with another edge, its length and the points between its
// extremities.

#include <cmath>

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrMassProperties1D.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrSurParam.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

constexpr const char* kNoIsoDimLevelName = "Orx_Versionning_AutoCheck_NoIsoDim";

// The parameter of `vertex`'s point on `curve`; the vertex must be live and rest on a point on
// edge curve that lies on the curve.
KyrCrvParam ParameterOn(KyrSubdBoundingVertex* vertex, const KyrCurve* curve) {
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* point = vertex->GetPOEC();
  KyrCrvParam param;
  if (!point || !point->GetParam(curve, param)) KyrSubdBlockThrowInternalError();
  return param;
}

}  // namespace

// The boundaries of an edge are its two extremities; the older auto-checks also wanted the
// vertices placed at them, which the extremities give through their own boundaries.
void KyrSubdEdge::GetBoundaries(KyrSubdArrayOccurenceP& result, int dimension,
                                KyrSubdBoolean recursive, KyrSubdArrayBoolean* flags) {
  if (dimension != 0 && dimension != -1) return;
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level = configuration ? configuration->GetOrxLevel(kNoIsoDimLevelName)
                                  : KyrOrxVersionLevel_AutoCheck_NoIsoDim - 1;
  for (KyrSubdBoundingVertex* vertex : {start_, end_}) {
    if (!vertex) continue;
    result.Add(vertex);
    if (flags) flags->Add(KyrSubdBooleanTrue);
    if (recursive == KyrSubdBooleanTrue && level < KyrOrxVersionLevel_AutoCheck_NoCutting)
      vertex->GetBoundaries(result, dimension, KyrSubdBooleanTrue, flags);
  }
}

KyrPCurve* KyrSubdEdge::RetrievePCurveOnSurface(KyrSurface* surface) {
  if (!surface) KyrSubdBlockThrowInternalError();
  KyrPCurve* own = ReturnPCurve();
  if (own && own->GetSurface() == surface) return own;
  if (!class_) KyrSubdBlockThrowInternalError();
  return class_->GetGeometryOnSurface(surface);
}

KyrVqVertex* KyrSubdEdge::HasCommonExtremity(KyrSubdEdge* other, KyrSubdBoundingVertex** mine,
                                             KyrSubdBoundingVertex** theirs,
                                             KyrSubdBoundingVertex** myFar,
                                             KyrSubdBoundingVertex** theirFar) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* const own[2] = {start_, end_};
  KyrSubdBoundingVertex* const others[2] = {other->start_, other->end_};
  for (KyrSubdBoundingVertex* vertex : {own[0], own[1], others[0], others[1]})
    if (!IsLive(vertex) || !vertex->GetClass()) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      if (own[i]->RetrieveClass() != others[j]->RetrieveClass()) continue;
      if (mine) *mine = own[i];
      if (theirs) *theirs = others[j];
      if (myFar) *myFar = own[1 - i];
      if (theirFar) *theirFar = others[1 - j];
      return static_cast<KyrVqVertex*>(own[i]->RetrieveClass());
    }
  }
  return nullptr;
}

// The length runs from the start point to the end point on the support; an edge against its
// support's sense gives a negative integral, so the absolute value is answered.
double KyrSubdEdge::ComputeLength() {
  if (!IsLive(start_) || !IsLive(end_) || !start_->GetPOEC() || !end_->GetPOEC())
    KyrSubdBlockThrowInternalError();
  KyrCurve* support = RetrieveCurve();
  const KyrCrvParam from = ParameterOn(start_, support);
  const KyrCrvParam to = ParameterOn(end_, support);
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  KyrSoftwareConfiguration* made = configuration ? nullptr : new KyrSoftwareConfiguration();
  double length = 0.0;
  {
    KyrMassProperties1D properties(configuration ? configuration : made, support);
    length = properties.GetLengthFromParams(from, to);
  }
  if (made) made->Release();
  return std::fabs(length);
}

void KyrSubdEdge::EvaluateGeometricalMiddle(double ratio, KyrCrvParam& param) {
  if (!IsLive(start_) || !IsLive(end_)) KyrSubdBlockThrowInternalError();
  KyrCurve* support = RetrieveCurve();
  param.SetParam(ratio, ParameterOn(start_, support), ParameterOn(end_, support));
}

void KyrSubdEdge::EvaluateGeometricalMiddle(double ratio, KyrMathPoint& point) {
  KyrCrvParam param;
  EvaluateGeometricalMiddle(ratio, param);
  point = RetrieveCurve()->EvalPoint(param);
}

void KyrSubdEdge::EvaluateGeometricalMiddle(double ratio, KyrSurParam& param) {
  KyrCrvParam onCurve;
  EvaluateGeometricalMiddle(ratio, onCurve);
  param = RetrievePCurve()->EvalParam(onCurve);
}

KyrSubdBoolean KyrSubdEdge::OnSameSurface(KyrSubdEdge* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  KyrSurface* mine = ReturnSurface();
  return mine && mine == other->ReturnSurface() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}
