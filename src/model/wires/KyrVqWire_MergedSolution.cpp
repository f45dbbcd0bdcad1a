// The merged solution of two projection solutions that meet at common projection vertices: the
// confused edges both hold are kept, and around every common vertex one of the two solutions'
// chains of confused edges is taken in each direction along the wire (the one reaching farther,
// or on a tie the nearer one). Also the test that tells whether a chain of confused edges comes
// before or after a wire vertex.

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrSubdArrayArrayIntersectionVertexPP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdSettings.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "KyrVqVertex.h"
#include "KyrVqWire_SolutionWalk.h"

using namespace KyrVqWireSolutions;

namespace {

// The position a table built by BuildEdgeDomainHashTable gives `cell`, 0 when absent.
int PositionIn(KyrOrxHashTableWithAssoc* table, KyrVqCell* cell) {
  // The table keeps the position itself in the pointer-sized associated value, so a missing cell
  // reads as 0. Real positions therefore start at 1.
  if (!cell) return 0;
  return static_cast<int>(reinterpret_cast<intptr_t>(table->LocateAssoc(cell)));
}

// The model vertex of the limit of `confused` on `side`.
KyrVqCell* LimitPoint(KyrSubdConfusedEdge* confused, int side) {
  // Side 1 is the start and -1 the end; both extremities must exist, whichever side is asked for.
  if (!confused->GetStart() || !confused->GetEnd()) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* limit = confused->GetExtremityLimit(side);
  if (!limit) KyrSubdBlockThrowInternalError();
  return limit->GetClass();
}

// The limit point of `confused` that is not `from`.
KyrVqCell* FarPoint(KyrSubdConfusedEdge* confused, KyrVqCell* from) {
  // When both limits are `from`, the result is `from` again, so a confused edge closed on one
  // vertex has no distinct far point.
  KyrVqCell* start = LimitPoint(confused, 1);
  return start != from ? start : LimitPoint(confused, -1);
}

// The wire slot of `confused`: the position of its container's model edge, minus 1.
int SlotOf(KyrOrxHashTableWithAssoc* table, KyrSubdConfusedEdge* confused) {
  // A container whose model edge is not in the table gives -1: Holds answers false for it, while
  // appendToSlot raises an error.
  KyrSubdOccurence* container = confused->GetContainer();
  if (!container) KyrSubdBlockThrowInternalError();
  return PositionIn(table, container->GetClass()) - 1;
}

bool Holds(KyrSubdArrayArrayConfusedEdgePP* solution, int slot, KyrSubdConfusedEdge* confused) {
  if (slot < 0) return false;
  KyrSubdArrayConfusedEdgeP* held = SlotAt(solution, slot);
  return held && held->Find(confused) >= 0;
}

void AddOnce(std::vector<KyrVqCell*>& list, KyrVqCell* cell) {
  if (std::find(list.begin(), list.end(), cell) == list.end()) list.push_back(cell);
}

bool Contains(const std::vector<KyrVqCell*>& list, KyrVqCell* cell) {
  return std::find(list.begin(), list.end(), cell) != list.end();
}

// The confused edges run outward from the node. `meeting` stays -1 unless the chain's edge was
// already found in a stored chain or in the merged result; it is then the index found there.
struct Chain {
  bool stored = false;
  std::vector<KyrSubdConfusedEdge*> edges;
  int meeting = -1;
};

// One common projection vertex. Positions count wire vertices and edges alternately: 2k is the
// vertex of rank k, 2k + 1 the inside of slot k. `shared` lists the model cells of confused edges
// both solutions hold here, `reached` those of edges only one holds and that a walk has already
// covered.
struct Node {
  KyrVqCell* cell = nullptr;
  int position = 0;
  int rank = 0;
  std::vector<KyrVqCell*> shared;
  std::vector<KyrVqCell*> reached;
  Chain chains[2][2];  // [solution A 0, B 1][before 0, after 1]
};

}  // namespace

