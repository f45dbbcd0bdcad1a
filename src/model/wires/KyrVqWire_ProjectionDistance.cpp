// Two measurements of projection solutions: the largest projection distance of a solution (by
// which the choice ranks them), measured at the ends of its projected run without the point
// projections there, and the intersection vertices at which two solutions meet, by their place
// along the wire.

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayArrayIntersectionVertexPP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire_SolutionWalk.h"

using namespace KyrVqWireSolutions;

namespace {

// The limit of `confused` on `side` (1 start, -1 end); its limit vertices must exist (else
// 0x2000d).
KyrSubdIntersectionVertex* ExtremityLimit(KyrSubdConfusedEdge* confused, int side) {
  if (!confused) KyrSubdBlockThrowInternalError();
  if (!confused->GetStart() || !confused->GetEnd()) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* limit = confused->GetExtremityLimit(side);
  if (!limit) KyrSubdBlockThrowInternalError();
  return limit;
}

// Whether the first (`first` TRUE) or last confused edge of a slot is a point projection that
// does not count in the measure of an extremity slot.
bool IsDroppedPointProjection(KyrSubdConfusedEdge* confused, bool faceOrdering) {
  if (!confused) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* point = confused->GetProjectionResultVertex();
  if (!point) return false;
  if (faceOrdering) {
    KyrSubdOccurence* container = point->GetContainer();
    if (container && container->CastToFaceSurface()) return false;
  }
  return true;
}

}  // namespace

double KyrVqWire::ComputeMaxDistance(KyrSubdArrayArrayConfusedEdgePP* solution) {
  if (!solution) KyrSubdBlockThrowInternalError();
  ExpandDefinition();
  const int n = GetNbCellUses();
  const int level = RequiredLevel(kChoiceLevelName);
  const int size = solution->GetCount();

  // The edges of the slots, in step with the slots.
  std::vector<KyrSubdBoundingEdge*> edges(size, nullptr);
  {
    KyrSubdBoundingEdge* first = size > 0 ? FirstEdgeOf(this) : nullptr;
    KyrSubdBoundingEdge* edge = first;
    for (int k = 0; k < size; ++k) {
      if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
      edges[k] = edge;
      if (k + 1 < size) edge = NextEdgeOf(this, first, edge);
    }
  }

  // The extremity slots of the projected run (numbered from 1).
  int start = -1;
  int end = -1;
  if (level >= KyrOrxVersionLevel_SmartProjection_ExtremityDistance) {
    bool touch = false;
    KyrVqVertex* startVertex = GetStartVertex();
    for (int r = 1; r <= size; ++r) {
      KyrSubdArrayConfusedEdgeP* slot = (*solution)[r - 1];
      const bool filled = !IsEmpty(slot);
      if (start == -1 && filled) {
        start = r;
        if (r == 1 && IsClosed()) {
          for (int i = 0; i < slot->GetCount() && !touch; ++i) {
            KyrSubdConfusedEdge* confused = (*slot)[i];
            if (!confused) KyrSubdBlockThrowInternalError();
            for (int side : {1, -1}) {
              KyrSubdIntersectionVertex* limit = ExtremityLimit(confused, side);
              KyrSubdOccurence* container = limit->GetContainer();
              if (container && startVertex && container->GetClass() == startVertex) touch = true;
            }
          }
        }
      }
      if (start > 0 && end == -1 && (!filled || r == n || touch)) {
        if (touch) {
          if (!filled) {
            end = r - 1, start = -1, touch = false;
          } else if (r == n) {
            start = -1, end = -1, touch = false;
          }
        } else {
          // A run that stops before an empty last slot ends on the slot before it.
          end = r == n && filled ? n : r - 1;
        }
      }
    }
    if (start == -1 && end >= 0) start = 1;
  }

  const bool faceOrdering = level >= KyrOrxVersionLevel_SmartProjection_FaceOrdering;
  double result = 0.0;
  bool measured = false;
  for (int r = 1; r <= size && (start > 0 || end > 0); ++r) {
    KyrSubdArrayConfusedEdgeP* slot = (*solution)[r - 1];
    if (IsEmpty(slot) || (r != start && r != end)) continue;
    int begin = 0;
    int stop = slot->GetCount();
    if (r == start && IsDroppedPointProjection((*slot)[0], faceOrdering)) ++begin;
    if (r == end && stop > begin && IsDroppedPointProjection((*slot)[stop - 1], faceOrdering))
      --stop;
    if (stop <= begin) continue;
    KyrSubdArrayConfusedEdgeP trimmed(stop - begin);
    for (int i = begin; i < stop; ++i) trimmed.Add((*slot)[i]);
    result = std::max(result, edges[r - 1]->GetProjectionDistance(&trimmed));
    measured = true;
  }
  // The slots between the extremities count in place; without a trimmed measure every
  // non-empty slot counts as it stands.
  for (int r = 1; r <= size; ++r) {
    KyrSubdArrayConfusedEdgeP* slot = (*solution)[r - 1];
    if (IsEmpty(slot)) continue;
    if (measured && (r == start || r == end)) continue;
    result = std::max(result, edges[r - 1]->GetProjectionDistance(slot));
  }
  return result;
}

