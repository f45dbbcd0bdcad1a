#pragma once

// Small helpers shared by the wire's members that judge projection solutions: the walk of the
// solution's slots in step with the wire's bounding edges, the reading of a slot, the level of
// the session's configuration, and the coincidence and order of two limits on a bounding edge.
// Private to src/model.

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayConfusedEdgePP.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTypes.h"
#include "KyrSubdVertexInFace.h"
#include "KyrVqWire.h"

namespace KyrVqWireSolutions {

/// The name under which the choice among solutions reads its level.
inline constexpr const char* kChoiceLevelName = "GxR8RI3 Orx Level";

/// Whether `occurrence` exists and is not handed to the garbage collector.
inline bool IsLive(const KyrSubdOccurence* occurrence) {
  return KyrSubdOccurence::IsLive(occurrence);
}

/// The level the session's configuration gives for `name`: the session parameters must exist
/// (else 0x2000d); without a configuration the current level applies.
inline int RequiredLevel(const char* name) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  return configuration ? configuration->GetOrxLevel(name) : kKyrOrxCurrentVersionLevel;
}

/// Slot `k` of `solution`; a slot past its size is read as null (the array grows with null
/// slots, as the typed arrays do on a write access).
inline KyrSubdArrayConfusedEdgeP* SlotAt(KyrSubdArrayArrayConfusedEdgePP* solution, int k) {
  return (*solution)[k];
}

/// Whether `slot` is null or holds no confused edge.
inline bool IsEmpty(const KyrSubdArrayConfusedEdgeP* slot) {
  return !slot || slot->GetCount() == 0;
}

/// The wire's first bounding edge after expansion of a compact definition; it must exist and be
/// live (else 0x2000d).
inline KyrSubdBoundingEdge* FirstEdgeOf(KyrVqWire* wire) {
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  if (!IsLive(first)) KyrSubdBlockThrowInternalError();
  return first;
}

/// The bounding edge after `edge` in the walk that started at `first`: null once the walk is
/// back at `first` or finds no next edge; a dead next edge raises 0x2000d.
inline KyrSubdBoundingEdge* NextEdgeOf(KyrVqWire* wire, KyrSubdBoundingEdge* first,
                                       KyrSubdBoundingEdge* edge) {
  KyrSubdBoundingEdge* next = wire->GetNextEdgeInDomain(edge);
  if (!next || next == first) return nullptr;
  if (!IsLive(next)) KyrSubdBlockThrowInternalError();
  return next;
}

/// The bounding edge of slot `k` (from 0): the k-th edge of the walk; a missing one raises
/// 0x2000d.
inline KyrSubdBoundingEdge* EdgeOfSlot(KyrVqWire* wire, int k) {
  KyrSubdBoundingEdge* first = FirstEdgeOf(wire);
  KyrSubdBoundingEdge* edge = first;
  for (int i = 0; i < k && edge; ++i) edge = NextEdgeOf(wire, first, edge);
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  return edge;
}

/// The order of `a` against `b` along the engine's sorting edge: 1 further along, -1 before, 0
/// level.
inline int Order(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b) {
  KyrSubdVertex* first = a;
  KyrSubdVertex* second = b;
  return KyrSubdCompareVerticesOnSortingEdge(&first, &second);
}

/// Whether two limits coincide: one model vertex, or confused for a report without extra gap.
inline bool Coincide(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b) {
  if (a == b) return true;
  if (a->GetClass() && a->GetClass() == b->GetClass()) return true;
  return a->IsConfusedForReport(b, -1.0) == KyrSubdBooleanTrue;
}

/// The start (`side` 1) or end (-1) limit of the slot array `slot` on `edge`; it must exist and
/// be live (else 0x2000d).
inline KyrSubdIntersectionVertex* LimitOf(KyrSubdBoundingEdge* edge,
                                          KyrSubdArrayConfusedEdgeP* slot, int side) {
  KyrSubdIntersectionVertex* limit =
      edge->GetLimitFrom(slot, side == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
  if (!IsLive(limit)) KyrSubdBlockThrowInternalError();
  return limit;
}

/// Deletes every slot array of `solution`, then the solution (null allowed).
inline void DeleteSolution(KyrSubdArrayArrayConfusedEdgePP* solution) {
  if (!solution) return;
  for (int k = 0; k < solution->GetCount(); ++k) delete (*solution)[k];
  delete solution;
}

}  // namespace KyrVqWireSolutions
