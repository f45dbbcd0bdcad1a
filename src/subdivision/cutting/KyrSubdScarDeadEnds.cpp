// The dead-end chains of the scar graph: which chains end nowhere, their removal pass after
// pass, the tests that decide one chain, and the closing of scars that stop on free edges.

#include <algorithm>
#include <exception>
#include <vector>

#include "KyrError.h"
#include "KyrHashTableWithIntListAssoc.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBarP.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConnector.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdScarGraph.h"
#include "KyrSubdScarGraphTools.h"
#include "KyrSubdSession.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using namespace KyrSubdScarGraphTools;

namespace {

bool IsProjectionKind(KyrSubdOperation kind) {
  // Kinds outside these three, and these three too below the projection level, leave ProfileShell
  // free to answer the support shell.
  return kind == KyrSubdOperationPosage || kind == KyrSubdOperationProjection ||
         kind == KyrSubdOperationSmartProjection;
}

// The support shell in the profile-on-axis context, by the level `level` of the caller's name.
KyrVqShell* ProfileShell(KyrSubdParameters* parameters, int level) {
  // A non-null answer switches on the extra profile handling in KyrSubdComputeDeadEnds and
  // KyrSubdDecideChainDeadEnd. It takes a support shell, a level of at least Revol_ProfileOnAxis
  // and a shell without a composite. From Projection_ProfileOnAxis on, the three projection kinds
  // are left out again, so for them the answer is non-null only between the two levels.
  KyrVqShell* shell = parameters->_SupportShell;
  if (!shell || level < KyrOrxVersionLevel_Revol_ProfileOnAxis) return nullptr;
  if (level >= KyrOrxVersionLevel_Projection_ProfileOnAxis &&
      IsProjectionKind(parameters->_OperationType))
    return nullptr;
  return shell->GetComposite() ? nullptr : shell;
}

// An empty slot is an internal error here, so callers use the returned chain without testing it.
// The index itself is not checked.
KyrSubdArrayEdgeP* ChainAt(KyrSubdChainSet& chains, int k) {
  KyrSubdArrayEdgeP* chain = (*chains._Chains)[k];
  if (!chain) KyrSubdBlockThrowInternalError();
  return chain;
}

// The four arrays are parallel: slot k of each describes chain k. Code that removes or moves
// entries has to do it in all four, hence the demand that none is missing.
void RequireFullSet(const KyrSubdChainSet& chains) {
  if (!chains._Chains || !chains._BranchEnds || !chains._StartDeadEnds || !chains._EndDeadEnds)
    KyrSubdBlockThrowInternalError();
}

// Whether one of the engine occurrences of `vertex` is an intersection vertex whose container
// belongs to `shell`.
bool LiesOnShellByIV(KyrVqVertex* vertex, KyrVqShell* shell, int nullLine) {
  // Only intersection vertices count here; a bounding vertex on an edge curve of the shell does
  // not, unlike in the support-shell check of KyrSubdDecideChainDeadEnd. `nullLine` is just the
  // line number given to Abort for an empty slot, which lets the two calls be told apart.
  KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = occurrences[i];
    if (!occurrence) Abort(nullLine);
    if (occurrence->IsIV() != KyrSubdBooleanTrue) continue;
    KyrSubdOccurence* container = occurrence->RetrieveContainer();
    if (container && container->GetHighestDomain() == shell) return true;
  }
  return false;
}

// The level from which a one-edge chain's branch end is tested first: read once per process.
int ComputeDeadEndsV3Level() {
  static KyrReadOnce<int> level;
  // The value -2 means that no level is forced, and the built-in level applies; any other value
  // replaces it. The function-local static keeps the first answer, so forcing a level later in the
  // process has no effect.
  return level.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Intersect_ComputeDeadEnds_V3");
    return forced != -2 ? forced : KyrOrxVersionLevel_Intersect_ComputeDeadEnds_V3;
  });
}

}  // namespace

// ---- Removal of one chain -------------------------------------------------------------------

int KyrSubdRemoveChain(KyrSoftwareConfiguration* configuration, int index,
                       KyrSubdArrayConnectorP* connectors, KyrSubdArrayBarP* bars, int& barCount,
                       KyrSubdChainSet& chains) {
  if (!chains._Chains || !bars || !chains._BranchEnds || index < 0 ||
      index >= chains._Chains->GetCount() || !chains._StartDeadEnds || !chains._EndDeadEnds)
    KyrSubdBlockThrowInternalError();
  // The pointer is taken before the entry leaves the arrays, since the edges are still needed
  // below. The entry has to go first: the bars are then removed from a set in which `index`
  // already names the following chain.
  KyrSubdArrayEdgeP* chain = (*chains._Chains)[index];
  RemoveChainEntry(chains, index);
  // 1 when any bar's removal merged away a chain below the index: the chain set moved under
  // the caller's index whichever bar it was.
  int result = -1;
  for (int i = 0; chain && i < chain->GetCount(); ++i) {
    KyrSubdEdge* edge = (*chain)[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    // Removing a bar may join the chains that are left at its connectors, which is how a chain
    // below `index` can disappear. `barCount` goes down through the pointer as the bars leave.
    if (KyrSubdRemoveBarFromChains(index, BarOf(edge), connectors, bars, &barCount, chains) == 1)
      result = 1;
  }
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  // The edges are destroyed only now because the loop above still reads their bars through them.
  KyrSubdBooleanOperators::DestroyDeadEndEdges(
      configuration, chain, parameters ? parameters->_CurrentOccurences : nullptr);
  // The count of bars taken into chains must equal the number of bars in the graph once the
  // removal is done. A caller therefore has to come with a graph whose bars are all in chains, as
  // KyrSubdComputeChainsFromGraph is expected to leave it.
  if (barCount != bars->GetCount()) KyrSubdBlockThrowInternalError();
  delete chain;
  return result;
}

// ---- Branch flags ---------------------------------------------------------------------------

void KyrSubdIndexBranchEnds(KyrSubdArrayEdgeP* chain, short index,
                            KyrHashTableWithIntListAssoc& table) {
  // Fills `table` with branch connectors as keys and the indexes of the chains that touch them as
  // lists. Both ends of each bar are looked at, whichever way the chain runs; connectors inside a
  // chain or at a loose end have another kind and are passed over.
  if (!chain) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < chain->GetCount(); ++i) {
    KyrSubdEdge* edge = (*chain)[i];
    if (!edge) Abort(4469);
    KyrSubdBar* bar = BarOf(edge);
    if (!bar->_StartConnector || !bar->_EndConnector) KyrSubdBlockThrowInternalError();
    for (KyrSubdConnector* connector : {bar->_StartConnector, bar->_EndConnector})
      if (connector->_Kind == 4) table.Insert(connector, index);
  }
}

