// The engine objects made of a face/face intersection's solutions.

#include "KyrSubdFaceSolutions.h"

#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSurface.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

void Collect(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence* dead = occurrence;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

// Zero is refused as well, so a Region or RegionBoundary left with its default orientations raises
// an error instead of being built.
bool IsUnit(int orientation) { return orientation == 1 || orientation == -1; }

// The pair of confused faces of a region while it is being built: when the building stops on an
// error, nothing else refers to the pair (it is in no results array and no face's contents), so
// it is destroyed (its loops and limit edges with it) and collected before the error goes on.
class PairUnderConstruction {
 public:
  explicit PairUnderConstruction(KyrSubdConfusedFace* face) : face_(face) {}
  // Two guards on one face would each destroy it, so copies are ruled out.
  PairUnderConstruction(const PairUnderConstruction&) = delete;
  PairUnderConstruction& operator=(const PairUnderConstruction&) = delete;
  // Once Built() has cleared the pointer this does nothing. Otherwise it runs while an error is
  // unwinding, and a second error leaving the destructor would end the program, which is why
  // KyrError is caught here.
  ~PairUnderConstruction() {
    if (!face_) return;
    try {
      face_->Destroy(nullptr);
      Collect(face_);
    } catch (KyrError& error) {
      error.Flush();  // the error that stopped the building is the one that goes on
    }
  }
  /// The pair is built: it stays.
  void Built() { face_ = nullptr; }

 private:
  KyrSubdConfusedFace* face_;
};

}  // namespace

