// Flags of an edge domain and the circular chain of its bounding edges.
#include "KyrOrxDynObject.h"
#include "KyrOrxTopoWeakLink.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqThrowModelError.h"

namespace {

// Raised by ChainReplace when the only edge of a ring has neither orientation, so that the order
// of its replacements cannot be decided.
constexpr unsigned kOrientationError = 0x20006;

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// Reads the occurrence directly, so it must not be null; GetNextEdgeInDomain tests the link before
// asking.
bool IsGap(const KyrSubdOccurence* occurrence) {
  return occurrence->GetSubdType() == KyrSubdOccurence::kVirtualEdgeType;
}

}  // namespace

// Flags ------------------------------------------------------------------------------------------

KyrSubdBoolean KyrVqEdgeDomain::IsHermetic() const {
  // While this flag is set CloseBoundary refuses to run, and GetNextEdgeInDomain may step over
  // virtual edges.
  return HasEdgeDomainFlag(kHermeticFlag) ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}
void KyrVqEdgeDomain::SetIsHermetic() { SetEdgeDomainFlag(kHermeticFlag, true); }
void KyrVqEdgeDomain::UnsetIsHermetic() { SetEdgeDomainFlag(kHermeticFlag, false); }

// When set together with the hermetic flag, it stops GetNextEdgeInDomain from skipping virtual
// edges.
KyrSubdBoolean KyrVqEdgeDomain::IsFrozenAndNaturalyHermetic() const {
  return HasEdgeDomainFlag(kFrozenAndNaturalyHermeticFlag) ? KyrSubdBooleanTrue
                                                           : KyrSubdBooleanFalse;
}
void KyrVqEdgeDomain::SetIsFrozenAndNaturalyHermetic() {
  SetEdgeDomainFlag(kFrozenAndNaturalyHermeticFlag, true);
}
void KyrVqEdgeDomain::UnSetIsFrozenAndNaturalyHermetic() {
  SetEdgeDomainFlag(kFrozenAndNaturalyHermeticFlag, false);
}

// "Done" and "adjacent vertices established" are one and the same bit: setting or clearing either
// changes what GetDone answers.
short KyrVqEdgeDomain::GetDone() const { return HasEdgeDomainFlag(kDoneFlag) ? 1 : 0; }
void KyrVqEdgeDomain::SetDone(short done) { SetEdgeDomainFlag(kDoneFlag, done != 0); }
void KyrVqEdgeDomain::SetAdjacentVertexEtablished() { SetEdgeDomainFlag(kDoneFlag, true); }
void KyrVqEdgeDomain::UnsetAdjacentVertexEtablished() { SetEdgeDomainFlag(kDoneFlag, false); }

// Tells how `definition_` must be read: as a block of slots when the flag is set, as the first
// bounding edge when it is clear. Casting it without this test would take one for the other.
short KyrVqEdgeDomain::IsCompactFirstEdge() const {
  return HasEdgeDomainFlag(kCompactFirstEdgeFlag) ? 1 : 0;
}
void KyrVqEdgeDomain::SetCompactEdges(void** block) {
  definition_ = block;
  SetEdgeDomainFlag(kCompactFirstEdgeFlag, true);
}
// Changes the flag alone, so `definition_` must already hold a block. SetCompactEdges changes both
// together.
void KyrVqEdgeDomain::SetCompactFirstEdge() { SetEdgeDomainFlag(kCompactFirstEdgeFlag, true); }
void KyrVqEdgeDomain::UnsetCompactFirstEdge() { SetEdgeDomainFlag(kCompactFirstEdgeFlag, false); }

// Kept in a flag of its own, so SetFirstEdge does not clear it when it ends the compact state.
short KyrVqEdgeDomain::DefinitionWasCompacted() const {
  return HasEdgeDomainFlag(kCompactedFlag) ? 1 : 0;
}
void KyrVqEdgeDomain::SetDefinitionWasCompacted(short compacted) {
  SetEdgeDomainFlag(kCompactedFlag, compacted != 0);
}

// Stores the start of the ring and ends the compact state in one step. A null edge makes the
// domain empty. The links of the edges are not touched.
void KyrVqEdgeDomain::SetFirstEdge(KyrSubdBoundingEdge* edge) {
  definition_ = edge;
  SetEdgeDomainFlag(kCompactFirstEdgeFlag, false);
}

// May change the stored form of the domain, since it expands first; GetFirstEdgeNoExpand leaves it
// as it is.
KyrSubdBoundingEdge* KyrVqEdgeDomain::GetFirstEdge() {
  ExpandDefinition();
  return static_cast<KyrSubdBoundingEdge*>(definition_);
}