// Takes back the flags of chains that meet at a branch where no unflagged chain arrives, since
// removing them together would wipe out the whole branch. With chains 0, 1 and 2 meeting at one
// connector, flags 1,1,1 become 0,0,0, while flags 1,1,0 stay as they are because chain 2 still
// holds the connector.
void KyrSubdReleaseBranchFlags(KyrSubdArrayArrayEdgePP* chains, KyrSubdArrayInt& flags) {
  if (!chains) KyrSubdBlockThrowInternalError();
  const int n = chains->GetCount();
  // `flagged` holds the branch connectors touched by flagged chains and `kept` those touched by
  // the others; one connector can be in both.
  KyrHashTableWithIntListAssoc flagged(2 * n), kept(2 * n);
  std::vector<int> closed(n, 0);
  for (int k = 0; k < n; ++k) {
    KyrSubdArrayEdgeP* chain = (*chains)[k];
    if (!chain) KyrSubdBlockThrowInternalError();
    const short index = static_cast<short>(k);
    // A chain beyond the end of `flags` counts as not flagged.
    if (k >= flags.GetCount() || flags[k] == 0) {
      KyrSubdIndexBranchEnds(chain, index, kept);
      continue;
    }
    KyrSubdIndexBranchEnds(chain, index, flagged);
    // A one-edge chain that starts and ends at the same model vertex is noted as closed. It keeps
    // its flag below even when its branch releases the other chains.
    if (chain->GetCount() == 1) {
      KyrSubdEdge* edge = (*chain)[0];
      if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
      if (ModelVertexOf(edge->GetStart()) == ModelVertexOf(edge->GetEnd())) closed[k] = 1;
    }
  }
  for (int i = 0; i < flagged.Size(); ++i) {
    void* connector = flagged.GetItem(i);
    // One unflagged chain at the connector is enough to let the flags stand there. A chain with
    // branch connectors at both ends loses its flag if either of them has no such chain.
    if (kept.LocateItem(connector) >= 0) continue;
    KyrListValShort list;
    flagged.LocateItem(connector, list);
    // These lists are read from 1 to Size() inclusive, unlike the arrays around them. The indexes
    // went in as short values, and a negative one coming back is an internal error rather than an
    // array access.
    for (int j = 1; j <= list.Size(); ++j) {
      const int k = list[j];
      if (k < 0) KyrSubdBlockThrowInternalError(0x20009);
      if (!closed[k]) flags[k] = 0;
    }
  }
}

// ---- Dead-end passes ------------------------------------------------------------------------

void KyrSubdComputeDeadEnds(int mode, int decision, KyrSubdArrayConnectorP* connectors,
                            KyrSubdArrayBarP* bars, int& barCount, KyrSubdChainSet& chains) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  // Without session parameters nothing is decided or removed, and the chain set stays as it came.
  if (!parameters) {
    KyrOrxnull();
    return;
  }
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_ReorderImpasseDetection") : 0;
  KyrSubdArrayOccurenceP* results = parameters->_CurrentOccurences;
  RequireFullSet(chains);
  KyrVqShell* profile = ProfileShell(parameters, level);

  // Moves the single-edge chains with exactly one branch end to the front of the set. The order
  // matters: below the flagging level a removal takes effect at once and changes what the later
  // chains of the same pass look like.
  if (mode == 1) {
    // The single-edge chains with one branch end are decided first.
    struct Aside {
      KyrSubdArrayEdgeP* chain;
      KyrVqVertex* start;
      KyrVqVertex* end;
    };
    std::vector<Aside> aside;
    // Pass 0 takes only chains whose model edge has junction status 1. Pass 1 takes the remaining
    // single-edge chains with one branch end, from the reorder level on. The junction edges thus
    // come first of all.
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 1 && level < KyrOrxVersionLevel_ReorderImpasseDetection) break;
      // `k` moves only when the chain stays, because removing an entry brings the next one to the
      // same index.
      for (int k = 0; k < ChainCount(chains);) {
        KyrSubdArrayEdgeP* chain = ChainAt(chains, k);
        bool take = chain->GetCount() == 1 && (*chains._BranchEnds)[k] == 1;
        if (take && pass == 0) take = ModelEdgeOf((*chain)[0])->GetJunctionStatus() == 1;
        if (!take) {
          ++k;
          continue;
        }
        aside.push_back({chain, (*chains._StartDeadEnds)[k], (*chains._EndDeadEnds)[k]});
        RemoveChainEntry(chains, k);
      }
    }
    // Inserting at 0 from the last to the first keeps the order of collection: for a, b, c the
    // inserts run c, b, a and the set begins a, b, c. The branch-end count can be written as 1
    // because only chains with that count were set aside.
    for (int i = static_cast<int>(aside.size()) - 1; i >= 0; --i) {
      chains._Chains->InsertByIndex(0, aside[i].chain);
      chains._BranchEnds->InsertByIndex(0, 1);
      chains._StartDeadEnds->InsertByIndex(0, aside[i].start);
      chains._EndDeadEnds->InsertByIndex(0, aside[i].end);
    }
  }

  // From the V2 level on, a pass only flags the dead chains and removes them together at its end,
  // so that KyrSubdReleaseBranchFlags can see all the flagged chains of a branch at once. Below
  // it, each chain is removed as soon as it is decided.
  const bool flagging = level >= KyrOrxVersionLevel_Intersect_ComputeDeadEnds_V2;
  bool removed = true;
  // A removal can leave new loose ends or join chains, so the whole set is gone through again
  // until a pass removes nothing.
  while (removed && ChainCount(chains) > 0) {
    removed = false;
    KyrSubdArrayInt flags(5);
    // The flags start from zero in each pass because the indexes of the pass before no longer fit
    // after a removal.
    for (int k = 0; k < ChainCount(chains); ++k) flags[k] = 0;
    for (int k = 0; k < ChainCount(chains); ++k) {
      KyrSubdArrayEdgeP* chain = ChainAt(chains, k);
      KyrSubdBoolean closed = KyrSubdBooleanFalse, notExcluded = KyrSubdBooleanTrue;
      KyrSubdChainClosureAndConfusion(chain, closed, notExcluded);
      const int branches = (*chains._BranchEnds)[k];
      // Four cases are put to the test: with mode 1, a chain with one branch end; a closed chain;
      // in projection dead-end mode 1, a chain in which no edge answers FALSE to GetMultiConfused;
      // and, with mode 1 and a profile shell, an isolated chain with dead ends on both sides.
      // Other chains stay without a decision.
      const bool decide =
          (mode == 1 && branches == 1) || closed == KyrSubdBooleanTrue ||
          (parameters->_ProjectionDeadEndMode == 1 && notExcluded == KyrSubdBooleanTrue) ||
          (mode == 1 && branches == 0 && profile && (*chains._StartDeadEnds)[k] &&
           (*chains._EndDeadEnds)[k]);
      if (!decide) continue;
      KyrSubdBoolean deadEnd = KyrSubdBooleanFalse;
      // `keep` has to start as FALSE: a closed chain is decided before any vertex test, so
      // KyrSubdDecideChainDeadEnd returns without writing it, and the check below accepts only
      // FALSE for a removal.
      KyrSubdBoolean keep = KyrSubdBooleanFalse;
      KyrSubdDecideChainDeadEnd(chain, static_cast<KyrSubdBoolean>(decision), deadEnd, keep);
      if (deadEnd != KyrSubdBooleanTrue) continue;
      // This can be TRUE only when `decision` is TRUE and the dead end belongs to an edge curve
      // with more than two incident faces in the support shell.
      if (keep == KyrSubdBooleanTrue) {
        // A legitimate open end: later passes leave it alone.
        (*chains._StartDeadEnds)[k] = nullptr;
        (*chains._EndDeadEnds)[k] = nullptr;
        continue;
      }
      if (keep != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
      if (flagging) {
        flags[k] = 1;
        continue;
      }
      removed = true;
      // Example: chain 5 is removed, so the old chain 6 stands at 5. If a chain below 5 was merged
      // away as well, it stands at 4. The two decrements take `k` from 5 to 3 and the loop step
      // brings it to 4; without a merge, one decrement leads back to 5.
      if (KyrSubdRemoveChain(configuration, k, connectors, bars, barCount, chains) == 1) --k;
      --k;  // the chains after k moved down by one
    }
    if (!flagging) continue;
    if (!KyrSubdArrayIntHasNonZero(flags)) continue;
    // The release can clear all the flags. Then `removed` is still FALSE and the passes end with
    // those chains in place, which also keeps the loop from deciding the same chains for ever.
    KyrSubdReleaseBranchFlags(chains._Chains, flags);
    if (!KyrSubdArrayIntHasNonZero(flags)) continue;
    KyrSubdRemoveFlaggedChains(flags, configuration, results, connectors, bars, barCount, chains);
    removed = true;
  }
}

