// Recognition of engine edges whose extremities fall on one model vertex (degenerate edges) and
// of two edges whose extremities fall on one pair of model vertices (flattened edges), and the
// choice of the model edge that carries the merged curve of two flattened edges.

#include <algorithm>
#include <cmath>
#include <memory>

#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoTools.h"
#include "KyrIOrxObject.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdEdgeRunsRound.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

constexpr const char* kDepositPointName = "Orx_Versionning_Projection_DepositPoint";

KyrSoftwareConfiguration* RequiredConfiguration() {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  if (!configuration) KyrSubdBlockThrowInternalError();
  return configuration;
}

// The class of the container of `iv`, null when either is missing.
KyrVqCell* ContainerClass(KyrSubdIntersectionVertex* iv) {
  KyrSubdOccurence* container = iv ? iv->GetContainer() : nullptr;
  return container ? container->GetClass() : nullptr;
}

// The extremity classes of two edges (start and end of each); both edges and their four
// extremities must be live. A confusion limit has no model vertex of its own: it stands for its
// intersection vertex's.
struct ExtremityClasses {
  KyrVqCell *s0, *e0, *s1, *e1;
};
KyrVqCell* ExtremityClass(KyrSubdBoundingVertex* vertex) {
  if (KyrVqCell* own = vertex->GetClass()) return own;
  return vertex->CastToCLV() ? vertex->RetrieveClass() : nullptr;
}
ExtremityClasses ClassesOf(KyrSubdEdge* edge, KyrSubdEdge* other) {
  if (!KyrSubdOccurence::IsLive(other)) KyrSubdBlockThrowInternalError();
  for (KyrSubdBoundingVertex* vertex :
       {edge->GetStart(), edge->GetEnd(), other->GetStart(), other->GetEnd()})
    if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  return {ExtremityClass(edge->GetStart()), ExtremityClass(edge->GetEnd()),
          ExtremityClass(other->GetStart()), ExtremityClass(other->GetEnd())};
}

// The model edge of `edge`: its own class, or for a confusion limit edge, which has none, the
// model edge of the intersection edge it stands for.
KyrVqEdge* ModelEdgeOf(KyrSubdEdge* edge) {
  if (KyrVqEdge* own = edge->GetVqEdge()) return own;
  return edge->IsCLE() == KyrSubdBooleanTrue ? dynamic_cast<KyrVqEdge*>(edge->RetrieveClass())
                                             : nullptr;
}

// Whether two edges between the same two vertices on one support run along the same stretch of
// it. On a closed support they may run along the two arcs between the vertices (a circle cut at
// its seam vertex and at one other point), which share only their ends: their middle points then
// lie apart, where one stretch gives one middle within the internal tolerance.
bool RunAlongOneStretch(KyrSubdEdge* edge, KyrSubdEdge* other) {
  KyrMathPoint mine, theirs;
  edge->EvaluateGeometricalMiddle(0.5, mine);
  other->EvaluateGeometricalMiddle(0.5, theirs);
  const double t = std::max(2.0 * GetFactoryResolution(), KyrSubdGetLayDownTolerance());
  return mine.DistanceTo(theirs) <= t;
}

}  // namespace

bool KyrSubdEdgeRunsRoundItsSupport(KyrSubdEdge* edge, KyrVqCell* vertex) {
  KyrPointOnEdgeCurve* start = edge->GetStart()->GetPOEC();
  KyrPointOnEdgeCurve* end = edge->GetEnd()->GetPOEC();
  if (!start || !end || start == end) return false;
  KyrCurve* support = edge->GetSupportCurve();
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  if (!support || !factory || !configuration) return false;
  auto* model = vertex ? vertex->CastToVertex() : nullptr;
  const double gap = model ? model->ComputeGap() : 0.0;
  const double tolerance = 2.0 * std::max(GetFactoryResolution(), gap);
  if (start->GetMathPoint().DistanceTo(end->GetMathPoint()) > tolerance) return false;
  return !KyrGeoTools::GetConfusion(factory, configuration, start, end, support, tolerance);
}

