// The cut of a scar that the scar closing on free edges closed with an intersection edge and
// its partner. The two stand for one model edge, and the class cut that follows asks every
// occurrence of the class to hold the same cutting vertices: the places at which the closed scar
// is cut are the cutting vertices that either edge holds, and each must stand on both.

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqVertex.h"
#include "KyrWithinResolution.h"

namespace {

// The model vertex of a cutting vertex (0x2000d when it has none).
KyrVqVertex* ModelOf(KyrSubdIntersectionVertex* vertex) {
  auto* model = dynamic_cast<KyrVqVertex*>(vertex->GetClass());
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

// The live intersection vertices among the cutting vertices of `edge`, in its order.
std::vector<KyrSubdIntersectionVertex*> CuttingVerticesOf(KyrSubdEdge* edge) {
  std::vector<KyrSubdIntersectionVertex*> vertices;
  KyrSubdArrayOccurenceP* contents = edge->GetLowerDimContents();
  for (int i = 0; contents && i < contents->GetCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (!content) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrSubdOccurence::IsLive(content) && content->IsIV() == KyrSubdBooleanTrue)
      vertices.push_back(static_cast<KyrSubdIntersectionVertex*>(content));
  }
  return vertices;
}

// The cutting vertex of `edge` that stands for `model`, null when none.
KyrSubdIntersectionVertex* CuttingVertexAt(KyrSubdEdge* edge, KyrVqVertex* model) {
  for (KyrSubdIntersectionVertex* vertex : CuttingVerticesOf(edge))
    if (vertex->GetClass() == model) return vertex;
  return nullptr;
}

// Puts on `edge` a cutting vertex twin of `vertex`, on its point and its model vertex. The point
// must fall inside the edge (the two edges run along one curve): anything else is 0x2000d.
void DepositTwin(KyrSubdIntersectionVertex* vertex, KyrSubdEdge* edge) {
  KyrVqVertex* model = ModelOf(vertex);
  KyrPointOnEdgeCurve* point = vertex->GetPOEC();
  if (!point) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP made;
  edge->Deposit(point, model, KyrSubdBooleanFalse, 0.0, KyrSubdBooleanTrue, made);
  if (made.GetCount() != 1 || !made[0] || made[0]->IsIV() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  auto* twin = static_cast<KyrSubdIntersectionVertex*>(made[0]);
  if (twin->GetCuttingKind() != 7) KyrSubdBlockThrowInternalError();
  twin->LinkOnEdgeByKind(edge);
  if (!twin->GetClass()) model->LinkOccurence(twin);
  if (!vertex->GetTwin() && !twin->GetTwin()) vertex->LinkTwin(twin);
}

// Takes a cutting vertex off its edge and hands it to the garbage collector.
void DropCuttingVertex(KyrSubdIntersectionVertex* vertex, KyrSubdEdge* edge) {
  edge->UnlinkLowerDimContent(vertex, 0);
  edge->CompactLowerDimContents();
  vertex->Isolate();
  KyrSubdOccurence* dead = vertex;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

}  // namespace

// The partner and the closing edge must hold the same cut places: a place that one of them
// holds and the other lacks is deposited on the other. The vertices gathered are the partner's
// cutting vertices, in its order.
int KyrSubdIntersectionEdge::FindClosedScarCuts(KyrSubdArrayIntersectionVertexP* vertices) {
  if (!vertices || !IsLive(this)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionEdge* closing = GetInter();
  if (!IsLive(closing) || closing == this) KyrSubdBlockThrowInternalError();
  SortVerticesContents();
  closing->SortVerticesContents();
  for (KyrSubdIntersectionVertex* vertex : CuttingVerticesOf(this))
    if (!CuttingVertexAt(closing, ModelOf(vertex))) DepositTwin(vertex, closing);
  for (KyrSubdIntersectionVertex* vertex : CuttingVerticesOf(closing))
    if (!CuttingVertexAt(this, ModelOf(vertex))) DepositTwin(vertex, this);
  SortVerticesContents();
  closing->SortVerticesContents();
  const int before = vertices->GetCount();
  for (KyrSubdIntersectionVertex* vertex : CuttingVerticesOf(this)) vertices->Add(vertex);
  return vertices->GetCount() > before ? 1 : -1;
}

// Several cuts at one place would leave a piece of no length between them: consecutive cutting
// vertices of the partner that stand for one model vertex, or whose points lie within the
// resolution, are one cut. The first stays; a later one's model vertex, when another, is merged
// into the first's, and the later one leaves the partner, with the closing edge's vertex of that
// model vertex, and the array.
void KyrSubdIntersectionEdge::TreatClosedScarCuts(KyrSubdArrayIntersectionVertexP* vertices) {
  if (!vertices || !IsLive(this)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionEdge* closing = GetInter();
  if (!IsLive(closing)) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  if (!factory || !configuration) KyrSubdBlockThrowInternalError();
  const double resolution = factory->GetResolution();
  for (int i = 1; i < vertices->GetCount();) {
    KyrSubdIntersectionVertex* kept = (*vertices)[i - 1];
    KyrSubdIntersectionVertex* later = (*vertices)[i];
    if (!IsLive(kept) || !IsLive(later)) KyrSubdBlockThrowInternalError();
    KyrVqVertex* keptModel = ModelOf(kept);
    KyrVqVertex* laterModel = ModelOf(later);
    KyrPointOnEdgeCurve* keptPoint = kept->GetPOEC();
    KyrPointOnEdgeCurve* laterPoint = later->GetPOEC();
    if (!keptPoint || !laterPoint) KyrSubdBlockThrowInternalError();
    const bool onePlace =
        keptModel == laterModel ||
        KyrWithinResolution::IsWithin(
            keptPoint->GetMathPoint().DistanceTo(laterPoint->GetMathPoint()), resolution);
    if (!onePlace) {
      ++i;
      continue;
    }
    // The closing edge's vertex of the later model vertex goes with it: the kept one's stays.
    KyrSubdIntersectionVertex* across =
        laterModel == keptModel ? nullptr : CuttingVertexAt(closing, laterModel);
    DropCuttingVertex(later, this);
    if (across) DropCuttingVertex(across, closing);
    if (laterModel != keptModel) keptModel->Merge(laterModel, configuration);
    vertices->RemoveByIndex(i);
  }
}
