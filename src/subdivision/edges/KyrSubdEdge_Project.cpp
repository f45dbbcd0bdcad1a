// Projection of engine edges onto faces: the image of an edge on a face's surface becomes an
// intersection edge of that face, and the cutting vertices of the source are carried onto it.

#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrNotYetBuilt.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrVqEdge.h"

namespace {

constexpr int kUnsetPosition = 4;
constexpr int kProjectedStatus = 5;
constexpr int kProjectedSign = -1;
constexpr int kProjectedCrossing = 5;

KyrSoftwareConfiguration* SessionConfiguration() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return nullptr;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? parameters->_SoftwareConfiguration : nullptr;
}

// A projected intersection edge on `curve` from `start` to `end`: topological status 5, side
// positions UNSET, no partner, `orientation` against the class.
KyrSubdIntersectionEdge* MakeProjectedEdge(KyrCurve* curve, KyrPointOnEdgeCurve* start,
                                           KyrPointOnEdgeCurve* end, KyrSubdBoolean orientation) {
  auto* edge = new KyrSubdIntersectionEdge(curve, start, end);
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  edge->SetTopoStatus(kProjectedSign, kProjectedStatus, kProjectedCrossing);
  edge->SetSidePositions(kUnsetPosition, kUnsetPosition, kUnsetPosition, kUnsetPosition);
  edge->SetInter(nullptr);
  edge->SetOriVsClass(orientation);
  return edge;
}

}  // namespace

// The target projects itself onto this edge; the box is not passed on.
void KyrSubdEdge::ProjectXYZ(KyrSubdOccurence* target, KyrSubdBoundingBox*, KyrSubdBoolean first,
                             KyrSubdBoolean second, KyrSubdArrayOccurenceP& results) {
  if (!IsLive(target)) KyrSubdBlockThrowInternalError();
  target->IsProjectedXYZOnParametricEdge(this, first, second, results);
}

void KyrSubdEdge::IsProjectedXYZOnFace(KyrSubdFace* face, KyrSubdBoundingBox*, KyrSubdBoolean,
                                       KyrSubdArrayOccurenceP& results,
                                       KyrSubdArrayIntersectionVertexP*, KyrSubdBoolean) {
  if (!IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = SessionConfiguration();
  if (!configuration) KyrSubdBlockThrowInternalError();
  if (!GetFactory()) KyrSubdBlockThrowInternalError();
  KyrVqEdge* model = GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrPCurve* pcurve = RetrievePCurve();
  KyrCurve* modelCurve = model->GetCurve();
  if (!pcurve || !modelCurve) KyrSubdBlockThrowInternalError();
  KyrSurface* surface = pcurve->GetSurface();
  KyrSurface* faceSurface = face->RetrieveSurface();
  if (!surface || !faceSurface) KyrSubdBlockThrowInternalError();

  if (surface == faceSurface) {
    // The edge already lies on the face: its own p-curve is the projection.
    if (!CalculateBoxOnSupport()) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* start = GetStart();
    KyrSubdBoundingVertex* end = GetEnd();
    KyrPointOnEdgeCurve* first = start ? start->GetPOEC() : nullptr;
    KyrPointOnEdgeCurve* second = end ? end->GetPOEC() : nullptr;
    if (!first || !second) KyrSubdBlockThrowInternalError();
    results.Add(MakeProjectedEdge(pcurve, first, second, GetOriVsClass()));
    return;
  }
  if (!IsLive(GetStart()) || !IsLive(GetEnd())) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdEdge::IsProjectedXYZOnFace (onto another surface)");
}

void KyrSubdEdge::ProjectOnFace(KyrSubdFace* face, const KyrMathDirection&,
                                KyrSubdArrayPCurveP* curves, KyrSubdArrayBoolean* senses,
                                KyrSubdArrayMapXP* mappings) {
  if (!IsLive(face) || !curves || !senses || !mappings) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdEdge::ProjectOnFace");
}

void KyrSubdEdge::ReportContentsUsingProjectionMapping(KyrSubdEdge* source, KyrSubdBoolean,
                                                       KyrMapX*, const KyrMathDirection&) {
  if (!IsLive(source)) KyrSubdBlockThrowInternalError();
  if (source->GetLowerDimContentsCount() == 0) return;
  KYR_NOT_YET_BUILT("KyrSubdEdge::ReportContentsUsingProjectionMapping");
}

void KyrSubdEdge::ReportProjectedContents(KyrSubdEdge* source, KyrSubdBoolean,
                                          const KyrMathDirection&) {
  if (!IsLive(source)) KyrSubdBlockThrowInternalError();
  if (source->GetLowerDimContentsCount() == 0) return;
  KYR_NOT_YET_BUILT("KyrSubdEdge::ReportProjectedContents");
}