namespace KyrSubdFaceSolutions {

// Members are numbered from 1, so the loop includes the count itself. Surfaces are compared by
// address: a p-curve on an equal but distinct surface object does not match. Null means no match,
// which MakeRegionFaces treats as an internal error.
KyrPCurve* PCurveOn(KyrEdgeCurve* curve, KyrSurface* surface) {
  for (int i = 1; i <= curve->GetNumberOfCurves(); ++i) {
    auto* pcurve = dynamic_cast<KyrPCurve*>(curve->GetCurve(i));
    if (pcurve && pcurve->GetSurface() == surface) return pcurve;
  }
  return nullptr;
}

// TRUE from CheckCurve means the curve has to go. The partner is asked only when the edge itself
// answers FALSE, and it must then be live. So FALSE then TRUE drops the edge, FALSE twice keeps
// it, and a value that is neither raises an error. After a true answer the caller must not use the
// edge again.
bool DropsFailedCurve(KyrSubdIntersectionEdge* edge, int operation) {
  if (operation != 8) return false;
  KyrSubdBoolean answer = edge->CheckCurve();
  if (answer == KyrSubdBooleanFalse) {
    if (!KyrSubdOccurence::IsLive(edge->GetInter())) KyrSubdBlockThrowInternalError();
    answer = edge->GetInter()->CheckCurve();
  }
  if (answer == KyrSubdBooleanFalse) return false;
  if (answer != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  edge->Destroy(nullptr);
  Collect(edge);
  return true;
}

// Each boundary curve gives two linked intersection edges, each carrying one limit edge; the limit
// edges go into the two loops, which are closed once all the curves are in. The body, the
// orientations and the factory are checked before anything is allocated.
KyrSubdFace* MakeRegionFaces(const Region& region, KyrSurface* support1, KyrSurface* support2,
                             KyrSubdFace* face1, KyrSubdFace* face2, KyrVqBody* body,
                             KyrGeoFactory* factory, KyrOrxContainer* loopContainer,
                             KyrSubdArrayVqVertexP& vertexTable) {
  if (!body || !body->GetContainer()) KyrSubdBlockThrowInternalError();
  const int orientation1 = region.orientation1;
  const int orientation2 = region.orientation2;
  if (!IsUnit(orientation1) || !IsUnit(orientation2)) KyrSubdBlockThrowInternalError(0x20006);
  // The product is 1 when the region has the same orientation against both supports and -1 when
  // they differ: orientations 1 and -1 give relative -1 and sign 4.
  const int relative = orientation1 * orientation2;
  const int sign = relative == 1 ? 3 : 4;
  if (!factory) KyrSubdBlockThrowInternalError();
  if (!loopContainer) loopContainer = body->GetContainer();
  const int count = region.count;

  auto* confused1 = new KyrSubdConfusedFace(support1);
  auto* confused2 = new KyrSubdConfusedFace(support2);
  if (!KyrSubdOccurence::IsLive(confused1) || !KyrSubdOccurence::IsLive(confused2))
    KyrSubdBlockThrowInternalError();
  confused1->SetIdentical(KyrSubdBooleanFalse);
  confused2->SetIdentical(KyrSubdBooleanFalse);
  PairUnderConstruction pair(confused2);
  auto* loop1 = new KyrSubdConfusedLoop(loopContainer);
  auto* loop2 = new KyrSubdConfusedLoop(loopContainer);
  confused1->LinkConfusedFace(confused2, static_cast<KyrSubdBoolean>(relative));
  confused1->SetOriVsClass(static_cast<KyrSubdBoolean>(orientation1));
  confused2->SetOriVsClass(static_cast<KyrSubdBoolean>(orientation2));
  confused1->AddExternalLoop(loop1, static_cast<short>(orientation1));
  confused2->AddExternalLoop(loop2, static_cast<short>(orientation2));
  confused1->SetComplete(KyrSubdBooleanFalse);
  confused2->SetComplete(KyrSubdBooleanFalse);

  // Each model vertex gathers the origin of one boundary curve and the far end of the curve
  // before it; the first one also takes the far end of the last curve, closing the loop.
  KyrMacroPoint* firstPoint = nullptr;
  KyrVqVertex* firstModel = nullptr;
  KyrPointOnEdgeCurve* previousFar = nullptr;
  std::vector<KyrSubdBoundingVertex*> previousFarVertices;
  for (int j = 0; j < count; ++j) {
    const RegionBoundary boundary = region.boundary(j);
    KyrEdgeCurve* curve = boundary.curve;
    if (!curve) KyrSubdBlockThrowInternalError();
    KyrPCurve* pcurve1 = PCurveOn(curve, support1);
    KyrPCurve* pcurve2 = PCurveOn(curve, support2);
    if (!pcurve1 || !pcurve2) KyrSubdBlockThrowInternalError();
    const int along = boundary.along;
    if (!IsUnit(along)) KyrSubdBlockThrowInternalError(0x20006);
    // The p-curve on support 2 is passed first. From here on `edge` goes with pcurve2, limit2 and
    // loop2, and `partner` with pcurve1, limit1 and loop1; mixing them would put limits on the
    // wrong support.
    KyrSubdIntersectionEdge* edge = KyrSubdEdge::CreateLinkedIntersectionEdges(
        pcurve2, pcurve1, curve, sign, sign, 5, 5, face1, face2);
    KyrSubdIntersectionEdge* partner = edge ? edge->GetInter() : nullptr;
    if (!KyrSubdOccurence::IsLive(edge) || !KyrSubdOccurence::IsLive(partner))
      KyrSubdBlockThrowInternalError();
    KyrPointOnEdgeCurve* start = partner->GetStart()->RetrievePOEC();
    KyrPointOnEdgeCurve* end = partner->GetEnd()->RetrievePOEC();

    // The vertex handled in this round is where the curve begins when followed along the region.
    // With start 4, end 7 and along -1, the index is 7, the origin is the point `end` and the far
    // point is `start`.
    const int index = along == 1 ? boundary.start : boundary.end;
    if (index < 0) KyrSubdBlockThrowInternalError(0x20002);
    KyrVqVertex* model = index < vertexTable.GetCount() ? vertexTable[index] : nullptr;
    KyrMacroPoint* point = nullptr;
    if (!model) {
      model = body->CreateVertexInContainer();
      point = factory->CreateMacroPoint();
      if (!model || !point) KyrSubdBlockThrowInternalError();
      model->SetGeometry(point, 1);
      while (vertexTable.GetCount() < index) vertexTable.Add(nullptr);
      vertexTable[index] = model;
    } else {
      // A vertex already in the table came from an earlier curve or an earlier use of the table.
      // Its macro point is reused, so the new points join those it has.
      point = dynamic_cast<KyrMacroPoint*>(model->GetGeometry());
      if (!point) KyrSubdBlockThrowInternalError();
    }

    auto* limit1 = new KyrSubdConfusionLimitEdge(pcurve1, start, end);
    auto* limit2 = new KyrSubdConfusionLimitEdge(pcurve2, start, end);
    if (!KyrSubdOccurence::IsLive(limit1) || !KyrSubdOccurence::IsLive(limit2))
      KyrSubdBlockThrowInternalError();
    // Both classes' orientations must be set before they are copied, or the limits would silently
    // carry an unset one.
    if (partner->GetOriVsClass() == KyrSubdBooleanUnset ||
        edge->GetOriVsClass() == KyrSubdBooleanUnset)
      KyrSubdBlockThrowInternalError();
    limit1->SetOriVsClass(partner->GetOriVsClass());
    limit2->SetOriVsClass(edge->GetOriVsClass());
    // A curve running against the region flips both orientations: along -1 with orientations 1 and
    // -1 gives the pair -1 and 1. The edge sees the two supports in the other order than its
    // partner, hence the swapped corner at its attachment.
    const int corner =
        KyrSubdOrientationPairToCorner(static_cast<KyrSubdBoolean>(along * orientation1),
                                       static_cast<KyrSubdBoolean>(along * orientation2));
    partner->AttachConfusionLimit(corner, limit1, KyrSubdBooleanTrue);
    edge->AttachConfusionLimit(KyrSubdLimitSideSwap(corner), limit2, KyrSubdBooleanTrue);

    KyrPointOnEdgeCurve* origin = along == 1 ? start : end;
    KyrPointOnEdgeCurve* far = along == 1 ? end : start;
    KyrSubdEdge* pieces[4] = {limit1, limit2, partner, edge};
    std::vector<KyrSubdBoundingVertex*> farVertices;
    // All four edges of this curve share its model vertices. Their near ends are linked now; their
    // far ends wait, because the vertex they belong to is only known in the next round.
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
    // With a single curve this runs in the same round as j == 0, so one model vertex and one macro
    // point receive both ends of the curve.
    if (j + 1 == count) {
      firstPoint->AddPoint(far);
      for (KyrSubdBoundingVertex* vertex : farVertices) firstModel->LinkOccurence(vertex);
    }
    previousFar = far;
    previousFarVertices = farVertices;

    loop1->LinkBoundary(limit1, static_cast<KyrSubdBoolean>(along));
    loop2->LinkBoundary(limit2, static_cast<KyrSubdBoolean>(along));
  }
  loop1->Close();
  loop2->Close();

  if (count == 1) {
    // A single closed boundary curve is cut at its middle, so that each loop has two edges.
    loop1->ExpandDefinition();
    KyrSubdBoundingEdge* first = loop1->GetFirstEdge();
    if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError();
    auto* limit = dynamic_cast<KyrSubdConfusionLimitEdge*>(first);
    KyrSubdIntersectionEdge* holder = limit ? limit->GetLimit() : nullptr;
    if (!KyrSubdOccurence::IsLive(holder)) KyrSubdBlockThrowInternalError();
    KyrSubdArrayOccurenceP halves;
    // The cut goes through the intersection edge that holds the limit, not through the limit
    // itself. The holder is destroyed only after its halves exist, and both loops are closed again
    // because their edges have changed.
    holder->CutAtMiddle(0.5, halves);
    holder->Destroy(nullptr);
    Collect(holder);
    for (int p = 0; p < halves.GetCount(); ++p)
      if (!halves[p]) KyrSubdBlockThrowInternalError();
    loop1->Close();
    loop2->Close();
  }

  loop1->ExpandDefinition();
  KyrSubdBoundingEdge* first = loop1->GetFirstEdge();
  if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError(0x2000e);
  KyrSubdBoundingEdge* boundary = first;
  // The walk ends on returning to the first edge, or when there is no next one. It comes after the
  // middle cut so that the model edges of the halves are the ones updated.
  do {
    auto* model = dynamic_cast<KyrVqEdge*>(boundary->RetrieveClass());
    if (!model) KyrSubdBlockThrowInternalError();
    model->UpdateRefToVertices(boundary);
    boundary = loop1->GetNextEdgeInDomain(boundary);
  } while (boundary && boundary != first);
  // The guard is released only after the last step that can raise an error; released earlier, a
  // failure in the walk would leave the pair behind.
  pair.Built();
  return confused2;
}

}  // namespace KyrSubdFaceSolutions
