// Support procedures of the split of a shell by wires: set operations on edge arrays, searches in
// families of edge arrays, closures over association tables, the wire ends that need a
// prolongation, and the merge of a chain of face edges into one edge.

#include "CellHashTableAssocList.h"
#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrCell.h"
#include "KyrListPtrOf.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdVertex.h"
#include "KyrTopSplitShellByWiresOrx.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"

namespace {

// The dimension of the public cell `cell` (-1 when it has no implementation).
int DimensionOf(KyrCell* cell) {
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return impl ? impl->GetDimension() : -1;
}

}  // namespace

void KyrTopSplitShellByWiresOrx::SplitArraysByMembership(KyrSubdArrayVqEdgeP& a,
                                                         KyrSubdArrayVqEdgeP& b,
                                                         KyrSubdArrayVqEdgeP& aOnly,
                                                         KyrSubdArrayVqEdgeP& bOnly,
                                                         KyrSubdArrayVqEdgeP& common) {
  if (a.GetCount() == 0) {
    if (b.GetCount() != 0) AppendArray(bOnly, b);
    return;
  }
  if (b.GetCount() == 0) {
    AppendArray(aOnly, a);
    return;
  }
  KyrAdaptiveHashTable inA(a.GetCount()), inB(b.GetCount());
  AppendArrayToHashTable(a, inA);
  AppendArrayToHashTable(b, inB);
  for (int i = 0; i < b.GetCount(); ++i) {
    if (!b[i]) KyrSubdBlockThrowInternalError();
    if (inA.Locate(b[i]))
      common.Add(b[i]);
    else
      bOnly.Add(b[i]);
  }
  for (int i = 0; i < a.GetCount(); ++i) {
    if (!a[i]) KyrSubdBlockThrowInternalError();
    if (!inB.Locate(a[i])) aOnly.Add(a[i]);
  }
}

void KyrTopSplitShellByWiresOrx::AppendArray(KyrSubdArrayVqEdgeP& destination,
                                             const KyrSubdArrayVqEdgeP& source) {
  if (source.GetCount() == 0) return;
  destination.Concat(source);
}

void KyrTopSplitShellByWiresOrx::AppendArrayToHashTable(const KyrSubdArrayVqEdgeP& array,
                                                        KyrAdaptiveHashTable& table) {
  for (int i = 0; i < array.GetCount(); ++i) table.Insert(array[i]);
}

void KyrTopSplitShellByWiresOrx::CollectArraysContaining(KyrVqEdge* element,
                                                         KyrSubdArrayArrayVqEdgePP* first,
                                                         KyrSubdArrayArrayVqEdgePP* second,
                                                         KyrSubdArrayArrayVqEdgePP& out) {
  if (!element) KyrSubdBlockThrowInternalError();
  if (first)
    for (int i = 0; i < first->GetCount(); ++i) {
      KyrSubdArrayVqEdgeP* inner = (*first)[i];
      if (!inner) KyrSubdBlockThrowInternalError();
      if (inner->Find(element) >= 0) out.FindOrAdd(inner);
    }
  if (second)
    for (int i = 0; i < second->GetCount(); ++i) {
      KyrSubdArrayVqEdgeP* inner = (*second)[i];
      if (inner && inner->Find(element) >= 0) out.FindOrAdd(inner);
    }
}

void KyrTopSplitShellByWiresOrx::CollectAssociatedClosure(HashTableAssocList& table,
                                                          KyrSubdArrayOccurenceP& out,
                                                          KyrSubdOccurence* seed,
                                                          KyrAdaptiveHashTable& visited) {
  if (out.GetCount() != 0) KyrSubdBlockThrowInternalError();
  visited.Insert(seed);
  out.Add(seed);
  for (int i = 0; i < out.GetCount(); ++i) {
    KyrListPtrOrxVoid* associated = table.GetAllAssocElems(out[i]);
    if (!associated) continue;
    for (int k = 1; k <= associated->Size(); ++k) {
      auto* next = static_cast<KyrSubdOccurence*>((*associated)[k]);
      if (next && visited.Insert(next)) out.Add(next);
    }
  }
}

void KyrTopSplitShellByWiresOrx::CollectAssociatedCellsRecursively(KyrCell* cell,
                                                                   CellHashTableAssocList& table,
                                                                   KyrAdaptiveHashTable& set) {
  KyrListPtrKyrCell associated;
  table.GetAllAssocCells(cell, associated, -1);
  for (int i = 1; i <= associated.Size(); ++i) {
    KyrCell* next = associated[i];
    if (next && set.Insert(next)) CollectAssociatedCellsRecursively(next, table, set);
  }
}

void KyrTopSplitShellByWiresOrx::CollectWireEndsToExtrapolate(CellHashTableAssocList& wireTable,
                                                              CellHashTableAssocList& bodyTable,
                                                              KyrListPtrKyrVertex& ends) {
  // The free edges of the surfacic body and their vertices make its free boundary.
  KyrAdaptiveHashTable freeEdges, boundary, wireEnds;
  for (int i = 0; i < bodyTable.Size(); ++i) {
    KyrCell* cell = bodyTable.GetItem(i);
    if (cell && DimensionOf(cell) == 1 && bodyTable.GetNbAssoc(cell) == 1) freeEdges.Insert(cell);
  }
  for (int i = 0; i < freeEdges.Size(); ++i) {
    auto* edge = static_cast<KyrCell*>(freeEdges.Get(i));
    boundary.Insert(edge);
    KyrVqEdge* impl = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    if (!impl) continue;
    KyrVertex *start = nullptr, *end = nullptr;
    impl->GetVertices(&start, &end);
    boundary.Insert(start);
    boundary.Insert(end);
  }
  for (int i = 0; i < wireTable.Size(); ++i) {
    KyrCell* cell = wireTable.GetItem(i);
    if (cell && DimensionOf(cell) == 0 && wireTable.GetNbAssoc(cell) == 1) wireEnds.Insert(cell);
  }
  for (int i = 0; i < wireEnds.Size(); ++i) {
    auto* end = static_cast<KyrVertex*>(static_cast<KyrCell*>(wireEnds.Get(i)));
    KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(end);
    if (!vertex) KyrSubdBlockThrowInternalError();
    bool onBoundary = false;
    KyrSubdArrayMemVertexP& engine = vertex->GetSubdVertices();
    for (int k = 0; k < engine.GetCount() && !onBoundary; ++k) {
      KyrSubdVertex* subd = engine[k];
      if (!subd) KyrSubdBlockThrowInternalError();
      if (!KyrSubdOccurence::IsLive(subd)) continue;
      auto* intersection = dynamic_cast<KyrSubdIntersectionVertex*>(subd);
      if (!intersection) continue;
      // The first of its two edge links: the edge of its start bounding link.
      auto* link = dynamic_cast<KyrSubdBoundingVertex*>(intersection->GetBoundingLink(1));
      KyrSubdEdge* first = link ? link->GetEdge() : nullptr;
      onBoundary = KyrSubdOccurence::IsLive(first) && boundary.Locate(first->GetClassItf());
    }
    if (!onBoundary) ends.Append(end);
  }
}

void KyrTopSplitShellByWiresOrx::MergeEdgeChainOfFace(KyrVqBody*, KyrSubdOccurence*,
                                                      KyrSubdArrayOccurenceP&,
                                                      KyrOrxJournalList*) {
  KYR_NOT_YET_BUILT("KyrTopSplitShellByWiresOrx::MergeEdgeChainOfFace");
}
