// The joining of free-edge chains before the admissibility test of the lay-down: open chains
// that meet end to end at a vertex become one chain, so that a wire running along a boundary
// split into several chains is compared with the whole boundary.

#include "KyrOrxnull.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrTopLayDownWiresOnShellOrx.h"
#include "KyrVqVertex.h"

namespace {

// The tag of the model vertex behind `vertex`, 0 when there is none.
int TagOf(KyrSubdBoundingVertex* vertex) {
  KyrVqVertex* model = vertex ? vertex->GetVqVertex() : nullptr;
  return model ? model->GetTag() : 0;
}

// The number of pairs (end of `a`, end of `b`) standing on one model vertex: 0, 1 or 2; -1
// when a vertex cannot be identified.
int CommonVertices(KyrSubdEdge* a, KyrSubdEdge* b) {
  const int a1 = TagOf(a->GetStart());
  const int a2 = TagOf(a->GetEnd());
  const int b1 = TagOf(b->GetStart());
  const int b2 = TagOf(b->GetEnd());
  if (a1 == 0 || a2 == 0 || b1 == 0 || b2 == 0) return -1;
  if (a1 == a2 || b1 == b2) KyrOrxnull(__FILE__, __LINE__);
  return (a1 == b1) + (a1 == b2) + (a2 == b1) + (a2 == b2);
}

KyrSubdArrayEdgeP* Chain(KyrSubdArrayArrayEdgePP& chains, int i) {
  KyrSubdArrayEdgeP* chain = chains[i];
  if (!chain) KyrSubdArrayThrow();
  return chain;
}

KyrSubdEdge* EdgeAt(KyrSubdArrayEdgeP* chain, int i) {
  KyrSubdEdge* edge = (*chain)[i];
  if (!edge) KyrSubdArrayThrow();
  return edge;
}

// Whether a chain of `chain`'s edges closes on itself (TRUE) or is open (FALSE).
KyrSubdBoolean IsClosed(KyrSubdArrayEdgeP* chain) {
  const int n = chain->GetCount();
  if (n == 0) KyrOrxnull(__FILE__, __LINE__);
  KyrSubdEdge* first = EdgeAt(chain, 0);
  if (n == 1) return KyrSubdBooleanFalse;
  const int c = CommonVertices(first, EdgeAt(chain, n - 1));
  if (c == 1) return n >= 3 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  if (c == 2 && n == 2) return KyrSubdBooleanTrue;
  if (c == 0 && n > 2) return KyrSubdBooleanFalse;
  KyrOrxnull(__FILE__, __LINE__);
  return KyrSubdBooleanFalse;
}

// A new chain holding the edges of `chain` in reverse order (the edges are not reoriented).
KyrSubdArrayEdgeP* Reversed(KyrSubdArrayEdgeP* chain) {
  auto* reversed = new KyrSubdArrayEdgeP();
  for (int i = chain->GetCount() - 1; i >= 0; --i) reversed->Add((*chain)[i]);
  return reversed;
}

}  // namespace

void KyrTopLayDownWiresOnShellOrx::JoinFreeEdgeChains(KyrSubdArrayArrayEdgePP* chainArray) {
  if (!chainArray) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrSubdArrayArrayEdgePP& chains = *chainArray;
  if (chains.GetCount() == 0) return;
  KyrSubdArrayBoolean closed;
  KyrSubdArrayInt counts;
  for (int i = 0; i < chains.GetCount(); ++i) {
    closed.Add(IsClosed(Chain(chains, i)));
    counts.Add(Chain(chains, i)->GetCount());
  }
  for (int i = chains.GetCount() - 1; i >= 1; --i) {
    if (closed[i] == KyrSubdBooleanTrue) continue;
    KyrSubdArrayEdgeP* chainI = Chain(chains, i);
    const int ni = chainI->GetCount();
    KyrSubdEdge* fi = EdgeAt(chainI, 0);
    KyrSubdEdge* li = EdgeAt(chainI, ni - 1);
    int contactJ = -1;
    bool iAtLast = false;
    bool jAtFirst = false;
    for (int j = i - 1; j >= 0 && contactJ < 0; --j) {
      if (closed[j] == KyrSubdBooleanTrue) continue;
      KyrSubdArrayEdgeP* chainJ = Chain(chains, j);
      const int nj = chainJ->GetCount();
      KyrSubdEdge* fj = EdgeAt(chainJ, 0);
      KyrSubdEdge* lj = EdgeAt(chainJ, nj - 1);
      // The pairs of ends in their order; a chain of one edge offers its edge once.
      struct Pair {
        KyrSubdEdge* endI;
        KyrSubdEdge* endJ;
        bool iLast;
        bool jFirst;
      };
      Pair pairs[4];
      int n = 0;
      pairs[n++] = {fi, fj, false, true};
      if (nj > 1) pairs[n++] = {fi, lj, false, false};
      if (ni > 1) pairs[n++] = {li, fj, true, true};
      if (ni > 1 && nj > 1) pairs[n++] = {li, lj, true, false};
      for (int p = 0; p < n; ++p) {
        const int common = CommonVertices(pairs[p].endI, pairs[p].endJ);
        if (common == -1) {
          KyrOrxnull(__FILE__, __LINE__);
          continue;
        }
        if (common >= 1) {
          contactJ = j;
          iAtLast = pairs[p].iLast;
          jAtFirst = pairs[p].jFirst;
          break;
        }
      }
    }
    if (contactJ < 0) continue;
    KyrSubdArrayEdgeP* chainJ = Chain(chains, contactJ);
    if (jAtFirst) {
      KyrSubdArrayEdgeP* reversed = Reversed(chainJ);
      delete chainJ;
      chainJ = reversed;
      chains[contactJ] = chainJ;
    }
    KyrSubdArrayEdgeP* reversedI = iAtLast ? Reversed(chainI) : nullptr;
    KyrSubdArrayEdgeP* appended = reversedI ? reversedI : chainI;
    for (int e = 0; e < appended->GetCount(); ++e) chainJ->Add((*appended)[e]);
    chains.RemoveByIndex(i);
    closed.RemoveByIndex(i);
    counts.RemoveByIndex(i);
    delete chainI;
    delete reversedI;
    closed[contactJ] = IsClosed(chainJ);
    counts[contactJ] = chainJ->GetCount();
  }
}
