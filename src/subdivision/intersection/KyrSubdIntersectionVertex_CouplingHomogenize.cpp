// Cutting homogenisation at an intersection vertex and the flags it sets on the pairs around.

#include "KyrNotYetBuilt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdIntersectionVertex_CouplingNeeds.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

void KyrSubdIntersectionVertex::HomogenizeCuttings(
    KyrSubdIntersectionVertex* v, KyrSubdEdgeCurveComputation* record, KyrSubdEdge* e,
    KyrSubdEdge* e2, KyrSubdHomogenizationTable* t1, KyrSubdHomogenizationTable* t2,
    KyrSubdArrayIntersectionVertexP* vertices, KyrSubdIntersectionVertex*& found,
    KyrSubdHomogenizationInterval*& confusion, KyrSubdBoolean& status, int mode) {
  found = nullptr;
  confusion = nullptr;
  status = KyrSubdBooleanFalse;
  if (!IsLive(v) || !IsLive(e) || !IsLive(e2) || !t1 || !t2) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;

  // The vertex's copy on the edge being homogenised.
  KyrSubdIntersectionVertex* report = nullptr;
  if (!record || record->GetComputedEdgeCurve()) {
    KyrSubdBoolean made = KyrSubdBooleanFalse;
    report = KyrSubdCouplingReportOnEdgeCurve(e, v, nullptr, e2, made, vertices);
  } else {
    KyrSubdOccurence* other = record->GetOtherInput(v);
    report = other ? other->CastToIntersectionVertex() : nullptr;
    if (IsLive(report)) v->MergeReports(report);
  }
  if (!IsLive(report)) KyrSubdBlockThrowInternalError();

  t2->InsertLimit(report, mode, found, confusion, status);
  if (found) {
    const bool vertexInEdge = v->GetIsoDimContainer() == KyrSubdBooleanFalse;
    const bool foundOnVertex = found->GetIsoDimContainer() == KyrSubdBooleanTrue;
    if (vertexInEdge && foundOnVertex) {
      // The vertex moves onto the vertex its confused limit lies on.
      KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::HomogenizeCuttings");
    }
    if (report != found &&
        found->EliminateRedundancy(configuration, report) == 2) {
      MarkCommonPairsWith(found, report);
      t2->ReplaceLimit(report, found);
      report->Isolate();
      KyrSubdOccurence* dead = report;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    }
    if (v->GetVqVertex() != found->GetVqVertex()) {
      KyrSubdMergeVertexCells(v->GetVqVertex(), found->GetVqVertex());
    }
    MarkHomogenizationOnFaces(v);
    if (v != found) {
      v->MergeReportRings(found);
      MergePoints(v, found);
    }
    return;
  }
  if (!confusion) return;
  if (report->GetIsoDimContainer() == KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x20006);
  // The report falls in a confusion zone: its edge is cut at the vertex.
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::HomogenizeCuttings");
}

void KyrSubdIntersectionVertex::RetrieveInterCuttings(KyrSubdIntersectionVertex*, int side,
                                                      KyrSubdArrayIntersectionEdgeP* edges) {
  if ((side != 1 && side != -1) || !edges) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::RetrieveInterCuttings");
}

void KyrSubdIntersectionVertex::MarkHomogenizationOnFaces(KyrSubdIntersectionVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::MarkHomogenizationOnFaces");
}

void KyrSubdIntersectionVertex::MarkIncidentFlattenedPairs(KyrSubdIntersectionVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::MarkIncidentFlattenedPairs");
}

void KyrSubdIntersectionVertex::MarkCommonPairsWith(KyrSubdIntersectionVertex*,
                                                    KyrSubdIntersectionVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::MarkCommonPairsWith");
}

void KyrSubdIntersectionVertex::MarkTangentPairsWith(KyrSubdIntersectionVertex*,
                                                     KyrSubdIntersectionVertex*, int) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::MarkTangentPairsWith");
}
