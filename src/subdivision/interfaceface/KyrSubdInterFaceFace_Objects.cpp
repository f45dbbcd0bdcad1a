// The stored solutions of a face/face intersection turned into engine objects: twin
// intersection vertices for the point solutions, linked intersection edges for the curve
// solutions, confused faces for the confusion zones.

#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdSettings.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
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

// A face made by interior healing stays unless its loops, or else those of its confused face,
// report a bad curve; a dropped face is destroyed and collected.
bool KeepsItsLoopCurves(KyrSubdFace* face) {
  int answer = face->CheckLoopCurves();
  if (answer == -1) {
    KyrSubdFace* confused = face->GetConfusedFace();
    if (!KyrSubdOccurence::IsLive(confused)) KyrSubdBlockThrowInternalError();
    answer = confused->CheckLoopCurves();
  }
  if (answer == -1) return true;
  if (answer != 1) KyrSubdBlockThrowInternalError();
  face->Destroy(nullptr);
  Collect(face);
  return false;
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
    if (operation == kInteriorHealing && !KeepsItsLoopCurves(face)) continue;
    results_->Add(face);
  }
}

namespace {

// The corner of a limit for the two orientations (each 1 or -1) of its sides.
int OrientationPairIndex(int first, int second) {
  if (first == 1 && second == 1) return 0;
  if (first == 1 && second == -1) return 1;
  if (first == -1 && second == 1) return 2;
  if (first == -1 && second == -1) return 3;
  KyrSubdBlockThrowInternalError();
}

bool IsUnit(int orientation) { return orientation == 1 || orientation == -1; }

}  // namespace

