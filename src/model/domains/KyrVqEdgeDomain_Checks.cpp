// Whether the edges of an edge domain cross each other or those of another domain: which pairs
// are tested, which contacts each pair is allowed (its authorised points on edge curves), and
// when one model edge met twice counts as a crossing.

#include "KyrCheckDiagnosis.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeEdgeIntersectionCheckDiagnosisImpl.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrMathPoint.h"
#include "KyrOrxContainer.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayPointOnEdgeCurveP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrVqCell.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrEdgeCurve.h"
#include "KyrSubdEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVertex.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr int kHealingOperation = 8;

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// The limits of `edge` in the direction of its domain.
void LimitsInDomain(KyrSubdBoundingEdge* edge, KyrSubdBoundingVertex*& start,
                    KyrSubdBoundingVertex*& end) {
  edge->RetrieveTopologicalLimits(edge->GetOriVsEdgeDomain(), start, end);
}

KyrVqEdge* ModelEdgeOf(KyrSubdBoundingEdge* edge) {
  KyrVqEdge* model = edge->GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError(kAbort);
  return model;
}

void AppendJunction(KyrSubdBoundingVertex* earlier, KyrSubdBoundingVertex* later,
                    KyrSubdArrayPointOnEdgeCurveP* points) {
  points->Add(earlier->GetPOEC());
  points->Add(later->GetPOEC());
}

// An authorised junction must join two limits of one model vertex.
void AppendAuthorisedJunction(KyrSubdBoundingVertex* earlier, KyrSubdBoundingVertex* later,
                              KyrSubdArrayPointOnEdgeCurveP* points) {
  if (!IsLive(earlier) || !IsLive(later) || earlier->GetVqVertex() != later->GetVqVertex())
    KyrSubdBlockThrowInternalError(kAbort);
  AppendJunction(earlier, later, points);
}

bool SameModelVertex(KyrSubdBoundingVertex* a, KyrSubdBoundingVertex* b) {
  return a && b && a->GetVqVertex() && a->GetVqVertex() == b->GetVqVertex();
}

// Whether `edge` starts and ends at one model vertex (a circle closed on its one vertex).
bool IsClosedOnOneVertex(KyrSubdBoundingEdge* edge) {
  return SameModelVertex(edge->GetStart(), edge->GetEnd());
}

// Two neighbouring edges of a domain, one of them closed on its one vertex (a cap's circle and
// the seam that leaves it, the two seams of a torus face): both ends of the closed edge stand
// at the vertex the other edge leaves or reaches, so each end meets that limit. Every pair of
// their limits that stand for one model vertex is authorised (the earlier edge's first), not
// only the junctions along the chain: the seam vertex is a meeting, not a crossing.
void AppendContactsOfClosedEdge(KyrSubdBoundingEdge* earlier, KyrSubdBoundingEdge* later,
                                KyrSubdArrayPointOnEdgeCurveP* points) {
  if (!IsClosedOnOneVertex(earlier) && !IsClosedOnOneVertex(later)) return;
  for (KyrSubdBoundingVertex* x : {earlier->GetStart(), earlier->GetEnd()})
    for (KyrSubdBoundingVertex* y : {later->GetStart(), later->GetEnd()})
      if (SameModelVertex(x, y)) AppendJunction(x, y, points);
}

// The engine's geometric test of one pair of edges on a surface, outside the authorised points;
// the point and curve solutions go to `solutions`.
// Without parameters only the answer counts (no diagnosis, no repair).
KyrSubdBoolean GeometricTest(KyrSubdCheckParameters* parameters, KyrSubdBoundingEdge* first,
                             KyrSubdBoundingEdge* second, KyrSurface* surface,
                             KyrSubdArrayPointOnEdgeCurveP* authorised,
                             KyrSubdArrayOccurenceP* solutions) {
  if (!parameters) return first->CheckGeometricIntersection(surface, second, *authorised);
  return first->CheckGeometricIntersection(parameters, second, surface, *authorised, *solutions);
}

