// The topology intersection of a wire with another wire or with a vertex: edge by edge, and
// along the gap edges of a hermetic wire, the engine makes the intersection vertices and the
// confused edges where the two meet. As an existence test the step only tells whether they
// meet, and leaves no occurrence, no new point and no touched mark behind.

#include <exception>
#include <memory>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVirtualEdge.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain_SubdWalks.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

using KyrVqEdgeDomainSubdWalks::ForEachEdge;
using KyrVqEdgeDomainSubdWalks::ForEachGap;

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

KyrMathBox BoxOf(KyrSubdBoundingBox* box) {
  KyrSubdBoundingBoxXYZ* xyz = box ? box->GetBoxXYZ() : nullptr;
  if (!xyz) KyrSubdBlockThrowInternalError();
  return xyz->GetBox();
}

// Drops the null and collected entries of `list`, the others keeping their order.
void Compact(KyrSubdArrayOccurenceP& list) {
  int kept = 0;
  for (int i = 0; i < list.GetCount(); ++i)
    if (IsLive(list[i])) list[kept++] = list[i];
  if (kept < list.GetCount()) list.RemoveAllFrom(kept);
}

// The cells that the pairwise intersection may mark touched: the model edges and vertices of
// both wires' bounding edges, with their marks before the test; a test that finds something
// puts them back.
class TouchedMarks {
 public:
  void Note(KyrVqEdgeDomain* domain) {
    auto note = [&](KyrSubdBoundingEdge* edge) {
      Add(edge->GetClass());
      KyrSubdBoundingVertex* start = nullptr;
      KyrSubdBoundingVertex* end = nullptr;
      edge->RetrieveLimitsVsEdgeDomain(start, end);
      if (start) Add(start->GetClass());
      if (end) Add(end->GetClass());
    };
    ForEachEdge(domain, note);
    ForEachGap(domain, [&](KyrSubdVirtualEdge* gap) { note(gap); });
  }
  void Restore() const {
    for (const auto& [cell, touched] : marks_) cell->SetTouched(touched);
  }

 private:
  void Add(KyrVqCell* cell) {
    if (cell) marks_.emplace_back(cell, cell->IsTouched());
  }
  std::vector<std::pair<KyrVqCell*, bool>> marks_;
};

// The session's fields that one intersection sets, and the garbage collector it makes when the
// session has none; on every exit the fields come back, the caller's array is compacted, and
// then the collector made here is detached, flushed and destroyed (the compaction reads the
// collector marks of what the flush deletes).
class IntersectionScope {
 public:
  IntersectionScope(KyrSubdParameters* parameters, KyrSubdArrayOccurenceP* created, int* found)
      : parameters_(parameters),
        created_(created),
        found_(found),
        previousCurrent_(parameters->_CurrentOccurences),
        previousTest_(parameters->_TestOccurences),
        previousVertices_(parameters->_IntersectionVertices),
        previousJournal_(parameters->_Journal) {
    if (!parameters_->_GarbageCollector) {
      collector_ = std::make_unique<KyrSubdGarbageCollector>();
      parameters_->_GarbageCollector = collector_.get();
    }
    if (found_) {
      *found_ = 0;
      test_ = std::make_unique<KyrSubdArrayOccurenceP>(10);
      made_ = std::make_unique<KyrSubdArrayIntersectionVertexP>();
      parameters_->_TestOccurences = test_.get();
      // What the test makes is thrown away: it is followed through its own list, and it is
      // never journalled.
      parameters_->_IntersectionVertices = made_.get();
      parameters_->_Journal = nullptr;
    } else {
      parameters_->_CurrentOccurences = created_;
    }
  }
  ~IntersectionScope() {
    parameters_->_CurrentOccurences = previousCurrent_;
    parameters_->_TestOccurences = previousTest_;
    parameters_->_IntersectionVertices = previousVertices_;
    parameters_->_Journal = previousJournal_;
    Compact(*created_);
    if (collector_) {
      parameters_->_GarbageCollector = nullptr;
      collector_->Flush();
    }
  }
  IntersectionScope(const IntersectionScope&) = delete;
  IntersectionScope& operator=(const IntersectionScope&) = delete;

