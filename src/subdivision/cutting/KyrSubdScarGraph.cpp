// The scar graph of the intersection (one connector per model vertex, one bar per model edge),
// its chains, their walk, the removal of bars and chains and the dismantling of the graph.

#include "KyrSubdScarGraph.h"

#include <exception>
#include <vector>

#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBarP.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConnector.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdScarGraphTools.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using namespace KyrSubdScarGraphTools;

// ---- Tools shared by the scar files -------------------------------------------------------

namespace KyrSubdScarGraphTools {

// Callers pass a fixed number that ends up in the error, and helpers such as FindChainOf take it
// as a parameter, so the error names the operation that asked and not the helper.
[[noreturn]] void Abort(int line) {
  throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdIntersect", line);
}

// Throws when the vertex is not live or has no KyrVqVertex behind it, so callers can use the
// result without a null test.
KyrVqVertex* ModelVertexOf(KyrSubdBoundingVertex* vertex) {
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  // A vertex without a class of its own (a confusion limit vertex) stands for its limit's.
  auto* model =
      dynamic_cast<KyrVqVertex*>(vertex->GetClass() ? vertex->GetClass() : vertex->RetrieveClass());
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

// Unlike BarOf, this one tolerates absence: a null vertex, or one whose graph object is missing or
// of another type, gives null. The walker relies on that when it looks up both ends of a one-edge
// chain.
KyrSubdConnector* ConnectorOf(KyrVqVertex* vertex) {
  return vertex ? dynamic_cast<KyrSubdConnector*>(vertex->GetGraphObject()) : nullptr;
}

KyrVqEdge* ModelEdgeOf(KyrSubdEdge* edge) {
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  auto* model = dynamic_cast<KyrVqEdge*>(edge->GetClass());
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

// Works only while the bar is still linked to the model edge, so it has to be called before
// DeleteBar on the same edge.
KyrSubdBar* BarOf(KyrSubdEdge* edge) {
  auto* bar = dynamic_cast<KyrSubdBar*>(ModelEdgeOf(edge)->GetGraphObject());
  if (!bar) KyrSubdBlockThrowInternalError();
  return bar;
}

int ChainCount(const KyrSubdChainSet& chains) {
  if (!chains._Chains) KyrSubdBlockThrowInternalError();
  return chains._Chains->GetCount();
}

// The arrays of a chain set are parallel: index k in each of them describes the same chain, so an
// entry must leave all of them together. The chain's edge array is not freed here; the caller does
// that, as KyrSubdRemoveFlaggedChains does just before the call.
void RemoveChainEntry(KyrSubdChainSet& chains, int index) {
  chains._Chains->RemoveByIndex(index);
  if (chains._BranchEnds) chains._BranchEnds->RemoveByIndex(index);
  if (chains._StartDeadEnds) chains._StartDeadEnds->RemoveByIndex(index);
  if (chains._EndDeadEnds) chains._EndDeadEnds->RemoveByIndex(index);
}

// Unlinks the vertex before the delete, so that ConnectorOf cannot return a freed connector. The
// callers here use it once the connector's kind has dropped to 1, after its bars were detached.
void DeleteConnector(KyrSubdConnector* connector, KyrSubdArrayConnectorP* connectors) {
  if (connectors) connectors->Remove(connector);
  if (KyrVqVertex* vertex = connector->_Vertex) vertex->UnlinkGraphObject(connector);
  delete connector;
}

// The model edge is reached through the bar's own edge, which must therefore still be live. Bars
// have to go before the edges they stand on are destroyed.
void DeleteBar(KyrSubdBar* bar, KyrSubdArrayBarP* bars) {
  if (!KyrSubdOccurence::IsLive(bar->_Edge)) KyrSubdBlockThrowInternalError();
  ModelEdgeOf(bar->_Edge)->UnlinkGraphObject(bar);
  if (bars) bars->Remove(bar);
  delete bar;
}

}  // namespace KyrSubdScarGraphTools

namespace {

KyrSubdParameters* RequiredParameters() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  return parameters;
}

// The first chain that holds `edge`, -1 when none; `position` receives the edge's index in it.
int FindChainOf(KyrSubdChainSet& chains, KyrSubdEdge* edge, int* position, int nullLine) {
  const int n = ChainCount(chains);
  for (int k = 0; k < n; ++k) {
    KyrSubdArrayEdgeP* chain = (*chains._Chains)[k];
    // The abort carries the number of the caller's search, as several operations share this loop.
    if (!chain) Abort(nullLine);
    const int at = chain->Find(edge);
    if (at >= 0) {
      if (position) *position = at;
      return k;
    }
  }
  return -1;
}

// Writes `vertex` as a dead end of chain `k` holding `edge`: at the free end when one of its
// ends is already set, else at the end where the edge lies; `lowerCount` lowers the count.
void RecordDeadEnd(KyrSubdChainSet& chains, int k, KyrSubdEdge* edge, KyrVqVertex* vertex,
                   bool lowerCount) {
  if (!chains._StartDeadEnds || !chains._EndDeadEnds || !chains._BranchEnds)
    KyrSubdBlockThrowInternalError();
  KyrSubdArrayEdgeP* chain = (*chains._Chains)[k];
  // Both names are references into the arrays, so the assignments below write the chain's entries
  // directly.
  KyrVqVertex*& start = (*chains._StartDeadEnds)[k];
  KyrVqVertex*& end = (*chains._EndDeadEnds)[k];
  if (start) {
    // A chain has two ends; a third dead end means that the set no longer matches the graph.
    if (end) KyrSubdBlockThrowInternalError();
    end = vertex;
  } else if (end || (*chain)[0] == edge) {
    start = vertex;
  } else if ((*chain)[chain->GetCount() - 1] == edge) {
    end = vertex;
  } else {
    KyrSubdBlockThrowInternalError();
  }
  // The count is lowered when the end being recorded was still counted as a branch end. Callers
  // pass false when that has been done already.
  if (lowerCount) --(*chains._BranchEnds)[k];
}

}  // namespace

// ---- The graph ------------------------------------------------------------------------------

void KyrSubdAddConnectorsAndBarsOfOccurrences(KyrSubdBoolean flag,
                                              KyrSubdArrayOccurenceP* occurrences,
                                              KyrSubdArrayConnectorP& connectors,
                                              KyrSubdArrayBarP& bars) {
  if (!occurrences) KyrSubdBlockThrowInternalError();
  int i = 0;
  // The index moves on only when the entry is kept: after a removal the next occurrence has slid
  // into slot i. The array is thus purged of dead occurrences as a side effect.
  while (i < occurrences->GetCount()) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    if (!KyrSubdOccurence::IsLive(occurrence)) {
      occurrences->RemoveByIndex(i);
      continue;
    }
    occurrence->AddConnectorsAndBars(flag, connectors, bars);
    ++i;
  }
}