void** KyrVqEdgeDomain::GetCompactBlock() const {
  return IsCompactFirstEdge() ? static_cast<void**>(definition_) : nullptr;
}

// The count sits in the low 32 bits of slot 0, and higher bits are masked off. With 64-bit
// pointers, a slot holding 0x0000000500000003 gives 3. A null block counts as empty.
unsigned KyrVqEdgeDomain::GetCompactCount(void* const* block) {
  if (!block) return 0;
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block[0]) & 0xFFFFFFFFu);
}

// One slot holds the count, followed by one slot per edge, or two per edge for a loop. Three edges
// take 4 slots, or 7 in a loop.
unsigned KyrVqEdgeDomain::CompactSlotCount(unsigned count) const {
  return IsLoopKind() ? 2 * count + 1 : count + 1;
}

// Walks ------------------------------------------------------------------------------------------

KyrSubdBoundingEdge* KyrVqEdgeDomain::GetNextEdgeInDomain(KyrSubdBoundingEdge* edge) const {
  if (!edge) return nullptr;
  KyrSubdBoundingEdge* next = edge->GetNextLink();
  // Virtual edges are stepped over only in a hermetic domain that is not also marked frozen and
  // naturally hermetic. Elsewhere the raw link is followed, virtual edge or not. The ring has no
  // null end, so callers must stop when they meet the first edge again.
  const bool skipsGaps =
      IsHermetic() == KyrSubdBooleanTrue && IsFrozenAndNaturalyHermetic() != KyrSubdBooleanTrue;
  if (!next || (skipsGaps && IsGap(next))) return edge->GetNextInEdgeDomainBis();
  return next;
}

KyrSubdBoundingEdge* KyrVqEdgeDomain::GetPreviousEdgeInDomain(KyrSubdBoundingEdge* edge) const {
  return edge ? edge->GetPreviousInEdgeDomain() : nullptr;
}

KyrSubdBoundingEdge* KyrVqEdgeDomain::GetFirstEdgeNoExpand() const {
  // Null means either an empty domain or a compact one. Callers that need to tell them apart call
  // ExpandDefinition first.
  return IsCompactFirstEdge() ? nullptr : static_cast<KyrSubdBoundingEdge*>(definition_);
}

KyrSubdBoundingEdge* KyrVqEdgeDomain::GetLastEdgeNoExpand() const {
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  // The last edge is not stored: in a ring it is the one linked before the first. A lone edge is
  // its own last edge.
  return first ? first->GetPreviousLink() : nullptr;
}

// Chain primitives -------------------------------------------------------------------------------

// Tells the change tracking that the domain's definition changed, unless the domain is frozen.
namespace {
void NoteDefinitionChange(KyrVqEdgeDomain* domain) {
  const KyrOrxDynObject* dyn = domain->GetDynObject();
  if (dyn && dyn->AsksDifferenceTracking() && !domain->IsFrozen()) domain->SetDiff_Modified();
}
}  // namespace

// Links the edge behind `anchor`, or makes it the whole ring when `anchor` is null. The first edge
// does not move when an anchor is given, so inserting behind the last edge appends.
void KyrVqEdgeDomain::ChainInsertAfter(KyrSubdBoundingEdge* edge, KyrSubdBoundingEdge* anchor) {
  ExpandDefinition();
  if (!edge) {
    KyrOrxnull();
    return;
  }
  if (edge->IsInsertedInDomain()) KyrOrxnull();
  // The edge must arrive without links, because overwriting them would break the ring it still
  // belonged to.
  if (edge->GetPreviousLink() || edge->GetNextLink()) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (anchor) {
    if (!first || anchor->ReturnEdgeDomain() != this || !anchor->GetPreviousLink() ||
        !anchor->GetNextLink())
      KyrSubdBlockThrowInternalError();
    // The successor is read before the anchor's link is overwritten. In a ring of A alone it is A
    // itself, and inserting B leaves A and B linked to each other both ways.
    KyrSubdBoundingEdge* next = anchor->GetNextLink();
    edge->SetPreviousInEdgeDomain(anchor);
    edge->SetNextInEdgeDomain(next);
    next->SetPreviousInEdgeDomain(edge);
    anchor->SetNextInEdgeDomain(edge);
  } else {
    // A null anchor is accepted for an empty chain only, as the existing ring would otherwise be
    // lost when the first edge is replaced.
    if (first) KyrSubdBlockThrowInternalError();
    // The lone edge is linked to itself, so walks come back to it after one step and the last edge
    // can be found from the first.
    edge->SetPreviousInEdgeDomain(edge);
    edge->SetNextInEdgeDomain(edge);
    SetFirstEdge(edge);
  }
  edge->SetEdgeDomain(this);
  edge->SetInsertedInDomain();
  NoteDefinitionChange(this);
}

