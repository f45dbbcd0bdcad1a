// The wire's side of its lay-down on a shell: the admissibility of the wire along the shell's
// free-edge chains, the couplings of the projections at the wire's vertices, the touch-down
// cuttings of its edges and the clean-up of the projection data.

#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayTouchDownDataP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTouchDownData.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrVqWire_EdgeLimits.h"

namespace {

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

int LevelOf(const char* name) {
  // Outside a configuration the current level applies, so the version tests below then behave as
  // for the newest level.
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  return configuration ? configuration->GetOrxLevel(name) : kKyrOrxCurrentVersionLevel;
}

// The thresholds that the level table gives no constant for: their per-name override, read
// once per process; without one no level reaches them.
int JournalOnMCCThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] { return KyrSubdGraphReadThreshold("Projection_JournalOnMCC"); });
}

int NoSecondAbsorbantThreshold() {
  static KyrReadOnce<int> once;
  return once.Get(
      [] { return KyrSubdGraphReadThreshold("Projection_NoSecondAbsorbantOnExtremityWire"); });
}

// The threshold of the gap filling after an admissible wire: the override, else the constant.
int CouplingForAdmissibleThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    // An answer of -2 is read as no override and gives way to the constant; another value is taken
    // as it stands.
    const int read = Get_BOO_Versionning_OrxLevel("LayDown_CouplingForAdmissible");
    return read == -2 ? KyrOrxVersionLevel_LayDown_CouplingForAdmissible : read;
  });
}

using KyrVqWireLayDown::Limits;
using KyrVqWireLayDown::LimitsOf;

}  // namespace

// The chains are tried in order until one is admissible, and the same `occurrences` array is
// handed to each. If none is, the answer of the last chain tried is returned; an empty chain list
// gives false.
KyrSubdBoolean KyrVqWire::IsAdmissible(KyrVqShell* shell, KyrSubdArrayArrayEdgePP* chains,
                                       double tolerance, KyrSubdArrayOccurenceP* occurrences) {
  if (!shell || !chains || !occurrences) KyrSubdBlockThrowInternalError();
  const int level = LevelOf("LayDown_CouplingForAdmissible");
  // The shell under test is the session's lay-down shell for the length of the call, on every
  // exit.
  struct LayDownShellScope {
    KyrSubdParameters* parameters;
    ~LayDownShellScope() {
      // The field is set to null on the way out, not to the shell it held before the call.
      if (parameters) parameters->_LayDownShell = nullptr;
    }
  } scope{KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters()};
  if (scope.parameters) scope.parameters->_LayDownShell = shell;
  if (chains->GetCount() == 0) return KyrSubdBooleanFalse;
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  for (int i = 0; i < chains->GetCount(); ++i) {
    KyrSubdArrayEdgeP* chain = (*chains)[i];
    if (!chain) KyrSubdBlockThrowInternalError();
    result = _IsAdmissible(chain, tolerance, occurrences);
    if (result == KyrSubdBooleanTrue) break;
  }
  // The gaps are filled while the scope is still alive, so the session still names the shell
  // during that step.
  if (result == KyrSubdBooleanTrue && level >= CouplingForAdmissibleThreshold())
    FillGapOnShellForAdmissible(tolerance, occurrences);
  return result;
}

// The gaps on the shell at the start of every edge, and at the end of an open wire.
void KyrVqWire::FillGapOnShellForAdmissible(double tolerance, KyrSubdArrayOccurenceP* occurrences) {
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!IsLive(first)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* edge = first;
  // After the loop this holds the end of the last edge walked, the free end of an open wire. An
  // open wire of 3 edges fills 3 starts and this end, 4 in all; a closed one fills only its 3
  // starts.
  KyrSubdBoundingVertex* end = nullptr;
  do {
    const Limits limits = LimitsOf(edge);
    limits.start->FillGapOnShell(tolerance, occurrences);
    end = limits.end;
    edge = GetNextEdgeInDomain(edge);
  } while (edge && edge != first);
  if (!IsClosed()) end->FillGapOnShell(tolerance, occurrences);
}

