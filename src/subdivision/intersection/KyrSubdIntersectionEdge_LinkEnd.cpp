// The end of an intersection edge tied to the intersection vertex of a cutting edge: the end of
// the linked edge that lies where the cutting edge's vertex lies becomes a bounding link of the
// intersection vertex that the cutting edge holds there.

#include "KyrSubdArrayFaceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinVertexData.h"

namespace {

constexpr unsigned kWrongOrientation = 0x20006;

// The end of `edge` that stands for its end `vertex` along `confused`: the same end when the
// two run the same way against their model edge, the other end when they run against each
// other.
KyrSubdBoundingVertex* EndAlong(KyrSubdEdge* edge, KyrSubdVertex* vertex, KyrSubdEdge* confused) {
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  const bool atStart = vertex == start;
  if (!atStart && vertex != end) KyrSubdBlockThrowInternalError();
  const int mine = edge->GetOriVsClass();
  const int its = confused->GetOriVsClass();
  if ((mine != 1 && mine != -1) || (its != 1 && its != -1))
    KyrSubdBlockThrowInternalError(kWrongOrientation);
  const bool same = mine * its == 1;
  KyrSubdBoundingVertex* chosen = atStart == same ? start : end;
  if (!KyrSubdOccurence::IsLive(chosen)) KyrSubdBlockThrowInternalError();
  return chosen;
}

}  // namespace

void KyrSubdIntersectionEdge::LinkEndToIntersectionVertex(KyrSubdEdge* cutting,
                                                          KyrSubdVertex* vertex) {
  if (!IsLive(cutting) || !IsLive(vertex)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionEdge* cuttingLinked = cutting->GetInter();
  KyrSubdIntersectionEdge* linked = _Inter;
  if (!IsLive(cuttingLinked) || !IsLive(linked)) KyrSubdBlockThrowInternalError();
  KyrSubdFace* face = linked->RetrieveContainerFace(nullptr);
  KyrSubdArrayFaceP adjacent;
  KyrSubdFace* cuttingFace = cuttingLinked->RetrieveContainerFace(&adjacent);
  if (adjacent.GetCount() > 1) KyrSubdBlockThrowInternalError();
  KyrSubdFace* adjacentFace = adjacent.GetCount() == 1 ? adjacent[0] : nullptr;
  if (!IsLive(face) || !IsLive(cuttingFace) || !IsLive(adjacentFace))
    KyrSubdBlockThrowInternalError();

  KyrSubdEdge* confused = cuttingLinked->GetConfusedEdge();
  if (!IsLive(confused) || confused->IsCE() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  // In the cutting's own face the confusion is the cutting's; in the face beside it, the report
  // of that confusion there; anywhere else there is nothing to tie.
  if (face != cuttingFace) {
    if (face != adjacentFace) return;
    KyrSubdConfusedEdge* ring = confused->CastToConfusedEdge();
    KyrSubdConfusedEdge* report = ring ? ring->GetReport() : nullptr;
    if (!IsLive(report) || report->IsCE() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    confused = report;
  }

  KyrSubdBoundingVertex* standing = EndAlong(cutting, vertex, confused);
  KyrSubdTwinVertexData* standingTwin = standing->GetTwinData();
  KyrSubdIntersectionVertex* inter = standingTwin ? standingTwin->GetInter() : nullptr;
  if (!IsLive(inter)) KyrSubdBlockThrowInternalError();

  KyrVqCell* model = vertex->GetClass();
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!model || !IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* mine = start->GetClass() == model ? start
                                : end->GetClass() == model ? end
                                                           : nullptr;
  if (!mine) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* partner = CorrespondingEndOnInter(mine);
  if (KyrSubdTwinVertexData* data = partner->GetTwinData())
    if (KyrSubdBoundingVertex* twin = data->GetTwin()) partner = twin;
  if (!IsLive(partner) || !inter->GetClass() || partner->GetClass() != inter->GetClass())
    KyrSubdBlockThrowInternalError();

  KyrSubdVertex* startLink = inter->GetBoundingLink(1);
  KyrSubdVertex* endLink = inter->GetBoundingLink(-1);
  if (partner == startLink || partner == endLink) return;
  if (startLink && endLink) KyrSubdBlockThrowInternalError();
  KyrSubdTwinVertexData* data = partner->GetTwinData();
  if (KyrSubdIntersectionVertex* former = data ? data->GetInter() : nullptr)
    former->UnlinkBoundingVertex(partner);
  inter->SetBoundingLink(endLink ? 1 : -1, partner);
  if (!data) {
    partner->CreateTwinData();
    data = partner->GetTwinData();
    if (!data) KyrSubdBlockThrowInternalError();
  }
  data->SetInter(inter);
}