void KyrSubdEdge::_DetectDegeneratedEdge() {
  if (!IsLive(GetStart()) || !IsLive(GetEnd())) KyrSubdBlockThrowInternalError();
  // The ends must share one model vertex: two ends on none share none (a confusion limit at
  // an end stands on its limit's).
  KyrVqCell* start = ExtremityClass(GetStart());
  if (!start || ExtremityClass(GetEnd()) != start) return;
  // A closed edge round its support (a circle on its one vertex) keeps its length: it is not
  // degenerated, and its face has nothing to flatten.
  if (KyrSubdEdgeRunsRoundItsSupport(this, start)) return;
  // A confusion limit edge lies in a confused loop, whose face is the confused face that owns
  // the loop (no bounding face): its flattened count is raised as well, so that the face's
  // flattening destroys the edge before the face is cut.
  KyrSubdFace* face = RetrieveFace();
  if (!face) {
    KyrVqEdgeDomain* domain = RetrieveEdgeDomain();
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (loop) face = loop->GetOwningSubdFace();
  }
  if (face) face->UpdateFlattened(1);
}

KyrSubdStatus KyrSubdEdge::EliminateDegeneratedEdge() {
  if (!IsLive(start_) || !IsLive(end_)) KyrSubdBlockThrowInternalError();
  KyrVqCell* startClass = ExtremityClass(start_);
  KyrVqCell* endClass = ExtremityClass(end_);
  KyrVqVertex* a = startClass ? startClass->CastToVertex() : nullptr;
  KyrVqVertex* b = endClass ? endClass->CastToVertex() : nullptr;
  if (!a || !b) KyrSubdBlockThrowInternalError();
  if (a != b) return KyrSubdStatusKept;
  KyrSoftwareConfiguration* configuration = RequiredConfiguration();
  // From this level the shared vertex decides without measuring the edge, except for a closed
  // edge that runs round its support: it has a length, and removing it would take the whole
  // boundary of its face (a cap's circle) away.
  if (configuration->GetOrxLevel(kDepositPointName) >=
      KyrOrxVersionLevel_EliminateDegeneratedEdge_New)
    return KyrSubdEdgeRunsRoundItsSupport(this, a) ? KyrSubdStatusKept : KyrSubdStatusReplaced;
  KyrGeoFactory* factory = GetFactory();
  const double tolerance = 2.0 * std::max(GetFactoryResolution(), a->ComputeGap());
  return KyrGeoTools::GetConfusion(factory, configuration, start_->GetPOEC(), end_->GetPOEC(),
                                   RetrieveCurve(), tolerance)
             ? KyrSubdStatusReplaced
             : KyrSubdStatusKept;
}

KyrSubdStatus KyrSubdEdge::EliminateDegeneratedEdge(double tolerance) {
  if (!IsLive(start_) || !IsLive(end_)) KyrSubdBlockThrowInternalError();
  KyrVqCell* a = ExtremityClass(start_);
  KyrVqCell* b = ExtremityClass(end_);
  if (!a || !b || a == b) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = RequiredConfiguration();
  const double t = std::max(GetFactoryResolution(), tolerance);
  return KyrGeoTools::GetConfusion(factory, configuration, start_->GetPOEC(), end_->GetPOEC(),
                                   RetrieveCurve(), t)
             ? KyrSubdStatusReplaced
             : KyrSubdStatusKept;
}

