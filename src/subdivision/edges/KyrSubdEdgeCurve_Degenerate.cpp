// An edge curve whose two ends became one point leaves its edge domain; its ends, one model
// vertex, become adjacent so that the loop closes across the place where it stood. A loop that
// it leaves empty goes, and so does a face left without loops.

#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrReadOnce.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqCell.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

constexpr const char* kMergeName = "SubdEC_DestroyDegeneratedEdge_MergeAdjVtxClasses";
constexpr int kDeletionItem = 26;

// A loop that lost its last edge goes: its face lets it go and the loop, which holds no edge
// any more, leaves its model container. A face left without any loop goes too: its deletion is
// journalled, it leaves the face lists of its shells, and it is isolated (its model face lets
// it go) and collected. A face that keeps other loops (the loop was a hole that shrank to a
// point) stays where it is.
void RemoveEmptyLoop(KyrVqLoop* loop) {
  KyrSubdBoundingFace* face = loop->GetFace();
  if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
  face->UnlinkLoop(loop);
  KyrVqLocatedDomains* domains = face->GetDomains();
  const bool faceGoes = !domains || domains->Size() == 0;
  if (faceGoes) {
    KyrSubdParameters* parameters =
        KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
    KyrOrxJournalList* journal = parameters ? parameters->_Journal : nullptr;
    if (KyrVqCell* cell = face->GetClass(); journal && cell) {
      KyrListPtrKyrIOrxObject inputs;
      KyrListPtrKyrIOrxObject none;
      inputs.Append(cell->GetInterface());
      journal->Report(kDeletionItem, inputs, none);
    }
    for (KyrVqShell* shell : {face->GetLeftShell(), face->GetRightShell()})
      if (shell) shell->UnlinkFace(face, 1);
    face->SetLeftShell(nullptr);
    face->SetRightShell(nullptr);
  }
  if (loop->GetNbCellUses() == 0)
    if (KyrOrxContainer* container = loop->GetContainer()) container->Remove(loop);
  if (!faceGoes) return;
  face->Isolate();
  KyrSubdOccurence* collected = face;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
}

}  // namespace

void KyrSubdEdgeCurve::DestroyDegeneratedEdge(KyrVqListCells* removed) {
  KyrVqEdgeDomain* domain = RetrieveEdgeDomain();
  if (!domain) KyrSubdBlockThrowInternalError();
  // The confusion limits of an intersection edge partner, and of its own partner, leave
  // their edge domains with it; an edge curve out of any scar has none.
  if (KyrSubdIntersectionEdge* partner = GetTwinData() ? GetInter() : nullptr) {
    if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionEdge::RemoveFromEdgeDomain(partner, nullptr, removed);
    KyrSubdIntersectionEdge* other = partner->GetInter();
    if (other && other != partner && IsLive(other))
      KyrSubdIntersectionEdge::RemoveFromEdgeDomain(other, nullptr, removed);
  }
  // A confused partner that is neither an intersection edge nor an edge curve (the confused
  // edge of a confusion) has no place left once this edge curve is a point: it goes.
  if (KyrSubdEdge* confused = GetConfusedEdge()) {
    if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
    if (confused->IsIE() != KyrSubdBooleanTrue && confused->IsEC() != KyrSubdBooleanTrue) {
      confused->Isolate();
      KyrSubdOccurence* collected = confused;
      AddInGlobalGarbageCollectorOrDelete(collected);
    }
  }
  domain->ExpandDefinition();
  domain->RemoveEdge(this);
  if (domain->GetNbEdges() == 0)
    if (auto* loop = dynamic_cast<KyrVqLoop*>(domain)) RemoveEmptyLoop(loop);
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  KyrVqCell* startClass = start->GetClass();
  KyrVqCell* endClass = end->GetClass();
  if (startClass && endClass) {
    static KyrReadOnce<int> mergeThreshold;
    const int threshold = mergeThreshold.Get([] { return KyrSubdGraphReadThreshold(kMergeName); });
    if (KyrSubdGraphGeneralLevel() >= threshold && startClass != endClass) {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      startClass->Merge(endClass, parameters ? parameters->_SoftwareConfiguration : nullptr);
    }
  }
  start->SetAdjacentVertex(end);
  CleanBoundaryTwinOutOfScar();
}