KyrSubdBoolean KyrVqWire::GetCommonProjectionVertices(
    KyrSubdArrayArrayConfusedEdgePP* a, KyrSubdArrayArrayConfusedEdgePP* b,
    KyrSubdArrayArrayIntersectionVertexPP*& common) {
  if (!a || !b) KyrSubdBlockThrowInternalError();
  const int n = GetNbCellUses();
  if (n < 1) KyrSubdBlockThrowInternalError();
  const int positions = 2 * n + 1;
  common = new KyrSubdArrayArrayIntersectionVertexPP;
  for (int p = 0; p < positions; ++p) (*common)[p] = nullptr;
  std::vector<KyrSubdArrayIntersectionVertexP*> limitsOfA(positions, nullptr);
  std::vector<KyrVqCell*> vertices(n, nullptr);
  for (int k = 0; k < n; ++k) vertices[k] = GetVertexFromRank(k);
  auto positionOf = [&](KyrVqCell* cell, int k) {
    if (cell && cell == vertices[k]) return 2 * k;
    if (cell && k + 1 < n && cell == vertices[k + 1]) return 2 * k + 2;
    return 2 * k + 1;
  };
  auto release = [&] {
    for (KyrSubdArrayIntersectionVertexP* entry : limitsOfA) delete entry;
  };

  bool found = false;
  try {
    for (int k = 0; k < a->GetCount() && k < n; ++k) {
      KyrSubdArrayConfusedEdgeP* slot = (*a)[k];
      if (!slot) continue;
      for (int i = 0; i < slot->GetCount(); ++i) {
        KyrSubdConfusedEdge* confused = (*slot)[i];
        for (int side : {1, -1}) {
          KyrSubdIntersectionVertex* limit = ExtremityLimit(confused, side);
          KyrSubdOccurence* container = limit->GetContainer();
          const int p = positionOf(container ? container->GetClass() : nullptr, k);
          if (!limitsOfA[p]) limitsOfA[p] = new KyrSubdArrayIntersectionVertexP;
          limitsOfA[p]->Add(limit);
        }
      }
    }
    std::unordered_set<KyrVqCell*> met;
    for (int k = 0; k < b->GetCount() && k < n; ++k) {
      KyrSubdArrayConfusedEdgeP* slot = (*b)[k];
      if (!slot) continue;
      for (int i = 0; i < slot->GetCount(); ++i) {
        KyrSubdConfusedEdge* confused = (*slot)[i];
        for (int side : {1, -1}) {
          KyrSubdIntersectionVertex* limit = ExtremityLimit(confused, side);
          KyrSubdOccurence* container = limit->GetContainer();
          if (!container) KyrSubdBlockThrowInternalError();
          const int p = positionOf(container->GetClass(), k);
          KyrSubdArrayIntersectionVertexP* there = limitsOfA[p];
          if (!there) continue;
          KyrVqCell* cell = limit->GetClass();
          for (int m = 0; m < there->GetCount(); ++m) {
            KyrSubdIntersectionVertex* other = (*there)[m];
            if (!other) KyrSubdBlockThrowInternalError();
            if (!cell || other->GetClass() != cell || met.count(cell)) continue;
            if (!(*common)[p]) (*common)[p] = new KyrSubdArrayIntersectionVertexP(5);
            (*common)[p]->Add(limit);
            met.insert(cell);
            found = true;
          }
        }
      }
    }
  } catch (...) {
    release();
    throw;
  }
  release();
  return found ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}