void KyrSubdRemoveUnknownDeadEndChains(int mode, KyrSubdArrayConnectorP* connectors,
                                       KyrSubdArrayBarP* bars, int& barCount,
                                       KyrSubdChainSet& chains) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) {
    KyrOrxnull();
    return;
  }
  KyrVqShell* support = parameters->_SupportShell;
  RequireFullSet(chains);
  bool removed = true;
  while (removed && ChainCount(chains) > 0) {
    removed = false;
    for (int k = 0; k < ChainCount(chains); ++k) {
      KyrSubdArrayEdgeP* chain = ChainAt(chains, k);
      // Only mode 1 removes anything, and only chains that touch no branch.
      if (mode != 1 || (*chains._BranchEnds)[k] != 0) continue;
      KyrVqVertex* start = (*chains._StartDeadEnds)[k];
      KyrVqVertex* end = (*chains._EndDeadEnds)[k];
      if (!start && !end) continue;
      // A chain whose two dead ends both lie on the support shell stays, whatever its positions
      // are. With a single dead end this exemption does not apply.
      if (start && end && support && LiesOnShellByIV(start, support, 5186) &&
          LiesOnShellByIV(end, support, 5204))
        continue;
      KyrSubdBoolean unknown = KyrSubdBooleanFalse;
      KyrSubdChainAllAfterUnknown(chain, unknown);
      // One edge with a known after position, or one that is no intersection edge, is enough to
      // keep the chain.
      if (unknown != KyrSubdBooleanTrue) continue;
      removed = true;
      // The index steps back as in KyrSubdComputeDeadEnds: once for the chain itself and once more
      // when a chain below it was merged away.
      if (KyrSubdRemoveChain(parameters->_SoftwareConfiguration, k, connectors, bars, barCount,
                             chains) == 1)
        --k;
      --k;
    }
  }
}

// ---- Dead-end tests -------------------------------------------------------------------------

void KyrSubdChainClosureAndConfusion(KyrSubdArrayEdgeP* chain, KyrSubdBoolean& closed,
                                     KyrSubdBoolean& notExcluded) {
  // `closed` can become TRUE only for a chain of one edge; an edge that closes on itself in a
  // longer chain is an internal error. `notExcluded` falls to FALSE as soon as one edge answers
  // FALSE, while an edge whose confusion is unset does not change it.
  if (!chain) KyrSubdBlockThrowInternalError();
  closed = KyrSubdBooleanFalse;
  notExcluded = KyrSubdBooleanTrue;
  if (chain->GetCount() == 0) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < chain->GetCount(); ++i) {
    KyrSubdEdge* edge = (*chain)[i];
    if (!edge) Abort(7195);
    if (ModelVertexOf(edge->GetStart()) == ModelVertexOf(edge->GetEnd())) {
      if (chain->GetCount() != 1) KyrSubdBlockThrowInternalError();
      closed = KyrSubdBooleanTrue;
    }
    if (edge->GetMultiConfused() == KyrSubdBooleanFalse) notExcluded = KyrSubdBooleanFalse;
  }
}

// Answers TRUE when the whole chain consists of intersection edges with an unknown after position.
// The loop goes on after the answer has become FALSE, so an empty slot further along still aborts.
void KyrSubdChainAllAfterUnknown(KyrSubdArrayEdgeP* chain, KyrSubdBoolean& result) {
  if (!chain) KyrSubdBlockThrowInternalError();
  result = KyrSubdBooleanTrue;
  if (chain->GetCount() == 0) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < chain->GetCount(); ++i) {
    KyrSubdEdge* edge = (*chain)[i];
    if (!edge) Abort(7246);
    KyrSubdIntersectionEdge* intersection = edge->CastToIntersectionEdge();
    if (!intersection || intersection->GetAfterPosition() != KyrSubdPositionUnknown)
      result = KyrSubdBooleanFalse;
  }
}

