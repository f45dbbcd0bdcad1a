// The closing of a scar at one model vertex after the intersection of two shells: the
// intersection vertices the model vertex carries on each shell choose the side to work on, and
// each missing intersection found around them is compared with the tracks that could continue
// it; the first comparison that closes ends the call.

#include <algorithm>
#include <memory>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrDistanceMinCrvCrv.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayMissingDataP.h"
#include "KyrSubdArrayMissingToTrackDataP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCuttingData.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrVqCloseScarFromIntersect.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// The calls of the closing, for the tests that check that a step reaches it.
int calls = 0;

// The argument is ignored: callers pass their own line, but each call raises the same internal
// error 0x2000d. As it never returns, code after a check may use the tested pointer as non-null.
[[noreturn]] void Abort(int) { KyrSubdBlockThrowInternalError(0x2000d); }

// Deletes the records of `records` and empties it.
template <class Array>
void DeleteAll(Array& records) {
  // Deleting a null slot does nothing. A list whose records have been taken over by
  // KyrSubdScarRecords arrives here empty, so no record is deleted twice.
  for (int i = 0; i < records.GetCount(); ++i) delete records[i];
  records.Reset();
}

// Each kind of vertex answers its own point: an intersection vertex on an edge curve evaluates
// its p-curve, which the plain vertex's evaluation does not offer.
KyrMathPoint PointOf(KyrSubdVertex* vertex) {
  KyrMathPoint point;
  // The answered error is ours: it is thrown as a copy of its own kind and deleted.
  if (KyrError* error = vertex->GetMathPoint(point))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  return point;
}

// The side of a closing: the shell worked on and the intersection vertices it carries.
struct Side {
  // Both pointers are borrowed: the shell comes from the caller, and the array is a local of
  // KyrVqVertex::CloseScarFromIntersect, so a Side must not outlive that call.
  KyrVqShell* shell;
  KyrSubdArrayIntersectionVertexP* vertices;
};

}  // namespace

int KyrVqCloseScarHooks::Calls() { return calls; }

void KyrVqCloseScarHooks::ResetCalls() { calls = 0; }

// Takes out the intersection vertices lying on an edge curve whose model edge is used by three or
// more edge curves. A null entry, a container that is no live edge curve or a curve without a
// model edge counts zero uses, and the vertex stays. The index moves on only when nothing was
// removed, because the next entry slides into the freed slot.
void KyrSubdRemoveIVsOnNonManifoldEdges(KyrSubdArrayIntersectionVertexP& vertices) {
  int i = 0;
  while (i < vertices.GetCount()) {
    KyrSubdIntersectionVertex* vertex = vertices[i];
    KyrSubdOccurence* container = vertex ? vertex->GetContainer() : nullptr;
    KyrSubdEdgeCurve* curve =
        KyrSubdOccurence::IsLive(container) ? container->CastToEdgeCurve() : nullptr;
    KyrVqEdge* model = curve ? curve->GetVqEdge() : nullptr;
    int curves = 0;
    if (model) {
      KyrSubdArrayMemEdgeP& uses = model->GetSubdEdges();
      // Uses of another kind do not count: a model edge with two edge curves and two other edges
      // gives 2, and its vertex stays; with three edge curves it goes.
      for (int j = 0; j < uses.GetCount(); ++j) {
        if (!uses[j]) KyrSubdBlockThrowInternalError(0x2000d);
        if (uses[j]->CastToEdgeCurve()) ++curves;
      }
    }
    if (curves >= 3)
      vertices.RemoveByIndex(i);
    else
      ++i;
  }
}

// Takes over the records of both lists. Each list is sorted by itself before the copy, so all
// records of the first list come ahead of those of the second, whatever their distances. The lists
// keep their pointers until the end of the constructor: if reserving memory throws, the caller's
// cleanup still finds and deletes the records.
KyrSubdScarRecords::KyrSubdScarRecords(KyrSubdArrayMissingToTrackDataP& first,
                                       KyrSubdArrayMissingToTrackDataP& second) {
  first.Sort(&KyrSubdMissingTrack::CompareDistances);
  second.Sort(&KyrSubdMissingTrack::CompareDistances);
  // The count as delivered. DeleteAt does not lower it, so zero means that the first list was
  // empty from the start, not that its records were filtered out.
  firstCount_ = first.GetCount();
  records_.reserve(first.GetCount() + second.GetCount());
  for (int r = 0; r < first.GetCount(); ++r) records_.push_back({first[r], false});
  for (int r = 0; r < second.GetCount(); ++r) records_.push_back({second[r], true});
  first.RemoveAllFrom(0);
  second.RemoveAllFrom(0);
}