// The 3D point of an engine vertex; the error it answers is thrown where it is met.
KyrMathPoint PointOfVertex(KyrSubdVertex* vertex) {
  KyrMathPoint point;
  if (KyrError* error = vertex->GetMathPoint(point))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  return point;
}

// A dropped curve solution is only detached, not destroyed: it leaves its model edge, and a
// model edge left without occurrence leaves its container.
void DetachFromModelEdge(KyrSubdEdge* curve) {
  KyrVqEdge* model = curve->GetVqEdge();
  model->AddRef();
  if (model->RemoveOccurence(curve, 0) == KyrSubdStatusReplaced)
    if (KyrOrxContainer* container = model->GetContainer()) container->Remove(model);
  model->Release();
}

// Under the healing operation, the solutions of a self-check measured against the session's
// intersection threshold: a point solution by its distance to its partner, a curve solution by
// the gap its edge curve holds. A solution measured above the threshold or below the resolution
// is no crossing and is dropped; the pair crosses only while some solution remains.
KyrSubdBoolean FilterByThreshold(KyrSubdBoolean crossing, KyrSubdArrayOccurenceP* solutions,
                                 double threshold) {
  const double resolution = GetFactoryResolution();
  for (int i = solutions->GetCount() - 1; i >= 0; --i) {
    KyrSubdOccurence* solution = (*solutions)[i];
    if (!solution) KyrSubdBlockThrowInternalError(kAbort);
    double measure = 0.0;
    KyrSubdIntersectionVertex* point = solution->CastToIntersectionVertex();
    if (point) {
      KyrSubdVertex* partner = point->GetInterLink();
      if (!IsLive(partner)) KyrSubdBlockThrowInternalError(kAbort);
      measure = PointOfVertex(point).DistanceTo(PointOfVertex(partner));
    } else {
      KyrSubdEdge* curve = solution->CastToEdge();
      KyrVqEdge* model = curve ? curve->GetVqEdge() : nullptr;
      KyrEdgeCurve* edgeCurve = model ? model->GetCurve() : nullptr;
      if (!edgeCurve) KyrSubdBlockThrowInternalError(kAbort);
      measure = edgeCurve->GetGap();
    }
    if (measure <= threshold && measure >= resolution) continue;
    solutions->RemoveByIndex(i);
    if (!point) {
      DetachFromModelEdge(solution->CastToEdge());
      continue;
    }
    point->Destroy(nullptr);
    KyrSubdOccurence* collected = point;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  }
  return solutions->GetCount() == 0 ? KyrSubdBooleanFalse : crossing;
}

// Marks the model cell that `occurrence` stands for touched, when it has one.
void TouchClassOf(KyrSubdOccurence* occurrence) {
  if (KyrVqCell* cell = occurrence ? occurrence->GetClass() : nullptr)
    static_cast<KyrOrxObject*>(cell)->SetTouched(true);
}

// Relimits the two edges at the solutions. Every cutting made must exist; it is marked touched
// with its container, and so is the domain's face; each cutting joins the parameters' cuttings.
// Within one domain no cutting is dropped: the pair's geometric test has already set aside the
// contacts the domain authorises (its junctions), so what is cut there is a crossing to repair,
// and no validation of a cutting against its two edges answers the undecided state that would
// drop it.
void RepairAtSolutions(KyrSubdCheckParameters* parameters, KyrVqEdgeDomain* domain,
                       KyrSubdBoundingEdge* first, KyrSubdBoundingEdge* second,
                       KyrSubdArrayOccurenceP* solutions) {
  KyrSubdArrayOccurenceP cuttings;
  first->RelimitTopology(second, solutions, &cuttings);
  KyrSubdBoundingFace* face = domain->IsLoop() == KyrSubdBooleanTrue ? domain->RetrieveFace()
                                                                     : nullptr;
  for (int i = 0; i < cuttings.GetCount(); ++i) {
    KyrSubdOccurence* cutting = cuttings[i];
    if (!cutting) KyrSubdBlockThrowInternalError(kAbort);
    TouchClassOf(face);
    TouchClassOf(cutting);
    TouchClassOf(cutting->GetContainer());
    parameters->AddCutting(cutting);
  }
}

