// Absorption of one intersection vertex by another at one cut of an edge: what keeps the absorbed
// vertex tied to the rest of the engine (its corner limits, bounding links, InterLink and report
// ring) passes to the kept vertex before the absorbed one is isolated, so that nothing is left
// designating a dead vertex.

#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"

namespace {

constexpr int kCornerOrder[4] = {0, 1, 3, 2};

// The absorbed vertex must be live and another vertex than the kept one.
void CheckAbsorbed(KyrSubdIntersectionVertex* kept, KyrSubdIntersectionVertex* absorbed) {
  if (!KyrSubdOccurence::IsLive(absorbed) || absorbed == kept) KyrSubdBlockThrowInternalError();
}

// The model edge of the limit's edge refreshes its vertices and macro points: the limit now
// bounds its confusion at another vertex.
void RefreshModelEdge(KyrSubdConfusionLimitVertex* limit) {
  KyrSubdEdge* edge = limit->GetEdge();
  KyrVqEdge* model = edge ? edge->GetVqEdge() : nullptr;
  if (!model) return;
  model->UpdateRefToVertices(edge);
  edge->UpdateMacroPoints();
}

// TRUE when `edge` is the edge that holds `vertex`, or the other edge at the bounding vertex
// that holds it.
bool IsAlongEdgeOf(KyrSubdIntersectionVertex* vertex, KyrSubdOccurence* edge) {
  KyrSubdEdge* first = nullptr;
  KyrSubdEdge* second = nullptr;
  vertex->RetrieveContainer(&first, &second);
  return edge == first || edge == second;
}

}  // namespace

void KyrSubdIntersectionVertex::MergeEdgeLinks(KyrSubdIntersectionVertex* absorbed) {
  CheckAbsorbed(this, absorbed);
  KyrSubdParameters* parameters = ParametersInSession();
  if (parameters && static_cast<int>(parameters->_OperationType) == 8) return;
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  // Only the live limits move: an empty or unset corner of the absorbed vertex says nothing
  // about the kept vertex's corner. Two limits at one corner cannot be one cut.
  for (int corner : kCornerOrder) {
    KyrSubdConfusionLimitVertex* limit = absorbed->GetSetConfusionLimit(corner);
    if (!IsLive(limit)) continue;
    if (IsLive(GetSetConfusionLimit(corner))) KyrSubdBlockThrowInternalError();
    absorbed->ReplaceConfusionLimit(corner, nullptr);
    PlaceMovedLimit(corner, limit, configuration);
    RefreshModelEdge(limit);
  }
}

void KyrSubdIntersectionVertex::MergeEdgeLinksOnSide(KyrSubdIntersectionVertex* vertex,
                                                     KyrSubdIntersectionVertex* other,
                                                     int side) {
  if (!IsLive(vertex)) KyrSubdBlockThrowInternalError();
  CheckAbsorbed(vertex, other);
  if (side != 1 && side != -1) KyrSubdBlockThrowInternalError(0x20006);
  KyrSubdParameters* parameters = ParametersInSession();
  if (parameters && static_cast<int>(parameters->_OperationType) == 8) return;
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int corners[2] = {side == 1 ? 0 : 3, side == 1 ? 1 : 2};
  // The two vertices stand for one point on two uses of one model edge; each keeps the limits
  // of the confused stretches along its own use. A limit `other` holds on the side for a
  // confused edge along one of `vertex`'s edges (and none of its own) passes to `vertex`; the
  // limits of the confusions along `other`'s edges, such as those of the edge just reported
  // there, stay. Checked before anything moves, so that a refusal leaves both vertices whole.
  KyrSubdConfusionLimitVertex* moving[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k) {
    KyrSubdConfusionLimitVertex* limit = other->GetSetConfusionLimit(corners[k]);
    if (!IsLive(limit)) continue;
    KyrSubdEdge* confused = limit->GetEdge();
    KyrSubdOccurence* along = confused ? confused->GetContainer() : nullptr;
    if (!along || IsAlongEdgeOf(other, along) || !IsAlongEdgeOf(vertex, along)) continue;
    if (IsLive(vertex->GetSetConfusionLimit(corners[k]))) KyrSubdBlockThrowInternalError();
    moving[k] = limit;
  }
  for (int k = 0; k < 2; ++k) {
    if (!moving[k]) continue;
    other->ReplaceConfusionLimit(corners[k], nullptr);
    vertex->PlaceMovedLimit(corners[k], moving[k], configuration);
    RefreshModelEdge(moving[k]);
  }
}

KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::GetAssociatedVertex() const {
  return interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
}

void KyrSubdIntersectionVertex::AbsorbFree(KyrSubdIntersectionVertex* absorbed) {
  CheckAbsorbed(this, absorbed);
  MergeEdgeLinks(absorbed);
  // A free vertex has both bounding places open: the cutting edges that end at the absorbed
  // vertex end at this one from now on (and this vertex lets its InterLink go, as every vertex
  // taking bounding links does).
  TakeOverLinks(absorbed);
  if (absorbed->GetBoundingLink(1) || absorbed->GetBoundingLink(-1))
    KyrSubdBlockThrowInternalError();
  // The reports of the absorbed vertex on the other uses of its edge stay joined to the cut.
  if (absorbed->GetReport() && !GetReport()) MergeReportRings(absorbed);
}

void KyrSubdIntersectionVertex::MergeCarrierLinks(KyrSubdIntersectionVertex* absorbed, int mode) {
  CheckAbsorbed(this, absorbed);
  if (mode != 1) KyrSubdBlockThrowInternalError();
  TakeOverLinks(absorbed);
  KyrSubdVertex* partner = absorbed->GetInterLink();
  if (!partner || GetInterLink() || partner == this) return;
  // The partner designates this vertex; the absorbed vertex forgets it without telling it.
  absorbed->SetInterLink(nullptr);
  if (KyrSubdIntersectionVertex* inter = partner->CastToIntersectionVertex())
    inter->SetInterLink(this);
  else
    partner->SetTwin(this);
  SetInterLink(partner);
}

// The projection list holds one record per cutting projected onto this vertex, the cutting
// being the record's confused edge. After an absorption or a projection clean-up the list may
// hold records that name no live confused edge any more, or that name again the confused edge of
// an earlier record: those records go, the earlier one stays, and no confused edge is touched.
// A list left empty goes too.
void KyrSubdIntersectionVertex::AbsorbRedundantCuttings() {
  if (!IsLive(this)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayProjectionDataP* records = GetProjectionData();
  if (!records) return;
  // A live record naming anything but a confused edge is a broken list: refused before any
  // record goes.
  for (int i = 0; i < records->GetCount(); ++i) {
    KyrSubdProjectionData* record = (*records)[i];
    KyrSubdOccurence* cutting = record ? record->GetConfusedEdge() : nullptr;
    if (IsLive(cutting) && !cutting->CastToConfusedEdge()) KyrSubdBlockThrowInternalError();
  }
  for (int i = 0; i < records->GetCount();) {
    KyrSubdProjectionData* record = (*records)[i];
    KyrSubdOccurence* cutting = record ? record->GetConfusedEdge() : nullptr;
    bool redundant = !IsLive(cutting);
    for (int j = 0; j < i && !redundant; ++j)
      redundant = (*records)[j]->GetConfusedEdge() == cutting;
    if (!redundant) {
      ++i;
      continue;
    }
    records->RemoveByIndex(i);
    delete record;
  }
  if (records->GetCount() == 0) SetProjectionData(nullptr);
}