// Deletes what the filters have left; records removed by DeleteAt are no longer in the vector.
KyrSubdScarRecords::~KyrSubdScarRecords() {
  for (const Entry& entry : records_) delete entry.record;
}

// The records behind `index` move down by one, so a loop that deletes while it walks has to run
// from the back.
void KyrSubdScarRecords::DeleteAt(int index) {
  delete records_[index].record;
  records_.erase(records_.begin() + index);
}

// Deletes the records whose two cells belong to the same model cell, as these would join a place
// to itself. A null record, a missing cell or a cell without a class is an error here, so this
// must run while the records still have both cells.
void KyrSubdScarRecords::DropOneClassRecords() {
  for (int r = Count() - 1; r >= 0; --r) {
    KyrSubdMissingTrack* record = At(r);
    KyrSubdOccurence* a = record ? record->GetCell() : nullptr;
    KyrSubdOccurence* b = record ? record->otherCell : nullptr;
    KyrVqCell* ca = a ? a->GetClass() : nullptr;
    KyrVqCell* cb = b ? b->GetClass() : nullptr;
    if (!ca || !cb) KyrSubdBlockThrowInternalError(0x2000d);
    if (ca == cb) DeleteAt(r);
  }
}

namespace {

// A place where a scar edge passes near a loop edge: the two points (in the factory), the loop
// edge's support and the loop edge.
struct Crossing {
  // Null marks a place that was discarded. `onLoop` is not cleared along with it, so test this
  // field before using either point.
  KyrPointOnEdgeCurve* onScar;
  KyrPointOnEdgeCurve* onLoop;
  KyrCurve* loopCurve;
  KyrSubdEdge* loopEdge;
};

// The nearest places of the scar edge `scar` (support `curve` between `limits`, geometric
// edge curve `scarCurve`) to the edges of `loop`, within `gap`.
std::vector<Crossing> NearestPlaces(KyrVqLoop* loop, KyrCurve* curve, const KyrCrvLimits& limits,
                                    KyrEdgeCurve* scarCurve, double gap, KyrGeoFactory* factory,
                                    KyrSoftwareConfiguration* configuration) {
  std::vector<Crossing> found;
  loop->ExpandDefinition();
  // The walk ends when the loop comes back to its first edge or when no next edge is given, so
  // open and closed runs both finish.
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  for (KyrSubdBoundingEdge* w = first; w;) {
    KyrCrvLimits loopLimits;
    // A gap of the loop has no support: there is nothing to cross there.
    KyrCurve* loopCurve = w->GetCurveAndLimits(&loopLimits);
    if (loopCurve) {
      KyrEdgeCurve* loopEdgeCurve = w->RetrieveEdgeCurve(nullptr);
      if (!loopEdgeCurve) KyrSubdBlockThrowInternalError(0x2000d);
      KyrDistanceMinCrvCrv* distance =
          KyrCreateDistanceMin(factory, configuration, curve, loopCurve, 1);
      if (!distance) KyrSubdBlockThrowInternalError(0x2000d);
      // Removes the distance operator at the end of each turn, also when one of the checks below
      // throws.
      struct Release {
        KyrDistanceMinCrvCrv* op;
        ~Release() { op->Remove(); }
      } release{distance};
      distance->SetTolerance(gap);
      // The scar edge's limits go first and the loop edge's second; GetParam(1) and GetParam(2)
      // below rely on that same order.
      distance->SetLimits(limits, loopLimits);
      distance->Run();
      // A loop edge yields at most one place. With no solution under the tolerance set above, it
      // adds nothing.
      if (distance->HasSolution()) {
        KyrPointOnEdgeCurve* onScar =
            factory->CreatePointOnEdgeCurve(curve, distance->GetParam(1), scarCurve);
        KyrPointOnEdgeCurve* onLoop =
            factory->CreatePointOnEdgeCurve(loopCurve, distance->GetParam(2), loopEdgeCurve);
        // When one of the two points could not be made, the other is taken out of the factory
        // again before the error is raised.
        if (!onScar || !onLoop) {
          if (onScar) factory->Remove(onScar);
          if (onLoop) factory->Remove(onLoop);
          KyrSubdBlockThrowInternalError(0x2000d);
        }
        found.push_back({onScar, onLoop, loopCurve, w});
      }
    }
    w = loop->GetNextEdgeInDomain(w);
    if (w == first) break;
  }
  return found;
}

// Whether the loop passes between the two sides of the scar: the loop point R and the points P
// (on the scar edge's support) and Q (on its adjacent edge's support) at the scar point, with
// |PQ| strictly the greatest of |PQ|, |PR| and |RQ|. A scar point that the adjacent support
// does not carry is on no side.
bool BetweenSides(const Crossing& crossing, KyrCurve* curve, KyrCurve* adjacent) {
  KyrCrvParam onCurve, onAdjacent;
  if (!crossing.onScar->GetParam(curve, onCurve) ||
      !crossing.onScar->GetParam(adjacent, onAdjacent))
    return false;
  // Squared distances order like the distances themselves, so no roots are needed. With P at 0, Q
  // at 10 and R at 4 on a line, 100 exceeds 16 and 36 and the loop passes between; with R at 12,
  // 100 is less than 144 and it does not. R exactly on P or Q fails as well, since the comparison
  // is strict.
  const KyrMathPoint p = curve->EvalPoint(onCurve);
  const KyrMathPoint q = adjacent->EvalPoint(onAdjacent);
  const KyrMathPoint r = crossing.onLoop->GetMathPoint();
  const double pq = p.SquareDistanceTo(q);
  return pq > p.SquareDistanceTo(r) && pq > r.SquareDistanceTo(q);
}

// Whether the vertex made at `made` stands where `vertex` stands for the model vertex `model`:
// on one container when both lie on vertices; otherwise near it, bringing `model` no new
// cutting face outside `shell`.
bool StandsAtTheSamePlace(KyrSubdIntersectionVertex* vertex, KyrSubdIntersectionVertex* made,
                          KyrVqVertex* model, KyrVqShell* shell) {
  // When both lie on vertices the containers alone decide, and no distance is measured.
  if (vertex->GetContainerDimension() == 0 && made->GetContainerDimension() == 0)
    return vertex->GetContainer() == made->GetContainer();
  // Both values are filled by the nearness test and not read afterwards.
  double tolerance = 0.0, square = 0.0;
  if (vertex->IsNearVertex(made, tolerance, square) != KyrSubdBooleanTrue) return false;
  // Only a plain False means the same place; a True or undecided answer keeps the new vertex as a
  // place of its own.
  return model->TestIfNewCuttingFaces(made->GetVqVertex(), shell) == KyrSubdBooleanFalse;
}

}  // namespace

