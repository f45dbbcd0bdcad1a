// The positions of a wire's pieces against a disconnector. The vertices where the wire meets the
// disconnector carry a position in their twin data; the runs of bounding edges between two such
// vertices (the wire's limits) take the position their ends give, and the runs left UNKNOWN
// alternate sides from the known ones. For one edge, the piece around it and its position are
// found by walking over adjacent vertices in both directions.

#include <exception>

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayWireLimitsP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCodeReversals.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSubdWireLimits.h"
#include "KyrVqWire.h"

namespace {

// Two separate paths work from the positions held in vertex twin data. ComputePositions has
// InitWireLimits cut the wire into limit records, then fills the UNKNOWN ones through FillPosition
// when a limit is positioned, or directly through FillPositionFromIndex when none is; it owns the
// records and deletes them before leaving. PropagatePositionVsDisconnector builds no records: it
// calls PropagateInOneDirection backwards and then forwards from one edge and combines the two
// positions met. InitWireLimits also writes to the vertices, so a later propagation can read what
// it left there.
constexpr unsigned int kOrientationOrSide = 0x20006;

// From this level of "GxR8RI3 Orx Level" on, a positioned limit restarts the alternation from
// its own reverse, so that the next UNKNOWN limit lies on its other side.
constexpr int kAlternateAfterKnownLevel = 127;

// Without a configuration the level is 0, so the test against kAlternateAfterKnownLevel fails and
// the lower-level behaviour applies.
int SessionLevel(const char* name) {
  const KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  return configuration ? configuration->GetOrxLevel(name) : 0;
}

KyrSubdPosition Reverse(KyrSubdPosition position) {
  return static_cast<KyrSubdPosition>(KyrSubdReverseOrientation(position));
}

// The position a vertex keeps against the disconnector; UNKNOWN without twin data.
KyrSubdPosition TwinPosition(KyrSubdBoundingVertex* vertex) {
  KyrSubdTwinVertexData* data = vertex->GetTwinData();
  return data ? static_cast<KyrSubdPosition>(static_cast<int32_t>(data->GetPositionCode()))
              : KyrSubdPositionUnknown;
}

// Narrower than "not UNKNOWN": INCOMPATIBLE and UNSET are refused, so CombineEnds never copies
// them from one end of a run to the other.
bool IsSide(KyrSubdPosition position) {
  return position == KyrSubdPositionOut || position == KyrSubdPositionIn ||
         position == KyrSubdPositionBoundary;
}

// INCOMPATIBLE counts as positioned here, while BOUNDARY does not: a run lying on the disconnector
// gives no side from which the alternation could start.
bool IsPositioned(KyrSubdPosition position) {
  return position != KyrSubdPositionUnknown && position != KyrSubdPositionBoundary;
}

// The limits of `edge` in the direction of its edge domain, both live.
void DomainLimits(KyrSubdBoundingEdge* edge, KyrSubdBoundingVertex*& start,
                  KyrSubdBoundingVertex*& end) {
  edge->RetrieveTopologicalLimits(edge->GetOriVsEdgeDomain(), start, end);
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
    KyrSubdBlockThrowInternalError();
}

// An end of a confused edge lies on the disconnector: it must not carry a side already.
KyrSubdPosition OnConfusedEdge(KyrSubdBoundingVertex* vertex, KyrSubdPosition position) {
  if (position != KyrSubdPositionUnknown) KyrSubdBlockThrowInternalError();
  vertex->SetPosiVs2DDisco(KyrSubdPositionBoundary);
  return KyrSubdPositionBoundary;
}

// The position of a run from the positions of its two ends; an end that had none receives the
// other's.
KyrSubdPosition CombineEnds(KyrSubdBoundingVertex* start, KyrSubdPosition s,
                            KyrSubdBoundingVertex* end, KyrSubdPosition e) {
  // Example: s UNKNOWN and e OUT give OUT, and the start vertex is set to OUT too. Two UNKNOWN
  // ends write nothing and leave the run to the alternation.
  if (s == KyrSubdPositionUnknown) {
    if (e == KyrSubdPositionUnknown) return KyrSubdPositionUnknown;
    if (!IsSide(e)) KyrSubdBlockThrowInternalError();
    start->SetPosiVs2DDisco(e);
    return e;
  }
  if (e == KyrSubdPositionUnknown) {
    if (!IsSide(s)) KyrSubdBlockThrowInternalError();
    end->SetPosiVs2DDisco(s);
    return s;
  }
  // Two known ends must agree. IN with OUT, but also IN with BOUNDARY, marks both vertices
  // INCOMPATIBLE as well as the run, overwriting the positions they had.
  if (s == e) return s;
  start->SetPosiVs2DDisco(KyrSubdPositionIncompatible);
  end->SetPosiVs2DDisco(KyrSubdPositionIncompatible);
  return KyrSubdPositionIncompatible;
}

KyrSubdWireLimits* RecordAt(KyrSubdArrayWireLimitsP& limits, int i) {
  KyrSubdWireLimits* record = limits[i];
  if (!record) KyrSubdBlockThrowInternalError();
  return record;
}

// Every record is deleted and the array emptied before a null entry is reported, so the throw
// leaks nothing. The caller passes false while another exception is in flight, so that this check
// does not replace it.
void DeleteRecords(KyrSubdArrayWireLimitsP& limits, bool throwOnNull) {
  bool sawNull = false;
  for (int i = 0; i < limits.GetCount(); ++i) {
    if (!limits[i]) sawNull = true;
    delete limits[i];
  }
  limits.Reset();
  if (sawNull && throwOnNull) KyrSubdBlockThrowInternalError();
}

}  // namespace

