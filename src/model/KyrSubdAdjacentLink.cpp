// The adjacency records between edge curves across a shell, and the rings that hold them.

#include "KyrSubdAdjacentLink.h"

#include <memory>

#include "KyrDomain.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqScanAdjacentLink.h"
#include "KyrVqShell.h"

KYR_SUBD_DEFINE_POOL(KyrSubdAdjacentLink);

namespace {

constexpr unsigned kInconsistentRing = 0x20001;

// Takes `link` out of the ring of `edge`, moving the edge's head off it.
void UnlinkFromEdge(KyrSubdAdjacentLink* link, KyrSubdEdgeCurve* edge) {
  if (!KyrSubdOccurence::IsLive(edge)) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // An edge's ring is linked one way only, so the record before `link` is found by walking right
  // round. The walk ends only if `link` really is in this ring.
  KyrSubdAdjacentLink* before = link;
  while (before->NextFor(edge) != link) before = before->NextFor(edge);
  // The record is its own predecessor, so it was the only one and the ring becomes empty.
  if (before == link) {
    edge->SetAdjacentLinks(nullptr);
    return;
  }
  // In a ring A, B, C, taking out B makes A point to C; if B was the head, A becomes the head.
  before->NextFor(edge) = link->NextFor(edge);
  if (edge->GetAdjacentLinks() == link) edge->SetAdjacentLinks(before);
}

// Takes `link` out of its shell's ring, moving the shell's head off it.
void UnlinkFromShell(KyrSubdAdjacentLink* link) {
  KyrVqShell* shell = link->shell;
  if (!shell) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The shell's ring is linked both ways, so the neighbours are at hand and no walk is needed.
  KyrSubdAdjacentLink* previous = link->previousInShell;
  KyrSubdAdjacentLink* next = link->nextInShell;
  if (!previous || !next) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (previous == link) {
    // The only record of a ring must also be the shell's head; anything else means the ring and
    // the shell disagree.
    if (shell->GetAdjacentLinks() != link) KyrSubdBlockThrowInternalError(kInconsistentRing);
    shell->SetAdjacentLinks(nullptr);
    return;
  }
  previous->nextInShell = next;
  next->previousInShell = previous;
  if (shell->GetAdjacentLinks() == link) shell->SetAdjacentLinks(previous);
}

// Takes `link` out of all its rings and frees it.
void DropLink(KyrSubdAdjacentLink* link) {
  // The edge rings are left while first and second are still set, because NextFor chooses the
  // field to follow by them.
  UnlinkFromEdge(link, link->first);
  // A record naming one curve on both sides is unlinked once; a second walk could never come back
  // to the record.
  if (link->second != link->first) UnlinkFromEdge(link, link->second);
  UnlinkFromShell(link);
  *link = KyrSubdAdjacentLink{};
  delete link;
}

// Puts `link` into the ring of `edge`, right after its head, or makes it the ring.
bool LinkIntoEdge(KyrSubdAdjacentLink* link, KyrSubdEdgeCurve* edge) {
  // Relies on the record already pointing to itself for this edge: with no head, it then forms a
  // complete ring of one.
  KyrSubdAdjacentLink* head = edge->GetAdjacentLinks();
  if (!head) {
    edge->SetAdjacentLinks(link);
    return true;
  }
  KyrSubdAdjacentLink* oldNext = head->NextFor(edge);
  if (!oldNext) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // The new record takes over the head's successor before the head is pointed at it; the other
  // order would lose the rest of the ring.
  link->NextFor(edge) = oldNext;
  head->NextFor(edge) = link;
  return true;
}

}  // namespace

// One record sits in the rings of two curves, with a separate next field for each. The answer is a
// reference, so callers can also relink through it; a curve the record does not name is an
// internal error.
KyrSubdAdjacentLink*& KyrSubdAdjacentLink::NextFor(const KyrSubdEdgeCurve* edge) {
  if (edge == first) return nextForFirst;
  if (edge == second) return nextForSecond;
  KyrSubdBlockThrowInternalError(kInconsistentRing);
}