// Each macro point gathers the origin of one boundary curve and the far point of the curve
// before it, and its model vertex the engine vertices at both; the first closes the loop. A model vertex made for a starting point is stored in
// the table, so that the curves and zones naming that point share it.
KyrSubdFace* KyrSubdInterFaceFace::CreateConfusedFaces(int zone, KyrSubdArrayVqVertexP& vertices) {
  KyrSurface* surface1 = Surface1();
  KyrSurface* surface2 = Surface2();
  if (!KyrSubdOccurence::IsLive(face1_) || !KyrSubdOccurence::IsLive(face2_) || !results_ ||
      !surface1 || !surface2)
    KyrSubdBlockThrowInternalError();
  if (zone < 0 || zone >= zoneCount_ || !boundaryCounts_) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  const int count = boundaryCounts_[zone];
  const int needed = static_cast<int>(parameters->_OperationType) == kInteriorHealing ? 2 : 1;
  if (count < needed) return nullptr;
  KyrVqBody* body = parameters->_ContainerBody;
  if (!body || !body->GetContainer()) KyrSubdBlockThrowInternalError();
  const int orientation1 = zoneOrientations1_[zone];
  const int orientation2 = zoneOrientations2_[zone];
  if (!IsUnit(orientation1) || !IsUnit(orientation2)) KyrSubdBlockThrowInternalError(0x20006);
  const int relative = orientation1 * orientation2;
  const int sign = relative == 1 ? 3 : 4;
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();

  auto* confused1 = new KyrSubdConfusedFace(surface1);
  auto* confused2 = new KyrSubdConfusedFace(surface2);
  if (!KyrSubdOccurence::IsLive(confused1) || !KyrSubdOccurence::IsLive(confused2))
    KyrSubdBlockThrowInternalError();
  confused1->SetIdentical(KyrSubdBooleanFalse);
  confused2->SetIdentical(KyrSubdBooleanFalse);
  auto* loop1 = new KyrSubdConfusedLoop(body->GetContainer());
  auto* loop2 = new KyrSubdConfusedLoop(body->GetContainer());
  confused1->LinkConfusedFace(confused2, static_cast<KyrSubdBoolean>(relative));
  confused1->SetOriVsClass(static_cast<KyrSubdBoolean>(orientation1));
  confused2->SetOriVsClass(static_cast<KyrSubdBoolean>(orientation2));
  confused1->AddInnerLoop(loop1, static_cast<short>(orientation1));
  confused2->AddInnerLoop(loop2, static_cast<short>(orientation2));
  confused1->SetComplete(KyrSubdBooleanFalse);
  confused2->SetComplete(KyrSubdBooleanFalse);

  KyrMacroPoint* firstPoint = nullptr;
  KyrVqVertex* firstModel = nullptr;
  KyrPointOnEdgeCurve* previousFar = nullptr;
  std::vector<KyrSubdBoundingVertex*> previousFarVertices;
  for (int j = 0; j < count; ++j) {
    if (boundaryCursor_ < 1 || boundaryCursor_ > boundaryCurves_.Size())
      KyrSubdBlockThrowInternalError();
    KyrEdgeCurve* curve = boundaryCurves_[boundaryCursor_++];
    if (!curve) {
      TraceNullBoundary();
      KyrSubdBlockThrowInternalError();
    }
    KyrPCurve* pcurve1 = PCurveOn(curve, surface1);
    KyrPCurve* pcurve2 = PCurveOn(curve, surface2);
    if (!pcurve1 || !pcurve2) KyrSubdBlockThrowInternalError();
    const int along = boundaryOrientations_[zone][j];
    if (!IsUnit(along)) KyrSubdBlockThrowInternalError(0x20006);
    KyrSubdIntersectionEdge* edge = KyrSubdEdge::CreateLinkedIntersectionEdges(
        pcurve2, pcurve1, curve, sign, sign, 5, 5, face1_, face2_);
    KyrSubdIntersectionEdge* inter = edge ? edge->GetInter() : nullptr;
    if (!KyrSubdOccurence::IsLive(edge) || !KyrSubdOccurence::IsLive(inter))
      KyrSubdBlockThrowInternalError();
    KyrPointOnEdgeCurve* start = inter->GetStart()->RetrievePOEC();
    KyrPointOnEdgeCurve* end = inter->GetEnd()->RetrievePOEC();

    const int index =
        along == 1 ? boundaryStartIndices_[zone][j] : boundaryEndIndices_[zone][j];
    if (index < 0) KyrSubdBlockThrowInternalError(0x20002);
    KyrVqVertex* model = index < vertices.GetCount() ? vertices[index] : nullptr;
    KyrMacroPoint* point = nullptr;
    if (!model) {
      model = body->CreateVertexInContainer();
      point = factory->CreateMacroPoint();
      if (!model || !point) KyrSubdBlockThrowInternalError();
      model->SetGeometry(point, 1);
      while (vertices.GetCount() < index) vertices.Add(nullptr);
      vertices[index] = model;
    } else {
      point = dynamic_cast<KyrMacroPoint*>(model->GetGeometry());
      if (!point) KyrSubdBlockThrowInternalError();
    }

    auto* limit1 = new KyrSubdConfusionLimitEdge(pcurve1, start, end);
    auto* limit2 = new KyrSubdConfusionLimitEdge(pcurve2, start, end);
    if (!KyrSubdOccurence::IsLive(limit1) || !KyrSubdOccurence::IsLive(limit2))
      KyrSubdBlockThrowInternalError();
    KyrPointOnEdgeCurve* origin = along == 1 ? start : end;
    KyrPointOnEdgeCurve* far = along == 1 ? end : start;
    KyrSubdEdge* pieces[4] = {limit1, limit2, inter, edge};
    std::vector<KyrSubdBoundingVertex*> farVertices;
    for (KyrSubdEdge* piece : pieces) {
      model->LinkOccurence(along == 1 ? piece->GetStart() : piece->GetEnd());
      farVertices.push_back(along == 1 ? piece->GetEnd() : piece->GetStart());
    }
    point->AddPoint(origin);
    if (j == 0) {
      firstPoint = point;
      firstModel = model;
    } else {
      point->AddPoint(previousFar);
      for (KyrSubdBoundingVertex* vertex : previousFarVertices) model->LinkOccurence(vertex);
    }
    if (j == count - 1) {
      if (!firstPoint || !firstModel) KyrSubdBlockThrowInternalError();
      firstPoint->AddPoint(far);
      for (KyrSubdBoundingVertex* vertex : farVertices) firstModel->LinkOccurence(vertex);
    }
    previousFar = far;
    previousFarVertices = farVertices;

    const int side1 = along * orientation1;
    const int side2 = along * orientation2;
    const int interCorner = OrientationPairIndex(side1, side2);
    const int edgeCorner = KyrSubdLimitSideSwap(interCorner);
    if (inter->GetOriVsClass() == KyrSubdBooleanUnset ||
        edge->GetOriVsClass() == KyrSubdBooleanUnset)
      KyrSubdBlockThrowInternalError();
    limit1->SetOriVsClass(inter->GetOriVsClass());
    limit2->SetOriVsClass(edge->GetOriVsClass());
    inter->AttachConfusionLimit(interCorner, limit1, KyrSubdBooleanTrue);
    edge->AttachConfusionLimit(edgeCorner, limit2, KyrSubdBooleanTrue);
    loop1->LinkBoundary(limit1, static_cast<KyrSubdBoolean>(along));
    loop2->LinkBoundary(limit2, static_cast<KyrSubdBoolean>(along));
  }
  loop1->Close();
  loop2->Close();

  if (count == 1) {
    // A single closed boundary curve is cut at its middle, so that the loop has two edges.
    loop1->ExpandDefinition();
    KyrSubdBoundingEdge* first = loop1->GetFirstEdge();
    if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError();
    auto* holder = dynamic_cast<KyrSubdIntersectionEdge*>(
        static_cast<KyrSubdConfusionLimitEdge*>(first)->GetLimit());
    if (!KyrSubdOccurence::IsLive(holder)) KyrSubdBlockThrowInternalError();
    KyrSubdArrayOccurenceP pieces;
    holder->CutAtMiddle(0.5, pieces);
    holder->Destroy(nullptr);
    Collect(holder);
    for (int p = 0; p < pieces.GetCount(); ++p)
      if (!pieces[p]) KyrSubdBlockThrowInternalError();
    loop1->Close();
    loop2->Close();
  }

  loop1->ExpandDefinition();
  KyrSubdBoundingEdge* first = loop1->GetFirstEdge();
  if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError(0x2000e);
  KyrSubdBoundingEdge* boundary = first;
  do {
    auto* model = dynamic_cast<KyrVqEdge*>(boundary->RetrieveClass());
    if (!model) KyrSubdBlockThrowInternalError();
    model->UpdateRefToVertices(boundary);
    boundary = loop1->GetNextEdgeInDomain(boundary);
  } while (boundary && boundary != first);
  return confused2;
}