// Takes the vertex apart in order: its attached data, then the vertex itself, then its memory,
// which is freed or handed to the global garbage collector. The caller's pointer must not be used
// afterwards, so the callers in this code clear or remove their array entry first.
void KyrSubdDestroyCrossingVertex(KyrSubdIntersectionVertex* vertex) {
  if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
  vertex->DestroyAttachedData();
  vertex->Destroy(nullptr);
  KyrSubdOccurence* dead = vertex;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

// Creates intersection vertices where the scar edges at `vertex` pass near the loops of the face
// across, and appends to `created` those lying on the scar edges. `opposite` is filled only while
// it is null, so when several calls share it, the first intersection edge found decides.
void KyrSubdSearchScarCrossings(KyrSubdIntersectionVertex* vertex, KyrVqVertex* model,
                                KyrVqShell* shell, KyrVqShell* other,
                                KyrSubdArrayIntersectionVertexP& created,
                                KyrSubdBoundingVertex*& opposite) {
  if (!vertex || !model) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;

  // 1. The scar edges: around the vertex's container those with an adjacent edge on the
  // shell, else the carrier alone.
  KyrSubdEdge* carrier = vertex->GetCarrier();
  KyrSubdArrayEdgeP scars(4);
  if (vertex->GetContainerDimension() == 0) {
    KyrSubdOccurence* container = vertex->GetContainer();
    KyrSubdBoundingVertex* around = container ? container->CastToBoundingVertex() : nullptr;
    if (!around) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdArrayEdgeP without(4);
    // The call fills two lists, but only `scars` is used further; `without` is there to receive
    // the other edges.
    around->SortEdgesAround(shell, &without, &scars, 1);
  } else {
    scars.Add(carrier);
  }
  // Entries already in the array come from calls for other vertices; the pruning at the end starts
  // here and leaves them alone.
  const int before = created.GetCount();

  // 2-4. Each scar edge against the loops of the face across the vertex's intersection edge.
  for (int i = 0; i < scars.GetCount(); ++i) {
    KyrSubdEdge* b = scars[i];
    if (!b) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqEdge* e = b->GetVqEdge();
    if (!e || !b->CastToEdgeCurve()) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdEdge* a = b->GetAdjacentEdge(shell, 1);
    // The gap of the model edge serves as the tolerance of the distance search, so a scar with a
    // wider gap finds loops lying farther away.
    const double gap = e->ComputeGap(0);
    KyrCrvLimits limits;
    KyrCurve* curve = b->GetCurveAndLimits(&limits);
    if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
    KyrEdgeCurve* scarCurve = b->RetrieveEdgeCurve(nullptr);

    // 3. Only along an intersection edge that ends at the vertex.
    if (!scarCurve || !a) continue;
    // The link in direction 1 is preferred, and the one in direction -1 is asked only when the
    // first is missing. If neither leads to an intersection edge, this scar edge makes no
    // vertices.
    KyrSubdVertex* link = vertex->GetBoundingLink(1);
    if (!link) link = vertex->GetBoundingLink(-1);
    KyrSubdBoundingVertex* extremity = link ? link->CastToBoundingVertex() : nullptr;
    KyrSubdEdge* linked = extremity ? extremity->GetEdge() : nullptr;
    KyrSubdIntersectionEdge* intersection = linked ? linked->CastToIntersectionEdge() : nullptr;
    if (!intersection) continue;
    if (!opposite) opposite = extremity->GetOppositeVertex();
    KyrSubdFace* face = intersection->RetrieveInterContainerFace();
    KyrVqLocatedDomains* domains = face ? face->GetDomains() : nullptr;
    if (!domains) continue;
    KyrGeoFactory* factory = GetFactory();
    KyrCurve* adjacent = a->HasParametricSupport();

    for (int d = 0; d < domains->Size(); ++d) {
      KyrVqDomain* domain = (*domains)[d];
      if (!domain || domain->GetDimension() != 1 || domain->GetHighDimension() != 2 ||
          domain->GetLocation() != 1)
        continue;
      KyrVqLoop* loop = domain->CastToLoop();
      if (!loop) continue;
      std::vector<Crossing> crossings =
          NearestPlaces(loop, curve, limits, scarCurve, gap, factory, configuration);
      // 4.3-4.4 Only the places between the two sides of the scar are kept.
      for (auto it = crossings.rbegin(); it != crossings.rend(); ++it) {
        if (BetweenSides(*it, curve, adjacent)) continue;
        // Both points were created in the factory by NearestPlaces and would stay there unused, so
        // a rejected place has them removed.
        factory->Remove(it->onScar);
        factory->Remove(it->onLoop);
        it->onScar = nullptr;
      }
      // 4.5 A pair of twins at each kept place.
      for (const Crossing& crossing : crossings) {
        if (!crossing.onScar) continue;
        KyrSubdEdge* w = crossing.loopEdge;
        // The places were all computed before the first vertex was made, so the loop edge is
        // checked again before each creation.
        if (!KyrSubdOccurence::IsLive(w)) KyrSubdBlockThrowInternalError(0x2000d);
        // The call answers the vertex on the loop edge; its twin is the one on the scar edge. Each
        // has to be linked to its own edge and reported on the edge adjacent to it.
        KyrSubdIntersectionVertex* onLoop = b->Create3DCuttingVertex(
            w, crossing.onScar, crossing.onLoop, curve, crossing.loopCurve);
        if (!KyrSubdOccurence::IsLive(onLoop)) KyrSubdBlockThrowInternalError(0x2000d);
        onLoop->LinkOnEdgeByKind(w);
        // The loop edge may have no neighbour on the other shell, and then there is nothing to
        // report on. The scar edge's neighbour `a` was already required above.
        if (KyrSubdEdge* across = w->GetAdjacentEdge(other, 1)) onLoop->ReportOnEdge(w, across);
        KyrSubdVertex* twin = onLoop->GetTwin();
        KyrSubdIntersectionVertex* onScar = twin ? twin->CastToIntersectionVertex() : nullptr;
        if (!KyrSubdOccurence::IsLive(onScar)) KyrSubdBlockThrowInternalError(0x2000d);
        onScar->LinkOnEdgeByKind(b);
        onScar->ReportOnEdge(b, a);
        // Only the scar-side twin is recorded; the loop-side one is reached through GetTwin.
        created.Add(onScar);
      }
    }
  }

  // 5. The vertices made where the searched vertex already stands are destroyed again.
  KyrSubdPruneScarCrossings(vertex, model, shell, created, before);
}

// Destroys the entries from index `from` on that stand where `vertex` already stands. With five
// entries and `from` at 2, it looks at 4, 3 and 2, going backwards so that a removal does not
// shift an entry still to be examined.
void KyrSubdPruneScarCrossings(KyrSubdIntersectionVertex* vertex, KyrVqVertex* model,
                               KyrVqShell* shell, KyrSubdArrayIntersectionVertexP& created,
                               int from) {
  if (!vertex || !model) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = created.GetCount() - 1; i >= from; --i) {
    KyrSubdIntersectionVertex* made = created[i];
    if (!made || !StandsAtTheSamePlace(vertex, made, model, shell)) continue;
    // The entry leaves the array before the vertex is destroyed, so `created` holds no pointer to
    // a destroyed vertex.
    created.RemoveByIndex(i);
    KyrSubdDestroyCrossingVertex(made);
  }
}

