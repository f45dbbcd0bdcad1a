// The stored solutions of a face/face intersection turned into engine objects: twin
// intersection vertices for the point solutions, linked intersection edges for the curve
// solutions, confused faces for the confusion zones.

#include "KyrEdgeCurve.h"
#include "KyrNotYetBuilt.h"
#include "KyrPCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdFace.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPointSolutionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdVertex.h"
#include "KyrSurface.h"

namespace {

// The operation kind of interior healing, under which curves that fail their check are dropped.
constexpr int kInteriorHealing = 8;

// The p-curve of `curve` on `surface`: the first direct member that is a p-curve of it.
KyrPCurve* PCurveOn(KyrEdgeCurve* curve, KyrSurface* surface) {
  for (int i = 1; i <= curve->GetNumberOfCurves(); ++i) {
    auto* pcurve = dynamic_cast<KyrPCurve*>(curve->GetCurve(i));
    if (pcurve && pcurve->GetSurface() == surface) return pcurve;
  }
  return nullptr;
}

KyrSurParam ParamOf(KyrPoint* point) {
  auto* onSurface = dynamic_cast<KyrPointOnSurface*>(point);
  if (!onSurface) KyrSubdBlockThrowInternalError();
  return onSurface->GetSurParam();
}

void Collect(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence* dead = occurrence;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

}  // namespace

void KyrSubdInterFaceFace::CreateIntersectionObjects() {
  if (!KyrSubdOccurence::IsLive(face1_) || !KyrSubdOccurence::IsLive(face2_) || !results_)
    KyrSubdBlockThrowInternalError();
  KyrSurface* surface1 = face1_->GetSupportSurface();
  KyrSurface* surface2 = face2_->GetSupportSurface();
  if (KyrSubdSession::IsOutsideAnySubdSession()) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  const int operation = static_cast<int>(parameters->_OperationType);
  KyrSubdArrayVqVertexP vertices;

  for (int i = 1; i <= pointCount_; ++i) {
    KyrPoint* point1 = points_[2 * i - 1];
    KyrPoint* point2 = points_[2 * i];
    if (!point1 || !point2) KyrSubdBlockThrowInternalError();
    const KyrSurParam param1 = ParamOf(point1);
    const KyrSurParam param2 = ParamOf(point2);
    KyrSubdIntersectionVertex* vertex1 = KyrSubdVertex::CreateTwinIntersectionVertices(
        point1, point2, nullptr, nullptr, 9, 9, 5, 5, 5, 5, KyrSubdBooleanTrue);
    KyrSubdIntersectionVertex* vertex2 =
        vertex1 ? dynamic_cast<KyrSubdIntersectionVertex*>(vertex1->GetInterLink()) : nullptr;
    if (!KyrSubdOccurence::IsLive(vertex1) || !KyrSubdOccurence::IsLive(vertex2))
      KyrSubdBlockThrowInternalError();
    for (KyrSubdIntersectionVertex* vertex : {vertex1, vertex2}) {
      vertex->SetContainerDimension(2);
      vertex->ClearUnsetConfusionLimits();
      vertex->SetPositions(4, 4, 4, 4);
      vertex->SetTopoStatus(1);
    }
    vertex1->SetPointOnFace(new KyrSubdPointSolutionData(face2_, param2, 1));
    vertex2->SetPointOnFace(new KyrSubdPointSolutionData(face1_, param1, 1));
    results_->Add(vertex2);
  }

  for (int k = 1; k <= curveCount_; ++k) {
    KyrEdgeCurve* curve = edgeCurves_[k];
    if (!curve) KyrSubdBlockThrowInternalError();
    KyrPCurve* pcurve1 = PCurveOn(curve, surface1);
    KyrPCurve* pcurve2 = PCurveOn(curve, surface2);
    if (!pcurve1 || !pcurve2) {
      TraceNullCurve();
      KyrSubdBlockThrowInternalError();
    }
    KyrSubdIntersectionEdge* edge = KyrSubdEdge::CreateLinkedIntersectionEdges(
        pcurve2, pcurve1, curve, signs_[2 * k], signs_[2 * k - 1], crossings_[2 * k],
        crossings_[2 * k - 1], face2_, face1_);
    const int start = startIndices_[k - 1];
    const int end = endIndices_[k - 1];
    if (start < 0 || end < 0) {
      TraceBadIndices(start, end);
      KyrSubdBlockThrowInternalError();
    }
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();

    if (operation == kInteriorHealing) {
      KyrSubdBoolean answer = edge->CheckCurve();
      if (answer == KyrSubdBooleanFalse) {
        if (!KyrSubdOccurence::IsLive(edge->GetInter())) KyrSubdBlockThrowInternalError();
        answer = edge->GetInter()->CheckCurve();
      }
      if (answer == KyrSubdBooleanTrue) {
        edge->Destroy(nullptr);
        Collect(edge);
        continue;
      }
      if (answer != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
    }

    edge->ShareEndVertices(start, end, &vertices);
    if (start == end) {
      KyrSubdArrayOccurenceP pieces;
      edge->CutAtMiddle(0.5, pieces);
      edge->Destroy(nullptr);
      Collect(edge);
      for (int p = 0; p < pieces.GetCount(); ++p) {
        if (!pieces[p]) KyrSubdBlockThrowInternalError();
        results_->Add(pieces[p]);
      }
    } else {
      results_->Add(edge);
    }
  }

  for (int z = 0; z < zoneCount_; ++z) {
    KyrSubdFace* face = CreateConfusedFaces(z, vertices);
    if (!face) continue;
    if (operation == kInteriorHealing)
      KYR_NOT_YET_BUILT("KyrSubdFace::CheckLoopCurves");
    results_->Add(face);
  }
}

KyrSubdFace* KyrSubdInterFaceFace::CreateConfusedFaces(int zone, KyrSubdArrayVqVertexP&) {
  if (!KyrSubdOccurence::IsLive(face1_) || !KyrSubdOccurence::IsLive(face2_) || !results_ ||
      !Surface1() || !Surface2())
    KyrSubdBlockThrowInternalError();
  if (zone < 0 || zone >= zoneCount_ || !boundaryCounts_) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  const int count = boundaryCounts_[zone];
  const int needed = static_cast<int>(parameters->_OperationType) == kInteriorHealing ? 2 : 1;
  if (count < needed) return nullptr;
  if (!parameters->_ContainerBody) KyrSubdBlockThrowInternalError();
  const int orientation1 = zoneOrientations1_[zone];
  const int orientation2 = zoneOrientations2_[zone];
  if ((orientation1 != 1 && orientation1 != -1) || (orientation2 != 1 && orientation2 != -1))
    KyrSubdBlockThrowInternalError(0x20006);
  // The confused faces, their loops of confusion limits and the intersection edges along the
  // boundary curves wait for the confused loop's boundary links.
  KYR_NOT_YET_BUILT("KyrSubdInterFaceFace::CreateConfusedFaces");
}
