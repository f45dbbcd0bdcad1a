// Records of the filling edges that the fast run keeps per unordered pair of end vertices.

#include "KyrFillingEdgeRecord.h"

#include "KyrEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"

// Keeps the edge chains between two end vertices in one fixed direction, from first_ to second_,
// whichever way the caller names the ends. AddFillingEdges turns a chain round on the way in when
// the ends come swapped, and GetFillingEdges picks a chain by the curve its edges carry and turns
// it round again on the way out. The record owns the chain arrays, but it never deletes the edges
// they point to.
KyrFillingEdgeRecord::KyrFillingEdgeRecord(const void* first, const void* second)
    : first_(first), second_(second) {}

// Destructors are noexcept by default, so without noexcept(false) the error raised at the end
// would terminate the program.
KyrFillingEdgeRecord::~KyrFillingEdgeRecord() noexcept(false) {
  bool missing = false;
  for (int i = 0; i < chains_.GetCount(); ++i) {
    if (!chains_[i]) missing = true;
    delete chains_[i];
    chains_[i] = nullptr;
  }
  // The chains that exist are gone before the missing one is reported.
  if (missing) KyrSubdBlockThrowInternalError(0x2000d);
}

bool KyrFillingEdgeRecord::IsSamePair(const KyrFillingEdgeRecord* one,
                                      const KyrFillingEdgeRecord* other) {
  if (!one || !other) return false;
  return (one->first_ == other->first_ && one->second_ == other->second_) ||
         (one->first_ == other->second_ && one->second_ == other->first_);
}

void KyrFillingEdgeRecord::AddFillingEdges(const void* a, const void* b, KyrVqEdge* const* edges,
                                           int count) {
  // A null `edges` is accepted with count 0. That stores an empty chain, which later qualifies for
  // every reference curve because no edge can rule it out.
  if (count < 0 || (count > 0 && !edges)) KyrSubdBlockThrowInternalError();
  bool forward;
  if (a == first_ && b == second_)
    forward = true;
  else if (a == second_ && b == first_)
    forward = false;
  else
    KyrSubdBlockThrowInternalError();
  // All edges are checked before anything is stored, so a null edge leaves the record unchanged.
  for (int i = 0; i < count; ++i)
    if (!edges[i]) KyrSubdBlockThrowInternalError(0x2000d);
  auto* chain = new KyrSubdArrayVqEdgeP(count);
  if (!chain) KyrSubdBlockThrowInternalError();
  chains_.Add(chain);
  for (int i = 0; i < count; ++i) chain->Add(edges[forward ? i : count - 1 - i]);
}

bool KyrFillingEdgeRecord::GetFillingEdges(const void* a, const void* b,
                                           const KyrCurve* reference,
                                           KyrSubdArrayVqEdgeP& out) const {
  const KyrSubdArrayVqEdgeP* found = nullptr;
  // The scan goes on after a match, because a second qualifying chain must be detected.
  for (int i = 0; i < chains_.GetCount(); ++i) {
    const KyrSubdArrayVqEdgeP* chain = chains_[i];
    if (!chain) KyrSubdBlockThrowInternalError(0x2000d);
    bool qualifies = true;
    for (int e = 0; e < chain->GetCount() && qualifies; ++e) {
      KyrVqEdge* edge = (*chain)[e];
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      const KyrEdgeCurve* curve = edge->GetCurve();
      if (!curve) KyrSubdBlockThrowInternalError();
      qualifies = curve->HasCurve(reference);
    }
    if (!qualifies) continue;
    if (found) KyrSubdBlockThrowInternalError();
    found = chain;
  }
  if (!found) return false;
  // The ends are checked only once a chain is found, so a foreign pair without a qualifying chain
  // gets false, not an error.
  bool forward;
  if (a == first_ && b == second_)
    forward = true;
  else if (a == second_ && b == first_)
    forward = false;
  else
    KyrSubdBlockThrowInternalError();
  const int count = found->GetCount();
  for (int i = 0; i < count; ++i) {
    // A stored chain e0, e1, e2 asked for from second_ to first_ is appended as e2, e1, e0.
    KyrVqEdge* edge = (*found)[forward ? i : count - 1 - i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    out.Add(edge);
  }
  return true;
}