// Settles the vertices made for one side. Those whose model vertex, or whose twin's model vertex,
// is `end` are kept; the others are destroyed and their slots set to null, the array keeping its
// length. With `end` null nothing was closed, and no live vertex is kept.
void KyrSubdEndScarSide(KyrSubdArrayIntersectionVertexP& created, KyrVqVertex* end,
                        KyrSubdArrayIntersectionVertexP* vertices) {
  for (int i = created.GetCount() - 1; i >= 0; --i) {
    KyrSubdIntersectionVertex* made = created[i];
    if (!made) continue;
    // A vertex the closing already took apart needs no second destruction.
    if (!KyrSubdOccurence::IsLive(made)) {
      created[i] = nullptr;
      continue;
    }
    KyrSubdVertex* twin = made->GetTwin();
    KyrVqVertex* own = made->GetVqVertex();
    if (end && (own == end || (twin && twin->GetVqVertex() == end))) {
      // The occurrences are taken from the vertex's own model vertex, which differs from `end`
      // when only the twin belongs to `end`.
      if (vertices && own) own->GetIVOccurrences(vertices);
      continue;
    }
    created[i] = nullptr;
    KyrSubdDestroyCrossingVertex(made);
  }
}

// Answers True at the first comparison that closes. `end` is then the model vertex reached, and
// `edge` the edge made, or null with `reached` True when no edge was needed. Without a closing
// `end` is null and `reached` False, but `edge` keeps the caller's value. `models` is required and
// collects model vertices of first-list tracks that did not close; `vertices` may be null and
// otherwise receives intersection vertices met on the way.
KyrSubdBoolean KyrVqVertex::CloseScarFromIntersect(KyrVqShell* first, KyrVqShell* second,
                                                   KyrVqVertex*& end,
                                                   KyrSubdIntersectionEdge*& edge,
                                                   KyrSubdArrayIntersectionVertexP* vertices,
                                                   KyrSubdArrayVqVertexP* models, int& reached) {
  ++calls;
  // 1. Set-up.
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  // Missing parameters also leave the configuration null, so this check covers the later uses of
  // `parameters` too.
  if (!configuration) Abort(__LINE__);
  const double resolution = GetFactoryResolution();
  // The level decides which steps below run: the edge filter, the choice of sides, the second
  // pass, the record filters and the refresh of the track's model vertex.
  const int level =
      configuration->GetOrxLevel("Orx_Versionning_IntersectShell_CloseCar_MissingOnBothShells");
  if (!first || !second || !models) Abort(__LINE__);
  end = nullptr;
  reached = KyrSubdBooleanFalse;
  // Each side sets its own current shell in the shared session parameters, so the caller's value
  // is kept here and put back before the return.
  KyrVqShell* remembered = parameters->_CurrentShell;

  // 2. The intersection vertices on a vertex or an edge of each shell.
  KyrSubdArrayIntersectionVertexP onFirst(4);
  KyrSubdArrayIntersectionVertexP onSecond(4);
  KyrSubdArrayMemVertexP& occurrences = GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionVertex* iv = occurrence->CastToIntersectionVertex();
    if (!iv || !KyrSubdOccurence::IsLive(iv)) continue;
    const int dimension = iv->GetContainerDimension();
    if (dimension != 0 && dimension != 1) continue;
    KyrSubdEdge* carrier = iv->GetCarrier();
    if (!KyrSubdOccurence::IsLive(carrier)) Abort(__LINE__);
    // The answer has more than two values. The second shell is asked only after a plain False, so
    // a carrier on both shells counts for the first, and an undecided answer puts the vertex on
    // neither side.
    const KyrSubdBoolean onFirstShell = carrier->BelongsToShell(first);
    if (onFirstShell == KyrSubdBooleanTrue)
      onFirst.Add(iv);
    else if (onFirstShell == KyrSubdBooleanFalse &&
             carrier->BelongsToShell(second) == KyrSubdBooleanTrue)
      onSecond.Add(iv);
  }
  // 3. Vertices on non-manifold edges are no closing places.
  if (level >= KyrOrxVersionLevel_InterTopoMulti_CompleteScar) {
    KyrSubdRemoveIVsOnNonManifoldEdges(onFirst);
    KyrSubdRemoveIVsOnNonManifoldEdges(onSecond);
  }
  // 4. The sides.
  std::vector<Side> sides;
  // The counts are taken after the filter, so a shell whose vertices were all dropped is no side.
  // If both are zero there are no sides and the method answers False.
  const int c1 = onFirst.GetCount();
  const int c2 = onSecond.GetCount();
  if (c1 > 0 && c2 == 0) {
    sides.push_back({first, &onFirst});
  } else if (c1 == 0 && c2 > 0) {
    sides.push_back({second, &onSecond});
  } else if (c1 > 0 && c2 > 0) {
    // With vertices on both shells the level decides. At the higher level both are worked on, the
    // first shell first. Below it one side is taken, the one with more vertices: counts 2 and 3
    // choose the second shell. Equal counts choose the first only where the last level tested here
    // is also reached, else no side at all.
    if (level >= KyrOrxVersionLevel_IntersectShell_CloseScar_MissingOnBothShells2) {
      sides.push_back({first, &onFirst});
      sides.push_back({second, &onSecond});
    } else if (level >= KyrOrxVersionLevel_IntersectShell_CloseScar_MissingOnBothShells) {
      if (c1 < c2)
        sides.push_back({second, &onSecond});
      else if (c1 > c2 || level >= KyrOrxVersionLevel_Intersect_CloseScarOnFreeEdge_Propagate)
        sides.push_back({first, &onFirst});
    }
  }

  // 5. The passes.
  const int passes = level >= KyrOrxVersionLevel_Intersection_DualShellMissingGestion ? 2 : 1;
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  // The second pass runs only when the first closed nothing. It repeats the same closing after the
  // search for crossings has made additional vertices around the scar.
  for (int pass = 0; pass < passes && result != KyrSubdBooleanTrue; ++pass) {
    for (const Side& side : sides) {
      if (!side.shell) KyrSubdBlockThrowInternalError(0x2000d);
      if (!side.vertices) Abort(__LINE__);
      KyrVqShell* shell = side.shell;
      parameters->_CurrentShell = shell;
      KyrVqShell* other = shell == first ? second : shell == second ? first : nullptr;
      if (!other) Abort(__LINE__);
      // Belongs to one side in one pass. It stays empty in the first pass, so the end-of-side step
      // then has nothing to destroy.
      KyrSubdArrayIntersectionVertexP created(4);
      // Set only by the crossing search, so the filter on the opposite vertex further down has no
      // effect in the first pass.
      KyrSubdBoundingVertex* opposite = nullptr;
      if (pass == 1)
        for (int v = 0; v < side.vertices->GetCount(); ++v)
          KyrSubdSearchScarCrossings((*side.vertices)[v], this, shell, other, created, opposite);
      // Limits the cutting faces retrieved below, here and at the candidate's model vertex, to the
      // shell of this side.
      KyrSubdArrayVqShellP sideShells(1);
      sideShells.Add(shell);

      // 6. The closing at each intersection vertex of the side, until one closes.
      for (int v = 0; v < side.vertices->GetCount() && result != KyrSubdBooleanTrue; ++v) {
        KyrSubdIntersectionVertex* iv = (*side.vertices)[v];
        if (!iv) KyrSubdBlockThrowInternalError(0x2000d);
        KyrSubdEdge* container = nullptr;
        KyrSubdEdge* secondContainer = nullptr;
        iv->RetrieveContainer(&container, &secondContainer);
        if (!KyrSubdOccurence::IsLive(container)) Abort(__LINE__);
        container->SortVerticesContents();
        if (secondContainer) secondContainer->SortVerticesContents();

        KyrSubdArrayMissingToTrackDataP tracks(4);
        KyrSubdArrayMissingToTrackDataP vertexTracks(4);
        KyrSubdArrayMissingDataP own(4);
        // Frees the records on every way out of this turn, whether by continue, break or
        // exception. It is declared after the three lists and is therefore destroyed before them.
        struct Cleanup {
          KyrSubdArrayMissingToTrackDataP& a;
          KyrSubdArrayMissingToTrackDataP& b;
          KyrSubdArrayMissingDataP& c;
          ~Cleanup() {
            DeleteAll(c);
            DeleteAll(a);
            DeleteAll(b);
          }
        } cleanup{tracks, vertexTracks, own};

        KyrSubdIntersectionVertex::CloseScarFromIntersect(iv, 1, &tracks, &vertexTracks);
        // These occurrences are gathered before KyrSubdScarRecords is built, because its
        // constructor empties the list read here.
        if (vertices) {
          for (int r = 0; r < vertexTracks.GetCount(); ++r) {
            KyrSubdMissingTrack* record = vertexTracks[r];
            if (!record) KyrSubdBlockThrowInternalError(0x2000d);
            KyrSubdOccurence* cell = record->GetCell();
            KyrVqCell* model = cell ? cell->GetClass() : nullptr;
            if (KyrVqVertex* candidate = model ? model->CastToVertex() : nullptr)
              candidate->GetIVOccurrences(vertices);
          }
        }
        if (tracks.GetCount() == 0 && vertexTracks.GetCount() == 0) continue;
        // The records of both lists, each knowing its list: the filters below delete records
        // of either list, so a position tells nothing of the origin afterwards.
        KyrSubdScarRecords records(tracks, vertexTracks);
        const int n = records.FirstCount();

        // The cutting faces are taken from this model vertex next, so the intersection vertex must
        // still belong to it after the closing call above.
        if (iv->GetVqVertex() != this) Abort(__LINE__);
        RetrieveCuttingFaces(&sideShells, &own);

        if (level >= KyrOrxVersionLevel_Intersection_DualShellMissingGestion) {
          if (opposite) {
            KyrVqVertex* oppositeClass = opposite->GetVqVertex();
            const double gap = oppositeClass ? oppositeClass->ComputeGap() : 0.0;
            // The radius is 5 percent more than the larger of the model vertex's gap and twice the
            // resolution. With a resolution of 0.001, a gap of 0.01 gives 0.0105, and a gap of 0
            // gives 0.0021.
            const double t = 1.05 * std::max(gap, 2.0 * resolution);
            const KyrMathPoint at = PointOf(opposite);
            // A track whose candidate lies at the far end of the existing intersection edge would
            // only lead back along that edge, so it is deleted. The walk goes backwards because
            // DeleteAt shifts the later records.
            for (int r = records.Count() - 1; r >= 0; --r) {
              KyrSubdOccurence* cell = records.At(r) ? records.At(r)->GetCell() : nullptr;
              KyrSubdVertex* vertex = cell ? dynamic_cast<KyrSubdVertex*>(cell) : nullptr;
              if (!vertex) continue;
              if (PointOf(vertex).SquareDistanceTo(at) < t * t) records.DeleteAt(r);
            }
          }
          records.DropOneClassRecords();
        }

        // 6.7 Each record in turn.
        for (int r = 0; r < records.Count(); ++r) {
          KyrSubdMissingTrack* record = records.At(r);
          if (!record) KyrSubdBlockThrowInternalError(0x2000d);
          KyrSubdOccurence* candidate = record->GetCell();
          KyrSubdOccurence* missing = record->otherCell;
          // `word` must not be zero because it is handed to the comparison below as a pointer to a
          // model cell.
          if (!candidate || !missing || !KyrSubdOccurence::IsLive(missing) || record->word == 0)
            Abort(__LINE__);
          KyrVqCell* candidateCell = candidate->GetClass();
          KyrVqVertex* m = candidateCell ? candidateCell->CastToVertex() : nullptr;
          if (!m) Abort(__LINE__);
          const bool fromSecond = records.FromSecond(r);
          KyrSubdIntersectionVertex* t = missing->CastToIntersectionVertex();
          KyrSubdIntersectionVertex* f = candidate->CastToIntersectionVertex();
          if (!t || !f) Abort(__LINE__);
          // Only a plain False lets the record go on. With another answer it is passed over, and
          // its model vertex is not noted in `models`.
          if (t->CompareIncidentCuttings(f) != KyrSubdBooleanFalse) continue;

          // 6.7.1 A track record on a model vertex without cutting: the partner found by
          // projecting F's vertex onto the faces of the other shell that pass here.
          if (record->GetCellOwned() == 1) {
            KyrSubdArrayVqEdgeP cuttings(2);
            m->RetrieveIncidentCuttingEdges(&cuttings);
            if (cuttings.GetCount() == 0 && f->GetContainerDimension() == 0) {
              KyrSubdOccurence* z = f->GetContainer();
              auto* zVertex = z ? dynamic_cast<KyrSubdVertex*>(z) : nullptr;
              for (int c = 0; c < own.GetCount(); ++c) {
                KyrSubdCuttingData* data = own[c];
                if (!data) KyrSubdBlockThrowInternalError(0x2000d);
                KyrSubdFace* face = data->GetFace();
                if (!KyrSubdOccurence::IsLive(face)) Abort(__LINE__);
                KyrSubdBoundingFace* bounding = face->CastToBoundingFace();
                if (!bounding ||
                    (bounding->GetLeftShell() != other && bounding->GetRightShell() != other))
                  continue;
                KyrSubdBoundingBox* box = face->CalculateBoxOnSupport();
                KyrSubdBoundingBoxUV* uv = box ? box->GetBoxUV() : nullptr;
                KyrSubdBoundingBoxXYZ* xyz = uv ? uv->ComputeBoxXYZ() : nullptr;
                if (!xyz || !zVertex) Abort(__LINE__);
                // The box test spares the projection onto faces that the vertex's point cannot lie
                // on.
                if (!xyz->GetBox().IsContaining(PointOf(zVertex), resolution)) continue;
                KyrSubdArrayOccurenceP projected(2);
                face->ProjectXYZ(z, box, KyrSubdBooleanFalse, KyrSubdBooleanFalse, projected);
                // One projected vertex at most is expected. None means trying the next face, and
                // the first face that gives one ends the search.
                if (projected.GetCount() > 1) Abort(__LINE__);
                if (projected.GetCount() == 0) continue;
                auto* found = dynamic_cast<KyrSubdVertex*>(projected[0]);
                if (!found || !KyrSubdOccurence::IsLive(found)) Abort(__LINE__);
                KyrVqCell* qCell = found->GetClass();
                KyrVqVertex* q = qCell ? qCell->CastToVertex() : nullptr;
                // The projected vertex may have a model vertex of its own. Its occurrences are
                // collected while it is still separate, and it is then merged with `m` before the
                // two vertices are linked as twins.
                if (q) {
                  if (vertices) q->GetIVOccurrences(vertices);
                  if (q != m) m->Merge(q, nullptr);
                }
                f->LinkTwin(found);
                break;
              }
            }
          }
          // 6.7.2-5 The comparison.
          KyrSubdArrayMissingDataP theirs(4);
          // Retrieved after the possible merge above, so the faces are those of the merged model
          // vertex.
          m->RetrieveCuttingFaces(&sideShells, &theirs);
          KyrSubdEdge* made = nullptr;
          int valid = 1;
          KyrSubdBoolean compared = KyrSubdBooleanFalse;
          // The Cleanup object does not know `theirs`, so its records are deleted here before the
          // exception goes on.
          try {
            compared = t->CompareMissing(f, reinterpret_cast<KyrVqCell*>(record->word), &own,
                                         &theirs, KyrSubdBooleanFalse, KyrSubdBooleanTrue,
                                         record->distance, made, valid, KyrSubdBooleanFalse);
          } catch (...) {
            DeleteAll(theirs);
            throw;
          }
          // The comparison can change the candidate's class, so `m` is read again; otherwise `end`
          // and `models` would receive the former model vertex. If the class is no longer a
          // vertex, the earlier `m` is kept.
          if (level >= KyrOrxVersionLevel_CloseScarFromIntersect_UpdateTrackClass) {
            KyrVqCell* again = candidate->GetClass();
            if (KyrVqVertex* now = again ? again->CastToVertex() : nullptr) m = now;
          }
          DeleteAll(theirs);
          if (valid != 1) Abort(__LINE__);

          if (compared == KyrSubdBooleanTrue) {
            // 6.7.6 Closed.
            KyrSubdIntersectionEdge* closing = made ? made->CastToIntersectionEdge() : nullptr;
            if (made && !closing) Abort(__LINE__);
            edge = closing;
            // A closing without a new edge means that the scar met a place already there;
            // `reached` tells the caller so.
            if (!closing) {
              reached = KyrSubdBooleanTrue;
            } else {
              KyrSubdIntersectionEdge* partner = closing->GetInter();
              KyrVqEdge* model = closing->GetVqEdge();
              if (!KyrSubdOccurence::IsLive(partner) || !model) Abort(__LINE__);
              model->VqSetJunctionStatus(0);
              partner->SetIsCouplingMergedCrv(KyrSubdBooleanFalse);
              if (!KyrSubdOccurence::IsLive(closing)) Abort(__LINE__);
            }
            end = m;
            // An earlier record that did not close may have put this model vertex into `models`;
            // now that it is the end it must not stay among the open ones.
            const int at = models->Find(m);
            if (at >= 0) models->RemoveByIndex(at);
            // The record is still deleted when `records` goes out of scope. Cells it is marked as
            // owning are detached first, since they now belong to the closed scar.
            if (record->GetCellOwned() == 1) record->SetCell(nullptr);
            if (record->otherCellOwned == 1) record->otherCell = nullptr;
            // The break leaves only the loop over the records. The vertex loop stops on its
            // condition, the end-of-side step still runs with `end` set, and then the sides and
            // passes end too.
            result = KyrSubdBooleanTrue;
            break;
          }
          // 6.7.7 Not closed.
          if (!fromSecond) {
            // A model vertex is noted once, even when several records lead to it.
            if (models->Find(m) < 0) models->Add(m);
          } else if (n == 0 && t->GetContainerDimension() != 0) {
            // With no first-list tracks and the missing end not on a vertex, a single failed
            // comparison ends this vertex: of three second-list records, the last two are not
            // tried. When the missing end lies on a vertex, all three are.
            break;
          }
        }
      }
      // 7. End of side.
      if (level >= KyrOrxVersionLevel_Intersection_DualShellMissingGestion)
        KyrSubdEndScarSide(created, end, vertices);
      if (result == KyrSubdBooleanTrue) break;
    }
  }
  // 8. Exit.
  parameters->_CurrentShell = remembered;
  return result;
}