// A confused edge between two distinct vertices is degenerate only at the resolution when its
// limits rest on two different model vertices; at older levels one whose limits lie on two
// different bounding vertices is kept. The ends of a confused edge are confusion limits, which
// stand for the model vertices of their intersection vertices.
KyrSubdBoolean KyrSubdEdge::IsDegeneratedEdge(double tolerance) {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  const bool newer = level >= KyrOrxVersionLevel_SmartProjection_couplingWireOnFaces;
  if (!IsLive(start_) || !IsLive(end_)) KyrSubdBlockThrowInternalError();
  KyrVqCell* a = ExtremityClass(start_);
  KyrVqCell* b = ExtremityClass(end_);
  if (!a || !b) KyrSubdBlockThrowInternalError();
  const bool confused = IsCE() == KyrSubdBooleanTrue;
  auto limit = [this](int side) {
    return static_cast<KyrSubdConfusedEdge*>(this)->GetExtremityLimit(side);
  };
  KyrSubdStatus status;
  if (a == b) {
    status = EliminateDegeneratedEdge();
  } else {
    double t = 2.0 * std::max(GetFactoryResolution(), tolerance);
    if (confused && newer) {
      KyrVqCell* first = ContainerClass(limit(1));
      KyrVqCell* second = ContainerClass(limit(-1));
      if (first && second && first != second) t = GetFactoryResolution();
    }
    status = EliminateDegeneratedEdge(t);
  }
  if (status != KyrSubdStatusReplaced) return KyrSubdBooleanFalse;
  if (!confused || newer) return KyrSubdBooleanTrue;
  KyrSubdIntersectionVertex* startLimit = limit(1);
  KyrSubdIntersectionVertex* endLimit = limit(-1);
  if (!IsLive(startLimit) || !IsLive(endLimit)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* first = startLimit->GetContainer();
  KyrSubdOccurence* second = endLimit->GetContainer();
  if (first && second && first != second && first->IsBV() == KyrSubdBooleanTrue &&
      second->IsBV() == KyrSubdBooleanTrue)
    return KyrSubdBooleanFalse;
  return KyrSubdBooleanTrue;
}

namespace {

// The intersection vertex bound to a live confusion limit, null otherwise.
KyrSubdIntersectionVertex* LiveLimitOf(KyrSubdBoundingVertex* vertex) {
  if (!KyrSubdOccurence::IsLive(vertex)) return nullptr;
  KyrSubdConfusionLimitVertex* limit = vertex->CastToCLV();
  return limit ? limit->GetLimit() : nullptr;
}

}  // namespace

void KyrSubdEdge::DetectAndRemoveDegeneratedCE() {
  KyrSubdArrayOccurenceP* contents = GetIsoDimContents();
  const int count = contents ? contents->GetCount() : 0;
  // Owned from the start: a refused content later in the list must not leave it behind.
  std::unique_ptr<KyrSubdArrayOccurenceP> degenerate;
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (!content) KyrSubdBlockThrowInternalError();
    if (!IsLive(content)) continue;
    KyrSubdConfusedEdge* confused = content->CastToConfusedEdge();
    if (!confused) continue;
    KyrSubdIntersectionVertex* a = LiveLimitOf(confused->GetStart());
    KyrSubdIntersectionVertex* b = LiveLimitOf(confused->GetEnd());
    KyrSubdOccurence* container = a ? a->GetContainer() : nullptr;
    if (!container || !b || b->GetContainer() != container || !IsLive(container) ||
        container->IsBV() != KyrSubdBooleanTrue)
      continue;
    if (!degenerate) degenerate.reset(new KyrSubdArrayOccurenceP(count));
    degenerate->Add(confused);
  }
  if (!degenerate) return;
  for (int i = 0; i < degenerate->GetCount(); ++i) {
    KyrSubdOccurence* edge = (*degenerate)[i];
    if (!edge) KyrSubdBlockThrowInternalError();
    edge->Destroy(nullptr);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(edge);
  }
}

