// Point, deposit and relimitation of bounding vertices: the geometric answers of a vertex at one
// end of its edge, and its deposit as an intersection vertex on another edge.

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrError.h"
#include "KyrGeometricObjectsInputError.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kBroken = 0x2000d;

// The live edge of `vertex`, else the engine internal error.
KyrSubdEdge* LiveEdge(KyrSubdBoundingVertex* vertex) {
  KyrSubdEdge* edge = vertex->GetEdge();
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  return edge;
}

}  // namespace

// ---- Geometric answers -----------------------------------------------------------------------

KyrCurve* KyrSubdBoundingVertex::GetCurve() {
  KyrSubdEdge* edge = LiveEdge(this);
  KyrCurve* curve = edge->RetrievePCurve();
  if (!curve) KyrSubdBlockThrowInternalError();
  return curve;
}

KyrCurve* KyrSubdBoundingVertex::RetrieveSupportCurve() { return LiveEdge(this)->RetrieveCurve(); }

void KyrSubdBoundingVertex::GetParamOnCurve(KyrCrvParam& param) {
  KyrSubdEdge* edge = LiveEdge(this);
  KyrPointOnEdgeCurve* point = GetPOEC();
  if (!point) KyrSubdBlockThrowInternalError();
  if (!point->GetParam(edge->RetrieveCurve(), param)) KyrSubdBlockThrowInternalError();
}

// Errors are answered, not thrown: the callers throw them with their own source position.
KyrError* KyrSubdBoundingVertex::GetMathPoint(KyrMathPoint& point) {
  KyrPointOnEdgeCurve* poec = GetPOEC();
  // A vertex standing on a plain point (not on its edge's curve) answers that point.
  if (!poec && GetSupportPoint()) return KyrSubdVertex::GetMathPoint(point);
  KyrSubdEdge* edge = GetEdge();
  if (!edge) return new KyrSubdInternalError(kBroken);
  if (!edge->HasParametricSupport()) {
    // A gap carries no curve: the point is read on the neighbouring edge.
    KyrSubdBoundingVertex* adjacent = GetAdjacentVertex();
    if (!IsLive(adjacent)) return new KyrSubdInternalError(kBroken);
    edge = adjacent->GetEdge();
    if (!IsLive(edge)) return new KyrSubdInternalError(kBroken);
  }
  KyrCurve* curve = edge->HasParametricSupport();
  if (!curve || !poec) return new KyrSubdInternalError(kBroken);
  KyrCrvParam param;
  if (poec->GetNumberOfPairs() > 0 && poec->IsOnCurve(curve) && poec->GetParam(curve, param)) {
    point = curve->EvalPoint(param);
    return nullptr;
  }
  return new KyrGeometricObjectsInputError(KyrGeometricObjectsInputError::kPointNotOnCurve,
                                           "KyrSubdBoundingVertex::GetMathPoint");
}

void KyrSubdBoundingVertex::DumpPoint(KyrMathPoint& point, const char* label) {
  KyrCurve* curve = GetCurve();
  KyrCrvParam param;
  GetParamOnCurve(param);
  point = curve->EvalPoint(param);
  if (label)
    KyrOrxOutput::GetOut() << label << "(" << point.GetX() << "," << point.GetY() << ","
                           << point.GetZ() << ")" << KyrOrxEndl;
}

// ---- Deposits --------------------------------------------------------------------------------

