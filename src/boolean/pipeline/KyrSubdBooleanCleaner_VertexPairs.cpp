// Pairs of corresponding cutting vertices and the moves of paired intersection vertices onto the
// extremities of their edge curves.

#include <unordered_map>
#include <vector>

#include "KyrNewHashTable2Entries.h"
#include "KyrNotYetBuilt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdProjectionData.h"
#include "KyrOrxVersionLevels.h"

namespace {

// The live confused edge linked to `edge`, null when none.
KyrSubdConfusedEdge* LinkedConfusedEdge(KyrSubdEdge* edge) {
  KyrSubdEdge* linked = edge ? edge->GetConfusedEdge() : nullptr;
  if (!KyrSubdOccurence::IsLive(linked)) return nullptr;
  return linked->CastToConfusedEdge();
}

// The live container of `vertex`; engine internal error when missing or dead.
KyrSubdOccurence* LiveContainerOf(KyrSubdOccurence* vertex) {
  KyrSubdOccurence* container = vertex->GetContainer();
  if (!KyrSubdOccurence::IsLive(container)) KyrSubdBlockThrowInternalError();
  return container;
}

}  // namespace

void KyrSubdBooleanOperators::RetrieveCoincidentEdges(KyrSubdOccurence* occurrence,
                                                      KyrSubdArrayEdgeP& edges) {
  if (!occurrence) return;
  if (KyrSubdIntersectionEdge* inter = occurrence->CastToIntersectionEdge()) {
    KyrSubdIntersectionEdge* partner = inter->GetInter();
    // A dead or absent partner is simply left out, whereas a projection source without an edge is
    // an internal error.
    if (KyrSubdOccurence::IsLive(partner)) edges.Add(partner);
    KyrSubdArrayProjectionDataP* sources = inter->GetProjectionSources();
    for (int i = 0; sources && i < sources->GetCount(); ++i) {
      KyrSubdProjectionData* source = (*sources)[i];
      if (!source) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdOccurence* held = source->GetConfusedEdge();
      KyrSubdEdge* edge = held ? held->CastToEdge() : nullptr;
      if (!edge) KyrSubdBlockThrowInternalError();
      edges.Add(edge);
    }
  } else if (KyrSubdConfusedEdge* confused = occurrence->CastToConfusedEdge()) {
    // A confused edge has up to two counterparts: the confused edge linked to it and the
    // intersection edge that its projection produced.
    if (KyrSubdConfusedEdge* linked = LinkedConfusedEdge(confused)) edges.Add(linked);
    if (KyrSubdIntersectionEdge* result = confused->GetProjectionResultEdge()) edges.Add(result);
  }
}

void KyrSubdBooleanOperators::RetrieveCuttingPairs(KyrSubdOccurence* occurrence,
                                                   KyrSubdArrayEdgeP& first,
                                                   KyrSubdArrayEdgeP& second, int level) {
  if (!occurrence) return;
  KyrSubdEdge* edge = nullptr;
  // Other kinds of edges leave `edge` null on purpose and so yield no pair. Only a confused face
  // still has something to give, through its limit edges.
  if (occurrence->CastToIntersectionEdge() || occurrence->CastToConfusedEdge()) {
    edge = occurrence->CastToEdge();
  }
  if (!edge) {
    if (occurrence->CastToConfusedFace())
      RetrievePairsOfConfusionLimitEdges(occurrence, first, second);
    return;
  }
  KyrSubdArrayEdgeP coincident;
  RetrieveCoincidentEdges(occurrence, coincident);
  const bool withConfused = level >= KyrOrxVersionLevel_InterTopo_StretchingForCuttings2;
  // Looked up only for an intersection edge: when the occurrence is itself a confused edge, its
  // linked confused edge is already among the coincident ones.
  KyrSubdConfusedEdge* ownConfused =
      occurrence->CastToIntersectionEdge() ? LinkedConfusedEdge(edge) : nullptr;
  for (int i = 0; i < coincident.GetCount(); ++i) {
    KyrSubdEdge* other = coincident[i];
    if (!other) KyrSubdBlockThrowInternalError(0x2000d);
    // `first` and `second` are parallel arrays: the pair number i is first[i] with second[i], so
    // every addition to one needs its match in the other.
    first.Add(edge);
    second.Add(other);
    if (!withConfused) continue;
    KyrSubdConfusedEdge* otherConfused =
        other->CastToIntersectionEdge() ? LinkedConfusedEdge(other) : nullptr;
    // From this level on, confused edges join in. For an edge E with confused edge c, and a
    // coincident edge O with confused edge d, the pairs are (E, O), (c, O), (c, d) and (E, d).
    // Below it, only (E, O) is made.
    if (ownConfused) {
      first.Add(ownConfused);
      second.Add(other);
      if (otherConfused) {
        first.Add(ownConfused);
        second.Add(otherConfused);
      }
    }
    if (otherConfused) {
      first.Add(edge);
      second.Add(otherConfused);
    }
  }
}