void KyrSubdDecideChainDeadEnd(KyrSubdArrayEdgeP* chain, KyrSubdBoolean mode,
                               KyrSubdBoolean& result, KyrSubdBoolean& nonManifold) {
  // `result` TRUE means that the chain is to be removed. The decision goes through four stages:
  // the connector kinds give the dead ends and the branch, the support shell may keep the chain,
  // the vertex tests look for contacts, and the edges have the last word. `nonManifold` is written
  // by the vertex tests alone, so the caller has to initialise it.
  if (!chain) KyrSubdBlockThrowInternalError();
  result = KyrSubdBooleanFalse;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) {
    KyrOrxnull();
    return;
  }
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  if (!configuration) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("Orx_Versionning_Intersect_ConvexityInversion");
  KyrVqShell* support = ProfileShell(parameters, level);
  const int n = chain->GetCount();
  if (n == 0) KyrSubdBlockThrowInternalError();

  struct End {
    KyrSubdBoundingVertex* start;
    KyrSubdBoundingVertex* end;
    KyrSubdConnector* startConnector;
    KyrSubdConnector* endConnector;
  };
  // Reads one edge with the connectors of its two model vertices. A dead edge or a vertex without
  // connector is an internal error, so the kinds can be read without further tests.
  auto read = [](KyrSubdEdge* edge) {
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    End e{edge->GetStart(), edge->GetEnd(), nullptr, nullptr};
    e.startConnector = ConnectorOf(ModelVertexOf(e.start));
    e.endConnector = ConnectorOf(ModelVertexOf(e.end));
    if (!e.startConnector || !e.endConnector) KyrSubdBlockThrowInternalError();
    return e;
  };
  KyrSubdEdge* firstEdge = (*chain)[0];
  const End first = read(firstEdge);
  // The cases below show what the kinds mean for a chain: 2 is a loose end, 3 a connector between
  // two edges of the chain, and 4 a branch.
  const int ks = first.startConnector->_Kind, kt = first.endConnector->_Kind;
  KyrSubdBoundingVertex* deadEnds[2] = {nullptr, nullptr};
  KyrSubdConnector* branch = nullptr;
  KyrSubdBoundingVertex* branchVertex = nullptr;  // the vertex at the branch end of one edge
  End last = first;
  if (n == 1) {
    // A one-edge loop has no end to test. It is removed unless the edge answers TRUE to IsCE, and
    // the function returns before the kinds are looked at.
    if (ModelVertexOf(first.start) == ModelVertexOf(first.end)) {
      if (firstEdge->IsCE() != KyrSubdBooleanTrue) result = KyrSubdBooleanTrue;
      return;
    }
    // A single edge has both chain ends on itself. Kinds 4 and 2 give one dead end and one branch,
    // kinds 2 and 2 give two dead ends. A start of kind 4 with an end that is not loose gives no
    // dead end, so from the FalseDeadEnd level on the chain is kept further down.
    if (ks == 4 && kt == 2) {
      deadEnds[0] = first.end, branchVertex = first.start, branch = first.startConnector;
    } else if (ks == 4) {
      if (level < KyrOrxVersionLevel_Project_FalseDeadEnd) KyrSubdBlockThrowInternalError();
    } else if (ks == 2 && kt == 4) {
      deadEnds[0] = first.start, branchVertex = first.end, branch = first.endConnector;
    } else if (ks == 2 && kt == 2) {
      if (!support && level < KyrOrxVersionLevel_Project_WireMultiConfused)
        KyrSubdBlockThrowInternalError();
      deadEnds[0] = first.start, deadEnds[1] = first.end;
    } else {
      KyrSubdBlockThrowInternalError();
    }
  } else {
    // In a longer chain the first edge must have one connector of kind 3, leading into the chain;
    // the other one is the chain's end. Whether that is the start or the end of the edge depends
    // on its direction, so both are accepted. Kinds 4 and 3 give a branch, 3 and 2 a dead end;
    // pairs such as 3 and 3 are an internal error.
    if (ks == 4 && kt == 3)
      branch = first.startConnector;
    else if (ks == 2 && kt == 3)
      deadEnds[0] = first.start;
    else if (ks == 3 && kt == 2)
      deadEnds[0] = first.end;
    else if (ks == 3 && kt == 4)
      branch = first.endConnector;
    else
      KyrSubdBlockThrowInternalError();
    // The last edge is read in the same way and gives the other end of the chain.
    last = read((*chain)[n - 1]);
    const int ls = last.startConnector->_Kind, lt = last.endConnector->_Kind;
    KyrSubdBoundingVertex* lastDeadEnd = nullptr;
    if (ls == 4 && lt == 3)
      branch = last.startConnector;
    else if (ls == 2 && lt == 3)
      lastDeadEnd = last.start;
    else if (ls == 3 && lt == 2)
      lastDeadEnd = last.end;
    else if (ls == 3 && lt == 4)
      branch = last.endConnector;
    else
      KyrSubdBlockThrowInternalError();
    // Slot 0 is filled first, so an empty slot 0 means that there is no dead end at all. With a
    // first edge 4-3 and a last edge 3-2, the last edge's end goes into slot 0; with 2-3 and 3-2
    // the two dead ends fill both slots.
    if (lastDeadEnd) deadEnds[deadEnds[0] ? 1 : 0] = lastDeadEnd;
  }

  // Multi-confusion: dead ends that all lie on the support shell keep the chain.
  KyrSubdBoolean multi = KyrSubdBooleanUnset;
  // Without a profile shell `multi` stays unset, and unset does not keep the chain. The dead ends
  // are looked at only when the first edge answers FALSE; TRUE keeps the chain straight away.
  if (support) {
    multi = firstEdge->GetMultiConfused();
    if (multi == KyrSubdBooleanFalse) {
      // A one-edge chain with a branch vertex has a single dead end. Otherwise both slots are
      // looked at, and an empty one is not counted.
      const int wanted = branchVertex ? 1 : 2;
      int on = 0, counted = 0;
      for (int i = 0; i < wanted; ++i) {
        if (!deadEnds[i]) continue;
        ++counted;
        KyrVqVertex* vertex = ModelVertexOf(deadEnds[i]);
        KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
        bool lies = false;
        for (int j = 0; j < occurrences.GetCount() && !lies; ++j) {
          KyrSubdOccurence* occurrence = occurrences[j];
          if (!occurrence) Abort(5540);
          // A dead end lies on the support shell in one of two ways: as an intersection vertex
          // held by a cell of that shell, or as the bounding vertex of an edge curve of that
          // shell.
          if (occurrence->IsIV() == KyrSubdBooleanTrue) {
            KyrSubdOccurence* container = occurrence->RetrieveContainer();
            lies = container && container->GetHighestDomain() == support;
          } else if (occurrence->IsBV() == KyrSubdBooleanTrue) {
            KyrSubdEdge* edge = static_cast<KyrSubdBoundingVertex*>(occurrence)->GetEdge();
            lies =
                edge && edge->IsEC() == KyrSubdBooleanTrue && edge->GetHighestDomain() == support;
          }
        }
        if (lies) ++on;
      }
      // All the dead ends have to lie on the shell. With two counted and one on it, the chain goes
      // on to the vertex tests.
      if (counted > 0 && on == counted) multi = KyrSubdBooleanTrue;
    }
  }
  // `result` is still FALSE at this point, so returning keeps the chain.
  if (multi == KyrSubdBooleanTrue || !deadEnds[0]) return;

  // The vertex tests: the branch end first (from the V3 level on), then the first dead end.
  KyrSubdBoolean prior = KyrSubdBooleanFalse;
  // `prior` tells whether the branch end is without contacts too. It is then the option of the
  // test at the dead end, where TRUE asks for both contacts to be missing and FALSE for only one.
  // When even the branch end has none, one missing contact at the dead end therefore proves too
  // little.
  if (level >= ComputeDeadEndsV3Level()) {
    bool skip = false;
    // The branch test is left out for a single intersection edge when its container, or that of
    // its companion, is not a face. `prior` then stays FALSE.
    if (n == 1 && firstEdge->IsIE() == KyrSubdBooleanTrue) {
      KyrSubdOccurence* container = firstEdge->RetrieveContainer();
      KyrSubdEdge* companion = firstEdge->GetInter();
      KyrSubdOccurence* other = companion ? companion->RetrieveContainer() : nullptr;
      skip = (container && container->IsFace() != KyrSubdBooleanTrue) ||
             (other && other->IsFace() != KyrSubdBooleanTrue);
    }
    if (!skip) {
      KyrSubdBoundingVertex* at = branchVertex;
      // In a longer chain the branch is known only by its connector, so the vertex standing on it
      // is looked for among the ends of the first and last edges.
      if (branch) {
        for (KyrSubdBoundingVertex* v : {first.start, first.end, last.start, last.end})
          if (ConnectorOf(ModelVertexOf(v)) == branch) at = v;
      }
      if (at)
        prior =
            KyrSubdVertexDeadEndTest(at, KyrSubdBooleanFalse, nonManifold, KyrSubdBooleanTrue) == 1
                ? KyrSubdBooleanTrue
                : KyrSubdBooleanFalse;
    }
  }
  // Only the first dead end is tested, even when the chain has two. This call also sets
  // `nonManifold` anew, so what the branch test left in it does not count.
  const int answer = KyrSubdVertexDeadEndTest(deadEnds[0], mode, nonManifold, prior);
  if (answer == -1) return;
  if (answer != 1) KyrSubdBlockThrowInternalError();
  // The edges' own criteria: one that forbids the removal keeps the chain.
  KyrSubdBoolean verdict = static_cast<KyrSubdBoolean>(0);
  // A later edge that answers FALSE overrules the TRUE of the edges before it, so the whole chain
  // has to agree to its removal.
  for (int i = 0; i < n; ++i) {
    KyrSubdEdge* edge = (*chain)[i];
    if (!edge) Abort(5645);
    edge->DeadEndCriteria(verdict);
    if (verdict == KyrSubdBooleanFalse) {
      result = KyrSubdBooleanFalse;
      return;
    }
    if (verdict != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    result = KyrSubdBooleanTrue;
  }
}

