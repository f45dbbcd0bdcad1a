// The engine's editing of the boundary chain of an edge domain.
#include "KyrIOrxContainer.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDebug.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLinkType.h"
#include "KyrVq_FREEZE.h"

namespace {

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

/// The bounding edge behind entry `i` of `array`; a null entry raises 0x2000d.
KyrSubdBoundingEdge* BoundingEdgeAt(const KyrSubdArrayOccurenceP& array, int i) {
  KyrSubdOccurence* occurrence = array[i];
  if (!occurrence) KyrSubdBlockThrowInternalError();
  // An occurrence of another kind is refused in the same way as a null entry.
  KyrSubdBoundingEdge* edge = occurrence->CastToBoundingEdge();
  if (!edge) KyrSubdBlockThrowInternalError();
  return edge;
}

}  // namespace

// Appends `edge` at the end of the chain with the given orientation and tells its model edge, if
// it has one, about the new use.
void KyrVqEdgeDomain::LinkBoundary(KyrSubdBoundingEdge* edge, KyrSubdBoolean orientation) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  // The NoExpand accessors read the chain as it stands, so a compact definition must be expanded
  // before the last edge is asked for.
  ExpandDefinition();
  ChainInsertAfter(edge, GetLastEdgeNoExpand());
  edge->SetOriVsEdgeDomain(orientation);
  // Chain and orientation are complete before the model edge is told, so whatever AddedInto reads
  // back already shows the new use.
  if (KyrVqEdge* model = edge->GetVqEdge())
    model->AddedInto(this, KyrVqLinkType::ThroughSubdEdge(edge));
}

void KyrVqEdgeDomain::RemoveEdge(KyrSubdBoundingEdge* edge) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  // The freeze is checked only for a domain that stays; one that is being removed gives up its
  // edges without asking.
  if (!IsBeingRemoved() && KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, "RemoveEdge");
  // ChainRemove must leave the bounding edge itself alive, because its model edge and the link are
  // read from it afterwards.
  ChainRemove(edge);
  if (KyrVqEdge* model = edge->GetVqEdge())
    model->RemovedFrom(this, KyrVqLinkType::ThroughSubdEdge(edge),
                       KyrIOrxContainer::kKeepDependancies);
}

// Puts `replacement` in the place of `edge` with the same orientation. Both must be live and have
// a model edge, or the internal error is raised before anything changes.
void KyrVqEdgeDomain::ReplaceInBoundary(KyrSubdBoundingEdge* edge,
                                        KyrSubdBoundingEdge* replacement) {
  if (!IsLive(edge) || !IsLive(replacement) || !edge->GetVqEdge() || !replacement->GetVqEdge())
    KyrSubdBlockThrowInternalError();
  replacement->SetOriVsEdgeDomain(edge->GetOriVsEdgeDomain());
  // Inserting behind the old edge before removing it keeps the position and never leaves the chain
  // empty: A B C with D for B goes through A B D C to A D C.
  ChainInsertAfter(replacement, edge);
  ChainRemove(edge);
  KyrVqEdge* oldModel = edge->GetVqEdge();
  KyrVqEdge* newModel = replacement->GetVqEdge();
  // When both bounding edges stand for the same model edge, that edge stays in the domain and is
  // told nothing.
  if (oldModel == newModel) return;
  oldModel->RemovedFrom(this, KyrVqLinkType::ThroughSubdEdge(edge),
                        KyrIOrxContainer::kKeepDependancies);
  newModel->AddedInto(this, KyrVqLinkType::ThroughSubdEdge(replacement));
}

// Puts a run of pieces in the place of `edge`. An empty list raises the invalid upward modelling
// error before the chain is touched.
void KyrVqEdgeDomain::ReplaceInBoundary(KyrSubdBoundingEdge* edge,
                                        KyrSubdArrayOccurenceP* replacements) {
  if (!IsLive(edge) || !replacements) KyrSubdBlockThrowInternalError();
  const KyrSubdArrayOccurenceP& pieces = *replacements;
  const int n = pieces.GetCount();
  if (n == 0)
    KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kInvalidUpwardModelling,
                                     "ReplaceInBoundary", "KyrVqEdgeDomain"));
  // With two or more pieces, the inverse caches of their model cells are brought to this body
  // before any link changes. A single piece, or a domain without an upward-links body, skips this.
  if (KyrVqBody* body = GetUpwardLinksBody(); body && n >= 2) {
    for (int i = 0; i < n; ++i)
      if (KyrVqCell* model = BoundingEdgeAt(pieces, i)->GetClass())
        model->EnsureInverseCache(body, "PropagateActivateWith", 0);
  }
  // Chain and upward links disagree from the replacement until the last piece is announced, so the
  // link check is set to 0 meanwhile and its former value is kept for both ways out.
  const int checking = KyrOrxDebug::CheckUpwardLinksTemporaryChange(0);
  try {
    ChainReplace(edge, replacements, 1);
    // The old edge may lack a model edge here. There is no shortcut for a shared model edge: if a
    // piece has the same one, it is told of the removal and then of the addition.
    if (KyrVqEdge* model = edge->GetVqEdge())
      model->RemovedFrom(this, KyrVqLinkType::ThroughSubdEdge(edge),
                         KyrIOrxContainer::kKeepDependancies);
    for (int i = 0; i < n; ++i) {
      KyrSubdBoundingEdge* piece = BoundingEdgeAt(pieces, i);
      if (KyrVqCell* model = piece->GetClass())
        model->AddedInto(this, KyrVqLinkType::ThroughSubdEdge(piece));
    }
  } catch (...) {
    // Without this, a failure would leave the changed check setting in force for all later work.
    KyrOrxDebug::CheckUpwardLinksTemporaryChange(checking);
    throw;
  }
  KyrOrxDebug::CheckUpwardLinksTemporaryChange(checking);
}