void KyrVqEdgeDomain::ChainInsertBefore(KyrSubdBoundingEdge* edge, KyrSubdBoundingEdge* anchor) {
  ExpandDefinition();
  if (!edge) {
    KyrOrxnull();
    return;
  }
  if (edge->IsInsertedInDomain()) KyrOrxnull();
  if (edge->GetPreviousLink() || edge->GetNextLink()) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (anchor) {
    if (!first || anchor->ReturnEdgeDomain() != this || !anchor->GetNextLink())
      KyrSubdBlockThrowInternalError();
    KyrSubdBoundingEdge* previous = anchor->GetPreviousLink();
    if (!IsLive(previous)) KyrSubdBlockThrowInternalError();
    edge->SetPreviousInEdgeDomain(previous);
    edge->SetNextInEdgeDomain(anchor);
    previous->SetNextInEdgeDomain(edge);
    anchor->SetPreviousInEdgeDomain(edge);
    // The place before the first edge is also the place behind the last one. Only moving the start
    // of the ring makes the new edge the first and not the last.
    if (anchor == first) SetFirstEdge(edge);
  } else {
    if (first) KyrSubdBlockThrowInternalError();
    edge->SetPreviousInEdgeDomain(edge);
    edge->SetNextInEdgeDomain(edge);
    SetFirstEdge(edge);
  }
  edge->SetEdgeDomain(this);
  edge->SetInsertedInDomain();
}

// Takes the edge out of the ring and clears its links, flag and domain, but does not destroy it.
void KyrVqEdgeDomain::ChainRemove(KyrSubdBoundingEdge* edge) {
  ExpandDefinition();
  if (!IsLive(edge)) {
    KyrOrxnull();
    return;
  }
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!first) {
    KyrOrxnull();
    return;
  }
  if (edge->ReturnEdgeDomain() && edge->ReturnEdgeDomain() != this)
    KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* previous = edge->GetPreviousLink();
  KyrSubdBoundingEdge* next = edge->GetNextLink();
  if (!previous || !next) KyrSubdBlockThrowInternalError();
  // The start moves on when the first edge leaves: from A, B, C without A, the ring starts at B
  // and C links back to B. Removing the only edge leaves the domain empty.
  if (edge == first) SetFirstEdge(next != edge ? next : nullptr);
  if (next != edge) {
    previous->SetNextInEdgeDomain(next);
    next->SetPreviousInEdgeDomain(previous);
  }
  edge->SetPreviousInEdgeDomain(nullptr);
  edge->SetNextInEdgeDomain(nullptr);
  // The occurrences lying weakly on the domain through the edge or its end vertices go with it.
  if (HasSomeWeakReference())
    if (KyrOrxTopoWeakLink* table = KyrOrxTopoWeakLink::Find(GetContainer()))
      table->RemovalNotification(this, static_cast<KyrSubdOccurence*>(edge));
  // The domain is cleared after the weak link table has been notified, so the edge still names
  // this domain during that call.
  edge->UnsetInsertedInDomain();
  edge->SetEdgeDomain(nullptr);
}

