// The edge curve's step of the duplication engine: a use of a model edge in a loop or a wire is
// kept when it may be modified, and replaced by a new modifiable use of the same support when it
// belongs to a completed model.

#include "KyrOrxnull.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGraphObject.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqduplicateManager.h"

namespace {

constexpr uint32_t kDomainBeingDefined =
    KyrOrxObject::kTemporaryChange1 | KyrOrxObject::kTemporaryChange2;

// The duplicate of an extremity, which must exist and be alive.
KyrSubdBoundingVertex* DuplicateExtremity(KyrSubdBoundingVertex* vertex, KyrVqBody* target,
                                          KyrVqSmartBodyDuplicator* smart,
                                          KyrVqduplicateManager* manager) {
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdOccurence* copy = vertex->duplicate(target, smart, manager);
  if (!KyrSubdOccurence::IsLive(copy)) return nullptr;
  KyrSubdBoundingVertex* bounding = copy->CastToBoundingVertex();
  if (!bounding) KyrSubdBlockThrowInternalError(0x2000d);
  return bounding;
}

// Gives a new edge curve that will not be used to the engine's garbage.
void Drop(KyrSubdEdgeCurve* self, KyrSubdEdgeCurve* answer) {
  if (answer == self) return;
  KyrSubdOccurence* dropped = answer;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dropped);
}

// The scar of `skin` lists `answer` where it listed `source`, which leaves the scar; a source
// the scar does not list is left as it is.
void TakePlaceInScar(KyrSubdEdgeCurve* source, KyrSubdEdgeCurve* answer,
                     KyrSubdIntersectionSkin* skin) {
  if (!skin) return;
  if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
  const int at = scar.Find(source);
  if (at < 0) return;
  scar[at] = answer;
  source->TakeOffScarIS(skin);
  answer->PutInScarIS(skin);
}

// Inside a session, the session's list of edges names `answer` where it named `source`.
void TakePlaceInSessionEdges(KyrSubdEdgeCurve* source, KyrSubdEdgeCurve* answer) {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdArrayEdgeP* edges = parameters ? parameters->_Edges : nullptr;
  if (!edges) return;
  const int at = edges->Find(source);
  if (at >= 0) (*edges)[at] = answer;
}

}  // namespace

KyrSubdOccurence* KyrSubdEdgeCurve::duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                                              KyrVqduplicateManager* manager) {
  if (!manager) {
    KyrOrxnull();
    return nullptr;
  }
  const bool kept = IsModifiable() != KyrSubdBooleanFalse;
  KyrSubdEdgeCurve* answer = this;
  if (kept) {
    KyrVqEdgeDomain* domain = ReturnEdgeDomain();
    if (IsInsertedInDomain() && GetVqEdge() && domain && !domain->HasStateBits(kDomainBeingDefined))
      RepairBoundary(0);
  } else {
    KyrSubdEdge* confused = GetConfusedEdge();
    if (KyrSubdOccurence::IsLive(confused) || !GetVqEdge()) KyrSubdBlockThrowInternalError(0x2000d);
    answer = new KyrSubdEdgeCurve();
    answer->SetSupportCurve(GetSupportCurve());
    answer->SetOriVsClass(GetOriVsClass());
    answer->SetIsModifiable(KyrSubdBooleanTrue);
  }

  KyrSubdBoundingVertex* start = DuplicateExtremity(GetStart(), target, smart, manager);
  KyrSubdBoundingVertex* end = DuplicateExtremity(GetEnd(), target, smart, manager);
  if (!start || !end) {
    Drop(this, answer);
    KyrOrxnull();
    return nullptr;
  }
  if (kept) {
    if (start != GetStart() || end != GetEnd()) KyrSubdBlockThrowInternalError(0x2000d);
  } else {
    answer->LinkStart(start);
    answer->LinkEnd(end);
    // The cuttings of the source now lie on the new edge curve, which is their container.
    if (GetLowerDimContentsCount() > 0) answer->NewContainerOfLowerDimContents(this);
    // So do the edges that lie on it.
    if (GetIsoDimContentsCount() > 0) answer->NewContainerOfIsoDimContents(this);
    if (KyrSubdOccurence* container = GetContainer())
      answer->SetContainerAndDimension(container, GetContainerDimension());
  }

  KyrVqEdge* edge = GetVqEdge();
  if (!edge) {
    Drop(this, answer);
    KyrOrxnull();
    return nullptr;
  }
  if ((smart && smart->GetFullDuplication()) || ReturnWire()) {
    KyrVqTopology* duplicated = edge->duplicate(target, smart, manager);
    edge = duplicated ? duplicated->CastToEdge() : nullptr;
    if (!edge) {
      Drop(this, answer);
      KyrOrxnull();
      return nullptr;
    }
  }

  if (kept) {
    edge->LinkOccurence(this);
    return this;
  }
  // The twin data pass to the new edge curve, and the edge curves that named the source name it.
  if (KyrSubdTwinEdgeData* data = twinData_) {
    twinData_ = nullptr;
    data->ChangeOwner(answer);
    answer->SetTwinData(data);
    TakePlaceInScar(this, answer, data->GetShared());
  }
  TakePlaceInSessionEdges(this, answer);
  // The edge curves facing the source across shells face the new one.
  if (adjacentLinks_) KyrSubdEdgeCurveTransferAdjacentLinks(this, answer);
  edge->LinkOccurence(answer);
  if (!KyrSubdOccurence::IsLive(this) || !KyrSubdOccurence::IsLive(answer) || !answer->GetVqEdge())
    KyrSubdBlockThrowInternalError(0x2000d);
  // The bar of the decomposition graph that stands for the model edge, and its opposite, run
  // along the new edge curve.
  if (KyrSubdGraphObject* object = answer->GetVqEdge()->GetGraphObject()) {
    for (KyrSubdGraphObject* side : {object, object->GetPairedObject()}) {
      if (!side) continue;
      auto* bar = dynamic_cast<KyrSubdBar*>(side);
      if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
      bar->ReplaceEdge(this, answer);
    }
  }
  manager->AddSubdAssociation(this, answer);
  return answer;
}