int KyrSubdBoundingVertex::DepositOnEdge(KyrSubdEdge* edge, KyrSubdIntersectionVertex*& made) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  made = nullptr;
  KyrVqVertex* model = GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* twin = GetTwinData() ? GetTwinData()->GetInter() : nullptr;
  // Already in contact: nothing to deposit.
  if (twin && twin->RetrieveContactOn(edge)) return 1;
  if (model->RetrieveContactOn(edge)) return 1;
  // The deposit of the vertex's point on the edge, within the resolution.
  KyrMathPoint point;
  if (KyrError* error = GetMathPoint(point)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  KyrSubdArrayOccurenceP deposited;
  edge->Deposit(point, model, KyrSubdBooleanFalse, GetFactoryResolution(), KyrSubdBooleanTrue,
                deposited);
  if (deposited.GetCount() == 0) return -1;
  if (deposited.GetCount() > 1) KyrSubdBlockThrowInternalError();
  made = static_cast<KyrSubdIntersectionVertex*>(deposited[0]);
  made->LinkOnEdgeByKind(edge);
  model->LinkOccurence(made);
  // Both vertices of the pair record that they coincide.
  if (twin) {
    twin->SetCoincidence(KyrSubdBooleanTrue);
    made->SetCoincidence(KyrSubdBooleanTrue);
  }
  return 1;
}

int KyrSubdBoundingVertex::DepositPairOnEdges(KyrSubdBoundingVertex* first,
                                              KyrSubdBoundingVertex* second,
                                              KyrSubdArrayEdgeP* firstEdges,
                                              KyrSubdArrayEdgeP* secondEdges) {
  if (!first || !IsLive(second) || !firstEdges || !secondEdges) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < firstEdges->GetCount(); ++i) {
    KyrSubdEdge* edge = (*firstEdges)[i];
    if (!edge) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* firstMade = nullptr;
    if (first->DepositOnEdge(edge, firstMade) != 1) continue;
    KyrSubdIntersectionVertex* secondMade = nullptr;
    const int answer = second->DepositOnEdge((*secondEdges)[i], secondMade);
    if (answer == 1) return 1;
    if (answer != -1) KyrSubdBlockThrowInternalError();
    if (firstMade) {
      firstMade->Isolate();
      KyrSubdOccurence* collected = firstMade;
      AddInGlobalGarbageCollectorOrDelete(collected);
    }
  }
  return -1;
}

int KyrSubdBoundingVertex::DepositProjectionOnEdge(KyrSubdEdge*, KyrSubdIntersectionVertex*,
                                                   KyrSubdHomogenizationInterval*, double,
                                                   KyrSubdIntersectionVertex*& first,
                                                   KyrSubdIntersectionVertex*& second) {
  first = nullptr;
  second = nullptr;
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::DepositProjectionOnEdge");
}

// ---- Relimitation, lay-down and tracks ---------------------------------------------------------

KyrSubdBoundingVertex* KyrSubdBoundingVertex::RetrieveRelimitationVertex() {
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::RetrieveRelimitationVertex");
}

void KyrSubdBoundingVertex::RetrieveConfusedExtremity(KyrSubdVertex*, KyrSubdBoundingVertex*& vertex,
                                                      KyrSubdIntersectionVertex*& inter) {
  vertex = nullptr;
  inter = nullptr;
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::RetrieveConfusedExtremity");
}

KyrSubdIntersectionVertex* KyrSubdBoundingVertex::RetrieveNearestProjectedIntersectionVertex() {
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::RetrieveNearestProjectedIntersectionVertex");
}

int KyrSubdBoundingVertex::RetrieveConfusionLimitConnection(int, KyrSubdOccurence*,
                                                            KyrSubdOccurence*,
                                                            KyrSubdIntersectionVertex*,
                                                            KyrSubdOccurence*& candidate,
                                                            int& answer) {
  candidate = nullptr;
  answer = -1;
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::RetrieveConfusionLimitConnection");
}

void KyrSubdBoundingVertex::ConnectLayDown() {
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::ConnectLayDown");
}

KyrSubdIntersectionVertex* KyrSubdBoundingVertex::RetrieveIntersectionVertexAround(
    KyrSubdArrayEdgeP*) {
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::RetrieveIntersectionVertexAround");
}

void KyrSubdBoundingVertex::CreateMissingTrack(KyrSubdVertex*, int, KyrSubdArrayOccurenceP*,
                                               KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::CreateMissingTrack");
}

void KyrSubdBoundingVertex::UpdateMacroPoint() {
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::UpdateMacroPoint");
}
