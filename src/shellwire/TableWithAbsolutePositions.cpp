// The absolute positions of the edges of the splitting wires of the split of a shell by wires.

#include "TableWithAbsolutePositions.h"

#include <algorithm>
#include <vector>

#include "CellHashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrEdge.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrTopSplitShellByWiresOrx.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

// The bounding edges of `wire` once around, from its first one.
std::vector<KyrSubdBoundingEdge*> EdgesOf(KyrVqWire* wire) {
  std::vector<KyrSubdBoundingEdge*> edges;
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  // The walk stops in two ways: a null next edge ends an open wire, and coming back to `first`
  // ends a closed one, so a closed wire lists its first edge once. An empty wire gives an empty
  // vector.
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    edges.push_back(edge);
    edge = wire->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  return edges;
}

}  // namespace

TableWithAbsolutePositions::~TableWithAbsolutePositions() {
  delete recorded_;
  delete startAttached_;
  delete endAttached_;
}

int TableWithAbsolutePositions::PositionOf(KyrVqEdge* edge) const {
  int32_t position = 0;
  // A negative result from LocateItem means the edge is absent. A stored value below 1 reads the
  // same way, so the 0 that CompleteFromAssociations may insert still counts as no position.
  if (LocateItem(edge, &position) < 0 || position < 1) return 0;
  return position;
}

TableWithAbsolutePositions* TableWithAbsolutePositions::Build(KyrSubdArrayArrayVqEdgePP* arrays) {
  if (!arrays) KyrSubdBlockThrowInternalError();
  // Every array is checked before the table is allocated, so these errors have nothing to free.
  for (int i = 0; i < arrays->GetCount(); ++i)
    if (!(*arrays)[i]) KyrSubdBlockThrowInternalError();
  auto* table = new TableWithAbsolutePositions();
  // A null edge is found only midway through the numbering; the half-filled table, with its
  // recorded array, is then deleted before the error goes on.
  try {
    table->recorded_ = new KyrSubdArrayVqEdgeP(0);
    int position = 1;
    for (int i = 0; i < arrays->GetCount(); ++i) {
      KyrSubdArrayVqEdgeP& edges = *(*arrays)[i];
      for (int k = 0; k < edges.GetCount(); ++k) {
        KyrVqEdge* edge = edges[k];
        if (!edge) KyrSubdBlockThrowInternalError();
        // `position` and `recorded_` advance together even for a repeated edge, so the edge at
        // position p is entry p - 1 of `recorded_`. Wires {a, b} and {b, c} give a = 1, b = 2, c =
        // 4 and record a, b, b, c; 3 stays unused.
        if (table->PositionOf(edge) == 0) table->Insert(edge, position);
        ++position;
        table->recorded_->Add(edge);
      }
    }
  } catch (...) {
    delete table;
    throw;
  }
  return table;
}

void TableWithAbsolutePositions::SetAttachedWire(KyrVqWire* wire, KyrVqWire* attached) {
  if (!wire || !attached || !recorded_) KyrSubdBlockThrowInternalError();
  const int n = recorded_->GetCount();
  // Both attachment arrays run parallel to `recorded_`, filled with nulls so that any recorded
  // position has a slot. Each is made on the first call and kept by later ones.
  if (!startAttached_) {
    startAttached_ = new KyrSubdArrayVqWireP(0);
    for (int i = 0; i < n; ++i) startAttached_->Add(nullptr);
  }
  if (!endAttached_) {
    endAttached_ = new KyrSubdArrayVqWireP(0);
    for (int i = 0; i < n; ++i) endAttached_->Add(nullptr);
  }
  KyrVqVertex* start = wire->GetStartVertex();
  KyrVqVertex* end = wire->GetEndVertex();
  KyrVqVertex* otherStart = attached->GetStartVertex();
  KyrVqVertex* otherEnd = attached->GetEndVertex();
  if (!start || !end || !otherStart || !otherEnd) KyrSubdBlockThrowInternalError();
  const bool startShared = start == otherStart || start == otherEnd;
  const bool endShared = end == otherStart || end == otherEnd;
  // Exactly one end of `wire` must be shared. Neither end shared, both shared, or a closed `wire`
  // whose two ends are one vertex leaves the side undecided.
  if (startShared == endShared) KyrSubdBlockThrowInternalError();
  const std::vector<KyrSubdBoundingEdge*> edges = EdgesOf(wire);
  if (edges.empty()) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* at = startShared ? edges.front() : edges.back();
  const int p = PositionOf(at->GetVqEdge());
  // Positions above n belong to edges numbered after Build, which have no slot here; the end edge
  // of `wire` must be a recorded one.
  if (p < 1 || p > n) KyrSubdBlockThrowInternalError();
  (startShared ? *startAttached_ : *endAttached_)[p - 1] = attached;
}