  bool Testing() const { return found_ != nullptr; }

  /// Test form: true once `created` holds a finding (the flag is then 1); the touched marks are
  /// put back and `created` is emptied, its occurrences kept for the discard.
  bool Found(const TouchedMarks& marks) {
    if (!found_ || created_->GetCount() == 0) return false;
    *found_ = 1;
    for (int i = 0; i < created_->GetCount(); ++i) Keep((*created_)[i]);
    created_->RemoveAllFrom(0);
    marks.Restore();
    return true;
  }

  /// Test form: every occurrence the test made leaves the engine arrays and edges it was added
  /// to, is cleaned and handed to the garbage collector; the points of intersection vertices
  /// that got no model vertex leave the geometry factory.
  void Discard() {
    if (!found_) return;
    for (int i = 0; i < test_->GetCount(); ++i) Keep((*test_)[i]);
    for (int i = 0; i < made_->GetCount(); ++i) Keep((*made_)[i]);
    parameters_->_TestOccurences = previousTest_;
    parameters_->_IntersectionVertices = previousVertices_;
    std::vector<KyrPoint*> points;
    for (KyrSubdOccurence* occurrence : kept_) {
      if (!IsLive(occurrence)) continue;
      if (KyrSubdIntersectionVertex* vertex = occurrence->CastToIntersectionVertex())
        if (!vertex->GetClass())
          if (KyrPointOnEdgeCurve* point = vertex->GetPOEC()) points.push_back(point);
      // A vertex laid on an edge by the test was never linked on it.
      if (occurrence->GetContainer()) occurrence->RemoveFromContainerContents();
      occurrence->IsolateCleaner();
      KyrSubdOccurence* collected = occurrence;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    }
    kept_.clear();
    KyrGeoFactory* factory = ::GetFactory();
    for (KyrPoint* point : points)
      if (factory && !point->IsBeingRemoved()) factory->Remove(point);
  }

 private:
  void Keep(KyrSubdOccurence* occurrence) {
    if (!occurrence) KyrSubdBlockThrowInternalError();
    for (KyrSubdOccurence* known : kept_)
      if (known == occurrence) return;
    kept_.push_back(occurrence);
  }

  KyrSubdParameters* parameters_;
  KyrSubdArrayOccurenceP* created_;
  int* found_;
  KyrSubdArrayOccurenceP* previousCurrent_;
  KyrSubdArrayOccurenceP* previousTest_;
  KyrSubdArrayIntersectionVertexP* previousVertices_;
  KyrOrxJournalList* previousJournal_;
  std::unique_ptr<KyrSubdGarbageCollector> collector_;
  std::unique_ptr<KyrSubdArrayOccurenceP> test_;
  std::unique_ptr<KyrSubdArrayIntersectionVertexP> made_;
  std::vector<KyrSubdOccurence*> kept_;
};

// Gives `occurrence` the curve `former` of its edge back: an intersection vertex keeps it as
// its curve, a confused edge through the intersection vertices of both its limits.
void GiveCurve(KyrSubdOccurence* occurrence, KyrCurve* former) {
  if (!IsLive(occurrence)) KyrSubdBlockThrowInternalError();
  if (KyrSubdIntersectionVertex* vertex = occurrence->CastToIntersectionVertex()) {
    vertex->ResetCurve(former);
    return;
  }
  KyrSubdConfusedEdge* confused = occurrence->CastToConfusedEdge();
  if (!confused) KyrSubdBlockThrowInternalError();
  for (const int side : {1, -1}) {
    KyrSubdIntersectionVertex* limit = confused->GetExtremityLimit(side);
    if (!IsLive(limit)) KyrSubdBlockThrowInternalError();
    limit->ResetCurve(former);
  }
}