KyrEdge* EdgeInterfaceOf(KyrVqEdge* model) { return static_cast<KyrEdge*>(model->GetInterface()); }
KyrDomain* DomainInterfaceOf(KyrVqEdgeDomain* domain) {
  return static_cast<KyrDomain*>(domain->GetInterface());
}

// Gives the parameters a diagnosis of a model edge met twice (kind 7) or of a domain whose two
// distinct end vertices coincide (kind 5, on `topology`); a refused diagnosis is deleted.
void AddEdgeDiagnosis(KyrSubdCheckParameters* parameters, int kind, KyrVqEdge* model,
                      KyrVqEdgeDomain* domain, KyrTopology* topology) {
  KyrEdge* edge = EdgeInterfaceOf(model);
  KyrDomain* itf = DomainInterfaceOf(domain);
  auto* diagnosis = new KyrEdgeEdgeIntersectionCheckDiagnosisImpl(
      static_cast<KyrCheckDiagnosisLocation>(kind), edge, edge, itf, itf,
      topology ? topology : static_cast<KyrTopology*>(edge));
  if (parameters->AddDiagnosis(diagnosis) != KyrSubdBooleanTrue) delete diagnosis;
}

int SessionOperation() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return -1;
  KyrSubdParameters* session = KyrSubdSession::GetParameters();
  return session ? static_cast<int>(session->_OperationType) : -1;
}

// The walk of every unordered pair of distinct edges, the earlier one first; only consecutive
// pairs when `consecutiveOnly`. `visit` answers false to stop.
template <class Visit>
void ForEachPair(KyrVqEdgeDomain& domain, KyrSubdBoundingEdge* first, KyrSubdBoundingEdge* last,
                 bool consecutiveOnly, Visit visit) {
  for (KyrSubdBoundingEdge* e1 = first; e1 && e1 != last;) {
    KyrSubdBoundingEdge* after = domain.GetNextEdgeInDomain(e1);
    for (KyrSubdBoundingEdge* e2 = after; e2;) {
      if (!visit(e1, e2)) return;
      if (consecutiveOnly || e2 == last) break;
      e2 = domain.GetNextEdgeInDomain(e2);
    }
    e1 = after;
  }
}

// Whether the ends of the lone edge of a domain lie within the resolution of the session's
// factory of each other: the edge then closes on itself.
// Under the healing operation the target factory's resolution holds when one is set.
bool EndsMeet(KyrSubdBoundingEdge* edge, bool healing) {
  KyrGeoFactory* factory = healing ? ::GetTargetFactory() : nullptr;
  if (!factory) factory = ::GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError(kAbort);
  const double resolution = factory->GetResolution();
  KyrMathPoint a, b;
  if (KyrError* error = edge->GetStart()->GetMathPoint(a))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  if (KyrError* error = edge->GetEnd()->GetMathPoint(b))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  return a.SquareDistanceTo(b) < resolution * resolution;
}

}  // namespace

// ---- Authorised points ---------------------------------------------------------------------

void KyrVqEdgeDomain::ComputeAuthorizedPOECSForIntersection(
    KyrSubdBoundingEdge* first, KyrSubdBoundingEdge* second,
    KyrSubdArrayPointOnEdgeCurveP* points) {
  if (first == second || !IsLive(first) || !IsLive(second) || !points)
    KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdBoundingVertex* a[2] = {first->GetStart(), first->GetEnd()};
  KyrSubdBoundingVertex* b[2] = {second->GetStart(), second->GetEnd()};
  for (KyrSubdBoundingVertex* v : {a[0], a[1], b[0], b[1]})
    if (!IsLive(v)) KyrSubdBlockThrowInternalError(kAbort);
  for (KyrSubdBoundingVertex* x : a)
    for (KyrSubdBoundingVertex* y : b)
      if (SameModelVertex(x, y)) AppendJunction(x, y, points);
}