// Has to run before the chains are computed on bars that were walked before, because the walker
// skips every bar whose mark is set.
void KyrSubdResetBarMarks(KyrSubdArrayBarP* bars) {
  if (!bars) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < bars->GetCount(); ++i) {
    KyrSubdBar* bar = (*bars)[i];
    if (!bar) Abort(8568);
    bar->SetMark(KyrSubdBooleanFalse);
  }
}

// Has the signature of a qsort comparator, so each argument is the address of an array element and
// is dereferenced once. It compares instead of subtracting, since a pointer difference may not fit
// an int. The order follows memory addresses and can differ from run to run.
int KyrSubdComparePointers(const void* a, const void* b) {
  const void* x = *static_cast<const void* const*>(a);
  const void* y = *static_cast<const void* const*>(b);
  if (x > y) return 1;
  if (x < y) return -1;
  return 0;
}

void KyrSubdComputeChainsFromGraph(KyrSoftwareConfiguration* configuration,
                                   KyrSubdArrayConnectorP& connectors, KyrSubdArrayBarP& bars,
                                   int& barCount, KyrSubdChainSet& chains, int dangling) {
  // The walker only adds to this count, one per bar it marks, so it has to start from zero here.
  barCount = 0;
  KyrSubdArrayInt* danglingList = dangling ? new KyrSubdArrayInt(5) : nullptr;
  std::vector<KyrSubdArrayEdgeP*> copies;
  std::exception_ptr held;
  try {
    // The first pass starts at connectors of kind 2 and 4, where chains end. The second starts at
    // kind 3 and picks up what is still unmarked, such as closed loops that touch no such
    // connector. In the reverse order a walk could begin in the middle of an open chain and cut it
    // in two.
    for (int pass = 0; pass < 2; ++pass) {
      const int n = connectors.GetCount();
      for (int i = 0; i < n; ++i) {
        KyrSubdConnector* connector = connectors[i];
        if (!connector) Abort(pass == 0 ? 2956 : 2973);
        const bool open = connector->_Kind == 2 || connector->_Kind == 4;
        if ((pass == 0 && open) || (pass == 1 && connector->_Kind == 3))
          KyrSubdWalkChainFromConnector(connector, &connectors, &bars, barCount, chains,
                                        danglingList);
      }
    }
    if (danglingList && danglingList->GetCount() > 0) {
      try {
        // The copies name the chains by their edges while removals renumber them.
        for (int p = 0; p < danglingList->GetCount(); ++p) {
          // The indices noted by the walker are still valid here, since walking only appends
          // chains. The first removal below can shift them.
          KyrSubdArrayEdgeP* chain = (*chains._Chains)[(*danglingList)[p]];
          auto* copy = new KyrSubdArrayEdgeP(5);
          copies.push_back(copy);
          for (int e = 0; chain && e < chain->GetCount(); ++e) {
            if (!(*chain)[e]) Abort(3033);
            copy->Add((*chain)[e]);
          }
        }
        // A removal can also merge neighbouring chains, so a copy may no longer match any chain;
        // it is then passed over without an error.
        for (int p = static_cast<int>(copies.size()) - 1; p >= 0; --p) {
          KyrSubdArrayEdgeP* copy = copies[p];
          for (int j = 0; j < ChainCount(chains); ++j) {
            KyrSubdArrayEdgeP* chain = (*chains._Chains)[j];
            if (!chain) Abort(3046);
            // Equal length with every edge found in the copy identifies the chain whatever the
            // order of its edges, so a chain that was reversed meanwhile is still recognised.
            if (chain->GetCount() != copy->GetCount()) continue;
            bool same = true;
            for (int e = 0; e < chain->GetCount() && same; ++e) {
              if (!(*chain)[e]) Abort(3053);
              same = copy->Find((*chain)[e]) >= 0;
            }
            if (!same) continue;
            KyrSubdRemoveChain(configuration, j, &connectors, &bars, barCount, chains);
            break;
          }
        }
      } catch (KyrError& error) {
        error.SetSource("KyrSubdIntersect", 3108);
        // The error is held and not rethrown at once, so that the copies and the dangling list are
        // freed below first.
        held = std::current_exception();
      }
    }
  } catch (...) {
    for (KyrSubdArrayEdgeP* copy : copies) delete copy;
    delete danglingList;
    throw;
  }
  for (KyrSubdArrayEdgeP* copy : copies) delete copy;
  delete danglingList;
  if (held) std::rethrow_exception(held);
}