// Collects the common vertices as nodes, then treats them in order: shared confused edges go
// straight to the result, the others are followed into chains, and one chain per direction is
// chosen. Earlier nodes write into the `shared` and `reached` lists of later ones, so a stretch
// between two nodes is not walked twice. `merged` is set only on success, and the caller then owns
// it.
void KyrVqWire::BuildMergedSolution(KyrSubdArrayArrayConfusedEdgePP* a,
                                    KyrSubdArrayArrayConfusedEdgePP* b,
                                    KyrSubdArrayArrayIntersectionVertexPP* common,
                                    KyrSubdArrayArrayConfusedEdgePP*& merged) {
  if (!a || !b || ::HasFactory() != KyrSubdBooleanTrue || !::GetFactory())
    KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = ::GetFactory();
  const double infinite = factory->GetTolerance().GetScaleFactor() * KyrMathInfinite;
  std::vector<Node> nodes;
  std::unordered_map<KyrVqCell*, int> nodeOf;
  if (common) {
    // The index in `common` is the position along the wire, so a null entry just means no common
    // vertex there.
    for (int p = 0; p < common->GetCount(); ++p) {
      KyrSubdArrayIntersectionVertexP* entry = (*common)[p];
      if (!entry) continue;
      for (int r = 0; r < entry->GetCount(); ++r) {
        KyrSubdIntersectionVertex* vertex = (*entry)[r];
        if (!vertex) KyrSubdBlockThrowInternalError();
        Node node;
        node.cell = vertex->GetClass();
        node.position = p;
        node.rank = r;
        // Nodes are looked up by index because the vector still grows here and would invalidate
        // pointers. If a cell occurs twice, emplace keeps the first node.
        nodeOf.emplace(node.cell, static_cast<int>(nodes.size()));
        nodes.push_back(std::move(node));
      }
    }
  }
  KyrOrxHashTableWithAssoc* built = nullptr;
  BuildEdgeDomainHashTable(built);
  std::unique_ptr<KyrOrxHashTableWithAssoc> ranks(built);
  if (!ranks) KyrSubdBlockThrowInternalError();

  if (!KyrSubdSession::GetParameters()) KyrSubdBlockThrowInternalError();
  const bool closed = IsClosed() != 0;
  const int n = GetNbCellUses();
  if (n < 1) KyrSubdBlockThrowInternalError();
  std::unique_ptr<KyrSubdArrayArrayConfusedEdgePP> out(new KyrSubdArrayArrayConfusedEdgePP);
  // The n null slots are laid out at once so that a slot number indexes the result directly; an
  // array is made only when a slot receives its first confused edge.
  for (int k = 0; k < n; ++k) out->Add(nullptr);
  auto appendToSlot = [&](int slot, KyrSubdConfusedEdge* confused) {
    if (slot < 0 || slot >= n) KyrSubdBlockThrowInternalError();
    KyrSubdArrayConfusedEdgeP*& target = (*out)[slot];
    if (!target) target = new KyrSubdArrayConfusedEdgeP(2);
    if (target->Find(confused) < 0) target->Add(confused);
  };
  // The pointer stays good because no node is added once the main loop starts. A null cell finds
  // nothing.
  auto nodeAt = [&](KyrVqCell* cell) -> Node* {
    auto found = nodeOf.find(cell);
    return cell && found != nodeOf.end() ? &nodes[found->second] : nullptr;
  };
  // A chain is as far as its farthest confused edge: distances 0.2 and 0.5 give 0.5. If no
  // distance reaches 0, the chain counts as infinitely far and loses to one with a finite
  // distance.
  auto distanceOf = [&](const std::vector<KyrSubdConfusedEdge*>& chain) {
    double largest = -1.0;
    for (KyrSubdConfusedEdge* confused : chain)
      largest = std::max(largest, confused->ComputeProjectionDistance());
    return largest < 0.0 ? infinite : largest;
  };

  try {
    for (Node& node : nodes) {
      // A shared confused edge counts for both solutions and so weighs two. One shared and two
      // reached give 4, and the node is left alone; part of that count may come from nodes treated
      // earlier.
      if (node.shared.size() * 2 + node.reached.size() >= 4) continue;
      const int p = node.position;
      auto* vertex = dynamic_cast<KyrVqVertex*>(node.cell);
      if (!vertex) KyrSubdBlockThrowInternalError();

      // The slots the node touches.
      int slots[2] = {-1, -1};
      // With n = 4, position 3 touches slot 1 alone and position 4 touches slots 1 and 2. On a
      // closed wire position 0 touches slots 3 and 0; on an open one the two end vertices, 0 and
      // 8, touch just slot 0 or slot 3.
      if (p % 2 == 1) {
        slots[0] = p / 2;
      } else if (!closed && p == 0) {
        slots[0] = 0;
      } else if (!closed && p == 2 * n) {
        slots[0] = n - 1;
      } else {
        slots[0] = p == 0 ? n - 1 : p / 2 - 1;
        slots[1] = (p / 2) % n;
      }

      KyrSubdArrayConfusedEdgeP atVertex;
      vertex->GetAllSubdConfusedEdge(&atVertex);
      for (int i = atVertex.GetCount() - 1; i >= 0; --i) {
        KyrSubdConfusedEdge* confused = atVertex[i];
        if (!confused) KyrSubdBlockThrowInternalError();
        int slot = slots[0];
        // At a wire vertex the container's model edge picks between the two slots; GetCellImpl
        // counts from 1, hence the + 1. An edge of neither slot falls to the first, where the
        // membership test drops it if neither solution holds it there.
        if (slots[1] >= 0) {
          KyrSubdOccurence* container = confused->GetContainer();
          KyrVqCell* ownEdge = GetCellImpl(slots[1] + 1);
          slot = container && container->GetClass() == ownEdge ? slots[1] : slots[0];
        }
        // Bit 1 stands for solution A and bit 2 for B, so 3 means both hold the confused edge and
        // 0 sends it away.
        const int membership =
            (Holds(a, slot, confused) ? 1 : 0) + (Holds(b, slot, confused) ? 2 : 0);
        if (membership == 0) continue;
        KyrVqCell* cls = confused->GetClass();
        if (membership == 3) {
          if (Contains(node.shared, cls)) continue;
          node.shared.push_back(cls);
          appendToSlot(slot, confused);
          // The node at the other end learns of the shared edge too, so it neither handles it
          // again nor looks for a chain in that direction on its account.
          if (Node* other = nodeAt(FarPoint(confused, node.cell))) AddOnce(other->shared, cls);
          continue;
        }
        const int x = membership == 1 ? 0 : 1;
        KyrSubdArrayArrayConfusedEdgePP* solution = x == 0 ? a : b;
        Chain chain;
        // This model cell was already walked, from here or from another node, so the chain is this
        // one confused edge. A `meeting` index found now keeps the choice below from competing
        // with a stretch already recorded.
        if (Contains(node.reached, cls)) {
          chain.edges.push_back(confused);
          for (int s = 0; s < 2 && chain.meeting < 0; ++s)
            for (int d = 0; d < 2 && chain.meeting < 0; ++d) {
              const Chain& stored = node.chains[s][d];
              auto where = std::find(stored.edges.begin(), stored.edges.end(), confused);
              if (stored.stored && where != stored.edges.end())
                chain.meeting = static_cast<int>(where - stored.edges.begin());
            }
          if (chain.meeting < 0 && (*out)[slot]) chain.meeting = (*out)[slot]->Find(confused);
        } else {
          node.reached.push_back(cls);
          KyrSubdConfusedEdge* current = confused;
          KyrVqCell* from = node.cell;
          // Follows the same solution outward, one confused edge at a time, until it reaches
          // another node, a far point that is not a vertex, a vertex with no continuation, or an
          // edge already in the chain.
          for (;;) {
            chain.edges.push_back(current);
            KyrVqCell* far = FarPoint(current, from);
            if (Node* other = nodeAt(far)) {
              // Marks the last edge as covered on the arrival node, so that node does not walk the
              // same stretch back.
              other->reached.push_back(current->GetClass());
              break;
            }
            auto* farVertex = dynamic_cast<KyrVqVertex*>(far);
            if (!farVertex) break;
            KyrSubdArrayConfusedEdgeP there;
            farVertex->GetAllSubdConfusedEdge(&there);
            KyrSubdConfusedEdge* next = nullptr;
            int found = 0;
            for (int k = 0; k < there.GetCount(); ++k) {
              KyrSubdConfusedEdge* candidate = there[k];
              if (!candidate) KyrSubdBlockThrowInternalError();
              if (candidate == current) continue;
              // An edge with the same limit at both ends would not move the walk on.
              if (LimitPoint(candidate, 1) == LimitPoint(candidate, -1)) continue;
              if (!Holds(solution, SlotOf(ranks.get(), candidate), candidate)) continue;
              // The same candidate listed twice in a row counts once. Two different ones would be
              // a fork, which raises an error below.
              if (next != candidate) next = candidate, ++found;
            }
            if (found == 0) break;
            if (found > 1) KyrSubdBlockThrowInternalError();
            // A chain that comes back on itself ends there.
            if (std::find(chain.edges.begin(), chain.edges.end(), next) != chain.edges.end()) break;
            current = next;
            from = far;
          }
        }
        KyrSubdArrayConfusedEdgeP asArray;
        for (KyrSubdConfusedEdge* c : chain.edges) asArray.Add(c);
        const KyrSubdBoolean before =
            IsBeforeForProjectionSolution(&asArray, vertex, p, ranks.get());
        // An undecided side leaves the chain out of the choice altogether.
        if (before != KyrSubdBooleanTrue && before != KyrSubdBooleanFalse) continue;
        Chain& stored = node.chains[x][before == KyrSubdBooleanTrue ? 0 : 1];
        // One solution may hold only one chain per side of the node; finding it again is accepted
        // only if the edges are identical and in the same order.
        if (stored.stored) {
          if (stored.edges != chain.edges) KyrSubdBlockThrowInternalError();
          continue;
        }
        chain.stored = true;
        stored = std::move(chain);
      }

      // Two shared confused edges already settle the node, so chains are chosen only below that
      // number.
      if (node.shared.size() < 2) {
        for (int d = 0; d < 2; ++d) {
          const bool beforeNode = d == 0;
          const Chain& ca = node.chains[0][d];
          const Chain& cb = node.chains[1][d];
          const Chain* taken = nullptr;
          const bool aEmpty = !ca.stored || ca.edges.empty();
          const bool bEmpty = !cb.stored || cb.edges.empty();
          if (!ca.stored && !cb.stored) {
            taken = nullptr;
          } else if (aEmpty) {
            taken = bEmpty ? nullptr : &cb;
          } else if (bEmpty) {
            taken = &ca;
          } else if (ca.meeting != -1 || cb.meeting != -1) {
            // Both chains exist but one was already met, so nothing is added in this direction.
            taken = nullptr;
          } else {
            // The far vertex of a chain and its contact on the last confused edge's container.
            auto farOf = [&](const Chain& chain) -> KyrVqCell* {
              KyrSubdConfusedEdge* last = chain.edges.back();
              // For a longer chain the far end is the limit of the last edge that the edge before
              // it does not touch: limits V1, V2 then V2, V3 give V3.
              if (chain.edges.size() == 1) return FarPoint(last, node.cell);
              KyrSubdConfusedEdge* before = chain.edges[chain.edges.size() - 2];
              KyrVqCell* s = LimitPoint(last, 1);
              const bool sharedStart = s == LimitPoint(before, 1) || s == LimitPoint(before, -1);
              return sharedStart ? LimitPoint(last, -1) : s;
            };
            auto contactOf = [&](const Chain& chain, KyrVqCell* far) {
              auto* farVertex = dynamic_cast<KyrVqVertex*>(far);
              KyrSubdOccurence* container = chain.edges.back()->GetContainer();
              KyrSubdEdge* edge = container ? container->CastToEdge() : nullptr;
              KyrSubdIntersectionVertex* contact =
                  farVertex && edge ? farVertex->RetrieveContactOn(edge) : nullptr;
              if (!contact) KyrSubdBlockThrowInternalError();
              return contact;
            };
            auto positionOf = [&](const Chain& chain, KyrSubdIntersectionVertex* contact) {
              KyrSubdEdge* carrier = contact->GetCarrier();
              // q counts edges from 1. With q = 3, a contact inside the edge is at 5, one on the
              // vertex before it at 4 and one on the vertex after it at 6.
              const int q = carrier ? PositionIn(ranks.get(), carrier->GetClass()) : 0;
              KyrSubdOccurence* container = contact->GetContainer();
              int position = 2 * q - 1;
              if (container && container->CastToBoundingVertex())
                position = container->GetClass() == GetVertexFromRank(q - 1) ? 2 * q - 2 : 2 * q;
              // On a closed wire a chain can end at the node's own position after going round. If
              // an edge before the last lies on another slot, a full turn is added: n = 4 and p =
              // 3 give 11 after the node, -5 before it.
              if (position == p && closed) {
                bool turns = false;
                for (size_t k = 0; k + 1 < chain.edges.size(); ++k)
                  if (2 * (SlotOf(ranks.get(), chain.edges[k]) + 1) - 1 != p) turns = true;
                if (turns) position += beforeNode ? -2 * n : 2 * n;
              }
              // Unrolls the closed wire so that positions before the node are not above p and
              // those after it not below. With n = 4, position 7 seen before p = 1 becomes -1.
              if (closed) {
                if (beforeNode && position > p) position -= 2 * n;
                if (!beforeNode && position < p) position += 2 * n;
              }
              return position;
            };
            auto byDistance = [&] {
              // Equal distances favour solution B.
              return distanceOf(cb.edges) <= distanceOf(ca.edges) ? &cb : &ca;
            };
            KyrVqCell* farA = farOf(ca);
            KyrVqCell* farB = farOf(cb);
            if (farA == farB) {
              taken = byDistance();
            } else {
              KyrSubdIntersectionVertex* contactA = contactOf(ca, farA);
              KyrSubdIntersectionVertex* contactB = contactOf(cb, farB);
              const int pa = positionOf(ca, contactA);
              const int pb = positionOf(cb, contactB);
              if (pa != pb) {
                // The chain reaching farther wins: the smaller position before the node, the
                // larger one after it.
                taken = beforeNode ? (pa < pb ? &ca : &cb) : (pa > pb ? &ca : &cb);
              } else if (pa % 2 == 0) {
                // An even position is a wire vertex, where both chains reach equally far, so
                // distance decides.
                taken = byDistance();
              } else {
                KyrSubdEdge* carrier = contactA->GetCarrier();
                if (!carrier) KyrSubdBlockThrowInternalError();
                // Both chains end inside the same edge, so their contacts are ordered along it.
                // Comparing the edge's own start and end as well makes the result independent of
                // the sorting sense, and f brings in whether the edge runs with the wire.
                KyrSubdSetSortingEdge(carrier);
                const int c1 = Order(contactA, contactB);
                KyrSubdBoundingVertex* start = carrier->GetStart();
                KyrSubdBoundingVertex* end = carrier->GetEnd();
                if (!start || !end) KyrSubdBlockThrowInternalError();
                KyrSubdVertex* first = start;
                KyrSubdVertex* second = end;
                const int c2 = KyrSubdCompareVerticesOnSortingEdge(&first, &second);
                // Undoes the unrolling before the vertex lookup. C++ remainders keep the sign,
                // hence the second step: with n = 4, -1 becomes 7, whose half, 3, is the rank of
                // the vertex before slot 3.
                const int wrapped = ((pa % (2 * n)) + 2 * n) % (2 * n);
                const int f = start->GetClass() == GetVertexFromRank(wrapped / 2) ? -1 : 1;
                const int r = f * c2 * c1;
                if (r == 1)
                  taken = beforeNode ? &ca : &cb;
                else if (r == -1)
                  taken = beforeNode ? &cb : &ca;
                else
                  taken = byDistance();
              }
            }
          }
          // Each edge goes to the slot of its own container, since a chain can span several slots;
          // appendToSlot drops repeats.
          if (taken)
            for (KyrSubdConfusedEdge* confused : taken->edges)
              appendToSlot(SlotOf(ranks.get(), confused), confused);
        }
      }
    }
  } catch (...) {
    // A raised error discards the partly filled result, and `merged` keeps the value the caller
    // passed in.
    DeleteSolution(out.release());
    throw;
  }
  merged = out.release();
}