KyrSubdBoolean KyrSubdEdge::WillBeDegenerated(KyrVqVertex*& vertex) {
  vertex = nullptr;
  if (!IsLive(start_) || !IsLive(end_)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* a = start_->GetTwinInter();
  KyrSubdIntersectionVertex* b = end_->GetTwinInter();
  if (!a || !b) return KyrSubdBooleanFalse;
  if (a->IsStateCodeZero() != KyrSubdBooleanTrue || b->IsStateCodeZero() != KyrSubdBooleanTrue)
    return KyrSubdBooleanFalse;
  KyrSubdOccurence* first = a->GetContainer();
  KyrSubdOccurence* second = b->GetContainer();
  KyrVqCell* cell = first ? first->GetClass() : nullptr;
  if (!cell || !second || second->GetClass() != cell) return KyrSubdBooleanFalse;
  vertex = dynamic_cast<KyrVqVertex*>(cell);
  return vertex ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdEdge::DetectLogicalFlatten(KyrSubdEdge* other) {
  const auto [s0, e0, s1, e1] = ClassesOf(this, other);
  if (!s0 || !e0 || !s1 || !e1) KyrSubdBlockThrowInternalError();
  return (s0 == s1 && e0 == e1) || (s0 == e1 && e0 == s1) ? KyrSubdBooleanTrue
                                                          : KyrSubdBooleanFalse;
}

KyrEdgeCurve* KyrSubdEdge::GeometricalFlatten(KyrSubdEdge* other, KyrSubdBoolean useGaps,
                                              KyrSubdBoolean& diagnostic,
                                              KyrSubdArrayVqEdgeP* removed) {
  const auto [s0, e0, s1, e1] = ClassesOf(this, other);
  if (s0 == e0) KyrSubdBlockThrowInternalError();
  int sense;
  if (s0 == s1)
    sense = 1;
  else if (e0 == s1 || s0 == e1)
    sense = -1;
  else if (e0 == e1)
    sense = 1;
  else
    KyrSubdBlockThrowInternalError();
  const int mine = GetOriVsClass();
  const int theirs = other->GetOriVsClass();
  const KyrSubdBoolean relative = mine == KyrSubdBooleanUnset || theirs == KyrSubdBooleanUnset
                                      ? KyrSubdBooleanUnset
                                      : static_cast<KyrSubdBoolean>(mine * theirs * sense);
  if (support_ && support_ == other->support_ && !RunAlongOneStretch(this, other)) return nullptr;
  return CreateFlattenedMergedCurve(other, relative, useGaps, KyrSubdBooleanTrue, diagnostic,
                                    removed);
}

KyrEdgeCurve* KyrSubdEdge::CreateFlattenedMergedCurve(
    KyrSubdEdge* other, KyrSubdBoolean relativeOrientation, KyrSubdBoolean useGaps,
    KyrSubdBoolean unrestricted, KyrSubdBoolean& diagnostic, KyrSubdArrayVqEdgeP* removed) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  KyrVqEdge* mine = ModelEdgeOf(this);
  KyrVqEdge* theirs = ModelEdgeOf(other);
  if (!mine || !theirs || !mine->GetCurve() || !theirs->GetCurve())
    KyrSubdBlockThrowInternalError();
  if (!other->support_ || KyrSubdSession::IsOutsideAnySubdSession())
    KyrSubdBlockThrowInternalError();
  // Two model edges of the operands are never changed in place: neither can take the other.
  if (mine->IsFrozen() && theirs->IsFrozen()) KyrSubdBlockThrowInternalError();
  KyrCurve* support = unrestricted == KyrSubdBooleanFalse ? other->support_ : nullptr;
  auto contains = [support](KyrVqEdge* x, KyrVqEdge* y) {
    const KyrSubdBoolean answer = x->GeometricallyContains(y, support);
    if (answer != KyrSubdBooleanTrue && answer != KyrSubdBooleanFalse)
      KyrSubdBlockThrowInternalError();
    return answer == KyrSubdBooleanTrue;
  };
  // The kept edge runs the merge, on the curve that already carries both when there is one.
  KyrSubdEdge* kept = this;
  KyrSubdEdge* dropped = other;
  KyrEdgeCurve* given = nullptr;
  if (mine->IsFrozen()) {
    kept = other;
    dropped = this;
    if (contains(theirs, mine)) given = theirs->GetCurve();
  } else if (theirs->IsFrozen()) {
    if (contains(mine, theirs)) given = mine->GetCurve();
  } else if (contains(mine, theirs)) {
    given = mine->GetCurve();
  } else if (contains(theirs, mine)) {
    kept = other;
    dropped = this;
    given = theirs->GetCurve();
  }
  return kept->_CreateFlattenedMergedCurve(dropped, relativeOrientation, given, useGaps,
                                           GetFactoryResolution(), KyrSubdSession::SafeGetConfig(),
                                           diagnostic, removed);
}

namespace {

// The level from which the moved edges' new points reach the intersection vertices too.
int UpdatePOECOnIVLevel() {
  static KyrReadOnce<int> once;
  return once.Get([] { return KyrSubdBooleanThresholdLevel("Boolean_UpdatePOECOnIV"); });
}

}  // namespace

namespace {

// The curve that carries both `edge` and `other` between their end points, within a tolerance
// that covers the gap between their ends (and, with `useGaps`, the gaps of their model edges and
// of the edges containing them); null when none comes out.
KyrEdgeCurve* ComputeMergedCurve(KyrSubdEdge* edge, KyrSubdEdge* other,
                                 KyrSubdBoolean relativeOrientation, KyrEdgeCurve* ownCurve,
                                 KyrEdgeCurve* otherCurve, KyrSubdBoolean useGaps, double tolerance,
                                 int operation, KyrSubdBoolean& diagnostic) {
  KyrCurve* support = edge->GetSupportCurve();
  KyrCurve* otherSupport = other->GetSupportCurve();
  if (!support || !otherSupport) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* ownStart = edge->GetStart()->RetrievePOEC();
  KyrPointOnEdgeCurve* ownEnd = edge->GetEnd()->RetrievePOEC();
  KyrPointOnEdgeCurve* otherStart = other->GetStart()->RetrievePOEC();
  KyrPointOnEdgeCurve* otherEnd = other->GetEnd()->RetrievePOEC();
  KyrCrvParam ps, pe, qs, qe;
  if (!ownStart->GetParam(support, ps) || !ownEnd->GetParam(support, pe) ||
      !otherStart->GetParam(otherSupport, qs) || !otherEnd->GetParam(otherSupport, qe))
    KyrSubdBlockThrowInternalError();
  const KyrMathPoint es = support->EvalPoint(ps);
  const KyrMathPoint ee = support->EvalPoint(pe);
  const KyrMathPoint os = otherSupport->EvalPoint(qs);
  const KyrMathPoint oe = otherSupport->EvalPoint(qe);
  const int oE = edge->GetOriVsClass();
  const int oO = other->GetOriVsClass();
  if (oE != 1 && oE != -1) KyrSubdBlockThrowInternalError();
  if (oO != 1 && oO != -1) KyrSubdBlockThrowInternalError();
  if (relativeOrientation != 1 && relativeOrientation != -1) KyrSubdBlockThrowInternalError();
  const int p = oE * oO * relativeOrientation;
  auto squared = [](const KyrMathPoint& x, const KyrMathPoint& y) {
    const double dx = x.GetX() - y.GetX(), dy = x.GetY() - y.GetY(), dz = x.GetZ() - y.GetZ();
    return dx * dx + dy * dy + dz * dz;
  };
  const double d1 = p == 1 ? squared(es, os) : squared(es, oe);
  const double d2 = p == 1 ? squared(ee, oe) : squared(ee, os);
  const double r = GetFactoryResolution();
  // The merge tolerance covers the gap between the two edges' ends, at least twice the
  // resolution.
  double t = std::sqrt(std::max({4 * r * r, d1, d2}));
  if (useGaps == KyrSubdBooleanTrue) {
    t = std::max({t, ModelEdgeOf(edge)->ComputeGap(0), ModelEdgeOf(other)->ComputeGap(0)});
    KyrSubdArrayVqEdgeP containers(4);
    ModelEdgeOf(edge)->RetrieveContainerEdges(&containers);
    ModelEdgeOf(other)->RetrieveContainerEdges(&containers);
    for (int i = 0; i < containers.GetCount(); ++i) {
      KyrVqEdge* container = containers[i];
      if (!container) KyrSubdBlockThrowInternalError(0x2000d);
      t = std::max(t, container->ComputeGap(0));
    }
    if (operation == 4 && edge->IsIE() == KyrSubdBooleanTrue && other->IsIE() == KyrSubdBooleanTrue)
      for (KyrSubdEdge* e : {edge, other}) {
        KyrSubdArrayProjectionDataP* sources = e->CastToIntersectionEdge()->GetProjectionSources();
        for (int i = 0; sources && i < sources->GetCount(); ++i) {
          KyrSubdProjectionData* record = (*sources)[i];
          if (!record) KyrSubdBlockThrowInternalError(0x2000d);
          KyrSubdOccurence* source = record->GetConfusedEdge();
          KyrSubdConfusedEdge* confused = source ? source->CastToConfusedEdge() : nullptr;
          if (!confused || !KyrSubdOccurence::IsLive(confused)) KyrSubdBlockThrowInternalError();
          t = std::max(t, confused->GetDistance());
        }
      }
  }
  t = std::max(tolerance, t);
  if (t > 2 * r) {
    t *= 1.05;
    const double k = KyrSubdGetLayDownTolerance();
    if (t > k) t = operation == 7 ? std::min(std::max(tolerance, k), 1000 * r) : k;
  }
  if (!ownCurve || !otherCurve || !ownCurve->HasCurve(support) ||
      !otherCurve->HasCurve(otherSupport))
    KyrSubdBlockThrowInternalError();
  KyrSubdBoolean found = KyrSubdBooleanUnset;
  void* result = nullptr;
  return KyrSubdComputeEdgeCurve(1, ownCurve, otherCurve, support, otherSupport, ownStart, ownEnd,
                                 otherStart, otherEnd, t, relativeOrientation,
                                 static_cast<KyrSubdBoolean>(oE), static_cast<KyrSubdBoolean>(oO),
                                 -1, &found, nullptr, &result, &diagnostic);
}

}  // namespace

KyrEdgeCurve* KyrSubdEdge::_CreateFlattenedMergedCurve(
    KyrSubdEdge* other, KyrSubdBoolean relativeOrientation, KyrEdgeCurve* curve,
    KyrSubdBoolean useGaps, double tolerance, KyrSoftwareConfiguration* configuration,
    KyrSubdBoolean& diagnostic, KyrSubdArrayVqEdgeP* removed) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  KyrVqEdge* kept = ModelEdgeOf(this);
  KyrVqEdge* merged = ModelEdgeOf(other);
  if (!kept || !merged) KyrSubdBlockThrowInternalError();
  if (kept == merged) return RetrieveEdgeCurve(nullptr);
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  short ownSense = 2;
  short otherSense = 2;
  KyrEdgeCurve* ownCurve = RetrieveEdgeCurve(&ownSense);
  KyrEdgeCurve* otherCurve = other->RetrieveEdgeCurve(&otherSense);
  if (!IsLive(start_) || !IsLive(end_) || !IsLive(other->start_) || !IsLive(other->end_))
    KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* ownStart = start_->RetrievePOEC();
  KyrPointOnEdgeCurve* ownEnd = end_->RetrievePOEC();
  if (!ownStart || !ownEnd || !other->start_->RetrievePOEC() || !other->end_->RetrievePOEC())
    KyrSubdBlockThrowInternalError();
  const int operation =
      KyrSubdSession::IsOutsideAnySubdSession() == 0 && KyrSubdSession::GetParameters()
          ? KyrSubdSession::GetParameters()->_OperationType
          : -1;
  const int general = configuration ? configuration->GetOrxLevel("") : 0;
  const KyrSubdBoolean updatePoints =
      general >= UpdatePOECOnIVLevel() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;

  KyrPointOnEdgeCurve* newStart = nullptr;
  KyrPointOnEdgeCurve* newEnd = nullptr;
  int factor = relativeOrientation;
  if (!curve) {
    KyrEdgeCurve* computed =
        ComputeMergedCurve(this, other, relativeOrientation, ownCurve, otherCurve, useGaps,
                           tolerance, operation, diagnostic);
    // No merged curve: both model edges stay as they are.
    if (!computed) return nullptr;
    if (!support_ || !other->support_) KyrSubdBlockThrowInternalError();
    const int sense = computed->GetOrientation(support_);
    if (sense != 1 && sense != -1) KyrSubdBlockThrowInternalError();
    KyrCrvParam a;
    KyrCrvParam b;
    if (!ownStart->GetParam(support_, a) || !ownEnd->GetParam(support_, b))
      KyrSubdBlockThrowInternalError();
    newStart = factory->CreatePointOnEdgeCurve(support_, sense == 1 ? a : b, computed);
    newEnd = factory->CreatePointOnEdgeCurve(support_, sense == 1 ? b : a, computed);
    if (!newStart || !newEnd) KyrSubdBlockThrowInternalError();
    const int own = computed->GetOrientation(ownCurve);
    if ((ownSense != 1 && ownSense != -1) || (own != 1 && own != -1))
      KyrSubdBlockThrowInternalError(0x20006);
    factor = computed->GetOrientation(otherCurve);
    if (kept->IsFrozen()) KyrSubdBlockThrowInternalError(0x20006);
    kept->SetGeometry(computed, static_cast<short>(ownSense * own));
    NewChangePOECS(newStart, newEnd, updatePoints);
    kept->UpdateRefToVertices(this);
    UpdateMacroPoints();
    curve = computed;
  } else {
    // The existing curve carries both: this edge keeps its points, taken in its class's
    // direction.
    const int sense = GetOriVsClass();
    if (sense != 1 && sense != -1) KyrSubdBlockThrowInternalError();
    newStart = sense == 1 ? ownStart : ownEnd;
    newEnd = sense == 1 ? ownEnd : ownStart;
  }
  if (merged->GetJunctionStatus() == 1 && kept->GetJunctionStatus() != 1)
    kept->VqSetJunctionStatus(1);

  // The merged model edge hands over its modifiable engine edges, then goes when none is left.
  KyrIOrxObject* mergedItf = merged->GetInterface();
  if (mergedItf) mergedItf->AddRef();
  struct Hold {
    KyrIOrxObject* itf;
    ~Hold() {
      if (itf) itf->Release();
    }
  } hold{mergedItf};
  KyrSubdArrayMemEdgeP edges;
  merged->GetCopySubdEdges(edges);
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrSubdEdge* edge = edges[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
    if (edge->IsModifiable() != KyrSubdBooleanTrue) continue;
    const int former = edge->GetOriVsClass();
    const bool decided = (former == 1 || former == -1) && (factor == 1 || factor == -1);
    edge->UpdateOriVsClass(decided ? static_cast<KyrSubdBoolean>(former * factor)
                                   : KyrSubdBooleanUnset);
    edge->NewUpdatePOECS(newStart, newEnd, updatePoints);
    kept->LinkOccurence(edge);
  }
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (parameters && parameters->_Journal && parameters->_JournalMode == 1 && mergedItf &&
      kept->GetInterface()) {
    KyrListPtrKyrIOrxObject from;
    KyrListPtrKyrIOrxObject to;
    from.Append(mergedItf);
    to.Append(kept->GetInterface());
    parameters->_Journal->Report(23, from, to);
  }
  if (merged->GetSubdEdgesCount() == 0 && !merged->IsBeingRemoved())
    if (KyrOrxContainer* container = merged->GetContainer()) {
      if (removed) removed->Remove(merged);
      container->Remove(merged);
    }
  return curve;
}
