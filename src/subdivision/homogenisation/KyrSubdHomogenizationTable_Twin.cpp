// Twin tables: the tables of two edges of one edge curve made to agree. Each limit of one table
// is homogenised onto the other edge (the vertex reports itself there and goes into the twin
// table), and the cuttings of each side are taken into the other side's zones.

#include <algorithm>
#include <utility>
#include <vector>

#include "KyrLocation.h"
#include "KyrOrxOutput.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayIntervalP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

int OperationKind() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return KyrSubdOperationUnset;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? static_cast<int>(parameters->_OperationType) : KyrSubdOperationUnset;
}

// The status of the homogenisation of `limit` onto `twinEdge` (mode 1, no interval).
KyrSubdBoolean HomogenizeLimit(KyrSubdIntersectionVertex* limit, KyrSubdEdge* twinEdge,
                               KyrSubdEdge* ownEdge, KyrSubdHomogenizationTable* table,
                               KyrSubdHomogenizationTable* twin,
                               KyrSubdArrayIntersectionVertexP* vertices) {
  KyrSubdIntersectionVertex* found = nullptr;
  KyrSubdHomogenizationInterval* confusion = nullptr;
  KyrSubdBoolean status = KyrSubdBooleanFalse;
  KyrSubdIntersectionVertex::HomogenizeCuttings(limit, nullptr, twinEdge, ownEdge, table, twin,
                                                vertices, found, confusion, status, 1);
  return status;
}

// The model vertex `edge` starts and ends at when it is closed on one, else null.
KyrVqCell* ClosingModelVertex(KyrSubdEdge* edge) {
  KyrSubdBoundingVertex* start = edge ? edge->GetStart() : nullptr;
  KyrSubdBoundingVertex* end = edge ? edge->GetEnd() : nullptr;
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end)) return nullptr;
  KyrVqCell* model = start->GetClass();
  return model && model == end->GetClass() ? model : nullptr;
}

// Whether `limit` lies on a vertex of the model vertex `model`.
bool OnModelVertex(KyrSubdIntersectionVertex* limit, KyrVqCell* model) {
  if (!KyrSubdOccurence::IsLive(limit) || limit->GetIsoDimContainer() != KyrSubdBooleanTrue)
    return false;
  KyrSubdOccurence* container = limit->GetContainer();
  return container && container->GetClass() == model;
}

// Whether the intervals of `table` run the whole turn of its reference edge closed on `model`:
// the first starts and the last ends on it.
bool RunsTheTurn(KyrSubdHomogenizationTable* table, KyrVqCell* model) {
  KyrSubdArrayIntervalP& intervals = table->GetIntervals();
  const int n = intervals.GetCount();
  return n > 0 && intervals[0] && intervals[n - 1] &&
         OnModelVertex(intervals[0]->InfLimit, model) &&
         OnModelVertex(intervals[n - 1]->SupLimit, model);
}

// Two uses of one edge closed on a model vertex (the seam of a surface closed in both
// parameters, each use in the same face): the limits reported from a table that runs the whole
// turn come into `table` with that vertex once, at one end only, and the stretch between the
// vertex and the table's other end is missing there. The gap from the vertex's limit back
// round to the other end is added, so that both tables run the turn.
void CloseTheTurnLike(KyrSubdHomogenizationTable* table, KyrSubdHomogenizationTable* twin) {
  KyrVqCell* model = ClosingModelVertex(table->GetReferenceEdge());
  if (!model || model != ClosingModelVertex(twin->GetReferenceEdge())) return;
  if (!RunsTheTurn(twin, model) || RunsTheTurn(table, model)) return;
  KyrSubdArrayIntervalP& intervals = table->GetIntervals();
  const int n = intervals.GetCount();
  if (n == 0 || !intervals[0] || !intervals[n - 1]) return;
  KyrSubdIntersectionVertex* first = intervals[0]->InfLimit;
  KyrSubdIntersectionVertex* last = intervals[n - 1]->SupLimit;
  if (!first || !last || first == last) return;
  if (OnModelVertex(last, model))
    table->AddInterval(last, first, 0);
  else if (OnModelVertex(first, model))
    table->AddInterval(last, first, n);
}

}  // namespace