// An empty array would leave the neighbours of `edge` unlinked (a broken ring) and, for a
// one-element chain, read an element that does not exist: it is refused before anything changes.
void KyrVqEdgeDomain::ChainReplace(KyrSubdBoundingEdge* edge,
                                   KyrSubdArrayOccurenceP* replacements, int detectDegenerate) {
  if (!IsLive(edge)) {
    KyrOrxnull();
    return;
  }
  if (!replacements) {
    KyrOrxnull();
    return;
  }
  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!first || !edge->IsInsertedInDomain()) {
    KyrOrxnull();
    return;
  }
  if (edge->ReturnEdgeDomain() && edge->ReturnEdgeDomain() != this)
    KyrSubdBlockThrowInternalError();
  if (!edge->GetPreviousLink() || !edge->GetNextLink()) {
    KyrOrxnull();
    return;
  }
  const int n = replacements->GetCount();
  if (n == 0)
    KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kInvalidUpwardModelling,
                                     "ChainReplace", "KyrVqEdgeDomain"));

  const KyrSubdBoolean orientation = edge->GetOriVsEdgeDomain();
  // Both neighbours are read now, because the edge's own links are cleared at the end.
  KyrSubdBoundingEdge* successor = GetNextEdgeInDomain(edge);
  KyrSubdBoundingEdge* predecessor = GetPreviousEdgeInDomain(edge);
  // Each access checks the entry: a null one or one that is not a bounding edge raises an error.
  // The checking pass below meets such entries before a link is changed.
  auto element = [&](int i) -> KyrSubdBoundingEdge* {
    KyrSubdOccurence* occurrence = static_cast<const KyrSubdArrayOccurenceP&>(*replacements)[i];
    if (!occurrence) KYR_THROW(KyrSubdInternalError(0x2000d));
    KyrSubdBoundingEdge* bounding = occurrence->CastToBoundingEdge();
    if (!bounding) KyrSubdBlockThrowInternalError();
    return bounding;
  };
  const bool alone = predecessor == edge;
  if (alone) {
    if (edge != first) KyrSubdBlockThrowInternalError();
    if (orientation == KyrSubdBooleanTrue) {
      successor = element(0);
      predecessor = element(n - 1);
    } else if (orientation == KyrSubdBooleanFalse) {
      successor = element(n - 1);
      predecessor = element(0);
    } else {
      // A lone edge without a definite orientation is refused. One with neighbours is simply taken
      // out, and its replacements are not placed.
      KyrSubdBlockThrowInternalError(kOrientationError);
    }
  }

  // The run is checked whole before the chain changes.
  const bool forwards = orientation == KyrSubdBooleanTrue;
  const bool backwards = orientation == KyrSubdBooleanFalse;
  if (forwards || backwards) {
    for (int i = 0; i < n; ++i) {
      KyrSubdBoundingEdge* piece = element(i);
      // A clone of e already names this domain (the clone copies e's domain); an element
      // inserted somewhere, or named by another domain, cannot be placed.
      if (piece->IsInsertedInDomain() ||
          (piece->ReturnEdgeDomain() && piece->ReturnEdgeDomain() != this))
        KyrSubdBlockThrowInternalError();
    }
  }

  // A lone edge has no neighbour to hang the run on, so it starts from null and is closed on
  // itself after the loop.
  KyrSubdBoundingEdge* before = alone ? nullptr : predecessor;
  KyrSubdBoundingEdge* firstInserted = nullptr;
  KyrSubdBoundingEdge* lastInserted = nullptr;
  if (forwards || backwards) {
    for (int k = 0; k < n; ++k) {
      // The array follows the edge's own direction, so a reversed edge has its run laid from the
      // last element to the first. Replacing the edge between A and D by p, q, r gives A, p, q, r,
      // D forwards and A, r, q, p, D backwards.
      KyrSubdBoundingEdge* piece = element(forwards ? k : n - 1 - k);
      piece->SetEdgeDomain(this);
      piece->SetInsertedInDomain();
      if (before) {
        before->SetNextInEdgeDomain(piece);
        piece->SetPreviousInEdgeDomain(before);
      }
      if (!firstInserted) firstInserted = piece;
      lastInserted = piece;
      before = piece;
    }
    if (alone) {
      lastInserted->SetNextInEdgeDomain(firstInserted);
      firstInserted->SetPreviousInEdgeDomain(lastInserted);
    } else {
      lastInserted->SetNextInEdgeDomain(successor);
      successor->SetPreviousInEdgeDomain(lastInserted);
    }
    // Runs after the whole run is linked, and follows the raw links so that it visits the new
    // pieces only, up to the last inserted one.
    if (detectDegenerate)
      for (KyrSubdBoundingEdge* piece = firstInserted;; piece = piece->GetNextLink()) {
        piece->DetectDegeneratedEdge();
        if (piece == lastInserted) break;
      }
  } else {
    // Without a definite orientation nothing can be placed: the ring closes over the hole.
    predecessor->SetNextInEdgeDomain(successor);
    successor->SetPreviousInEdgeDomain(predecessor);
  }
  // The start of the domain stays at the same place in the ring: it passes to what now follows the
  // predecessor, or to the first placed piece when the edge was alone.
  if (edge == first) SetFirstEdge(alone ? firstInserted : GetNextEdgeInDomain(predecessor));
  // Cleared links are what the insertion methods demand, so the replaced edge can be placed again.
  edge->SetPreviousInEdgeDomain(nullptr);
  edge->SetNextInEdgeDomain(nullptr);
  edge->UnsetInsertedInDomain();
  edge->SetEdgeDomain(nullptr);
}

// Swaps the two links of each edge while the first edge stays the first: A, B, C becomes A, C, B.
// The orientations of the edges in the domain are not changed.
void KyrVqEdgeDomain::ChainReverse() {
  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!first) return;
  KyrSubdBoundingEdge* edge = first;
  do {
    // The old successor is kept because the next line overwrites it, and the walk goes on in the
    // old direction until it is back at the first edge.
    KyrSubdBoundingEdge* next = edge->GetNextLink();
    edge->SetNextInEdgeDomain(edge->GetPreviousLink());
    edge->SetPreviousInEdgeDomain(next);
    edge = next;
  } while (edge && edge != first);
}