// Couples the projections at the start of each edge, which reaches each joint between two edges
// once. The free ends of an open wire depend on the level: with 3 edges there are 4 couplings when
// `everyVertex` holds and 2 otherwise. A closed wire of 3 edges has 3 either way.
void KyrVqWire::ProjectionCoupling() {
  const int level = LevelOf("Orx_Versionning_Projection_JournalOnMCC");
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!IsLive(first)) KyrSubdBlockThrowInternalError();
  const bool open = !IsClosed();
  const bool everyVertex =
      level >= KyrOrxVersionLevel_Project_ReportOnExtremities || level < JournalOnMCCThreshold();
  KyrSubdBoundingEdge* edge = first;
  do {
    const Limits limits = LimitsOf(edge);
    KyrSubdBoundingEdge* next = GetNextEdgeInDomain(edge);
    // A null next edge ends an open wire and a return to the first ends a closed one; both count
    // as last, and the end is coupled only for the open wire.
    const bool last = !next || next == first;
    if (everyVertex || !(open && edge == first)) limits.start->ProjectionCoupling(-1);
    if (everyVertex && open && last) limits.end->ProjectionCoupling(-1);
    if (last) break;
    if (!IsLive(next)) KyrSubdBlockThrowInternalError();
    edge = next;
  } while (true);
}

// The walk is that of ProjectionCoupling, but here one flag governs both free ends: when `newer`
// holds, an open wire of 3 edges couples its 2 inner vertices, otherwise all 4. A closed wire
// couples the start of each edge in both cases.
void KyrVqWire::SecondProjectionCoupling() {
  if (!KyrSubdSession::GetParameters()) KyrSubdBlockThrowInternalError();
  const bool newer = LevelOf("Projection_2EdgesWireClosure") >= NoSecondAbsorbantThreshold();
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!IsLive(first)) KyrSubdBlockThrowInternalError();
  const bool open = !IsClosed();
  KyrSubdBoundingEdge* edge = first;
  do {
    const Limits limits = LimitsOf(edge);
    KyrSubdBoundingEdge* next = GetNextEdgeInDomain(edge);
    const bool last = !next || next == first;
    if (!(open && edge == first && newer)) limits.start->SecondProjectionCoupling();
    if (open && last && !newer) limits.end->SecondProjectionCoupling();
    if (last) break;
    if (!IsLive(next)) KyrSubdBlockThrowInternalError();
    edge = next;
  } while (true);
}

// Runs each edge forwards, then takes a second, reversed run from the last failing edge back to
// the first. The answer is true when no edge fails forwards, or when no edge of the second run
// fails. `records` is required only when `mode` is true, and gets objects allocated here.
KyrSubdBoolean KyrVqWire::RetrieveTouchDownCuttings(KyrSubdBoolean mode, double tolerance,
                                                    KyrSubdArrayOccurenceP* cuttings,
                                                    KyrSubdArrayTouchDownDataP* records) {
  if (!cuttings) KyrSubdBlockThrowInternalError();
  if (mode == KyrSubdBooleanTrue && !records) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!IsLive(first)) KyrSubdBlockThrowInternalError();

  // First pass, in domain order.
  KyrSubdBoundingEdge* failing = nullptr;
  KyrSubdBoundingEdge* lastEdge = first;
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    // Both outputs are reset for each edge, so a value from the edge before cannot end up in this
    // one's record.
    double distance = -1.0;
    KyrSubdBoolean state = KyrSubdBooleanFalse;
    const KyrSubdBoolean answer =
        edge->ComputeTouchDownCuttings(edge->GetOriVsEdgeDomain(), KyrSubdBooleanTrue,
                                       KyrSubdBooleanTrue, tolerance, cuttings, distance, state);
    if (answer == KyrSubdBooleanTrue && mode == KyrSubdBooleanTrue)
      records->Add(new KyrSubdTouchDownData(edge, distance));
    // Later failures overwrite earlier ones, so this ends as the last failing edge. If edges 2 and
    // 4 of 5 fail, the second pass visits 4, 3, 2, 1 and leaves 5 alone.
    if (answer == KyrSubdBooleanFalse) failing = edge;
    lastEdge = edge;
    KyrSubdBoundingEdge* next = GetNextEdgeInDomain(edge);
    if (!next || next == first) break;
    if (!IsLive(next)) KyrSubdBlockThrowInternalError();
    edge = next;
  }
  if (!failing) return KyrSubdBooleanTrue;

  // Second pass, backwards from the last failing edge.
  KyrSubdBoolean result = KyrSubdBooleanTrue;
  for (KyrSubdBoundingEdge* edge = failing; edge;) {
    double distance = -1.0;
    KyrSubdBoolean state = KyrSubdBooleanFalse;
    // The second pass asks for the opposite orientation; a value that is neither true nor false is
    // passed on unchanged.
    KyrSubdBoolean orientation = edge->GetOriVsEdgeDomain();
    if (orientation == KyrSubdBooleanTrue)
      orientation = KyrSubdBooleanFalse;
    else if (orientation == KyrSubdBooleanFalse)
      orientation = KyrSubdBooleanTrue;
    const KyrSubdBoolean answer =
        edge->ComputeTouchDownCuttings(orientation, KyrSubdBooleanFalse, KyrSubdBooleanFalse,
                                       tolerance, cuttings, distance, state);
    // With records wanted, a failure is recorded along with its distance, a success only when
    // `state` came back true, and a third kind of answer is the internal error. Without records
    // only a failure counts. The walk goes on after a failure in both cases.
    if (mode == KyrSubdBooleanTrue) {
      if (answer == KyrSubdBooleanFalse) {
        records->Add(new KyrSubdTouchDownData(edge, distance));
        result = KyrSubdBooleanFalse;
      } else if (answer == KyrSubdBooleanTrue) {
        if (state == KyrSubdBooleanTrue) records->Add(new KyrSubdTouchDownData(edge, distance));
      } else {
        KyrSubdBlockThrowInternalError();
      }
    } else if (answer == KyrSubdBooleanFalse) {
      result = KyrSubdBooleanFalse;
    }
    if (edge == first) break;
    KyrSubdBoundingEdge* previous = edge->GetPreviousInEdgeDomain();
    // Besides a missing previous edge, an edge that is its own predecessor or a step round to the
    // last edge ends the walk, so a closed wire is not circled again.
    if (!previous || previous == edge || previous == lastEdge) break;
    edge = previous;
  }
  return result;
}

