// Elimination of redundant intersection vertices at a bounding vertex: the two bounding vertices
// that meet at one junction of an edge domain often carry intersection vertices standing for one
// meeting with the other operand; each meeting keeps one of them.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"

namespace {

constexpr int kUnsetPosition = 4;

// The vertex's state code: the 3-bit field at bits 15 to 17 of its first flag word.
int StateCode(const KyrSubdIntersectionVertex* vertex) {
  return static_cast<int>((vertex->GetFlagWordA() >> 15) & 0x7u);
}

// The twin of `vertex` as an intersection vertex, null when none.
KyrSubdIntersectionVertex* TwinOf(KyrSubdIntersectionVertex* vertex) {
  KyrSubdVertex* twin = vertex->GetInterLink();
  return twin ? twin->CastToIntersectionVertex() : nullptr;
}

// The intersection vertex placed at rank `i` of `vertex`; a null entry raises.
KyrSubdIntersectionVertex* PlacedAt(KyrSubdBoundingVertex* vertex, int i) {
  KyrSubdOccurence* content = (*vertex->GetIsoDimContents())[i];
  if (!content) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* placed = content->CastToIntersectionVertex();
  if (!placed) KyrSubdBlockThrowInternalError();
  return placed;
}

void ResetPositions(KyrSubdIntersectionVertex* vertex) {
  vertex->SetPositions(kUnsetPosition, kUnsetPosition, kUnsetPosition, kUnsetPosition);
}

}  // namespace

void KyrSubdBoundingVertex::EliminateRedundancyWithAdjacent() {
  if (!IsLive(GetAdjacentVertex())) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::EliminateRedundancyWithAdjacent");
}

void KyrSubdBoundingVertex::EliminateRedundancyWithAdjacentFromWire() {
  if (!IsLive(GetAdjacentVertex())) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::EliminateRedundancyWithAdjacentFromWire");
}

// The intersection vertices of this vertex V absorb those of the next vertex W that stand for the
// same meeting (their twins at report distance); the ones that matched nothing lose their side
// positions, to be computed again.
void KyrSubdBoundingVertex::EliminateRedundancy2x2(KyrSubdBoundingVertex* next) {
  if (!next) return;
  for (int i = 0; i < GetIsoDimContentsCount(); ++i) {
    KyrSubdIntersectionVertex* a = PlacedAt(this, i);
    KyrSubdIntersectionVertex* ta = TwinOf(a);
    if (StateCode(a) != 1 || !ta) continue;
    bool matched = false;
    KyrSubdArrayOccurenceP noted;
    for (int j = 0; j < next->GetIsoDimContentsCount(); ++j) {
      KyrSubdIntersectionVertex* b = PlacedAt(next, j);
      KyrSubdIntersectionVertex* tb = TwinOf(b);
      if (StateCode(b) != 1 || !tb) continue;
      if (ta->ComputeReportDistance(tb, -1.0) != 1) continue;
      // One meeting: a absorbs b, and a mixed b makes the pair mixed.
      a->EliminateRedundancy(KyrSubdSession::SafeGetConfig(), b);
      if (b->GetMixed() == KyrSubdBooleanTrue) {
        a->SetMixed(KyrSubdBooleanTrue);
        ta->SetMixed(KyrSubdBooleanTrue);
      }
      noted.Add(b);
      matched = true;
    }
    for (int k = 0; k < noted.GetCount(); ++k) {
      KyrSubdOccurence* b = noted[k];
      b->Destroy(nullptr);
      AddInGlobalGarbageCollectorOrDelete(b);
    }
    if (!matched) {
      ResetPositions(a);
      ResetPositions(ta);
    }
  }
  for (int j = 0; j < next->GetIsoDimContentsCount(); ++j) {
    KyrSubdIntersectionVertex* c = PlacedAt(next, j);
    KyrSubdIntersectionVertex* tc = TwinOf(c);
    if (StateCode(c) != 1 || !tc) continue;
    const int dimension = tc->GetContainerDimension();
    if (dimension == 0) continue;
    if (dimension != 1 && dimension != 2) KyrSubdBlockThrowInternalError();
    ResetPositions(c);
    ResetPositions(tc);
  }
}

void KyrSubdBoundingVertex::EliminateRedundancy2x2FromWire(KyrSubdBoundingVertex* next) {
  if (!IsLive(next)) KyrSubdBlockThrowInternalError();
  if (next->GetIsoDimContentsCount() == 0 || GetIsoDimContentsCount() == 0) return;
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::EliminateRedundancy2x2FromWire");
}

void KyrSubdBoundingVertex::HomogenizeIntersectionVertices(KyrSubdHomogenizationTable*, void*) {
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::HomogenizeIntersectionVertices");
}