KyrSubdBoolean KyrSubdHomogenizationTable::HomogenizeLimitsOnTwin(
    KyrSubdHomogenizationTable* twin, KyrSubdEdge* twinEdge,
    KyrSubdArrayIntersectionVertexP* vertices) {
  if (Singleton) {
    HomogenizeLimit(Singleton, twinEdge, ReferenceEdge, this, twin, vertices);
    return KyrSubdBooleanFalse;
  }
  KyrSubdBoolean changed = KyrSubdBooleanFalse;
  KyrSubdIntersectionVertex* previousSup = nullptr;
  KyrSubdBoolean previousStatus = KyrSubdBooleanFalse;
  // The homogenisation may add intervals to the table: the count is read at each step.
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    KyrSubdHomogenizationInterval* interval = At(i);
    KyrSubdIntersectionVertex* a = interval->InfLimit;
    KyrSubdIntersectionVertex* b = interval->SupLimit;
    if (!KyrSubdOccurence::IsLive(a) || !KyrSubdOccurence::IsLive(b))
      KyrSubdBlockThrowInternalError();
    const KyrSubdBoolean sa =
        previousSup && a == previousSup
            ? previousStatus
            : HomogenizeLimit(a, twinEdge, ReferenceEdge, this, twin, vertices);
    const KyrSubdBoolean sb = HomogenizeLimit(b, twinEdge, ReferenceEdge, this, twin, vertices);
    if (!KyrSubdOccurence::IsLive(a) || !KyrSubdOccurence::IsLive(b))
      KyrSubdBlockThrowInternalError();
    const bool marked =
        interval->Confusion && (sa == KyrSubdBooleanTrue || sb == KyrSubdBooleanTrue);
    interval->ToHomogenize = marked ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    if (marked) changed = KyrSubdBooleanTrue;
    previousSup = b;
    previousStatus = sb;
  }
  return changed;
}

void KyrSubdHomogenizationTable::HomogenizeBothWays(KyrSubdHomogenizationTable* twin,
                                                    KyrSubdEdge* e0, KyrSubdEdge* e1,
                                                    int orientation,
                                                    KyrSubdArrayIntersectionVertexP* cuttings0,
                                                    KyrSubdArrayIntersectionVertexP* cuttings1,
                                                    KyrSubdArrayIntersectionVertexP* vertices) {
  if (!twin || !KyrSubdOccurence::IsLive(e0) || !KyrSubdOccurence::IsLive(e1) || !cuttings0 ||
      !cuttings1) {
    KyrSubdBlockThrowInternalError();
  }
  const KyrSubdBoolean r0 = HomogenizeLimitsOnTwin(twin, e1, vertices);
  const KyrSubdBoolean r1 = twin->HomogenizeLimitsOnTwin(this, e0, vertices);
  if (r0 == KyrSubdBooleanTrue || cuttings1->GetCount() > 0)
    TransferTwinCuttings(e1, cuttings1, cuttings0, orientation, twin, vertices);
  if (r1 == KyrSubdBooleanTrue || cuttings0->GetCount() > 0)
    twin->TransferTwinCuttings(e0, cuttings0, cuttings1, orientation, this, vertices);
}

void KyrSubdHomogenizationTable::HomogenizeFreeIntervals(
    KyrSubdEdge* twinEdge, KyrSubdEdge* ownEdge, KyrSubdHomogenizationTable* twin, int direction,
    KyrSubdArrayIntersectionVertexP* vertices) {
  if (direction != 1 && direction != -1) return;
  const int count = Intervals.GetCount();
  for (int k = 0; k < count && k < Intervals.GetCount(); ++k) {
    const int i = direction == 1 ? k : Intervals.GetCount() - 1 - k;
    KyrSubdHomogenizationInterval* interval = At(i);
    if (interval->Confusion) continue;
    interval->HomogenizeCuttings(twinEdge, ownEdge, this, twin, vertices);
  }
}

void KyrSubdHomogenizationTable::HomogenizeMarkedIntervals(
    KyrSubdEdge* twinEdge, KyrSubdEdge* ownEdge, KyrSubdHomogenizationTable* twin, int direction,
    KyrSubdArrayIntersectionVertexP* vertices) {
  if (Singleton) {
    HomogenizeLimit(Singleton, twinEdge, ownEdge, this, twin, vertices);
    return;
  }
  if (direction != 1 && direction != -1) return;
  const int count = Intervals.GetCount();
  for (int k = 0; k < count && k < Intervals.GetCount(); ++k) {
    const int i = direction == 1 ? k : Intervals.GetCount() - 1 - k;
    KyrSubdHomogenizationInterval* interval = At(i);
    if (interval->ToHomogenize != KyrSubdBooleanTrue) continue;
    if (!interval->Confusion) KyrSubdBlockThrowInternalError();
    interval->HomogenizeCuttings(twinEdge, ownEdge, this, twin, vertices);
  }
}

void KyrSubdHomogenizationTable::TransferTwinCuttings(KyrSubdEdge* twinEdge,
                                                      KyrSubdArrayIntersectionVertexP* twinCuttings,
                                                      KyrSubdArrayIntersectionVertexP* cuttings,
                                                      int orientation,
                                                      KyrSubdHomogenizationTable* twin,
                                                      KyrSubdArrayIntersectionVertexP* vertices) {
  if (!KyrSubdOccurence::IsLive(twinEdge) || !twinCuttings || !cuttings)
    KyrSubdBlockThrowInternalError();
  if (twinCuttings->GetCount() == 0) {
    HomogenizeMarkedIntervals(twinEdge, ReferenceEdge, twin, orientation, vertices);
    return;
  }
  if (!KyrSubdSession::GetParameters()) KyrSubdBlockThrowInternalError();
  KyrSubdTransferContext context;
  context.TwinCuttings = twinCuttings;
  TransferPairs(twinEdge, twinCuttings, twin, vertices, context);
  TransferRemaining(twinEdge, twinCuttings, twin, vertices, context);
}