int KyrVqEdgeDomain::GetNbEdges() {
  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!first) return 0;
  int count = 0;
  KyrSubdBoundingEdge* edge = first;
  // The chain may be a ring or open, so the walk ends on coming back to the first edge or on null.
  // Three edges in a ring give 3, and a single edge that follows itself gives 1.
  do {
    ++count;
    edge = GetNextEdgeInDomain(edge);
  } while (edge && edge != first);
  return count;
}

int KyrVqEdgeDomain::GetNbEdgeOccurrences() {
  // A compact domain answers from the count in its block and stays compact, whereas GetNbEdges
  // would expand it. A compact domain without a block is reported and counts 0.
  if (IsCompactFirstEdge()) {
    void** block = GetCompactBlock();
    if (!block) {
      KyrOrxnull();
      return 0;
    }
    return static_cast<int>(GetCompactCount(block));
  }
  return GetNbEdges();
}

// Adds the bounding edges in chain order to what the array already holds; it is not emptied first,
// and an empty domain adds nothing.
void KyrVqEdgeDomain::ComputeEdges(KyrSubdArrayBoundingEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError();
  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!first) return;
  KyrSubdBoundingEdge* edge = first;
  do {
    edges->Add(edge);
    edge = GetNextEdgeInDomain(edge);
  } while (edge && edge != first);
}

void KyrVqEdgeDomain::Hermetise(const KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrVqEdgeDomain::Hermetise");
}

void KyrVqEdgeDomain::Dishermetise() {
  // Only a domain known to be hermetic has something to undo; any other answer returns at once.
  if (IsHermetic() != KyrSubdBooleanTrue) return;
  KYR_NOT_YET_BUILT("KyrVqEdgeDomain::Dishermetise");
}

void KyrVqEdgeDomain::CleanerDishermetise(KyrSubdBoolean, KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrVqEdgeDomain::CleanerDishermetise");
}

KyrSubdBoundingEdge* KyrVqEdgeDomain::GetFirstGap() {
  // Gaps are looked for only in a hermetic domain; otherwise there is none, which GetNbGaps
  // matches by answering 0.
  if (IsHermetic() != KyrSubdBooleanTrue) return nullptr;
  KYR_NOT_YET_BUILT("KyrVqEdgeDomain::GetFirstGap");
}

int KyrVqEdgeDomain::GetNbGaps() {
  if (IsHermetic() != KyrSubdBooleanTrue) return 0;
  KYR_NOT_YET_BUILT("KyrVqEdgeDomain::GetNbGaps");
}

double KyrVqEdgeDomain::ComputeGap(KyrVqShell*, KyrSubdArrayVqEdgeP*, KyrSubdArrayVqVertexP*,
                                   double&, double&, KyrSubdArrayEdgeGapDataP*,
                                   KyrSubdArrayVertexGapDataP*, int) {
  KYR_NOT_YET_BUILT("KyrVqEdgeDomain::ComputeGap");
}

KyrSubdBoolean KyrVqEdgeDomain::CheckIntersection(KyrSubdCheckParameters*, KyrVqEdgeDomain*,
                                                  KyrSurface*) {
  KYR_NOT_YET_BUILT("KyrVqEdgeDomain::CheckIntersection");
}

bool KyrVqEdgeDomain::CheckIntersection(KyrVqEdgeDomain*, KyrSurface*) {
  KYR_NOT_YET_BUILT("KyrVqEdgeDomain::CheckIntersection");
}

unsigned char KyrVqEdgeDomain::CheckWireSelfIntersection(KyrSurface*, KyrVqBody*) {
  KYR_NOT_YET_BUILT("KyrVqEdgeDomain::CheckWireSelfIntersection");
}