// A chain end is a dead-end candidate when nothing holds it: an intersection edge without
// companion, or whose contacts with the two container faces do not count; an edge curve
// always is one.
int KyrSubdVertexDeadEndTest(KyrSubdBoundingVertex* vertex, KyrSubdBoolean mode,
                             KyrSubdBoolean& nonManifold, KyrSubdBoolean option) {
  // Answers 1 for a dead-end candidate and -1 for an end that is held. `nonManifold` is a separate
  // output: it can be TRUE together with the answer 1, and the caller decides what that means.
  nonManifold = KyrSubdBooleanFalse;
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* edge = vertex->GetEdge();
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  if (edge->IsIE() == KyrSubdBooleanTrue) {
    KyrSubdEdge* companion = edge->GetInter();
    if (!companion) return 1;
    KyrVqVertex* model = ModelVertexOf(vertex);
    KyrSubdFace* faces[2] = {edge->RetrieveContainerFace(nullptr),
                             companion->RetrieveContainerFace(nullptr)};
    bool counts[2];
    // A face that is missing or dead counts as giving no contact, and so does a contact vertex
    // that is itself dead.
    for (int i = 0; i < 2; ++i) {
      KyrSubdIntersectionVertex* contact =
          KyrSubdOccurence::IsLive(faces[i]) ? model->RetrieveContactOn(faces[i]) : nullptr;
      counts[i] = KyrSubdOccurence::IsLive(contact);
    }
    // Example: a contact on the edge's own face but none on the companion's gives TRUE and FALSE.
    // With the option TRUE the end is held and the answer is -1; with FALSE the one missing
    // contact makes it a candidate and the answer is 1.
    if (option == KyrSubdBooleanTrue) return !counts[0] && !counts[1] ? 1 : -1;
    return !counts[0] || !counts[1] ? 1 : -1;
  }
  if (edge->IsEC() == KyrSubdBooleanTrue) {
    // The incident faces are counted only on request. Two faces are the ordinary case of an edge
    // inside a shell; from three on, the edge is non-manifold there.
    if (mode == KyrSubdBooleanTrue) {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      KyrVqShell* shell = parameters ? parameters->_SupportShell : nullptr;
      if (shell && edge->GetNbIncidentFacesInShell(shell, nullptr, nullptr) > 2)
        nonManifold = KyrSubdBooleanTrue;
    }
    return 1;
  }
  KyrSubdBlockThrowInternalError();
}

// ---- Scar closing ---------------------------------------------------------------------------