void KyrSubdBooleanOperators::RetrieveCuttingVertexPairs(KyrSubdOccurence* occurrence,
                                                         KyrNewHashTable2Entries& pairs,
                                                         int level) {
  if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
  // An intersection vertex is paired directly with its live link. The level matters only for the
  // edges and faces handled below.
  if (KyrSubdIntersectionVertex* vertex = occurrence->CastToIntersectionVertex()) {
    KyrSubdVertex* linked = vertex->GetInterLink();
    if (KyrSubdOccurence::IsLive(linked)) pairs.Insert(vertex, linked);
    return;
  }
  KyrSubdArrayEdgeP first;
  KyrSubdArrayEdgeP second;
  RetrieveCuttingPairs(occurrence, first, second, level);
  for (int i = 0; i < first.GetCount(); ++i) {
    KyrSubdEdge* a = first[i];
    KyrSubdEdge* b = second[i];
    if (!a) KyrSubdBlockThrowInternalError(0x2000d);
    // Ends are matched by model vertex, not by position, since the two edges may run in opposite
    // directions. If a goes from V1 to V2 and b from V2 to V1, the start of a meets the end of b.
    for (KyrSubdBoundingVertex* va : {a->GetStart(), a->GetEnd()}) {
      if (!KyrSubdOccurence::IsLive(va)) KyrSubdBlockThrowInternalError();
      if (!b || !KyrSubdOccurence::IsLive(b->GetStart()) || !KyrSubdOccurence::IsLive(b->GetEnd()))
        KyrSubdBlockThrowInternalError();
      // The model vertex of an end: for the end of a confused edge (a confusion limit vertex,
      // which has no class of its own) the class of its limit. An end without one stands on no
      // model vertex and matches no end of b.
      KyrVqCell* model = va->RetrieveClass();
      if (!model) continue;
      KyrSubdBoundingVertex* vb = nullptr;
      // When both ends of b stand on the same model vertex, its start is taken for either end of
      // a.
      if (b->GetStart()->RetrieveClass() == model)
        vb = b->GetStart();
      else if (b->GetEnd()->RetrieveClass() == model)
        vb = b->GetEnd();
      if (!vb) continue;
      // The table receives the intersection vertices twinned with the two ends, not the bounding
      // vertices themselves. An end without a twin gives no pair.
      KyrSubdIntersectionVertex* ta = va->GetTwinInter();
      KyrSubdIntersectionVertex* tb = vb->GetTwinInter();
      if (ta && tb) pairs.Insert(ta, tb);
    }
  }
}

// Stored in both directions, so that a lookup succeeds from either member of the pair.
void KyrSubdBooleanOperators::PairedModelVertices::Associate(KyrVqCell* a, KyrVqCell* b) {
  Add(a, b);
  Add(b, a);
}

const std::vector<KyrVqCell*>* KyrSubdBooleanOperators::PairedModelVertices::Find(
    KyrVqCell* cell) const {
  // The pointer leads into the map itself, so it must not outlive the table. Null means that the
  // cell was never associated.
  auto it = map_.find(cell);
  return it == map_.end() ? nullptr : &it->second;
}

void KyrSubdBooleanOperators::PairedModelVertices::Add(KyrVqCell* key, KyrVqCell* value) {
  std::vector<KyrVqCell*>& list = map_[key];
  // Repeated pairs are dropped and the order of arrival is kept. That order counts, because the
  // move onto a curve end takes the first associated cell that fits.
  for (KyrVqCell* known : list)
    if (known == value) return;
  list.push_back(value);
}

KyrNewHashTable2Entries* KyrSubdBooleanOperators::CreateCuttingVertexPairsTable(
    KyrSubdArrayOccurenceP* occurrences, KyrSoftwareConfiguration* configuration) {
  if (!configuration) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("");
  // A null list still produces a table, an empty one, so the caller receives an object to delete
  // in every case that does not throw.
  const int count = occurrences ? occurrences->GetCount() : 0;
  auto* table = new KyrNewHashTable2Entries(4 * count);
  try {
    for (int i = 0; i < count; ++i) {
      KyrSubdOccurence* occurrence = (*occurrences)[i];
      if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
      RetrieveCuttingVertexPairs(occurrence, *table, level);
    }
  } catch (...) {
    delete table;  // the caller never sees the table: it must not leak
    throw;
  }
  return table;
}