// ---- The chain walker -----------------------------------------------------------------------

void KyrSubdWalkChainFromConnector(KyrSubdConnector* start, KyrSubdArrayConnectorP*,
                                   KyrSubdArrayBarP*, int& barCount, KyrSubdChainSet& chains,
                                   KyrSubdArrayInt* dangling) {
  // The branch counts are mandatory, while the two dead end arrays may be absent here. Merging and
  // removing chains need all four arrays, so a set built without dead ends cannot be passed on to
  // them.
  if (!start || !chains._Chains || !chains._BranchEnds) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = RequiredParameters();
  const bool compatible = parameters->_OperationType == KyrSubdOperationCompatible;
  const int kind = start->_Kind;
  const int n = start->_Bars.GetCount();
  for (int i = 0; i < n; ++i) {
    KyrSubdBar* first = start->_Bars[i];
    if (!first) Abort(3179);
    // A marked bar already belongs to a chain, perhaps one walked from its other end or one that
    // left this connector and came back to it. Skipping it keeps each bar in a single chain.
    if (first->_Mark != KyrSubdBooleanFalse) continue;
    auto* edges = new KyrSubdArrayEdgeP(5);
    KyrSubdArrayBarP walked(5);
    std::exception_ptr held;
    try {
      // branchEnds counts the ends of the chain that lie on a branch; a walk that starts at kind 4
      // has one from the outset. A chain between two different branch connectors ends with 2, one
      // from a branch to a dead end with 1, a free closed loop with 0.
      int branchEnds = kind == 4 ? 1 : 0;
      KyrVqVertex* startDeadEnd = kind == 2 ? start->_Vertex : nullptr;
      KyrVqVertex* endDeadEnd = nullptr;
      KyrSubdBar* bar = first;
      KyrSubdConnector* current = start;
      for (;;) {
        if (!KyrSubdOccurence::IsLive(bar->_Edge)) KyrSubdBlockThrowInternalError();
        edges->Add(bar->_Edge);
        walked.Add(bar);
        ++barCount;
        // The mark must be set before the next bar is looked for, or the search at the next
        // connector could choose this same bar and walk back.
        bar->SetMark(KyrSubdBooleanTrue);
        KyrSubdConnector* next = bar->GetOtherConnector(current);
        if (!next) KyrSubdBlockThrowInternalError();
        bool stopped = false;
        if (next->_Kind == 3) {
          if (compatible) {
            const KyrSubdBoolean a = next->_IsOnIntersectionEdge, b = next->GetEdgeCurveFlag();
            // In the compatible operation two set flags end the chain at a connector of kind 3,
            // and that end then counts as a branch end. With just one flag set the walk goes on;
            // with neither, the graph is inconsistent.
            if (a == KyrSubdBooleanTrue && b == KyrSubdBooleanTrue) stopped = true;
            if (a == KyrSubdBooleanFalse && b == KyrSubdBooleanFalse)
              KyrSubdBlockThrowInternalError();
          }
          if (!stopped) {
            KyrSubdBar* following = nullptr;
            // The bar we arrived by is marked by now, so the first unmarked one leads onward. When
            // there is none, the walk has nowhere left to go.
            for (int b = 0; b < next->_Bars.GetCount() && !following; ++b)
              if (next->_Bars[b] && next->_Bars[b]->_Mark == KyrSubdBooleanFalse)
                following = next->_Bars[b];
            if (following) {
              bar = following;
              current = next;
              continue;
            }
            // The chain has closed on itself.
            if (next != start) ++branchEnds;
            endDeadEnd = nullptr;
            break;
          }
        }
        const bool branchToDeadEnd =
            (kind == 4 && next->_Kind == 2) || (kind == 2 && next->_Kind == 4);
        bool isDangling = false;
        if (dangling && branchToDeadEnd) {
          KyrVqVertex* deadEnd = kind == 2 ? start->_Vertex : next->_Vertex;
          // A missing vertex counts as dangling. Otherwise the dead end must be neither on the
          // boundary shell nor the projection of an extremity wire.
          isDangling = !deadEnd || (deadEnd->IsOnBoundaryShell() != KyrSubdBooleanTrue &&
                                    deadEnd->IsProjectionOfExtremityWire() != KyrSubdBooleanTrue);
        }
        if (isDangling) {
          // The current count is the index this chain will get, because it is appended after the
          // try block. It is still stored like the others; KyrSubdComputeChainsFromGraph removes
          // it afterwards.
          dangling->Add(chains._Chains->GetCount());
        } else if (next->_Kind == 4 || stopped) {
          // A chain that leaves a branch connector and returns to it keeps the count 1, not 2.
          // KyrSubdMergeChainsAtConnector depends on this when such a chain closes.
          if (next != start) ++branchEnds;
        } else {
          endDeadEnd = next->_Vertex;
        }
        break;
      }
      if (chains._StartDeadEnds && chains._EndDeadEnds) {
        if (chains._StartDeadEnds->GetCount() != chains._EndDeadEnds->GetCount())
          KyrSubdBlockThrowInternalError();
        // A one-edge chain takes its dead ends from its own two vertices.
        if (edges->GetCount() == 1) {
          // With a single edge the walk direction cannot be read back from the edge order, so
          // start and end follow the edge's own vertices. KyrSubdMergeChainsAtConnector uses the
          // same convention to tell which side touches a connector.
          KyrSubdEdge* edge = (*edges)[0];
          KyrVqVertex* s = ModelVertexOf(edge->GetStart());
          KyrVqVertex* t = ModelVertexOf(edge->GetEnd());
          KyrSubdConnector* cs = ConnectorOf(s);
          KyrSubdConnector* ct = ConnectorOf(t);
          startDeadEnd = cs && cs->_Kind == 2 ? s : nullptr;
          endDeadEnd = ct && ct->_Kind == 2 ? t : nullptr;
        }
      }
      // These entries share the index the chain gets when it is appended below, so each array must
      // receive exactly one per chain, null dead ends included.
      chains._BranchEnds->Add(branchEnds);
      if (chains._StartDeadEnds) chains._StartDeadEnds->Add(startDeadEnd);
      if (chains._EndDeadEnds) chains._EndDeadEnds->Add(endDeadEnd);
    } catch (KyrError& error) {
      error.SetSource("KyrSubdIntersect", 3447);
      held = std::current_exception();
    } catch (...) {
      held = std::current_exception();
    }
    // The chain joins the set even when its walk failed, so that the caller frees it.
    chains._Chains->Add(edges);
    if (held) std::rethrow_exception(held);
  }
}