// The occurrence that stands for `occurrence` on the other edge: the twin of an intersection
// vertex or the partner of a confused edge; a missing or collected one is the internal error.
KyrSubdOccurence* TwinOf(KyrSubdOccurence* occurrence) {
  if (!IsLive(occurrence)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* twin = nullptr;
  if (KyrSubdIntersectionVertex* vertex = occurrence->CastToIntersectionVertex())
    twin = vertex->GetTwin();
  else if (occurrence->CastToConfusedEdge())
    twin = occurrence->RetrieveTwinOccurence();
  else
    KyrSubdBlockThrowInternalError();
  if (!IsLive(twin)) KyrSubdBlockThrowInternalError();
  return twin;
}

KyrSubdParameters* RequiredParameters() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  return parameters;
}

}  // namespace

// Every bounding edge of this wire meets every bounding edge of the other, on the curves of a
// common surface when both have them, then every gap of the other; then each gap of this wire
// meets the other's edges and gaps. The supports are put back after each pair, and what was
// made on a switched support is given the former curve.
void KyrVqWire::IntersectTopology(KyrVqWire* other, KyrSubdArrayOccurenceP* created,
                                  int* hasIntersection) {
  if (!other || !created || IsHermetic() != KyrSubdBooleanTrue ||
      other->IsHermetic() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  const double resolution = GetFactoryResolution();
  KyrSubdParameters* parameters = RequiredParameters();
  if (hasIntersection) *hasIntersection = 0;
  if (!BoxOf(CalculateBoxOnSupport()).Intersects(BoxOf(other->CalculateBoxOnSupport()), resolution)) {
    Compact(*created);
    return;
  }

  IntersectionScope scope(parameters, created, hasIntersection);
  TouchedMarks marks;
  if (scope.Testing()) {
    marks.Note(this);
    marks.Note(other);
  }
  bool stopped = false;
  // One pair straight into the result array, without support switch.
  auto meetStraight = [&](KyrSubdBoundingEdge* mine, KyrSubdBoundingEdge* theirs) {
    if (stopped) return;
    if (!IsLive(theirs)) KyrSubdBlockThrowInternalError();
    mine->IntersectTopology(theirs, created);
    stopped = scope.Found(marks);
  };
  ForEachEdge(this, [&](KyrSubdBoundingEdge* mine) {
    if (stopped) return;
    ForEachEdge(other, [&](KyrSubdBoundingEdge* theirs) {
      if (stopped) return;
      KyrCurve* myFormer = mine->GetSupportCurve();
      KyrCurve* theirFormer = theirs->GetSupportCurve();
      mine->OptimizeGeometricalSupport(theirs);
      KyrSubdArrayOccurenceP local(4);
      mine->IntersectTopology(theirs, &local);
      if (mine->GetSupportCurve() != myFormer) {
        mine->ChangeGeometricalSupport(myFormer, KyrSubdBooleanFalse);
        for (int i = 0; i < local.GetCount(); ++i) GiveCurve(local[i], myFormer);
      }
      if (theirs->GetSupportCurve() != theirFormer) {
        theirs->ChangeGeometricalSupport(theirFormer, KyrSubdBooleanFalse);
        for (int i = 0; i < local.GetCount(); ++i) GiveCurve(TwinOf(local[i]), theirFormer);
      }
      for (int i = 0; i < local.GetCount(); ++i) created->Add(local[i]);
      stopped = scope.Found(marks);
    });
    ForEachGap(other, [&](KyrSubdVirtualEdge* gap) { meetStraight(mine, gap); });
  });
  ForEachGap(this, [&](KyrSubdVirtualEdge* gap) {
    ForEachEdge(other, [&](KyrSubdBoundingEdge* theirs) { meetStraight(gap, theirs); });
    ForEachGap(other, [&](KyrSubdVirtualEdge* theirs) { meetStraight(gap, theirs); });
  });

  if (scope.Testing()) {
    scope.Discard();
    return;
  }
  if (created->GetCount() == 0) return;
  SetTouched(true);
  other->SetTouched(true);
  EliminateRedondancy(other);
}

// The vertex's point is laid on every bounding edge of the wire. Each intersection vertex so
// made gets a model vertex of its own in the session's container body, is linked on the edge by
// its cutting kind and, when the operation journals vertices, is journalled as made from the
// cell that carries it and the given vertex.
void KyrVqWire::IntersectTopology(KyrVqVertex* vertex, KyrSubdArrayOccurenceP* created,
                                  int* hasIntersection) {
  if (!vertex || !created || IsHermetic() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = RequiredParameters();
  KyrPoint* point = vertex->GetPoint();
  if (!point) KyrSubdBlockThrowInternalError();
  const double resolution = GetFactoryResolution();
  const KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_SplitWire_UntouchedAndClosed")
                    : 0;
  if (hasIntersection) *hasIntersection = 0;
  KyrMathBox vertexBox;
  vertex->_GetBoundingBox(vertexBox);
  if (!BoxOf(CalculateBoxOnSupport()).Intersects(vertexBox, resolution)) {
    Compact(*created);
    return;
  }

  IntersectionScope scope(parameters, created, hasIntersection);
  TouchedMarks marks;
  if (scope.Testing()) marks.Note(this);
  KyrOrxJournalList* journal = parameters->_Journal;
  const bool journalled =
      journal && (parameters->_VertexReportingMode == 1 || parameters->_AllCellsExpected == 1);
  const KyrMathPoint where = point->GetMathPoint();
  bool stopped = false;
  ForEachEdge(this, [&](KyrSubdBoundingEdge* edge) {
    if (stopped) return;
    KyrSubdArrayOccurenceP local(4);
    edge->Deposit(where, nullptr, KyrSubdBooleanTrue, resolution, KyrSubdBooleanTrue, local);
    if (scope.Testing()) {
      for (int i = 0; i < local.GetCount(); ++i) created->Add(local[i]);
      stopped = scope.Found(marks);
      return;
    }
    for (int i = 0; i < local.GetCount(); ++i) {
      KyrSubdOccurence* occurrence = local[i];
      KyrSubdIntersectionVertex* made =
          occurrence ? occurrence->CastToIntersectionVertex() : nullptr;
      if (!made) KyrSubdBlockThrowInternalError();
      made->CreateVqVertex();
      made->LinkOnEdgeByKind(edge);
      if (journalled) {
        KyrSubdOccurence* carrier = made->GetContainer();
        if (!IsLive(carrier)) KyrSubdBlockThrowInternalError();
        if (KyrSubdBoundingVertex* bounding = carrier->CastToBoundingVertex())
          if (bounding->GetAdjacentVertex()) carrier = edge;
        KyrVqCell* carrierCell = carrier->GetClass();
        KyrVqCell* child = made->GetClass();
        if (!carrierCell || !child) KyrSubdBlockThrowInternalError();
        KyrListPtrKyrIOrxObject parents;
        parents.Append(carrierCell->GetInterface());
        parents.Append(vertex->GetInterface());
        journal->ReportCreation(parents, child->GetInterface());
        if (level >= KyrOrxVersionLevel_Compatible_Journal &&
            parameters->_OperationType == KyrSubdOperationCompatible) {
          KyrListPtrKyrIOrxObject deleted;
          deleted.Append(vertex->GetInterface());
          if (carrierCell->GetDimension() == 0 && parameters->_AllCellsExpected == 1)
            deleted.Append(carrierCell->GetInterface());
          journal->ReportDeletion(deleted);
        }
      }
      created->Add(made);
    }
  });

  if (scope.Testing()) {
    scope.Discard();
    return;
  }
  if (created->GetCount() == 0) return;
  SetTouched(true);
  SingleEliminateRedondancy();
}