void KyrVqEdgeDomain::ComputeAuthorizedPOECSForSelfIntersection(
    KyrSubdBoundingEdge* first, KyrSubdBoundingEdge* second, bool closed,
    KyrSubdBoundingEdge*& orderedFirst, KyrSubdBoundingEdge*& orderedSecond,
    KyrSubdArrayPointOnEdgeCurveP* points) {
  if (first == second || !IsLive(first) || !points) KyrSubdBlockThrowInternalError(kAbort);
  ExpandDefinition();
  KyrSubdBoundingEdge* chainFirst = GetFirstEdgeNoExpand();
  if (!IsLive(chainFirst)) KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdBoundingEdge* previous = GetPreviousEdgeInDomain(first);
  KyrSubdBoundingEdge* next = GetNextEdgeInDomain(first);
  if (!IsLive(second)) KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdBoundingVertex *firstStart, *firstEnd, *secondStart, *secondEnd;
  LimitsInDomain(first, firstStart, firstEnd);
  LimitsInDomain(second, secondStart, secondEnd);

  if (second == previous && second == next) {
    // Two edges: the chain order starts at the first edge of the domain.
    const bool firstLeads = first == chainFirst;
    orderedFirst = firstLeads ? first : second;
    orderedSecond = firstLeads ? second : first;
    KyrSubdBoundingVertex *leadStart, *leadEnd, *tailStart, *tailEnd;
    LimitsInDomain(orderedFirst, leadStart, leadEnd);
    LimitsInDomain(orderedSecond, tailStart, tailEnd);
    AppendAuthorisedJunction(leadEnd, tailStart, points);
    if (closed) AppendAuthorisedJunction(tailEnd, leadStart, points);
    AppendContactsOfClosedEdge(orderedFirst, orderedSecond, points);
    return;
  }
  if (second == previous) {
    orderedFirst = second;
    orderedSecond = first;
    if (closed || first != chainFirst) AppendAuthorisedJunction(secondEnd, firstStart, points);
    if (SameModelVertex(firstEnd, secondStart))
      AppendAuthorisedJunction(secondStart, firstEnd, points);
    AppendContactsOfClosedEdge(orderedFirst, orderedSecond, points);
    return;
  }
  orderedFirst = first;
  orderedSecond = second;
  if (second == next) {
    if (closed || first != GetPreviousEdgeInDomain(chainFirst))
      AppendAuthorisedJunction(firstEnd, secondStart, points);
    if (SameModelVertex(firstStart, secondEnd))
      AppendAuthorisedJunction(firstStart, secondEnd, points);
    AppendContactsOfClosedEdge(orderedFirst, orderedSecond, points);
    return;
  }
  if (IsLoop() == KyrSubdBooleanTrue) ComputeAuthorizedPOECSForIntersection(first, second, points);
}

// ---- Crossings of two domains --------------------------------------------------------------