void KyrVqWire::CleanProjectionData(KyrSubdBoolean destroyResults) {
  if (KyrSubdBoundingEdge* first = GetFirstEdge()) {
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      // The next edge is read before the clean-up, so the walk does not depend on what the
      // clean-up leaves on this edge.
      KyrSubdBoundingEdge* next = GetNextEdgeInDomain(edge);
      edge->CleanProjectionData(destroyResults);
      if (!next || next == first) break;
      edge = next;
    }
  }
  // The touched mark is cleared even when the wire has no edge.
  SetTouched(false);
}

// The shell of the face that holds the first intersection edge of the wire's first model edge.
KyrVqShell* KyrVqWire::RetrieveLyingOnShell() {
  // Only the first edge, its first intersection edge and the face's shell at index 0 are looked
  // at, so the answer speaks for the whole wire only if it lies on one shell. A missing link in
  // that chain is the internal error, so the intersection edges must still be there at the time of
  // the call.
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!IsLive(first) || !first->GetVqEdge()) KyrSubdBlockThrowInternalError();
  KyrSubdArrayIntersectionEdgeP edges;
  first->GetVqEdge()->RetrieveIEs(&edges);
  if (edges.GetCount() == 0 || !IsLive(edges[0])) KyrSubdBlockThrowInternalError();
  KyrSubdFace* container = edges[0]->RetrieveContainerFace(nullptr);
  KyrSubdBoundingFace* face = IsLive(container) ? container->CastToBoundingFace() : nullptr;
  if (!face || face->GetUpwardTopology().GetCount() == 0) KyrSubdBlockThrowInternalError();
  KyrVqShell* shell = face->GetUpwardTopology().GetShell(0);
  if (!shell) KyrSubdBlockThrowInternalError();
  return shell;
}

// The free ends of an open laid-down wire, each journalled through its bounding vertex when no
// other wire uses its model vertex.
void KyrVqWire::LogExtremityVertices(KyrSubdArrayVqVertexP* vertices) {
  // The returned edge is dropped; the call has to come before the two NoExpand getters, whose
  // results must be live.
  GetFirstEdge();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  KyrSubdBoundingEdge* last = GetLastEdgeNoExpand();
  if (!IsLive(first) || !IsLive(last)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* start = nullptr;
  KyrSubdBoundingVertex* end = nullptr;
  KyrSubdBoundingVertex* ignored = nullptr;
  // Each call keeps one limit and drops the other into `ignored`. On a wire of one edge both calls
  // read the same edge and still give its two ends.
  first->RetrieveLimitsVsEdgeDomain(start, ignored);
  last->RetrieveLimitsVsEdgeDomain(ignored, end);
  if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  KyrVqCell* startCell = start->GetClass();
  KyrVqCell* endCell = end->GetClass();
  KyrVqVertex* startVertex = startCell ? startCell->CastToVertex() : nullptr;
  KyrVqVertex* endVertex = endCell ? endCell->CastToVertex() : nullptr;
  // Equal model vertices at both ends mean that the wire closes on itself, which is refused here
  // as the internal error.
  if (!startVertex || !endVertex || startVertex == endVertex) KyrSubdBlockThrowInternalError();
  // The two ends are judged apart, so one, both or neither may be logged.
  if (startVertex->OnlyUsedBy(this) == KyrSubdBooleanTrue) start->LogExtremityVertex(vertices);
  if (endVertex->OnlyUsedBy(this) == KyrSubdBooleanTrue) end->LogExtremityVertex(vertices);
}