// Appends one record per run, in walk order, and returns TRUE as soon as one of them is positioned
// in the sense of IsPositioned. The records belong to the caller, also when this throws halfway.
KyrSubdBoolean KyrVqWire::InitWireLimits(KyrSubdArrayWireLimitsP* limits) {
  if (!limits || GetDone() == 0) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  KyrSubdBoundingVertex* runStart = nullptr;
  KyrSubdPosition startPosition = KyrSubdPositionUnknown;
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    DomainLimits(edge, start, end);
    const bool confused = edge->GetConfusedEdge() != nullptr;
    // A null runStart means that the previous edge closed a run. The start position is read once,
    // from the first edge of the run, and kept until the run ends.
    if (!runStart) {
      runStart = start;
      startPosition = TwinPosition(start);
      if (confused) startPosition = OnConfusedEdge(start, startPosition);
    }
    KyrSubdBoundingEdge* next = GetNextEdgeInDomain(edge);
    // The end of the walk closes the current run even without twin data. On a closed wire that
    // starts away from the disconnector, the first and last runs therefore remain two records.
    const bool lastOfWalk = !next || next == first;
    if (end->GetTwinData() || lastOfWalk) {
      KyrSubdPosition endPosition = TwinPosition(end);
      // Only the edges at the two ends of a run are tested for confusion. A run of one confused
      // edge gets BOUNDARY at both ends, so CombineEnds returns BOUNDARY and the result is not
      // turned to TRUE by it.
      if (confused) endPosition = OnConfusedEdge(end, endPosition);
      const KyrSubdPosition position = CombineEnds(runStart, startPosition, end, endPosition);
      limits->Add(new KyrSubdWireLimits(runStart, end, position));
      if (IsPositioned(position)) result = KyrSubdBooleanTrue;
      runStart = nullptr;
    }
    if (lastOfWalk) break;
    edge = next;
  }
  return result;
}

// Spreads sides outwards from the first positioned limit, backwards here and forwards through
// FillPositionFromIndex. With p at index 2 and the other limits UNKNOWN, index 1 gets Reverse(p),
// index 0 the reverse of that, and index 3 Reverse(p).
void KyrVqWire::FillPosition(KyrSubdArrayWireLimitsP* limits) {
  if (!limits) KyrSubdBlockThrowInternalError();
  int known = -1;
  for (int i = 0; i < limits->GetCount() && known < 0; ++i)
    if (IsPositioned(RecordAt(*limits, i)->GetPosition())) known = i;
  // Only a wire with a positioned limit is filled this way.
  if (known < 0) KyrSubdBlockThrowInternalError();
  const KyrSubdPosition p = (*limits)[known]->GetPosition();
  KyrSubdPosition given = p;
  for (int i = known - 1; i >= 0; --i) {
    KyrSubdWireLimits* record = RecordAt(*limits, i);
    // Since `known` is the first positioned limit, only BOUNDARY limits are skipped here. They do
    // not flip `given`, so the sides alternate across them.
    if (record->GetPosition() != KyrSubdPositionUnknown) continue;
    given = Reverse(given);
    record->SetPosition(given);
  }
  FillPositionFromIndex(limits, known + 1, Reverse(p));
}

void KyrVqWire::FillPositionFromIndex(KyrSubdArrayWireLimitsP* limits, int index,
                                      KyrSubdPosition position) {
  if (!limits) KyrSubdBlockThrowInternalError();
  // An index equal to the count is normal: FillPosition passes known + 1 even when the positioned
  // limit is the last one.
  if (index < 0 || index >= limits->GetCount()) return;
  const bool alternateAfterKnown = SessionLevel("GxR8RI3 Orx Level") >= kAlternateAfterKnownLevel;
  KyrSubdPosition next = position;
  for (int i = index; i < limits->GetCount(); ++i) {
    KyrSubdWireLimits* record = RecordAt(*limits, i);
    const KyrSubdPosition current = record->GetPosition();
    if (current == KyrSubdPositionUnknown) {
      record->SetPosition(next);
      next = Reverse(next);
    } else if (current != KyrSubdPositionBoundary) {
      next = alternateAfterKnown ? Reverse(current) : current;
    }
  }
}