namespace {

// Removes every entry equal to `vertex` from a dead-end array.
void ClearDeadEnd(KyrSubdArrayVqVertexP* ends, KyrVqVertex* vertex) {
  // The slots are set to null and not taken out, so the array stays parallel to the chains. A null
  // `vertex` changes nothing.
  for (int k = 0; vertex && k < ends->GetCount(); ++k)
    if ((*ends)[k] == vertex) (*ends)[k] = nullptr;
}

bool OnFreeEdge(KyrVqVertex* vertex) {
  KyrSubdArrayBoundingEdgeP freeEdges;
  vertex->RetrieveFreeEdgesContainers(&freeEdges);
  return freeEdges.GetCount() > 0;
}

// The model vertex at the end of `edge` that `side` names (-1 start, 1 end).
KyrVqVertex* ModelVertexAtSide(KyrSubdIntersectionEdge* edge, int side) {
  return ModelVertexOf(side == -1 ? edge->GetStart() : edge->GetEnd());
}

// A closing edge that counts for nothing, or whose class was cut: the reports at its two end
// points are cleaned and it is destroyed; from the level on, the intersection vertices of the
// closure's end that the closure used go too, with their partners. The edge goes to the
// garbage collector.
void DiscardClosingEdge(KyrSubdIntersectionEdge* edge, KyrVqVertex* end,
                        KyrSubdArrayIntersectionVertexP& used, int level) {
  // The model vertices are read while the edge still has its ends, since the reports are cleaned
  // and the edge destroyed with them afterwards.
  KyrVqVertex* ends[2] = {ModelVertexOf(edge->GetStart()), ModelVertexOf(edge->GetEnd())};
  edge->CleanReportsAtPoint(ends[0], nullptr);
  edge->CleanReportsAtPoint(ends[1], nullptr);
  edge->Destroy(nullptr);
  if (level >= KyrOrxVersionLevel_KyrSubdCloseScar_RemovedUnusedIVs) {
    KyrSubdArrayIntersectionVertexP atEnd;
    end->GetIVOccurrences(&atEnd);
    // Gathered first, each once: a partner may be one of the vertices too.
    std::vector<KyrSubdOccurence*> unused;
    // Keeps each vertex once, so that no vertex is handed over for deletion twice when two of them
    // are partners of each other.
    const auto gather = [&unused](KyrSubdOccurence* occurrence) {
      if (occurrence && std::find(unused.begin(), unused.end(), occurrence) == unused.end())
        unused.push_back(occurrence);
    };
    for (int i = 0; i < atEnd.GetCount(); ++i) {
      KyrSubdIntersectionVertex* vertex = atEnd[i];
      // Only the vertices that this closure used are dropped; other intersection vertices at the
      // same model vertex remain.
      if (!vertex || used.Find(vertex) < 0) continue;
      gather(vertex);
      gather(vertex->GetInterLink());
    }
    for (KyrSubdOccurence* dead : unused)
      if (dead->IsContainedInGlobalGarbageCollector() != KyrSubdBooleanTrue)
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }
  KyrSubdOccurence* dead = edge;
  if (dead->IsContainedInGlobalGarbageCollector() != KyrSubdBooleanTrue)
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

// The connection on the border of a closing edge: its partner is homogenised in the face that
// holds it, whose loops are dishermetised. Answers whether the closure counts; `end` becomes the
// model vertex at its side of the edge again, and `edge` null when the edge was discarded.
bool ConnectClosingEdgeOnBorder(KyrSubdIntersectionEdge*& edge, KyrVqVertex*& end,
                                KyrSubdArrayIntersectionVertexP& used, int level) {
  // The side is noted before the coupling, because afterwards the edge may stand on another model
  // vertex there. `end` is then read again from that side.
  int side = 0;
  if (ModelVertexOf(edge->GetStart()) == end)
    side = -1;
  else if (ModelVertexOf(edge->GetEnd()) == end)
    side = 1;
  else
    KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionEdge* partner = edge->GetInter();
  KyrSubdOccurence* container = partner ? partner->GetContainer() : nullptr;
  auto* face = dynamic_cast<KyrSubdFace*>(container);
  if (!KyrSubdOccurence::IsLive(partner) || !KyrSubdOccurence::IsLive(face))
    KyrSubdBlockThrowInternalError();
  // Answer 1 means that the closure counts and 2 that the edge is to be discarded. The loops of
  // the face are dishermetised in both cases, before the answer is looked at.
  const int answer = partner->HomogenizeInRepositionCoupling(face);
  face->DishermetiseLoops();
  if (answer == 2) {
    DiscardClosingEdge(edge, end, used, level);
    edge = nullptr;
    return false;
  }
  if (answer != 1) KyrSubdBlockThrowInternalError();
  end = ModelVertexAtSide(edge, side);
  if (level >= KyrOrxVersionLevel_Intersect_CutClosedScar) {
    KyrSubdArrayIntersectionVertexP cuts;
    if (partner->FindClosedScarCuts(&cuts) == 1) {
      // Several cuts at one place are made one before the class is cut at them.
      if (cuts.GetCount() > 1) partner->TreatClosedScarCuts(&cuts);
      KyrSubdArrayOccurenceP pieces;
      // The cut vertices join the output occurrences whatever the status is. If the class was
      // replaced, the edge is discarded but the function still answers true: the closure counts,
      // with `edge` null, so callers must test the edge again.
      const KyrSubdStatus cut = edge->CutClass(KyrSubdBooleanFalse, &pieces);
      if (KyrSubdParameters* parameters = KyrSubdSession::GetParameters())
        if (KyrSubdArrayOccurenceP* occurrences = parameters->_OutputOccurences)
          for (int i = 0; i < cuts.GetCount(); ++i) occurrences->Add(cuts[i]);
      if (cut == KyrSubdStatusReplaced) {
        DiscardClosingEdge(edge, end, used, level);
        edge = nullptr;
      }
    }
  }
  return true;
}

}  // namespace

void KyrSubdTakeScarClosure(KyrSubdChainSet& chains, KyrSubdArrayConnectorP* connectors,
                            KyrSubdScarClosure& closure, KyrSubdScarWorkList& work, int& result,
                            KyrSubdArrayEdgeP* created) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!configuration || !connectors || !work._Vertices) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("Orx_Versionning_Intersect_CloseScarOnFreeEdge");
  KyrSubdArrayVqVertexP& list = *work._Vertices;
  KyrVqVertex* start = closure._Start;
  KyrVqVertex*& end = closure._End;
  KyrSubdIntersectionEdge*& edge = closure._Edge;
  if (!start || !end) KyrSubdBlockThrowInternalError();
  // The connection on the border may change `end`, so the vertex that the closure found is kept
  // aside; the dead ends are cleared for both.
  KyrVqVertex* found = end;
  // A closure that does not count leaves the dead ends and `result` alone, and the walk moves on
  // to the next vertex.
  if (level >= KyrOrxVersionLevel_Intersect_CloseScar_ConnectOnBorder && edge &&
      !ConnectClosingEdgeOnBorder(edge, end, closure._Used, level)) {
    ++work._At;
    return;
  }

  // This value tells the caller that the graph has changed and its chains have to be computed
  // again. It is not set back to -1 here, so one closure that counts is enough for the whole run.
  result = 1;
  ClearDeadEnd(chains._StartDeadEnds, start);
  ClearDeadEnd(chains._EndDeadEnds, start);
  // The end as the closure found it, and as the side of its edge gives it.
  for (KyrVqVertex* vertex : {found, end}) {
    ClearDeadEnd(chains._StartDeadEnds, vertex);
    ClearDeadEnd(chains._EndDeadEnds, vertex);
  }
  // The start leaves the list: the walk goes on at the same index.
  list.RemoveByIndex(work._At);
  const bool reached = closure._Reached == 1;
  const bool endOnFreeEdge = OnFreeEdge(end);
  // An end off the free edges always goes on as a new start. An end on a free edge does so only
  // from the propagation level on, and only if the closure has not reached its goal.
  const bool propagate = level >= KyrOrxVersionLevel_Intersect_CloseScarOnFreeEdge_Propagate;
  // An end that is the start again brings the scar no further; a vertex goes back into the
  // list once, so that the walk ends.
  if ((!endOnFreeEdge || (propagate && !reached)) && end != start && work._Appended.Find(end) < 0) {
    work._Appended.Add(end);
    list.Add(end);
  }

  if (reached) {
    // A reached closure joins two existing vertices, so a live closing edge along with it is an
    // internal error.
    if (edge && KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    if (end != start && endOnFreeEdge) {
      end->AddRef();
      end->EndCleaning();
      // The walk runs from the back, so a removal does not shift entries that are still to be
      // looked at, and it stops at the current index, leaving the entries already treated alone.
      for (int k = list.GetCount() - 1; k >= work._At; --k)
        if (list[k] == end) list.RemoveByIndex(k);
      if (level >= KyrOrxVersionLevel_Intersection_DualShellMissingGestion &&
          work._Appended.Find(start) < 0) {
        // The start may be tried once more; `_Appended` remembers it, so it cannot come back
        // without end.
        work._Appended.Add(start);
        list.Add(start);
      }
    }
    // Without a connector on the end, the two model vertices are merged directly. With one, the
    // merge has to go through the connectors, so that the graph follows it.
    KyrSubdConnector* absorbed = ConnectorOf(end);
    bool merged = false;
    if (end != start) {
      if (!absorbed) {
        start->Merge(end, configuration);
        merged = true;
      } else {
        KyrSubdConnector* kept = ConnectorOf(start);
        if (!kept && level < KyrOrxVersionLevel_Intersect_NoConnector)
          KyrSubdBlockThrowInternalError();
        // The new connector is linked to the start and added to `connectors`, so it is taken off
        // together with the rest of the graph. If `kept` is still null after this, nothing is
        // merged.
        if (!kept && level >= KyrOrxVersionLevel_Intersection_DualShellMissingGestion) {
          kept = new KyrSubdConnector();
          start->LinkGraphObject(kept, KyrSubdBooleanFalse);
          connectors->Add(kept);
        }
        if (kept) {
          kept->ConnectWithCandidateClass(absorbed, configuration);
          // The absorbed connector is deleted only after the other one has taken over its class.
          DeleteConnector(absorbed, connectors);
          merged = true;
        }
      }
    }
    // The end merged into the start: it is no vertex to start from any more.
    if (merged)
      for (int k = list.GetCount() - 1; k >= work._At; --k)
        if (list[k] == end) list.RemoveByIndex(k);
  }

  // Past an inner dead end, the vertices of this closure are not started from again.
  if (work._Inner && work._Inner->Find(end) >= 0)
    for (int k = list.GetCount() - 1; k >= work._At; --k)
      if (closure._Models.Find(list[k]) >= 0 && list[k] != end) list.RemoveByIndex(k);

  if (created && edge && KyrSubdOccurence::IsLive(edge)) created->Add(edge);
}