// ---- Dismantling ----------------------------------------------------------------------------

void KyrSubdIntersectUnlinkGraphObjects(KyrSubdArrayConnectorP* connectors,
                                        KyrSubdArrayBarP* bars) {
  // Absent parameters or arrays end the call quietly here, where the other operations would throw.
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !connectors || !bars) {
    KyrOrxnull();
    return;
  }
  // Reports are made only for the healing operation, with a journal present and its mode equal to
  // 1.
  const bool journal = parameters->_OperationType == KyrSubdOperationHealing &&
                       parameters->_Journal && parameters->_JournalMode == 1;
  std::vector<KyrSubdConnector*> keptConnectors;
  std::vector<KyrSubdBar*> keptBars;
  for (int i = 0; i < connectors->GetCount(); ++i) {
    KyrSubdConnector* connector = (*connectors)[i];
    if (!connector) Abort(3477);
    KyrVqVertex* vertex = connector->_Vertex;
    if (vertex) vertex->UnlinkGraphObject(connector);
    if (journal) {
      if (!vertex) KyrSubdBlockThrowInternalError();
      // Frozen vertices are unlinked like the others but leave no entry in the journal.
      if (!vertex->IsFrozen()) {
        KyrListPtrKyrIOrxObject cell, none;
        cell.Append(vertex->GetInterface());
        // Kind 2 passes the vertex in the second list, any other kind in the first; the unused
        // list stays empty.
        if (connector->_Kind == 2)
          parameters->_Journal->Report(21, none, cell);
        else
          parameters->_Journal->Report(26, cell, none);
      }
    }
    // Deletion waits until both arrays are emptied, because the bars hold pointers to these
    // connectors while they are being unlinked.
    keptConnectors.push_back(connector);
  }
  connectors->Reset();
  for (int i = 0; i < bars->GetCount(); ++i) {
    KyrSubdBar* bar = (*bars)[i];
    if (!bar) Abort(3524);
    if (!bar->_Edge) KyrSubdBlockThrowInternalError();
    // ModelEdgeOf would throw for an edge that is not live; this loop asks only for an edge that
    // has a model edge behind it.
    auto* model = dynamic_cast<KyrVqEdge*>(bar->_Edge->GetClass());
    if (!model) KyrSubdBlockThrowInternalError();
    model->UnlinkGraphObject(bar);
    bar->Remove(0);
    keptBars.push_back(bar);
  }
  bars->Reset();
  for (KyrSubdConnector* connector : keptConnectors) {
    if (!connector) Abort(3550);
    delete connector;
  }
  for (KyrSubdBar* bar : keptBars) {
    if (!bar) Abort(3554);
    delete bar;
  }
}