void KyrVqWire::ComputePositions() {
  KyrSubdArrayWireLimitsP limits;
  try {
    const KyrSubdBoolean positioned = InitWireLimits(&limits);
    if (positioned == KyrSubdBooleanTrue) {
      // At least one limit is positioned on this path, which FillPosition requires; it throws
      // otherwise.
      FillPosition(&limits);
    } else if (positioned == KyrSubdBooleanFalse) {
      if (limits.GetCount() == 0) KyrSubdBlockThrowInternalError();
      KyrSubdBoundingVertex* start = RecordAt(limits, 0)->GetStart();
      if (!start) KyrSubdBlockThrowInternalError();
      // No limit is positioned, so all are UNKNOWN or BOUNDARY and the first side has to be
      // assumed: IN when the wire starts at a vertex with twin data, OUT otherwise. Later UNKNOWN
      // limits alternate from it.
      FillPositionFromIndex(&limits, 0,
                            start->GetTwinData() ? KyrSubdPositionIn : KyrSubdPositionOut);
    } else {
      KyrSubdBlockThrowInternalError();
    }
  } catch (...) {
    DeleteRecords(limits, false);
    throw;
  }
  DeleteRecords(limits, true);
}

// Leaves `edge` through `vertex`, one of its two ends, and goes from edge to edge until a stop
// applies. The edges reached go into `edges`, but not the starting one, which the caller has
// already put there. `position` stays UNKNOWN unless the walk ends on a vertex with twin data.
void KyrVqWire::PropagateInOneDirection(KyrSubdBoundingEdge* edge, KyrSubdBoundingVertex* vertex,
                                        KyrSubdBoolean direction, KyrSubdBoolean stopMode,
                                        KyrSubdArrayEdgeP* edges, KyrSubdPosition& position,
                                        KyrSubdBoolean& looped) {
  position = KyrSubdPositionUnknown;
  looped = KyrSubdBooleanFalse;
  if (!KyrSubdOccurence::IsLive(edge) || !KyrSubdOccurence::IsLive(vertex) || !edges)
    KyrSubdBlockThrowInternalError();
  if (direction != KyrSubdBooleanTrue && direction != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(kOrientationOrSide);
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* firstStart = nullptr;
  KyrSubdBoundingVertex* firstEnd = nullptr;
  DomainLimits(first, firstStart, firstEnd);
  const KyrVqCell* wireStart = firstStart->GetClass();
  KyrSubdBoundingVertex* far = nullptr;
  if (vertex == edge->GetStart())
    far = edge->GetEnd();
  else if (vertex == edge->GetEnd())
    far = edge->GetStart();
  if (!KyrSubdOccurence::IsLive(far)) KyrSubdBlockThrowInternalError();
  // The model cell of the opposite end is what the walk meets when it has gone all round. Cells
  // are compared because neighbouring edges have bounding vertices of their own at a shared place.
  const KyrVqCell* farVertex = far->GetClass();

  KyrSubdBoundingEdge* current = edge;
  KyrSubdBoundingVertex* at = vertex;
  for (bool firstStep = true;; firstStep = false) {
    // Appending forwards and inserting at the front backwards keeps `edges` in wire order. From
    // E2, the backward walk gives E1 E2 and the forward one E1 E2 E3.
    if (!firstStep) {
      if (direction == KyrSubdBooleanTrue)
        edges->Add(current);
      else
        edges->InsertByIndex(0, current);
    }
    // Tested before the other stops, so a disconnector vertex gives its position even where the
    // wire also starts or closes. The twin data may itself hold UNKNOWN.
    if (at->GetTwinData()) {
      position = TwinPosition(at);
      return;
    }
    KyrSubdBoundingVertex* adjacent = at->GetAdjacentVertex();
    if (!adjacent) return;
    if (stopMode == KyrSubdBooleanTrue && at->GetClass() == wireStart) return;
    // For a single edge closed on itself both ends have the same cell, so this stop applies at the
    // first step, with nothing added to `edges`.
    if (stopMode == KyrSubdBooleanFalse && at->GetClass() == farVertex) {
      looped = KyrSubdBooleanTrue;
      return;
    }
    KyrSubdEdge* reached = adjacent->GetEdge();
    KyrSubdBoundingEdge* next = reached ? reached->CastToBoundingEdge() : nullptr;
    if (!KyrSubdOccurence::IsLive(next)) KyrSubdBlockThrowInternalError(kOrientationOrSide);
    // `adjacent` is the end by which the next edge is entered, so the walk goes on from its other
    // end, whichever way that edge is oriented.
    if (adjacent == next->GetStart())
      at = next->GetEnd();
    else if (adjacent == next->GetEnd())
      at = next->GetStart();
    else
      KyrSubdBlockThrowInternalError(kOrientationOrSide);
    if (!KyrSubdOccurence::IsLive(at)) KyrSubdBlockThrowInternalError(kOrientationOrSide);
    // Back at the edge the walk started from: the whole cycle has been met. Without this stop a
    // closed wire with no vertex on the disconnector would be walked for ever when no stop mode
    // is given.
    if (next == edge) {
      looped = KyrSubdBooleanTrue;
      return;
    }
    current = next;
  }
}

// Fills `edges`, which must be empty on entry, with the piece around `edge`, which must belong to
// this wire. An exception leaves `position` at UNSET, unless it was already assigned.
void KyrVqWire::PropagatePositionVsDisconnector(KyrSubdBoundingEdge* edge, KyrSubdBoolean stopMode,
                                                KyrSubdBoolean incompatibility,
                                                KyrSubdArrayEdgeP* edges,
                                                KyrSubdPosition& position) {
  position = KyrSubdPositionUnset;
  const int level = SessionLevel("Orx_Versionning_SplitWire_UntouchedAndClosed");
  if (GetDone() == 0 || !edges) KyrSubdBlockThrowInternalError();
  if (edges->GetCount() != 0) KyrSubdBlockThrowInternalError(kOrientationOrSide);
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  if (edge->ReturnWire() != this) KyrSubdBlockThrowInternalError(kOrientationOrSide);

  edges->Add(edge);
  KyrSubdBoundingVertex* start = nullptr;
  KyrSubdBoundingVertex* end = nullptr;
  DomainLimits(edge, start, end);
  KyrSubdPosition p1 = KyrSubdPositionUnknown;
  KyrSubdBoolean looped = KyrSubdBooleanFalse;
  PropagateInOneDirection(edge, start, KyrSubdBooleanFalse, stopMode, edges, p1, looped);
  KyrSubdPosition p2 = KyrSubdPositionUnknown;
  // When the first walk has looped, a second one would only meet the same edges again, so p2 stays
  // UNKNOWN and the result is UNKNOWN too. The count check confirms that the loop covered the
  // whole wire.
  if (level >= KyrOrxVersionLevel_SplitWire_UntouchedAndClosed && looped == KyrSubdBooleanTrue) {
    // A closed wire that meets the disconnector nowhere: the first walk went all the way round.
    if (p1 != KyrSubdPositionUnknown) KyrSubdBlockThrowInternalError();
    if (edges->GetCount() != GetNbCells()) KyrSubdBlockThrowInternalError(kOrientationOrSide);
  } else {
    KyrSubdBoolean unused = KyrSubdBooleanFalse;
    PropagateInOneDirection(edge, end, KyrSubdBooleanTrue, stopMode, edges, p2, unused);
  }

  // An UNKNOWN side yields to the other: IN with UNKNOWN gives IN, and UNKNOWN with OUT gives OUT.
  // Two different known positions, such as IN and BOUNDARY, leave the switch as a conflict. An
  // INCOMPATIBLE or UNSET p1 throws.
  switch (p1) {
    case KyrSubdPositionIn:
      if (p2 == KyrSubdPositionIn || p2 == KyrSubdPositionUnknown) {
        position = KyrSubdPositionIn;
        return;
      }
      break;
    case KyrSubdPositionBoundary:
      if (p2 == KyrSubdPositionUnknown || p2 == KyrSubdPositionBoundary) {
        position = KyrSubdPositionBoundary;
        return;
      }
      break;
    case KyrSubdPositionUnknown:
      if (p2 == KyrSubdPositionUnset) KyrSubdBlockThrowInternalError(kOrientationOrSide);
      position = p2;
      return;
    case KyrSubdPositionOut:
      if (p2 == KyrSubdPositionUnknown || p2 == KyrSubdPositionOut) {
        position = KyrSubdPositionOut;
        return;
      }
      break;
    default:
      KyrSubdBlockThrowInternalError(kOrientationOrSide);
  }
  // The caller decides what a conflict means: TRUE makes it an error, any other value returns it
  // as INCOMPATIBLE.
  if (incompatibility == KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(kOrientationOrSide);
  position = KyrSubdPositionIncompatible;
}