KyrSubdEdgeCurve* KyrSubdEdgeGetAdjacentEdge(KyrSubdEdgeCurve* edge, KyrVqShell* shell, int build) {
  if (!KyrSubdOccurence::IsLive(edge) || !shell) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // First the existing records: the ring is followed from the head until it comes back to it,
  // looking for the shell.
  if (KyrSubdAdjacentLink* head = edge->GetAdjacentLinks()) {
    KyrSubdAdjacentLink* link = head;
    do {
      if (link->shell == shell) {
        KyrSubdEdgeCurve* other = KyrSubdAdjacentLinkGetOther(link, edge);
        if (other) return other;
        break;
      }
      link = link->NextFor(edge);
    } while (link && link != head);
  }
  // With `build` 0 this is a plain lookup. KyrSubdEdgeCheckAdjacency and the repeated lookup below
  // pass 0, which keeps the two functions from calling each other without end.
  if (!build) return nullptr;
  // Not recorded yet: the uses of the model edge in the shell's loops are paired across the
  // shell and each pair recorded, then the record is looked up again.
  KyrVqCell* cell = edge->GetClass();
  // Only a curve whose class is a cell of dimension 1 has a model edge to search from; otherwise
  // there is no answer.
  KyrVqEdge* model = cell && cell->GetDimension() == 1 ? cell->CastToEdge() : nullptr;
  if (!model) return nullptr;
  KyrVqBody* body = model->GetUpwardLinksBody();
  // The edge and the shell must be linked to the same body, or the search up to the shell would
  // make no sense.
  if (!body || body != shell->GetUpwardLinksBody()) KyrSubdBlockThrowInternalError(kInconsistentRing);
  std::unique_ptr<KyrVqScanAdjacentLink> scanner(new KyrVqScanAdjacentLink(model, 1));
  model->Up(KyrVqTopology::ScanSearch, KyrVqTopology::ActionSearchPaths, scanner.get(), shell, 0);
  // Entry i of the positive uses faces entry i of the negative uses; each such pair becomes one
  // record.
  for (int i = 0; i < scanner->GetNumberOfPairs(); ++i) {
    KyrSubdEdgeCurve* first = scanner->GetPositive()[static_cast<size_t>(i)]->CastToEdgeCurve();
    KyrSubdEdgeCurve* second = scanner->GetNegative()[static_cast<size_t>(i)]->CastToEdgeCurve();
    if (!first || !second) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdEdgeCheckAdjacency(first, second, shell);
  }
  scanner.reset();
  // Still null when no recorded pair holds this curve.
  return KyrSubdEdgeGetAdjacentEdge(edge, shell, 0);
}

// Records that `a` and `b` face each other across `shell`. Answers 1 when that was already
// recorded, 0 when a new record was made and -1 after a null report or a failed insertion.
int KyrSubdEdgeCheckAdjacency(KyrSubdEdgeCurve* a, KyrSubdEdgeCurve* b, KyrVqShell* shell) {
  if (!KyrSubdOccurence::IsLive(a) || !KyrSubdOccurence::IsLive(b) || !shell) {
    KyrOrxnull(__FILE__, __LINE__);
    return -1;
  }
  KyrSubdEdgeCurve* facingA = KyrSubdEdgeGetAdjacentEdge(a, shell, 0);
  KyrSubdEdgeCurve* facingB = KyrSubdEdgeGetAdjacentEdge(b, shell, 0);
  if (facingA == b && facingB == a) return 1;
  // In one shell a curve faces a single other curve, so if either already has a different partner,
  // the new pair contradicts the records.
  if (facingA || facingB) KyrSubdBlockThrowInternalError(kInconsistentRing);
  // Both curves must be uses of the same model cell, and that cell must exist.
  if (!a->GetClass() || a->GetClass() != b->GetClass()) {
    KyrOrxnull(__FILE__, __LINE__);
    return -1;
  }
  auto* link = new KyrSubdAdjacentLink;
  if (!link) {
    KyrOrxnull(__FILE__, __LINE__);
    return -1;
  }
  link->first = a;
  link->second = b;
  link->shell = shell;
  // Every link field starts on the record itself, making it a ring of one in each ring;
  // LinkIntoEdge and the shell branch below depend on this.
  link->nextForFirst = link->nextForSecond = link->previousInShell = link->nextInShell = link;
  if (!LinkIntoEdge(link, a) || !LinkIntoEdge(link, b)) return -1;
  if (KyrSubdAdjacentLink* head = shell->GetAdjacentLinks()) {
    link->nextInShell = head->nextInShell;
    link->previousInShell = head;
    // This must come before the next line, since both go through head->nextInShell. With a lone
    // head, head->nextInShell is head itself, so its previous and then its next become `link`,
    // giving a ring of two.
    head->nextInShell->previousInShell = link;
    head->nextInShell = link;
  } else {
    shell->SetAdjacentLinks(link);
  }
  return 0;
}