// Faces first (by their order in `ranks`; a face the table does not hold decides nothing), then
// the wire vertex the last confused edge ends on, then the order of the contacts along each
// confused edge's container.
KyrSubdBoolean KyrVqWire::IsBeforeForProjectionSolution(KyrSubdArrayConfusedEdgeP* chain,
                                                        KyrVqVertex* vertex, int rank,
                                                        KyrOrxHashTableWithAssoc* ranks) {
  if (!ranks || !chain) KyrSubdBlockThrowInternalError();
  const int level = RequiredLevel(kChoiceLevelName);
  for (int i = 0; i < chain->GetCount(); ++i) {
    KyrSubdConfusedEdge* confused = (*chain)[i];
    if (!confused) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* container = confused->GetContainer();
    KyrSubdBoundingFace* face = container ? container->RetrieveFace() : nullptr;
    // Table positions become odd wire positions before comparison: position 2 gives 3, which is
    // before rank 4. An equal value decides nothing and the next edge is tried.
    const int r = face ? PositionIn(ranks, face->GetClass()) : 0;
    if (r == 0) continue;
    if (2 * r - 1 > rank) return KyrSubdBooleanFalse;
    if (2 * r - 1 < rank) return KyrSubdBooleanTrue;
  }
  if (chain->GetCount() > 0) {
    KyrSubdConfusedEdge* last = (*chain)[chain->GetCount() - 1];
    for (KyrSubdBoundingVertex* end : {last->GetStart(), last->GetEnd()}) {
      KyrSubdConfusionLimitVertex* limitVertex = end ? end->CastToCLV() : nullptr;
      KyrSubdIntersectionVertex* limit = limitVertex ? limitVertex->GetLimit() : nullptr;
      KyrSubdOccurence* holder = limit ? limit->GetContainer() : nullptr;
      KyrSubdBoundingVertex* onWire = holder ? holder->CastToBoundingVertex() : nullptr;
      if (!onWire) continue;
      auto* model = dynamic_cast<KyrVqVertex*>(onWire->GetClass());
      // The -10 makes 2 * r negative, so an end without a model vertex is skipped. A vertex of
      // rank r stands at 2 * r; the end on the tested rank itself also decides nothing.
      const int r = model ? GetVertexRank(static_cast<KyrVertex*>(model->GetInterface())) : -10;
      if (2 * r < 0) continue;
      if (2 * r > rank) return KyrSubdBooleanFalse;
      if (2 * r < rank) return KyrSubdBooleanTrue;
    }
  }
  for (int i = 0; i < chain->GetCount(); ++i) {
    KyrSubdConfusedEdge* confused = (*chain)[i];
    if (!confused || !confused->GetClass()) KyrSubdBlockThrowInternalError();
    KyrVqCell* start = LimitPoint(confused, 1);
    KyrVqCell* end = LimitPoint(confused, -1);
    if (start == end) continue;
    auto* other = dynamic_cast<KyrVqVertex*>(start != vertex ? start : end);
    KyrSubdOccurence* container = confused->GetContainer();
    KyrSubdEdge* edge = container ? container->CastToEdge() : nullptr;
    if (!other || !vertex || !edge) KyrSubdBlockThrowInternalError();
    // The sorting edge is set before the comparisons, which are made along it, and must be set
    // again for each confused edge.
    KyrSubdSetSortingEdge(edge);
    KyrSubdIntersectionVertex* mine = vertex->RetrieveContactOn(edge);
    KyrSubdIntersectionVertex* its = other->RetrieveContactOn(edge);
    if (!mine || !its) KyrSubdBlockThrowInternalError();
    const int c1 = Order(mine, its);
    KyrSubdVertex* first = edge->GetStart();
    KyrSubdVertex* second = edge->GetEnd();
    if (!first || !second) KyrSubdBlockThrowInternalError();
    const int c2 = KyrSubdCompareVerticesOnSortingEdge(&first, &second);
    // The edge's table position, used as a vertex rank, names the wire vertex after the edge. If
    // that is the edge's start, the edge runs against the wire and the sign turns.
    KyrVqVertex* wireVertex = GetVertexFromRank(PositionIn(ranks, edge->GetClass()));
    const bool atStart = wireVertex && wireVertex == edge->GetStart()->GetClass();
    int s = atStart ? -1 : 1;
    // From level 32000 on, the sense of this last test is reversed.
    if (level >= 32000) s = -s;
    const int product = s * c2 * c1;
    if (product == 1) return KyrSubdBooleanFalse;
    if (product == -1) return KyrSubdBooleanTrue;
  }
  // No step could tell the side; BuildMergedSolution then drops the chain.
  return KyrSubdBooleanUnset;
}