// ---- Removal of bars and chains -------------------------------------------------------------

int KyrSubdMergeChainsAtConnector(int reference, KyrSubdEdge* edgeA, KyrSubdEdge* edgeB,
                                  KyrSubdConnector* connector, KyrSubdChainSet& chains) {
  // The two edges are the bars left at the connector. Chain a absorbs chain b, taking over its
  // edges, its far dead end and its remaining branch ends, and b leaves the set.
  if (!KyrSubdOccurence::IsLive(edgeA) || !KyrSubdOccurence::IsLive(edgeB) || !connector ||
      !chains._Chains || !chains._BranchEnds || !chains._StartDeadEnds || !chains._EndDeadEnds)
    KyrSubdBlockThrowInternalError();
  if (ChainCount(chains) == 0) KyrSubdBlockThrowInternalError();
  int pA = -1, pB = -1;
  const int a = FindChainOf(chains, edgeA, &pA, 6052);
  const int b = FindChainOf(chains, edgeB, &pB, 6052);
  if (a < 0 && b < 0) KyrSubdBlockThrowInternalError();
  // One of the edges may belong to a chain already taken out of the set. Nothing can be joined
  // then, but the remaining chain no longer ends on a branch here and loses one from its count.
  if (a < 0 || b < 0) {
    --(*chains._BranchEnds)[a < 0 ? b : a];
    return -1;
  }
  KyrSubdArrayInt& counts = *chains._BranchEnds;
  KyrSubdArrayVqVertexP& starts = *chains._StartDeadEnds;
  KyrSubdArrayVqVertexP& ends = *chains._EndDeadEnds;
  if (a == b) {
    // Both edges lie in the same chain, which now closes on itself. A chain that left and
    // re-entered one branch was counted once, so 2 * 1 - 2 gives 0, the count of a closed loop.
    counts[a] = 2 * counts[a] - 2;
    if (starts[a] || ends[a]) KyrSubdBlockThrowInternalError();
    return -1;
  }
  // Tells which end of the chain touches the connector: 1 for the start, -1 for the end. In a
  // longer chain the edge must be first or last, as a connector in the middle could not be a merge
  // point.
  auto sideOf = [connector](KyrSubdArrayEdgeP* chain, int position) {
    const int n = chain->GetCount();
    if (n > 1) {
      if (position == 0) return 1;
      if (position == n - 1) return -1;
      KyrSubdBlockThrowInternalError();
    }
    KyrSubdEdge* edge = (*chain)[0];
    if (ModelVertexOf(edge->GetStart()) == connector->_Vertex) return 1;
    if (ModelVertexOf(edge->GetEnd()) == connector->_Vertex) return -1;
    KyrSubdBlockThrowInternalError();
  };
  KyrSubdArrayEdgeP* chainA = (*chains._Chains)[a];
  KyrSubdArrayEdgeP* chainB = (*chains._Chains)[b];
  const int sideA = sideOf(chainA, pA);
  const int sideB = sideOf(chainB, pB);
  const int nb = chainB->GetCount();
  auto edgeOfB = [chainB](int i, int line) {
    KyrSubdEdge* edge = (*chainB)[i];
    if (!edge) Abort(line);
    return edge;
  };
  if (sideA == 1) {
    // b goes in front of a: reversed when both start at the connector.
    for (int i = 0; i < nb; ++i)
      chainA->InsertByIndex(0, edgeOfB(sideB == 1 ? i : nb - 1 - i, 6236));
    // The new start of the merged chain is the end of b away from the connector, so its dead end
    // comes from that side.
    starts[a] = sideB == 1 ? ends[b] : starts[b];
  } else {
    // Appending keeps the order, so here b is reversed when it ends at the connector and copied as
    // it stands when it starts there.
    for (int i = 0; i < nb; ++i) chainA->Add(edgeOfB(sideB == -1 ? nb - 1 - i : i, 6216));
    ends[a] = sideB == -1 ? starts[b] : ends[b];
  }
  chains._Chains->RemoveByIndex(b);
  delete chainB;
  // Each chain loses the end it had at this connector. Counts of 2 and 1 give 1; a result outside
  // 0 to 2 is impossible for a chain with two ends.
  const int merged = counts[a] + counts[b] - 2;
  if (merged < 0 || merged > 2) KyrSubdBlockThrowInternalError();
  // Written before b's entries are removed: when b lies below a, those removals shift a's entries
  // down by one and the index a would be wrong.
  counts[a] = merged;
  counts.RemoveByIndex(b);
  starts.RemoveByIndex(b);
  ends.RemoveByIndex(b);
  // 1 tells the caller that the chain it knows as `reference` has moved down by one. With
  // reference 5 and b 3, that chain is now at 4.
  return b < reference ? 1 : -1;
}