// The curve must be one of the two the record names; any other raises the internal error instead
// of answering null.
KyrSubdEdgeCurve* KyrSubdAdjacentLinkGetOther(const KyrSubdAdjacentLink* link,
                                              const KyrSubdEdgeCurve* edge) {
  if (edge == link->first) return link->second;
  if (edge == link->second) return link->first;
  KyrSubdBlockThrowInternalError(kInconsistentRing);
}

void KyrSubdAdjacentLinkGetFields(const KyrSubdAdjacentLink* link, KyrSubdEdgeCurve*& first,
                                  KyrSubdEdgeCurve*& second, KyrVqShell*& shell) {
  first = link->first;
  second = link->second;
  shell = link->shell;
}

// Each drop moves the edge's head to another record or clears it, so the loop ends with an empty
// ring. The records also leave the rings of the facing curves and of their shells.
void KyrSubdEdgeRemoveAdjacentLinks(KyrSubdEdgeCurve* edge) {
  if (!KyrSubdOccurence::IsLive(edge)) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  while (KyrSubdAdjacentLink* link = edge->GetAdjacentLinks()) DropLink(link);
}

// Empties the shell's ring in the same way, which also removes its records from the curves on both
// sides.
void KyrVqShellRemoveAdjacentLinks(KyrVqShell* shell) {
  if (!shell) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  while (KyrSubdAdjacentLink* link = shell->GetAdjacentLinks()) DropLink(link);
}

// The records are dropped edge by edge along every loop of the face; the next lookup with
// build makes the ones still true again.
void KyrVqShellRebuildAdjacentLinks(KyrVqFace* face) {
  if (!face) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (int i = 1; i <= face->GetNbDomains(); ++i) {
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(face->GetDomain(i));
    KyrVqEdgeDomain* loop = domain ? domain->CastToEdgeDomain() : nullptr;
    if (!loop) continue;
    // The walk below starts with GetFirstEdgeNoExpand, which by its name does not expand, so the
    // definition is expanded first.
    loop->ExpandDefinition();
    KyrSubdBoundingEdge* first = loop->GetFirstEdgeNoExpand();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      if (KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve(); curve && curve->GetAdjacentLinks())
        KyrSubdEdgeRemoveAdjacentLinks(curve);
      // Only adjacency records have been freed at this point, not bounding edges, so the walk can
      // go on from `edge`.
      edge = loop->GetNextEdgeInDomain(edge);
      // A closed loop comes back to its first edge; without this test the walk would not end. An
      // open one ends on null.
      if (edge == first) break;
    }
  }
}

// The next record of `from` is read before the record stops naming it.
void KyrSubdEdgeCurveTransferAdjacentLinks(KyrSubdEdgeCurve* from, KyrSubdEdgeCurve* to) {
  // The target must have no records of its own, because its head is simply overwritten and two
  // rings are not merged.
  if (!KyrSubdOccurence::IsLive(from) || !KyrSubdOccurence::IsLive(to) ||
      to->GetAdjacentLinks()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrSubdAdjacentLink* head = from->GetAdjacentLinks();
  if (!head) return;
  KyrSubdAdjacentLink* link = head;
  do {
    KyrSubdAdjacentLink* next = link->NextFor(from);
    // The new curve takes the same side as the old one, so the next field of that side still holds
    // the ring and no link has to change.
    if (link->first == from)
      link->first = to;
    else
      link->second = to;
    link = next;
  } while (link && link != head);
  to->SetAdjacentLinks(head);
  // Without this, `from` would still lead to records that no longer name it, and NextFor would
  // raise an error on them.
  from->SetAdjacentLinks(nullptr);
}

void KyrVqShellTransferAdjacentLinks(KyrVqShell* from, KyrVqShell* to) {
  // As for curves, the target shell must start without records, since its head is overwritten.
  if (!from || !to || to->GetAdjacentLinks()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrSubdAdjacentLink* head = from->GetAdjacentLinks();
  if (!head) return;
  KyrSubdAdjacentLink* link = head;
  do {
    link->shell = to;
    // The shell's links do not depend on which shell the record names, so the step can follow the
    // renaming here, unlike in a curve's ring.
    link = link->nextInShell;
  } while (link && link != head);
  to->SetAdjacentLinks(head);
  from->SetAdjacentLinks(nullptr);
}