namespace {

void Collect(KyrSubdIntersectionVertex* vertex) {
  vertex->Isolate();
  KyrSubdOccurence* dead = vertex;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

// `vertex` leaves `list` and, at the same place, `values` (positions from 1).
void RemoveSelected(KyrSubdArrayIntersectionVertexP& list, KyrRawCollint& values,
                    KyrSubdIntersectionVertex* vertex) {
  const int at = list.Find(vertex);
  if (at < 0) return;
  list.RemoveByIndex(at);
  if (at < values.Size()) values.RemovePosition(at + 1);
}

}  // namespace

// The homogenisation of an end `end` of the table's pairs against the twin edge.
void KyrSubdHomogenizationTable::HomogenizeEnd(KyrSubdIntersectionVertex* end,
                                               KyrSubdEdge* twinEdge,
                                               KyrSubdHomogenizationTable* twin,
                                               KyrSubdArrayIntersectionVertexP* vertices,
                                               KyrSubdIntersectionVertex*& found) {
  found = nullptr;
  KyrSubdHomogenizationInterval* confusion = nullptr;
  KyrSubdBoolean status = KyrSubdBooleanUnset;
  KyrSubdIntersectionVertex::HomogenizeCuttings(end, nullptr, twinEdge, ReferenceEdge, this, twin,
                                                vertices, found, confusion, status, 1);
}

void KyrSubdHomogenizationTable::TransferPairs(KyrSubdEdge* twinEdge,
                                               KyrSubdArrayIntersectionVertexP* twinCuttings,
                                               KyrSubdHomogenizationTable* twin,
                                               KyrSubdArrayIntersectionVertexP* vertices,
                                               KyrSubdTransferContext& context) {
  if (!twin) KyrSubdBlockThrowInternalError();
  std::vector<std::pair<KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex*>> pairs;
  for (int i = 0; i < Intervals.GetCount(); ++i)
    pairs.emplace_back(At(i)->InfLimit, At(i)->SupLimit);
  for (const auto& pair : pairs) {
    KyrSubdIntersectionVertex* a = pair.first;
    KyrSubdIntersectionVertex* b = pair.second;
    KyrSubdHomogenizationInterval* ia = FindIntervalByInf(a);
    KyrSubdHomogenizationInterval* ib = FindIntervalBySup(b);
    if (!ia || !ib || ia->ToHomogenize != ib->ToHomogenize) KyrSubdBlockThrowInternalError();
    if (ia->ToHomogenize != KyrSubdBooleanTrue) continue;
    if (!ia->Confusion || !ib->Confusion) KyrSubdBlockThrowInternalError();
    KyrRawCollint valuesA, valuesB;
    KyrSubdArrayIntersectionVertexP& sa = context.First;
    KyrSubdArrayIntersectionVertexP& sb = context.Second;
    sa.RemoveAllFrom(0);
    sb.RemoveAllFrom(0);
    // Without a selection callback in the session no twin cutting is chosen for either end:
    // each end is homogenised on its own, and the twin cuttings are left to the final pass.
    if (KyrSubdSession::GetParameters()->_SelectionCallback) {
      context.End = a;
      KyrSubdIntersectionVertex::SelectByCallback(&context, twinCuttings, twinEdge, ReferenceEdge,
                                                  &sa, &valuesA);
      context.End = b;
      KyrSubdIntersectionVertex::SelectByCallback(&context, twinCuttings, twinEdge, ReferenceEdge,
                                                  &sb, &valuesB);
      context.End = nullptr;
    }
    // Each end with its own selection: the end's interval, the other end's, and whether the
    // walk of this end or of the other one already met its interval.
    bool met[2] = {false, false};
    for (int side = 0; side < 2; ++side) {
      KyrSubdIntersectionVertex* end = side == 0 ? a : b;
      KyrSubdHomogenizationInterval* own = side == 0 ? ia : ib;
      KyrSubdHomogenizationInterval* other = side == 0 ? ib : ia;
      KyrSubdArrayIntersectionVertexP& selected = side == 0 ? sa : sb;
      KyrSubdArrayIntersectionVertexP& later = side == 0 ? sb : sa;
      KyrRawCollint& laterValues = side == 0 ? valuesB : valuesA;
      KyrSubdIntersectionVertex* found = nullptr;
      if (!KyrSubdOccurence::IsLive(end)) KyrSubdBlockThrowInternalError();
      if (selected.GetCount() == 0) {
        HomogenizeEnd(end, twinEdge, twin, vertices, found);
        continue;
      }
      for (int k = 0; k < selected.GetCount(); ++k) {
        KyrSubdIntersectionVertex* q = selected[k];
        if (!KyrSubdOccurence::IsLive(q)) KyrSubdBlockThrowInternalError();
        int status = 0;
        KyrSubdHomogenizationInterval* r = KyrSubdIntersectionVertex::HomogenizeWithReport(
            q, nullptr, end, this, twin, vertices, status);
        if (r && r == own) met[side] = true;
        if (r && r == other) met[1 - side] = true;
        if (status == KyrSubdBooleanTrue) {
          HomogenizeEnd(end, twinEdge, twin, vertices, found);
          continue;
        }
        if (status != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
        KyrSubdIntersectionVertex* replaced = nullptr;
        q->InsertInHomogenizationTable(twin, replaced);
        if (replaced) {
          if (vertices) vertices->Remove(replaced);
          twinCuttings->Remove(replaced);
          const int at = sb.Find(replaced);
          RemoveSelected(sb, valuesB, replaced);
          if (side == 1 && at >= 0 && at <= k) --k;
          Collect(replaced);
        }
        if (!r && !met[side] && own->InfLimit == end) {
          KyrSubdIntersectionVertex* report = end->FindReportOnEdge(twinEdge);
          HomogenizeEnd(end, twinEdge, twin, vertices, found);
          if (found && report) RemoveSelected(later, laterValues, report);
        }
        twinCuttings->Remove(q);
      }
    }
    sa.RemoveAllFrom(0);
    sb.RemoveAllFrom(0);
  }
}

void KyrSubdHomogenizationTable::TransferRemaining(KyrSubdEdge* twinEdge,
                                                   KyrSubdArrayIntersectionVertexP* twinCuttings,
                                                   KyrSubdHomogenizationTable* twin,
                                                   KyrSubdArrayIntersectionVertexP* vertices,
                                                   KyrSubdTransferContext& context) {
  for (int i = 0; i < twinCuttings->GetCount();) {
    KyrSubdIntersectionVertex* x = (*twinCuttings)[i];
    if (!KyrSubdOccurence::IsLive(x)) KyrSubdBlockThrowInternalError();
    if (x->IsPointSolution() == KyrSubdBooleanTrue) {
      ++i;
      continue;
    }
    KyrSubdIntersectionVertex* found = nullptr;
    KyrSubdHomogenizationInterval* confusion = nullptr;
    KyrSubdBoolean status = KyrSubdBooleanUnset;
    KyrSubdIntersectionVertex::HomogenizeCuttings(x, nullptr, ReferenceEdge, twinEdge, twin, this,
                                                  vertices, found, confusion, status, -1);
    if (!found && !confusion) {
      if (status == KyrSubdBooleanTrue) {
        KyrSubdIntersectionVertex* report = x->FindReportOnEdge(ReferenceEdge);
        if (!KyrSubdOccurence::IsLive(report)) KyrSubdBlockThrowInternalError();
        if (context.Second.Find(report) < 0) Collect(report);
      }
      ++i;
      continue;
    }
    KyrSubdIntersectionVertex* replaced = nullptr;
    x->InsertInHomogenizationTable(twin, replaced);
    twinCuttings->RemoveByIndex(i);
    if (replaced) {
      const int at = twinCuttings->Find(replaced);
      if (at >= 0) {
        twinCuttings->RemoveByIndex(at);
        if (at < i) --i;
      }
      if (vertices) vertices->Remove(replaced);
      context.Second.Remove(replaced);
      Collect(replaced);
    }
  }
}

// ---- Pairing of twin tables -------------------------------------------------------------------

namespace {

// Whether the confusion of `interval`, whose two limits stand for the model vertex `vertex`,
// runs round its support from that vertex back to it: a circle closed on its one vertex whose
// whole turn is confused. Its two end points lie at one position within twice the larger of the
// resolution and the vertex's gap, while its length along the support is more than that. Ends
// that lie apart, or without points to measure them by, give false.
bool RunsRoundItsSupport(KyrSubdHomogenizationInterval* interval, KyrVqVertex* vertex) {
  KyrSubdConfusedEdge* confusion = interval->Confusion;
  if (!KyrSubdOccurence::IsLive(confusion)) return false;
  KyrSubdBoundingVertex* start = confusion->GetStart();
  KyrSubdBoundingVertex* end = confusion->GetEnd();
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end)) return false;
  KyrPointOnEdgeCurve* from = start->GetPOEC();
  KyrPointOnEdgeCurve* to = end->GetPOEC();
  if (!from || !to || from == to || !confusion->RetrieveCurve()) return false;
  const double gap = vertex ? vertex->ComputeGap() : 0.0;
  const double tolerance = 2.0 * std::max(GetFactoryResolution(), gap);
  if (from->GetMathPoint().DistanceTo(to->GetMathPoint()) > tolerance) return false;
  return confusion->ComputeLength() > tolerance;
}

// An interval from one model vertex to itself stands for a zone without length, unless its
// confusion is a whole turn of a closed support.
bool Degenerate(KyrSubdHomogenizationInterval* interval) {
  KyrSubdIntersectionVertex* a = interval->InfLimit;
  KyrSubdIntersectionVertex* b = interval->SupLimit;
  if (!KyrSubdOccurence::IsLive(a) || !KyrSubdOccurence::IsLive(b))
    KyrSubdBlockThrowInternalError();
  if (a->GetVqVertex() != b->GetVqVertex()) return false;
  return !RunsRoundItsSupport(interval, a->GetVqVertex());
}

bool OnVertex(KyrSubdIntersectionVertex* limit) {
  const KyrSubdBoolean answer = limit->GetIsoDimContainer();
  if (answer == KyrSubdBooleanTrue) return true;
  if (answer == KyrSubdBooleanFalse) return false;
  KyrSubdBlockThrowInternalError();
}

// `edge` and its twin leave the session's array of created occurrences, which every
// intersection edge joins when it is made: the steps that read that array after this one must
// not take up an edge whose confusion collapses here.
void ForgetIntersectionEdges(KyrSubdIntersectionEdge* edge) {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdArrayOccurenceP* created = parameters ? parameters->_OutputOccurences : nullptr;
  if (!created) return;
  for (KyrSubdOccurence* gone :
       {static_cast<KyrSubdOccurence*>(edge), static_cast<KyrSubdOccurence*>(edge->GetInter())}) {
    const int at = gone ? created->Find(gone) : -1;
    if (at >= 0) created->RemoveByIndex(at);
  }
}

// A confused edge along `reference` for a zone from `a` to `b` (two vertices of one model vertex)
// that has none: point solutions let go of their links first, each end's limit takes the corner
// that its vertex's pattern gives, and the two vertices leave `vertices`.
KyrSubdConfusedEdge* CreateDegenerateConfusion(KyrSubdEdge* reference, KyrSubdIntersectionVertex* a,
                                               KyrSubdIntersectionVertex* b,
                                               KyrSubdArrayIntersectionVertexP* vertices) {
  if (!KyrSubdOccurence::IsLive(reference)) KyrSubdBlockThrowInternalError();
  for (KyrSubdIntersectionVertex* v : {a, b})
    if (v->IsPointSolution() == KyrSubdBooleanTrue) v->UnlinkAll();
  const int cornerA = KyrSubdIntersectionVertex::GetCornerPattern(a);
  const int cornerB = KyrSubdIntersectionVertex::GetCornerPattern(b);
  if (cornerA < 0 || cornerA > 3 || cornerB < 0 || cornerB > 3) KyrSubdBlockThrowInternalError();
  auto* confusion = new KyrSubdConfusedEdge;
  confusion->CreateLimitVerticesWithSides(reference->RetrieveCurve(), a, b, cornerA, cornerB,
                                          KyrSubdBooleanTrue, KyrSubdBooleanUnset);
  reference->LinkIsoDimContent(confusion, 0);
  if (vertices) {
    for (KyrSubdIntersectionVertex* v : {a, b}) {
      const int at = vertices->Find(v);
      if (at >= 0) vertices->RemoveByIndex(at);
    }
  }
  return confusion;
}

// `moving` (off any vertex, on `ownEdge`) goes onto the vertex of `ownEdge` that matches the
// vertex `staying` lies on (an end of `otherEdge`), and the two share one point.
void MoveOntoMatchingVertex(KyrSubdIntersectionVertex* moving, KyrSubdEdge* ownEdge,
                            KyrSubdIntersectionVertex* staying, KyrSubdEdge* otherEdge) {
  KyrSubdOccurence* container = staying->GetContainer();
  KyrSubdBoundingVertex* w = container ? container->CastToBoundingVertex() : nullptr;
  if (!KyrSubdOccurence::IsLive(w)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* target = w->ComputeOriVsEdge(otherEdge, ownEdge);
  if (!KyrSubdOccurence::IsLive(target)) KyrSubdBlockThrowInternalError();
  if (KyrSubdOccurence* own = moving->GetContainer()) own->UnlinkLowerDimContent(moving, 0);
  target->LinkIsoDimContent(moving, 0);
  KyrSubdIntersectionVertex::MergePoints(moving, staying);
}

KyrSubdBoundingEdge* AsBoundingEdge(KyrSubdEdge* edge) {
  KyrSubdBoundingEdge* bounding = edge->CastToBoundingEdge();
  if (!bounding) KyrSubdBlockThrowInternalError();
  return bounding;
}

// Whether the edge domain of `edge` is a loop located full (2).
bool OnFullLoop(KyrSubdEdge* edge, bool& isLoop) {
  KyrVqEdgeDomain* domain = edge->RetrieveEdgeDomain();
  KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
  isLoop = loop != nullptr;
  return loop && loop->GetLocation() == KyrLocationFull;
}

// `missing` reported onto `edge` from `present` (on the twin): the new confused edge joins the
// ring of `present` and stands for `interval`.
void ReportOneSided(KyrSubdEdge* edge, KyrSubdConfusedEdge* present, int orientation,
                    KyrSubdHomogenizationInterval* interval) {
  KyrSubdConfusedEdge* made = AsBoundingEdge(edge)->ReportConfusion(
      present, static_cast<KyrSubdBoolean>(orientation), KyrSubdBooleanTrue);
  if (!KyrSubdOccurence::IsLive(made)) KyrSubdBlockThrowInternalError();
  present->CheckReportCycle();
  KyrSubdConfusedEdge::MergeConfusionRings(present, made);
  interval->Confusion = made;
}

}  // namespace

namespace {

// The confusion limit vertex at `end` of a confused edge leaves the corner of its limit that
// holds it; a limit that holds it in no corner is broken.
void UnbindFromCorner(KyrSubdBoundingVertex* end) {
  KyrSubdConfusionLimitVertex* limit = dynamic_cast<KyrSubdConfusionLimitVertex*>(end);
  if (!KyrSubdOccurence::IsLive(limit)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* vertex = limit->GetLimit();
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  for (int corner = 0; corner < 4; ++corner) {
    if (vertex->GetSetConfusionLimit(corner) != limit) continue;
    vertex->UnlinkConfusionLimit(corner);
    return;
  }
  KyrSubdBlockThrowInternalError(0x2000c);
}

}  // namespace

void KyrSubdHomogenizationTable::CleanDegenerateForHealing() {
  for (int i = 0; i < Intervals.GetCount();) {
    KyrSubdHomogenizationInterval* interval = At(i);
    if (!Degenerate(interval)) {
      ++i;
      continue;
    }
    KyrSubdIntersectionVertex* a = interval->InfLimit;
    KyrSubdIntersectionVertex* b = interval->SupLimit;
    a->GetVqVertex()->PropagateMultiConfusedOnCutting(KyrSubdBooleanTrue);
    const bool ia = OnVertex(a);
    const bool ib = OnVertex(b);
    // The zone shrunk to one model vertex loses its confusion.
    if (KyrSubdConfusedEdge* confusion = interval->Confusion) {
      KyrSubdOccurence* container = confusion->GetContainer();
      KyrSubdIntersectionEdge* inter = container ? container->CastToIntersectionEdge() : nullptr;
      // Only a confused edge or an intersection edge holds the zone in a multi-confusion; the
      // edge the zone lies on holds it in none.
      const bool multi = container && (container->IsCE() == KyrSubdBooleanTrue || inter);
      if (!multi) {
        confusion->Isolate();
      } else if (container->IsCE() == KyrSubdBooleanTrue) {
        // The confused edges reported from the container stand for the same zone: they go with
        // it, the zone's own confused edge after them.
        std::vector<KyrSubdConfusedEdge*> chain;
        for (KyrSubdConfusedEdge* link = container->CastToConfusedEdge(); link;
             link = link->GetReport()) {
          if (std::find(chain.begin(), chain.end(), link) != chain.end()) break;
          chain.push_back(link);
        }
        for (KyrSubdConfusedEdge* link : chain) {
          if (link == confusion || !KyrSubdOccurence::IsLive(link)) continue;
          link->Isolate();
          KyrSubdOccurence* gone = link;
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
        }
        confusion->Isolate();
      } else if (inter) {
        UnbindFromCorner(confusion->GetStart());
        UnbindFromCorner(confusion->GetEnd());
        a->UnlinkBoundingVertices();
        b->UnlinkBoundingVertices();
        // A twin whose confused edge has no other edge reported from it holds the zone alone:
        // the two intersection edges stop being twins.
        KyrSubdIntersectionEdge* twin = inter->GetInter();
        KyrSubdEdge* twinConfused = twin ? twin->GetConfusedEdge() : nullptr;
        KyrSubdConfusedEdge* twinCE = twinConfused ? twinConfused->CastToConfusedEdge() : nullptr;
        if (twinCE && !twinCE->GetReport()) {
          inter->SetInter(nullptr);
          twin->SetInter(nullptr);
        }
        confusion->DestroyUselessIntersectionVertices();
        confusion->Destroy(nullptr);
      }
      KyrSubdOccurence* dead = confusion;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
      interval->Confusion = nullptr;
      interval->ToHomogenize = KyrSubdBooleanFalse;
    }
    if (!ia) {
      if (ib) {
        ++i;
        continue;
      }
      // Both limits inside the edge: one of them stands for both.
      const KyrSubdBoolean ha = a->HasConfusionLimit();
      const KyrSubdBoolean hb = b->HasConfusionLimit();
      KyrSubdIntersectionVertex* kept = a;
      KyrSubdIntersectionVertex* gone = b;
      if (ha == KyrSubdBooleanFalse && hb == KyrSubdBooleanTrue) {
        kept = b;
        gone = a;
      } else if (ha == KyrSubdBooleanTrue && hb == KyrSubdBooleanTrue) {
        if (a->EliminateRedundancy(KyrSubdSession::SafeGetConfig(), b) != 2)
          KyrSubdBlockThrowInternalError();
      } else if (hb != KyrSubdBooleanFalse ||
                 (ha != KyrSubdBooleanFalse && ha != KyrSubdBooleanTrue)) {
        KyrSubdBlockThrowInternalError();
      }
      ReplaceLimit(gone, kept);
      gone->Isolate();
      KyrSubdOccurence* dead = gone;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
      RemoveInterval(interval);
      continue;
    }
    // A on a vertex: the interval goes when both limits lie on vertices of one model cell.
    KyrSubdOccurence* va = a->GetContainer();
    KyrSubdOccurence* vb = b->GetContainer();
    if (ib && va && vb && va->GetClass() == vb->GetClass()) {
      RemoveInterval(interval);
      continue;
    }
    ++i;
  }
}

void KyrSubdHomogenizationTable::AbsorbDegenerateIntervals(
    KyrSubdEdge* twinEdge, KyrSubdArrayIntersectionVertexP* vertices) {
  if (Intervals.GetCount() == 0) {
    if (!Singleton) return;
    if (!KyrSubdOccurence::IsLive(Singleton)) KyrSubdBlockThrowInternalError();
    if (OnVertex(Singleton)) return;
    const int location = Singleton->GetCuttingKind();
    if (location != 1 && location != 2) return;
    // A lone vertex at an end of the edge: a vertex already at that end may take it over;
    // otherwise it goes onto the end vertex.
    KyrSubdBoundingVertex* end =
        location == 1 ? ReferenceEdge->GetStart() : ReferenceEdge->GetEnd();
    if (!KyrSubdOccurence::IsLive(end)) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* lone = Singleton;
    std::vector<KyrSubdOccurence*> there;
    for (int i = 0; i < end->GetIsoDimContentsCount(); ++i)
      there.push_back(end->GetIsoDimContents()->Data()[i]);
    for (KyrSubdOccurence* content : there) {
      if (!content) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionVertex* y = content->CastToIntersectionVertex();
      if (!y) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionVertex* other = y;
      const int answer = lone->MergeInto(other, this);
      if (answer == 2) {
        KyrSubdIntersectionVertex::MergePoints(lone, y);
        lone->Isolate();
        KyrSubdOccurence* dead = lone;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
        Singleton = y;
        return;
      }
      if (answer != 1) KyrSubdBlockThrowInternalError();
      if (other) KyrSubdIntersectionVertex::MergePoints(lone, other);
    }
    if (KyrSubdOccurence* own = lone->GetContainer()) own->UnlinkLowerDimContent(lone, 0);
    end->LinkIsoDimContent(lone, 0);
    return;
  }
  // A zone from one model vertex to itself has no length: its confusion (or a new one made for
  // a zone without) collapses onto one vertex and goes, and so does the interval.
  for (int i = 0; i < Intervals.GetCount();) {
    KyrSubdHomogenizationInterval* interval = At(i);
    if (!Degenerate(interval)) {
      ++i;
      continue;
    }
    KyrSubdIntersectionVertex* a = interval->InfLimit;
    KyrSubdIntersectionVertex* b = interval->SupLimit;
    KyrSubdConfusedEdge* confusion = interval->Confusion;
    if (confusion) {
      if (!KyrSubdOccurence::IsLive(confusion)) KyrSubdBlockThrowInternalError();
      KyrSubdOccurence* container = confusion->GetContainer();
      if (KyrSubdIntersectionEdge* inter =
              container ? container->CastToIntersectionEdge() : nullptr)
        ForgetIntersectionEdges(inter);
    } else if (a != b) {
      confusion = CreateDegenerateConfusion(ReferenceEdge, a, b, vertices);
    }
    if (confusion) {
      confusion->ReduceDegenerateConfusion(this, a, b, twinEdge, vertices);
      confusion->DestroyUselessIntersectionVertices();
      confusion->Destroy(nullptr);
      KyrSubdOccurence* dead = confusion;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
      interval->Confusion = nullptr;
    }
    RemoveInterval(interval);
  }
}

void KyrSubdHomogenizationTable::SetConfusionEdgesOnBoundary() {
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    KyrSubdHomogenizationInterval* interval = At(i);
    if (!interval) KyrSubdBlockThrowInternalError();
    KyrSubdConfusedEdge* confusion = interval->Confusion;
    if (!confusion) continue;
    if (!KyrSubdOccurence::IsLive(confusion)) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* container = confusion->GetContainer();
    KyrSubdIntersectionEdge* carrier = container ? container->CastToIntersectionEdge() : nullptr;
    if (!carrier) continue;
    constexpr int32_t kUnknown = 4;
    KyrSubdIntersectionEdge* twin = carrier->GetInter();
    if (twin) {
      // A twin held by no face but by its own confused edge lies on the boundary as well: both
      // confusions are flattened there.
      if (twin->GetIsoDimContainer() == KyrSubdBooleanTrue) {
        KyrSubdEdge* confused = twin->GetConfusedEdge();
        KyrSubdConfusedEdge* twinConfusion = confused ? confused->CastToConfusedEdge() : nullptr;
        if (!KyrSubdOccurence::IsLive(twinConfusion)) KyrSubdBlockThrowInternalError();
        confusion->SetFlattenedState(1);
        twinConfusion->SetFlattenedState(1);
        twinConfusion->SetSecondState(0);
      }
      twin->SetPositions(kUnknown, kUnknown, kUnknown, kUnknown);
    }
    carrier->SetPositions(kUnknown, kUnknown, kUnknown, kUnknown);
  }
}

KyrSubdBoolean KyrSubdHomogenizationTable::HomogenizeWithTwin(
    KyrSubdHomogenizationTable* twin, KyrSubdEdge* e0, KyrSubdEdge* e1, int orientation,
    KyrSubdArrayOccurenceP* occurrences, KyrSubdArrayIntersectionVertexP* vertices) {
  (void)occurrences;
  if (!twin || !KyrSubdOccurence::IsLive(e0) || !KyrSubdOccurence::IsLive(e1))
    KyrSubdBlockThrowInternalError();
  const bool healing = OperationKind() == KyrSubdOperationHealing;
  if (healing) {
    CleanDegenerateForHealing();
    twin->CleanDegenerateForHealing();
  } else {
    AbsorbDegenerateIntervals(e1, vertices);
    twin->AbsorbDegenerateIntervals(e0, vertices);
  }
  FillGaps();
  twin->FillGaps();
  if (Intervals.GetCount() != twin->Intervals.GetCount()) {
    CloseTheTurnLike(this, twin);
    CloseTheTurnLike(twin, this);
  }

  const int n0 = Intervals.GetCount();
  const int n1 = twin->Intervals.GetCount();
  if (n0 != n1) {
    KyrVqCell* model = e0->GetClass();
    KyrOrxOutput::GetOut() << "Homogeneisation sur bord [" << (model ? model->GetTag() : 0)
                           << "] KO : Nb intervalles incoherent (" << n0 << " / " << n1 << ")"
                           << "\n";
    KyrSubdBlockThrowInternalError();
  }

  if (n0 == 0) {
    KyrSubdIntersectionVertex* s0 = Singleton;
    KyrSubdIntersectionVertex* s1 = twin->Singleton;
    if (!s0 || !s1) return KyrSubdBooleanTrue;
    if (!KyrSubdOccurence::IsLive(s0) || !KyrSubdOccurence::IsLive(s1))
      KyrSubdBlockThrowInternalError();
    const bool on0 = OnVertex(s0);
    const bool on1 = OnVertex(s1);
    if (!on0 && on1) MoveOntoMatchingVertex(s0, e0, s1, e1);
    if (on0 && !on1) MoveOntoMatchingVertex(s1, e1, s0, e0);
    return KyrSubdBooleanTrue;
  }
  // Intervals are paired one to one only along or against each other; an unset relative
  // orientation gives no pairing.
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError(0x20006);

  KyrSubdArrayIntervalP apart0, apart1;
  for (int i = 0; i < n0; ++i) {
    KyrSubdHomogenizationInterval* i0 = At(i);
    KyrSubdHomogenizationInterval* i1 = twin->At(orientation == 1 ? i : n1 - 1 - i);
    KyrSubdConfusedEdge* c0 = i0->Confusion;
    KyrSubdConfusedEdge* c1 = i1->Confusion;
    if (!c0 && !c1) {
      apart0.Add(i0);
      apart1.Add(i1);
    } else if (!c0) {
      if (!KyrSubdOccurence::IsLive(c1)) KyrSubdBlockThrowInternalError();
      ReportOneSided(e0, c1, orientation, i0);
    } else if (!c1) {
      if (!KyrSubdOccurence::IsLive(c0)) KyrSubdBlockThrowInternalError();
      ReportOneSided(e1, c0, orientation, i1);
    } else {
      if (!KyrSubdOccurence::IsLive(c0) || !KyrSubdOccurence::IsLive(c1))
        KyrSubdBlockThrowInternalError();
      bool ringTest = true;
      if (!AsBoundingEdge(e0)->RetrieveCommonShell(AsBoundingEdge(e1))) {
        bool loop0 = false, loop1 = false;
        const bool full0 = OnFullLoop(e0, loop0);
        const bool full1 = OnFullLoop(e1, loop1);
        ringTest = loop0 ? !full0 : !(loop1 && full1);
      }
      // Two confusions of one stretch not yet known to each other's ring: they come to share
      // one class and one report ring.
      if (ringTest && !c0->FindInRingBySupport(e1) && !c1->FindInRingBySupport(e0))
        c0->HomogenizeConfusions(c1, this);
    }
    if (healing && i0->Confusion && i1->Confusion) {
      KyrVqCell* m0 = i0->Confusion->GetClass();
      KyrVqCell* m1 = i1->Confusion->GetClass();
      KyrVqEdge* model = m0 ? m0->CastToEdge() : nullptr;
      if (!model || m0 != m1) KyrSubdBlockThrowInternalError();
      model->CheckReportCycle(KyrSubdBooleanTrue);
    }
  }
  for (int i = 0; i < apart0.GetCount(); ++i) RemoveInterval(apart0[i]);
  for (int i = 0; i < apart1.GetCount(); ++i) twin->RemoveInterval(apart1[i]);
  return KyrSubdBooleanTrue;
}