void KyrSubdSetChainDeadEnd(KyrSubdConnector* connector, KyrSubdArrayConnectorP* connectors,
                            KyrSubdChainSet& chains) {
  // Valid only for a connector left with exactly one bar, whose edge identifies the chain that
  // ends there.
  if (!connector || !connectors || connector->_Bars.GetCount() != 1 || !connector->_Bars[0])
    KyrSubdBlockThrowInternalError();
  KyrSubdEdge* edge = connector->_Bars[0]->_Edge;
  const int k = FindChainOf(chains, edge, nullptr, 4363);
  // The chain of the last bar may already be out of the set; there is nothing to record then.
  if (k < 0) return;
  // The end was a branch end until now, so it moves from the count to the dead end arrays.
  RecordDeadEnd(chains, k, edge, connector->_Vertex, true);
}

// Detaches the bar from both connectors, repairs the chains according to what is left at each,
// then deletes the bar. It returns 1 when a merge removed a chain below `reference`, so that the
// caller can lower its index, and -1 otherwise.
int KyrSubdRemoveBarFromChains(int reference, KyrSubdBar* bar, KyrSubdArrayConnectorP* connectors,
                               KyrSubdArrayBarP* bars, int* barCount, KyrSubdChainSet& chains) {
  if (!bar || !connectors || !barCount || !bar->_StartConnector || !bar->_EndConnector)
    KyrSubdBlockThrowInternalError();
  int result = -1;
  KyrSubdConnector* ends[2] = {bar->_StartConnector, bar->_EndConnector};
  for (int side = 0; side < 2; ++side) {
    KyrSubdConnector* connector = ends[side];
    // The kind returned after the detachment decides the repair: 1 leaves nothing to hold, 2
    // leaves one bar, 3 leaves two whose chains now join. A connector that stays at kind 4 is
    // still a branch and its chains do not change.
    const int kind = connector->DetachBar(bar);
    if (kind == 1) {
      DeleteConnector(connector, connectors);
    } else if (kind == 3) {
      if (connector->_Bars.GetCount() != 2 || !connector->_Bars[0] || !connector->_Bars[1])
        KyrSubdBlockThrowInternalError();
      // Either end's merge may be the one below the reference: the second never hides the
      // first.
      if (KyrSubdMergeChainsAtConnector(reference, connector->_Bars[0]->_Edge,
                                        connector->_Bars[1]->_Edge, connector, chains) == 1)
        result = 1;
    } else if (kind == 2) {
      if (connector->_Bars.GetCount() != 1 || !connector->_Bars[0])
        KyrSubdBlockThrowInternalError();
      KyrSubdEdge* edge = connector->_Bars[0]->_Edge;
      const int k = FindChainOf(chains, edge, nullptr, 5951);
      // The count is not lowered here: if an earlier call took the connector from three bars to
      // two, the merge in that call already took this branch end off.
      if (k >= 0) RecordDeadEnd(chains, k, edge, connector->_Vertex, false);
    }
  }
  // The bar goes last, since the loop above still needs it for the second connector.
  DeleteBar(bar, bars);
  --*barCount;
  return result;
}