// One pair: the member resting on an edge curve moves onto the end of that curve whose model
// vertex is paired with the model vertex of the other member's bounding vertex.
int KyrSubdBooleanOperators::EnsureIVOnEdgeCurveExtremity(KyrSubdOccurence* a, KyrSubdOccurence* b,
                                                          const PairedModelVertices& table) {
  KyrSubdOccurence* containerA = LiveContainerOf(a);
  KyrSubdOccurence* containerB = LiveContainerOf(b);
  KyrSubdOccurence* moved = nullptr;
  KyrSubdBoundingVertex* reference = nullptr;
  KyrSubdEdge* curve = nullptr;
  // Exactly one arrangement qualifies, in either order: one member on a bounding vertex, the other
  // on an edge curve. The member on the vertex stays and serves as reference. Any other
  // combination returns 0 and moves nothing.
  if (containerA->CastToBoundingVertex() && containerB->CastToEdgeCurve()) {
    moved = b;
    reference = containerA->CastToBoundingVertex();
    curve = containerB->CastToEdge();
  } else if (containerB->CastToBoundingVertex() && containerA->CastToEdgeCurve()) {
    moved = a;
    reference = containerB->CastToBoundingVertex();
    curve = containerA->CastToEdge();
  } else {
    return 0;
  }
  // Without an association for the reference's model vertex there is no end to aim at, and the
  // curve is not even examined.
  const std::vector<KyrVqCell*>* associated = table.Find(reference->GetClass());
  if (!associated) return 0;
  KyrSubdBoundingVertex* start = curve ? curve->GetStart() : nullptr;
  KyrSubdBoundingVertex* end = curve ? curve->GetEnd() : nullptr;
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
    KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* vertex = moved->CastToIntersectionVertex();
  // The first associated cell that is an end of the curve wins. With the reference on V1, V1
  // associated with {V7, V9} and a curve from V9 to V4, V7 fits no end, V9 fits the start, and the
  // vertex moves there.
  for (KyrVqCell* cell : *associated) {
    KyrSubdBoundingVertex* target = nullptr;
    if (cell == start->GetClass())
      target = start;
    else if (cell == end->GetClass())
      target = end;
    if (!target) continue;
    // Tested only once a target is found, so a member that is not an intersection vertex is an
    // error only when it would have to move.
    if (!vertex) KyrSubdBlockThrowInternalError();
    vertex->MoveOn(target, KyrSubdBooleanTrue, KyrSubdBooleanTrue);
    return 1;
  }
  return 0;
}

int KyrSubdBooleanOperators::MovePairedIVsOnEdgeCurveExtremities(
    const KyrNewHashTable2Entries& pairs) {
  // Two passes are needed. The associations come from pairs with both members on bounding
  // vertices, and such a pair may stand after one that depends on it. The table is thus complete
  // before the first vertex moves.
  PairedModelVertices table(pairs.Size());
  for (int i = 0; i < pairs.Size(); ++i) {
    auto* a = static_cast<KyrSubdOccurence*>(pairs.GetFirst(i));
    auto* b = static_cast<KyrSubdOccurence*>(pairs.GetSecond(i));
    // Pairs with a null member are skipped in both passes, while a member whose container is
    // missing or dead raises an internal error.
    if (!a || !b) continue;
    KyrSubdBoundingVertex* ca = LiveContainerOf(a)->CastToBoundingVertex();
    KyrSubdBoundingVertex* cb = LiveContainerOf(b)->CastToBoundingVertex();
    if (ca && cb) table.Associate(ca->GetClass(), cb->GetClass());
  }
  int moved = 0;
  for (int i = 0; i < pairs.Size(); ++i) {
    auto* a = static_cast<KyrSubdOccurence*>(pairs.GetFirst(i));
    auto* b = static_cast<KyrSubdOccurence*>(pairs.GetSecond(i));
    if (!a || !b) continue;
    // Each call returns 0 or 1, so the result tells whether something moved, not how many did:
    // returns of 1, 0 and 1 give 1. The call runs for every complete pair, even after an earlier
    // one has moved.
    moved |= EnsureIVOnEdgeCurveExtremity(a, b, table);
  }
  return moved;
}
