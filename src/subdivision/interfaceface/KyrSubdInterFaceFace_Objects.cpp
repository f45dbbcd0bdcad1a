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
#include "KyrSubdFaceSolutions.h"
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

// The cast gives null for a null point as well as for a point that is not on a surface, so both
// raise the internal error.
KyrSurParam ParamOf(KyrPoint* point) {
  auto* onSurface = dynamic_cast<KyrPointOnSurface*>(point);
  if (!onSurface) KyrSubdBlockThrowInternalError();
  return onSurface->GetSurParam();
}

void Collect(KyrSubdOccurence* occurrence) {
  // The pointer is handed over through a local copy, so the caller's own pointer keeps the old
  // address and must not be used again.
  KyrSubdOccurence* dead = occurrence;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

// A face made by interior healing stays unless its loops, or else those of its confused face,
// report a bad curve; a dropped face is destroyed and collected.
bool KeepsItsLoopCurves(KyrSubdFace* face) {
  int answer = face->CheckLoopCurves();
  // An answer of -1 means no bad curve was reported on this face, so its confused face is asked as
  // well. Answers of -1 and then 1 drop the face.
  if (answer == -1) {
    KyrSubdFace* confused = face->GetConfusedFace();
    if (!KyrSubdOccurence::IsLive(confused)) KyrSubdBlockThrowInternalError();
    answer = confused->CheckLoopCurves();
  }
  if (answer == -1) return true;
  // Besides -1, the one answer accepted is 1, for a bad curve; any other value raises.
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
  // One table serves the whole call. The curves enter their end vertices in it first, and the
  // zones, handled last, find them there. The point solutions do not use it.
  KyrSubdArrayVqVertexP vertices;

  for (int i = 1; i <= pointCount_; ++i) {
    // The solution lists count from 1 and hold two entries per solution: i = 2 reads entries 3 and
    // 4.
    KyrPoint* point1 = points_[2 * i - 1];
    KyrPoint* point2 = points_[2 * i];
    if (!point1 || !point2) KyrSubdBlockThrowInternalError();
    const KyrSurParam param1 = ParamOf(point1);
    const KyrSurParam param2 = ParamOf(point2);
    KyrSubdIntersectionVertex* vertex1 = KyrSubdVertex::CreateTwinIntersectionVertices(
        point1, point2, nullptr, nullptr, 9, 9, 5, 5, 5, 5, KyrSubdBooleanTrue);
    // The creation returns one vertex of the pair, and its twin is reached through the link
    // between them. Both must be live before either is set up.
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
    // The data are crossed: the vertex made from point 1 records where it lies on face 2, and its
    // twin where it lies on face 1. Only the twin goes into the results; the first is reached
    // through it.
    vertex1->SetPointOnFace(new KyrSubdPointSolutionData(face2_, param2, 1));
    vertex2->SetPointOnFace(new KyrSubdPointSolutionData(face1_, param1, 1));
    results_->Add(vertex2);
  }

  for (int k = 1; k <= curveCount_; ++k) {
    KyrEdgeCurve* curve = edgeCurves_[k];
    if (!curve) KyrSubdBlockThrowInternalError();
    KyrPCurve* pcurve1 = KyrSubdFaceSolutions::PCurveOn(curve, surface1);
    KyrPCurve* pcurve2 = KyrSubdFaceSolutions::PCurveOn(curve, surface2);
    if (!pcurve1 || !pcurve2) {
      TraceNullCurve();
      KyrSubdBlockThrowInternalError();
    }
    // Side 2 is passed first, so the edge that comes back, and that goes into the results, is the
    // one for face 2. For k = 3 its sign is entry 6 and that of its partner entry 5.
    KyrSubdIntersectionEdge* edge = KyrSubdEdge::CreateLinkedIntersectionEdges(
        pcurve2, pcurve1, curve, signs_[2 * k], signs_[2 * k - 1], crossings_[2 * k],
        crossings_[2 * k - 1], face2_, face1_);
    // The index arrays are plain arrays counted from 0, unlike the lists, hence k - 1.
    const int start = startIndices_[k - 1];
    const int end = endIndices_[k - 1];
    // IntersectSurfaces sets both indices to -1 before asking the operator, so a pair the operator
    // left unset ends up here.
    if (start < 0 || end < 0) {
      TraceBadIndices(start, end);
      KyrSubdBlockThrowInternalError();
    }
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();

    // The test stands before ShareEndVertices, so a dropped curve enters no vertex in the table.
    if (KyrSubdFaceSolutions::DropsFailedCurve(edge, operation)) continue;

    edge->ShareEndVertices(start, end, &vertices);
    // A curve that starts and ends at the same point, say start = end = 4, is closed. It is cut in
    // two at its middle and the pieces become the results. The cut has to come before the edge is
    // destroyed.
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
    // A zone that gives no face, for example because it has too few boundary curves, is passed
    // over without an error.
    if (!face) continue;
    if (operation == kInteriorHealing && !KeepsItsLoopCurves(face)) continue;
    results_->Add(face);
  }
}

// Each macro point gathers the origin of one boundary curve and the far point of the curve
// before it, and its model vertex the engine vertices at both; the first closes the loop. A model
// vertex made for a starting point is stored in the table, so that the curves and zones naming
// that point share it.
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
  // Under interior healing a zone bounded by a single curve gives no face; otherwise one curve is
  // enough.
  const int needed = static_cast<int>(parameters->_OperationType) == kInteriorHealing ? 2 : 1;
  if (count < needed) return nullptr;
  KyrSubdFaceSolutions::Region region;
  region.orientation1 = zoneOrientations1_[zone];
  region.orientation2 = zoneOrientations2_[zone];
  region.count = count;
  region.boundary = [this, zone](int j) {
    // The cursor counts from 1 and is kept in the object, so it runs on from one zone to the next.
    if (boundaryCursor_ < 1 || boundaryCursor_ > boundaryCurves_.Size())
      KyrSubdBlockThrowInternalError();
    // The curve comes from the cursor but its orientation and indices from j. They match only if
    // the function is called once for each j, in rising order from 0; a repeated call would take
    // the next curve.
    KyrEdgeCurve* curve = boundaryCurves_[boundaryCursor_++];
    if (!curve) {
      TraceNullBoundary();
      KyrSubdBlockThrowInternalError();
    }
    return KyrSubdFaceSolutions::RegionBoundary{curve, boundaryOrientations_[zone][j],
                                                boundaryStartIndices_[zone][j],
                                                boundaryEndIndices_[zone][j]};
  };
  return KyrSubdFaceSolutions::MakeRegionFaces(region, surface1, surface2, face1_, face2_,
                                               parameters->_ContainerBody, GetFactory(), nullptr,
                                               vertices);
}