// Takes out all flagged chains at once: all their bars are detached before any connector is
// judged, so the repairs depend on the final state and not on the order of removal.
void KyrSubdRemoveFlaggedChains(KyrSubdArrayInt& flags, KyrSoftwareConfiguration* configuration,
                                KyrSubdArrayOccurenceP* results, KyrSubdArrayConnectorP* connectors,
                                KyrSubdArrayBarP* bars, int& barCount, KyrSubdChainSet& chains) {
  if (!connectors || !bars || !chains._Chains || !chains._BranchEnds || !chains._StartDeadEnds ||
      !chains._EndDeadEnds)
    KyrSubdBlockThrowInternalError();
  const int n = ChainCount(chains);
  KyrSubdArrayEdgeP collected(4);
  for (int k = 0; k < n; ++k) {
    // Chains beyond the end of the flag array count as not flagged.
    if (k >= flags.GetCount() || !flags[k]) continue;
    KyrSubdArrayEdgeP* chain = (*chains._Chains)[k];
    if (!chain) KyrSubdBlockThrowInternalError();
    // The edges are gathered before any chain is freed, as they are needed for the bars below and
    // for the final destruction of the edges.
    collected.Concat(*chain);
  }
  // Going downwards keeps the lower indices, and so their flags, aligned with the chains not yet
  // visited.
  for (int k = n - 1; k >= 0; --k) {
    if (k >= flags.GetCount() || !flags[k]) continue;
    KyrSubdArrayEdgeP* chain = (*chains._Chains)[k];
    if (!chain) KyrSubdBlockThrowInternalError();
    delete chain;
    RemoveChainEntry(chains, k);
  }
  // The touched connectors in the order they were met.
  std::vector<KyrSubdConnector*> touched;
  // Neighbouring bars share a connector, which must be repaired once only. A second merge at the
  // same place would find both edges in one chain and treat it as closed on itself.
  auto touch = [&touched](KyrSubdConnector* connector) {
    for (KyrSubdConnector* c : touched)
      if (c == connector) return;
    touched.push_back(connector);
  };
  for (int i = 0; i < collected.GetCount(); ++i) {
    KyrSubdEdge* edge = collected[i];
    if (!edge) Abort(4646);
    KyrSubdBar* bar = BarOf(edge);
    KyrSubdConnector* start = bar->_StartConnector;
    KyrSubdConnector* end = bar->_EndConnector;
    if (!start || !end) KyrSubdBlockThrowInternalError();
    // The returned kind is ignored, as further bars may still leave the same connector; `_Kind` is
    // read after the loop.
    start->DetachBar(bar);
    end->DetachBar(bar);
    DeleteBar(bar, bars);
    --barCount;
    touch(start);
    touch(end);
  }
  // The index is 3 minus the kind, so slot 0 holds kind 3. Connectors still of kind 4 remain
  // branches and are left out.
  std::vector<KyrSubdConnector*> byKind[3];  // kinds 3, 2 and 1
  for (KyrSubdConnector* connector : touched)
    if (connector->_Kind >= 1 && connector->_Kind <= 3)
      byKind[3 - connector->_Kind].push_back(connector);
  // Merging comes before the dead ends are set, so that these are written on the joined chains,
  // where the place of the edge tells the side.
  for (KyrSubdConnector* connector : byKind[0]) {
    if (!connector) Abort(4695);
    if (connector->_Bars.GetCount() != 2 || !connector->_Bars[0] || !connector->_Bars[1])
      KyrSubdBlockThrowInternalError();
    // No chain index is being tracked here, and with the reference -1 no chain can lie below it,
    // so the result is ignored.
    KyrSubdMergeChainsAtConnector(-1, connector->_Bars[0]->_Edge, connector->_Bars[1]->_Edge,
                                  connector, chains);
  }
  for (KyrSubdConnector* connector : byKind[1]) {
    if (!connector) Abort(4700);
    KyrSubdSetChainDeadEnd(connector, connectors, chains);
  }
  for (KyrSubdConnector* connector : byKind[2]) {
    if (!connector) Abort(4705);
    DeleteConnector(connector, connectors);
  }
  // The edges go last, because DeleteBar needed them live. `results` may be null, in which case
  // there is no array to purge afterwards.
  KyrSubdBooleanOperators::DestroyDeadEndEdges(configuration, &collected, results);
  if (results) results->CleanGarbage();
}