void KyrSubdCloseScarOnFreeEdges(KyrSubdChainSet& chains, KyrSubdArrayConnectorP* connectors,
                                 int& result, KyrSubdArrayEdgeP* created) {
  if (!chains._Chains || !chains._StartDeadEnds || !chains._EndDeadEnds || !connectors)
    KyrSubdBlockThrowInternalError();
  // -1 stands for nothing closed. KyrSubdScarComplete lends the two shell arrays read below to the
  // parameters for the length of its step.
  result = -1;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) {
    KyrOrxnull();
    return;
  }
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  if (!configuration) KyrSubdBlockThrowInternalError();
  const KyrSubdOperation kind = parameters->_OperationType;
  KyrSubdArrayVqShellP* first = parameters->GetFirstInterTopoShells();
  KyrSubdArrayVqShellP* second = parameters->GetSecondInterTopoShells();
  const int level = configuration->GetOrxLevel("Orx_Versionning_Intersect_CloseScarOnFreeEdge");
  // Without both shell arrays, or for the auto-intersection check, there are no shell pairs to
  // close a scar on. Operations from Posage to Healing connect their chain extremities instead;
  // that test relies on the order of the enumeration.
  if (!first || !second || kind == KyrSubdOperationCheckAutoIntersection) {
    if (kind >= KyrSubdOperationPosage && kind <= KyrSubdOperationHealing &&
        level >= KyrOrxVersionLevel_Projection_ConnectExtremitiesInBuildWire)
      KyrSubdConnectProjectionExtremities(chains, connectors, result);
    return;
  }
  // Only chains with a dead end have anything to close.
  bool any = false;
  for (int k = 0; k < chains._StartDeadEnds->GetCount() && !any; ++k)
    any = (*chains._StartDeadEnds)[k] || (*chains._EndDeadEnds)[k];
  if (!any) return;
  const bool innerDeadEndsToo = level >= KyrOrxVersionLevel_Intersect_CloseScarOnFreeEdge;
  const auto shellAt = [](KyrSubdArrayVqShellP* shells, int i) {
    KyrVqShell* shell = (*shells)[i];
    if (!shell) throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdIntersect", 8120);
    return shell;
  };
  for (int i = 0; i < first->GetCount(); ++i) {
    KyrVqShell* s1 = shellAt(first, i);
    for (int j = 0; j < second->GetCount(); ++j) {
      // The vertices are collected afresh for each pair of shells, because the closures of an
      // earlier pair have set their dead ends to null. Two shells against three give six walks.
      KyrVqShell* s2 = shellAt(second, j);
      // The vertices on free edges first; the inner dead ends after them, from the level on.
      KyrSubdArrayVqVertexP vertices;
      KyrSubdArrayVqVertexP inner;
      for (int k = 0; k < chains._StartDeadEnds->GetCount(); ++k) {
        for (KyrVqVertex* vertex : {(*chains._StartDeadEnds)[k], (*chains._EndDeadEnds)[k]}) {
          if (!vertex) continue;
          (OnFreeEdge(vertex) ? vertices : inner).Add(vertex);
        }
      }
      if (innerDeadEndsToo)
        for (int k = 0; k < inner.GetCount(); ++k) vertices.Add(inner[k]);
      KyrSubdScarWorkList work;
      work._Vertices = &vertices;
      work._Inner = innerDeadEndsToo ? &inner : nullptr;
      // KyrSubdTakeScarClosure removes and appends vertices and may move `_At`, so the size is
      // read again at each step. The walk ends because a step either moves on or takes its start
      // out of the list, and a vertex is appended at most once.
      while (work._At < vertices.GetCount()) {
        KyrSubdScarClosure closure;
        // The closure is new for each start, so the used vertices and models of one attempt do not
        // reach the next.
        closure._Start = vertices[work._At];
        if (closure._Start->CloseScarFromIntersect(s1, s2, closure._End, closure._Edge,
                                                   &closure._Used, &closure._Models,
                                                   closure._Reached) != KyrSubdBooleanTrue) {
          ++work._At;
          continue;
        }
        if (!closure._End) KyrSubdBlockThrowInternalError();
        KyrSubdTakeScarClosure(chains, connectors, closure, work, result, created);
      }
    }
  }
}

