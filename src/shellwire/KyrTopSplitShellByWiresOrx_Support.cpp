// Support procedures of the split of a shell by wires: set operations on edge arrays, searches in
// families of edge arrays, closures over association tables, the wire ends that need a
// prolongation, and the merge of a chain of face edges into one edge.

#include <vector>

#include "CellHashTableAssocList.h"
#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrListPtrOf.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdVertex.h"
#include "KyrTopSplitShellByWiresOrx.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"

namespace {

// The journal item type of an absorption.
constexpr int kAbsorption = 25;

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
      // A wire end laid on the border lies in the border's engine edge (or vertex): its edge
      // links are the laid wire's own, so the engine cell that holds it tells.
      KyrSubdOccurence* holder = onBoundary ? nullptr : intersection->GetContainer();
      if (KyrSubdOccurence::IsLive(holder) && holder->GetClass())
        onBoundary = boundary.Locate(holder->GetClassItf()) != nullptr;
    }
    if (!onBoundary) ends.Append(end);
  }
}

// Replaces the open chain `edges` of engine edges of the face `container` by one new intersection
// edge on the p-curve of its first edge, with a new model edge of `body` on the edge curve of the
// first model edge, running between the two chain ends. A closed chain is left alone. With a
// journal, the chain's model edges are reported absorbed into the new one. The chain's edges are
// destroyed; the two end vertices are moved onto the new edge before, so that they survive.
void KyrTopSplitShellByWiresOrx::MergeEdgeChainOfFace(KyrVqBody* body, KyrSubdOccurence* container,
                                                      KyrSubdArrayOccurenceP& edges,
                                                      KyrOrxJournalList* journal) {
  if (!body) KyrSubdBlockThrowInternalError();
  const int n = edges.GetCount();
  HashTableAssocList atVertex(3 * n / 2 + 1);
  for (int i = 0; i < n; ++i) {
    KyrSubdOccurence* edge = edges[i];
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    auto* model = dynamic_cast<KyrVqEdge*>(edge->GetClass());
    if (!model) KyrSubdBlockThrowInternalError();
    KyrVqVertex *start = nullptr, *end = nullptr;
    model->GetVerticesImpl(&start, &end);
    if (!start || !end) KyrSubdBlockThrowInternalError();
    atVertex.AddAssoc(start, edge);
    atVertex.AddAssoc(end, edge);
  }

  // The chain ends are the vertices held by one edge only.
  std::vector<KyrVqVertex*> ends;
  for (int v = 0; v < atVertex.Size(); ++v) {
    void* key = atVertex.Get(v);
    if (!key) continue;
    KyrListPtrOrxVoid* at = atVertex.GetAllAssocElems(key);
    const int count = at ? at->Size() : 0;
    if (count < 1 || count > 2) KyrSubdBlockThrowInternalError();
    if (count == 1) ends.push_back(static_cast<KyrVqVertex*>(key));
  }
  if (ends.empty()) return;
  if (ends.size() != 2) KyrSubdBlockThrowInternalError();
  KyrVqVertex* a = ends[0];
  KyrVqVertex* b = ends[1];
  auto onlyEdgeAt = [&atVertex](KyrVqVertex* vertex) {
    auto* edge = dynamic_cast<KyrSubdEdge*>(
        static_cast<KyrSubdOccurence*>((*atVertex.GetAllAssocElems(vertex))[1]));
    if (!edge) KyrSubdBlockThrowInternalError();
    return edge;
  };
  // The engine vertex of `edge` whose model vertex is `vertex`.
  auto endOf = [](KyrSubdEdge* edge, KyrVqVertex* vertex) {
    KyrSubdBoundingVertex* start = edge->GetStart();
    KyrSubdBoundingVertex* end = edge->GetEnd();
    KyrSubdOccurence* first = start;
    KyrSubdOccurence* second = end;
    if (!KyrSubdOccurence::IsLive(first) || !KyrSubdOccurence::IsLive(second))
      KyrSubdBlockThrowInternalError();
    if (start->GetClass() == vertex) return start;
    if (end->GetClass() == vertex) return end;
    KyrSubdBlockThrowInternalError();
  };
  KyrSubdEdge* e1 = onlyEdgeAt(a);
  KyrSubdEdge* e2 = onlyEdgeAt(b);
  KyrSubdBoundingVertex* va = endOf(e1, a);
  KyrSubdBoundingVertex* vb = endOf(e2, b);

  KyrPCurve* pcurve = e1->ReturnPCurve();
  KyrVqEdge* c1 = e1->GetVqEdge();
  short curveOrientation = 0;
  KyrEdgeCurve* curve = c1 ? c1->GetCurve(&curveOrientation) : nullptr;
  KyrPointOnEdgeCurve* pointA = va->GetPOEC();
  KyrPointOnEdgeCurve* pointB = vb->GetPOEC();
  if (!pcurve || !curve || !pointA || !pointB) KyrSubdBlockThrowInternalError();
  const short o = curve->GetOrientation(pcurve);
  KyrVqVertex *c1Start = nullptr, *c1End = nullptr;
  c1->GetVerticesImpl(&c1Start, &c1End);
  if (c1Start != a && c1End != a) KyrSubdBlockThrowInternalError();
  const bool modelFromA = c1Start == a;
  const bool engineFromA = e1->GetStart() == va;

  auto* merged = new KyrSubdIntersectionEdge();
  KyrVqEdge* made = body->CreateEdgeInContainer();
  if (!made) KyrSubdBlockThrowInternalError();
  made->SetCurve(curve, curveOrientation);
  merged->SetSupportCurve(pcurve);
  merged->SetTopoStatus(5, 1, 1);
  merged->SetPositions(4, 4, 4, 4);
  merged->LinkStart(engineFromA ? va : vb);
  merged->LinkEnd(engineFromA ? vb : va);
  if (modelFromA) {
    made->SetStartVertex(a, 1);
    made->SetEndVertex(b, 1);
    made->SetVerticesPointsOnEdgeCurve(pointA, pointB);
  } else {
    made->SetStartVertex(b, 1);
    made->SetEndVertex(a, 1);
    made->SetVerticesPointsOnEdgeCurve(pointB, pointA);
  }
  made->LinkOccurence(merged);
  merged->SetClass(made);
  KyrSubdBoolean orientation = KyrSubdBooleanUnset;
  if (o == 1)
    orientation = KyrSubdBooleanTrue;
  else if (o == -1)
    orientation = KyrSubdBooleanFalse;
  else if (o == 0)
    orientation = static_cast<KyrSubdBoolean>(0);
  merged->SetOriVsClass(orientation);

  if (journal) {
    KyrListPtrKyrIOrxObject firsts, lasts;
    for (int i = 0; i < n; ++i) {
      if (!edges[i]) KyrSubdBlockThrowInternalError();
      auto* model = dynamic_cast<KyrVqEdge*>(edges[i]->GetClass());
      firsts.Append(model ? static_cast<KyrEdge*>(model->GetInterface()) : nullptr);
    }
    lasts.Append(static_cast<KyrEdge*>(made->GetInterface()));
    journal->Report(kAbsorption, firsts, lasts);
  }

  for (int i = 0; i < n; ++i) {
    KyrSubdOccurence* edge = edges[i];
    container->UnlinkLowerDimContent(edge, 0);
    edge->Destroy(nullptr);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(edge);
  }
  container->LinkLowerDimContent(merged, 0);
  merged->SetContainerDimension(1);
}