void TableWithAbsolutePositions::NumberWireFrom(KyrVqWire* wire, KyrVqEdge* edge, int& position) {
  if (!wire || !edge) KyrSubdBlockThrowInternalError();
  KyrVqVertex *a = nullptr, *b = nullptr;
  edge->GetVerticesImpl(&a, &b);
  KyrVqVertex* start = wire->GetStartVertex();
  KyrVqVertex* end = wire->GetEndVertex();
  if (!a || !b || !start || !end) KyrSubdBlockThrowInternalError();
  const bool startTouches = start == a || start == b;
  const bool endTouches = end == a || end == b;
  std::vector<KyrSubdBoundingEdge*> edges = EdgesOf(wire);
  // One end of the wire must touch `edge`, and only one, since that end decides the walking
  // direction.
  if (startTouches == endTouches) KyrSubdBlockThrowInternalError();
  if (endTouches) std::reverse(edges.begin(), edges.end());  // walked backward from the last
  for (KyrSubdBoundingEdge* bounding : edges) {
    KyrVqEdge* walked = bounding->GetVqEdge();
    if (!walked || PositionOf(walked) != 0) KyrSubdBlockThrowInternalError();
    // `position` is the caller's counter, so the next attached wire continues where this one
    // stops.
    Insert(walked, position++);
  }
}

void TableWithAbsolutePositions::NumberAttachedWires() {
  if (!startAttached_ && !endAttached_) return;
  if (!recorded_) KyrSubdBlockThrowInternalError();
  // The first number past those Build used up, repeats included: four recorded entries, even with
  // only three distinct edges, start the attached wires at 5.
  int position = recorded_->GetCount() + 1;
  for (int i = 0; i < recorded_->GetCount(); ++i) {
    KyrVqEdge* edge = (*recorded_)[i];
    if (!edge) KyrSubdBlockThrowInternalError();
    // SetAttachedWire fills the slot of an edge's first position only, so a repeated edge does not
    // number its attached wire twice. For one edge, the wire at the start is numbered before the
    // wire at the end.
    if (startAttached_ && i < startAttached_->GetCount() && (*startAttached_)[i])
      NumberWireFrom((*startAttached_)[i], edge, position);
    if (endAttached_ && i < endAttached_->GetCount() && (*endAttached_)[i])
      NumberWireFrom((*endAttached_)[i], edge, position);
  }
}

void TableWithAbsolutePositions::CompleteFromAssociations(KyrSubdArrayArrayVqEdgePP* first,
                                                          KyrSubdArrayArrayVqEdgePP* second,
                                                          CellHashTableAssocList& list) {
  KyrAdaptiveHashTable gathered(KyrTopSplitShellByWiresOrx::CountEdgesOfBothFamilies(first, second));
  KyrTopSplitShellByWiresOrx::InsertEdgesOfBothFamilies(gathered, first, second);
  for (int i = 0; i < gathered.Size(); ++i) {
    auto* edge = static_cast<KyrVqEdge*>(gathered.Get(i));
    // Edges numbered by the earlier passes keep their positions, so this pass belongs after Build
    // and NumberAttachedWires.
    if (PositionOf(edge) != 0) continue;
    KyrListPtrKyrCell associated;
    list.GetAllAssocCells(static_cast<KyrEdge*>(edge->GetInterface()), associated, -1);
    if (associated.Size() == 0) KyrSubdBlockThrowInternalError();
    int running = 0;
    // This list counts from 1, unlike `gathered`, which counts from 0.
    for (int k = 1; k <= associated.Size(); ++k) {
      KyrVqEdge* other =
          associated[k] ? KyrOrxTopologyImpl::GetImplementVqEdge(associated[k]) : nullptr;
      if (!other) KyrSubdBlockThrowInternalError();
      const int p = PositionOf(other);
      if (running == 0 || running > p) running = p;
    }
    Insert(edge, running);
  }
}