void KyrSubdConnectProjectionExtremities(KyrSubdChainSet& chains,
                                         KyrSubdArrayConnectorP* connectors, int& result) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) {
    KyrOrxnull();
    return;
  }
  result = -1;
  if (!chains._Chains || !chains._StartDeadEnds || !chains._EndDeadEnds) return;
  const int n = chains._Chains->GetCount();
  // The loops below use one index for the three arrays, so arrays of different lengths end the
  // work with `result` at -1.
  if (chains._StartDeadEnds->GetCount() != n || chains._EndDeadEnds->GetCount() != n) return;
  // The candidates: dead ends that are no legitimate open ends and end one chain only (a
  // vertex where two chain ends meet is no dead end).
  std::vector<KyrVqVertex*> candidates;
  // A vertex met twice stays in the list with its mark. If it were taken out at the second
  // meeting, a third one would enter it again as a new candidate.
  std::vector<bool> twice;
  for (KyrSubdArrayVqVertexP* ends : {chains._StartDeadEnds, chains._EndDeadEnds}) {
    for (int k = 0; k < n; ++k) {
      KyrVqVertex* vertex = (*ends)[k];
      KyrSubdArrayEdgeP* chain = (*chains._Chains)[k];
      if (!vertex || !chain) continue;
      KyrSubdEdge* first = chain->GetCount() > 0 ? (*chain)[0] : nullptr;
      if (vertex->IsOnBoundaryShell() == KyrSubdBooleanTrue ||
          vertex->IsProjectionOfExtremityWire() == KyrSubdBooleanTrue ||
          (first && vertex->IsResultOfCusp(first) == KyrSubdBooleanTrue))
        continue;
      bool met = false;
      for (size_t c = 0; c < candidates.size(); ++c)
        if (candidates[c] == vertex) met = true, twice[c] = true;
      if (!met) candidates.push_back(vertex), twice.push_back(false);
    }
  }
  auto isCandidate = [&](KyrVqVertex* vertex) {
    for (size_t c = 0; c < candidates.size(); ++c)
      if (candidates[c] == vertex) return !twice[c];
    return false;
  };
  bool any = false;
  for (size_t c = 0; c < candidates.size(); ++c) any = any || !twice[c];
  if (!any) return;
  // The shells of the chains' first intersection edges, each with the intersection vertices of
  // the chain ends that lie on it.
  std::vector<KyrVqShell*> shells;
  std::vector<KyrSubdArrayIntersectionVertexP*> vertices;
  try {
    for (int k = 0; k < n; ++k) {
      KyrSubdArrayEdgeP* chain = (*chains._Chains)[k];
      if (!chain || chain->GetCount() == 0) Abort(7973);
      KyrSubdEdge* first = (*chain)[0];
      if (!first) Abort(7973);
      if (first->IsIE() != KyrSubdBooleanTrue) continue;
      // An intersection edge that left its face (a lay-down result dropped for want of a
      // projection source) lies on no shell.
      KyrSubdIntersectionEdge* intersection = first->CastToIntersectionEdge();
      if (!intersection || !KyrSubdOccurence::IsLive(intersection->RetrieveContainer())) continue;
      KyrVqDomain* domain = first->GetHighestDomain();
      KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
      if (!shell) continue;
      // One candidate end is enough to take the chain, but the intersection vertices of both its
      // ends are then gathered.
      KyrVqVertex* ends[2] = {(*chains._StartDeadEnds)[k], (*chains._EndDeadEnds)[k]};
      if (!isCandidate(ends[0]) && !isCandidate(ends[1])) continue;
      // The shells keep the order in which they are first met, and `vertices[i]` always belongs to
      // `shells[i]`, so the two lists grow together.
      size_t at = 0;
      while (at < shells.size() && shells[at] != shell) ++at;
      if (at == shells.size()) {
        shells.push_back(shell);
        vertices.push_back(new KyrSubdArrayIntersectionVertexP(5));
      }
      for (KyrVqVertex* end : ends) {
        if (!end) continue;
        KyrSubdArrayMemVertexP& occurrences = end->GetSubdVertices();
        for (int i = 0; i < occurrences.GetCount(); ++i) {
          KyrSubdVertex* occurrence = occurrences[i];
          if (!occurrence) Abort(7973);
          KyrSubdIntersectionVertex* iv = occurrence->CastToIntersectionVertex();
          KyrSubdOccurence* container = iv ? iv->RetrieveContainer() : nullptr;
          // Only vertices held by a cell of this same shell are taken, each once, even when
          // several chains end there.
          if (container && container->GetHighestDomain() == shell) vertices[at]->FindOrAdd(iv);
        }
      }
    }
    // `result` becomes 1 once a shell has been handled. It stays -1 when there were candidates but
    // no first edge of a chain led to a shell.
    for (size_t i = 0; i < shells.size(); ++i) {
      shells[i]->Missing(vertices[i], connectors);
      result = 1;
    }
  } catch (KyrError& error) {
    // The arrays belong to this function, so they are deleted on each way out: here, in the other
    // handler and after the normal end.
    for (KyrSubdArrayIntersectionVertexP* array : vertices) delete array;
    error.SetSource("KyrSubdIntersect", __LINE__);
    throw;
  } catch (...) {
    for (KyrSubdArrayIntersectionVertexP* array : vertices) delete array;
    throw;
  }
  for (KyrSubdArrayIntersectionVertexP* array : vertices) delete array;
}