KyrSubdBoolean KyrVqEdgeDomain::CheckIntersection(KyrSubdCheckParameters* parameters,
                                                  KyrVqEdgeDomain* other, KyrSurface* surface) {
  if (!parameters || !other) KyrSubdBlockThrowInternalError(kAbort);
  ExpandDefinition();
  other->ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  KyrSubdBoundingEdge* otherFirst = other->GetFirstEdgeNoExpand();
  if (!first || !otherFirst) return KyrSubdBooleanFalse;
  const bool full = parameters->GetFullCheckMode() != KyrSubdBooleanFalse;
  const bool diagnose = parameters->GetDiagnosisMode() == KyrSubdBooleanTrue;
  const bool repair = parameters->GetRepairMode() == KyrSubdBooleanTrue;
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  for (KyrSubdBoundingEdge* e1 = first; e1;) {
    KyrVqEdge* m1 = ModelEdgeOf(e1);
    for (KyrSubdBoundingEdge* e2 = otherFirst; e2;) {
      KyrVqEdge* m2 = ModelEdgeOf(e2);
      if (m1 == m2) {
        if (diagnose) AddEdgeDiagnosis(parameters, 7, m1, this, nullptr);
        result = KyrSubdBooleanTrue;
        if (!full) return result;
      } else {
        KyrSubdArrayPointOnEdgeCurveP authorised;
        ComputeAuthorizedPOECSForIntersection(e1, e2, &authorised);
        KyrSubdArrayOccurenceP solutions;
        const KyrSubdBoolean crossing =
            GeometricTest(parameters, e1, e2, surface, &authorised, &solutions);
        if (repair) RepairAtSolutions(parameters, this, e1, e2, &solutions);
        if (crossing == KyrSubdBooleanTrue) {
          result = KyrSubdBooleanTrue;
          if (!full) return result;
        }
      }
      e2 = other->GetNextEdgeInDomain(e2);
      if (e2 == otherFirst) break;
    }
    e1 = GetNextEdgeInDomain(e1);
    if (e1 == first) break;
  }
  return result;
}

bool KyrVqEdgeDomain::CheckIntersection(KyrVqEdgeDomain* other, KyrSurface* surface) {
  if (!other) KyrSubdBlockThrowInternalError(kAbort);
  ExpandDefinition();
  other->ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  KyrSubdBoundingEdge* otherFirst = other->GetFirstEdgeNoExpand();
  bool crossing = false;
  for (KyrSubdBoundingEdge* e1 = first; e1;) {
    KyrVqEdge* m1 = ModelEdgeOf(e1);
    for (KyrSubdBoundingEdge* e2 = otherFirst; e2;) {
      if (m1 == ModelEdgeOf(e2)) {
        crossing = true;
      } else {
        KyrSubdArrayPointOnEdgeCurveP authorised;
        ComputeAuthorizedPOECSForIntersection(e1, e2, &authorised);
        KyrSubdArrayOccurenceP solutions;
        if (GeometricTest(nullptr, e1, e2, surface, &authorised, &solutions) ==
            KyrSubdBooleanTrue)
          crossing = true;
      }
      e2 = other->GetNextEdgeInDomain(e2);
      if (e2 == otherFirst) break;
    }
    e1 = GetNextEdgeInDomain(e1);
    if (e1 == first) break;
  }
  return crossing;
}

// ---- Crossings of one domain ---------------------------------------------------------------

KyrSubdBoolean KyrVqEdgeDomain::CheckSelfIntersection(KyrSubdCheckParameters* parameters,
                                                      KyrSurface* surface) {
  if (!parameters) KyrSubdBlockThrowInternalError(kAbort);
  const bool full = parameters->GetFullCheckMode() != KyrSubdBooleanFalse;
  const bool diagnose = parameters->GetDiagnosisMode() == KyrSubdBooleanTrue;
  const bool repair = parameters->GetRepairMode() == KyrSubdBooleanTrue;
  const bool consecutiveOnly = parameters->GetRegulOnlySmallEdgeMode() == KyrSubdBooleanTrue;
  const bool closed = IsClosed() != 0;
  const bool loop = IsLoop() == KyrSubdBooleanTrue;
  const int operation = SessionOperation();
  if (loop) {
    KyrSurface* own = RetrieveSurface();
    if (surface && surface != own) KyrSubdBlockThrowInternalError(kAbort);
    surface = own;
  }

  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!IsLive(first)) KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdBoundingEdge* last = GetPreviousEdgeInDomain(first);

  if (first == last || !last) {
    KyrVqVertex* start = first->GetStart() ? first->GetStart()->GetVqVertex() : nullptr;
    KyrVqVertex* end = first->GetEnd() ? first->GetEnd()->GetVqVertex() : nullptr;
    if (start == end) return KyrSubdBooleanFalse;
    if (!EndsMeet(first, operation == kHealingOperation)) return KyrSubdBooleanFalse;
    if (diagnose)
      AddEdgeDiagnosis(parameters, 5, ModelEdgeOf(first), this,
                       static_cast<KyrTopology*>(static_cast<KyrVertex*>(start->GetInterface())));
    return KyrSubdBooleanTrue;
  }

  // A seam is one model edge met twice by the outer loop of its face.
  const bool seamAllowed = loop && GetLocation() == KyrLocationOuter;
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  bool done = false;
  ForEachPair(*this, first, last, consecutiveOnly, [&](KyrSubdBoundingEdge* e1,
                                                       KyrSubdBoundingEdge* e2) {
    KyrVqEdge* m1 = ModelEdgeOf(e1);
    if (m1 == ModelEdgeOf(e2)) {
      if (seamAllowed) return true;
      if (diagnose) AddEdgeDiagnosis(parameters, 7, m1, this, nullptr);
      result = KyrSubdBooleanTrue;
      done = !full;
      return full;
    }
    KyrSubdBoundingEdge* o1 = nullptr;
    KyrSubdBoundingEdge* o2 = nullptr;
    KyrSubdArrayPointOnEdgeCurveP authorised;
    ComputeAuthorizedPOECSForSelfIntersection(e1, e2, closed, o1, o2, &authorised);
    if (!IsLive(o1) || !IsLive(o2)) KyrSubdBlockThrowInternalError(kAbort);
    KyrSubdArrayOccurenceP solutions;
    KyrSubdBoolean crossing = GeometricTest(parameters, o1, o2, surface, &authorised, &solutions);
    if (operation == kHealingOperation && GetIntersectionThreshold() != 0.0)
      crossing = FilterByThreshold(crossing, &solutions, GetIntersectionThreshold());
    if (repair) RepairAtSolutions(parameters, this, o1, o2, &solutions);
    if (crossing == KyrSubdBooleanTrue) {
      result = KyrSubdBooleanTrue;
      done = !full;
      return full;
    }
    return true;
  });
  (void)done;
  return result;
}

unsigned char KyrVqEdgeDomain::CheckWireSelfIntersection(KyrSurface* surface, KyrVqBody*) {
  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!IsLive(first)) KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdBoundingEdge* last = GetPreviousEdgeInDomain(first);
  const bool closed = IsClosed() != 0;
  const bool loop = IsLoop() == KyrSubdBooleanTrue;
  if (first == last || !last) {
    KyrVqVertex* start = first->GetStart() ? first->GetStart()->GetVqVertex() : nullptr;
    KyrVqVertex* end = first->GetEnd() ? first->GetEnd()->GetVqVertex() : nullptr;
    if (start == end) return 0;
    return EndsMeet(first, false) ? 1 : 0;
  }
  bool crossing = false;
  ForEachPair(*this, first, last, false, [&](KyrSubdBoundingEdge* e1, KyrSubdBoundingEdge* e2) {
    if (ModelEdgeOf(e1) == ModelEdgeOf(e2)) {
      if (!loop) crossing = true;
      return true;
    }
    KyrSubdBoundingEdge* o1 = nullptr;
    KyrSubdBoundingEdge* o2 = nullptr;
    KyrSubdArrayPointOnEdgeCurveP authorised;
    ComputeAuthorizedPOECSForSelfIntersection(e1, e2, closed, o1, o2, &authorised);
    if (!IsLive(o1) || !IsLive(o2)) KyrSubdBlockThrowInternalError(kAbort);
    KyrSubdArrayOccurenceP solutions;
    if (GeometricTest(nullptr, o1, o2, surface, &authorised, &solutions) == KyrSubdBooleanTrue)
      crossing = true;
    return true;
  });
  return crossing ? 1 : 0;
}
