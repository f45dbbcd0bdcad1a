// Reports between intersection vertices: two vertices found at one place are reported onto the
// edges of a pair, so that all copies of the point share one report ring and one model vertex.

#include <memory>
#include <utility>

#include "KyrConfusionPtOnSurPtOnSur.h"
#include "KyrMathDirection.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrCrvParam.h"
#include "KyrCrvLimits.h"

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionLevels.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdIntersectionVertex_CouplingNeeds.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdReportIntError.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// Reports the two vertices of a pair onto each other's edges and brings their model vertices
// together. ComputeReport picks the treatment from three things: whether the model vertices
// already agree, whether an edge-curve record joins the pair, and whether each vertex sits on a
// vertex or inside an edge. It shares ReportPair and CompareReportSides with TestReport, which
// makes the same reports and then removes those it created. The status flags of PairReport carry
// the difference between a new report and one that stood before. Levels and operation type come
// from the session's parameters, without which ComputeReport raises.
bool Live(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// The level the session's configuration gives for `name` (0 without session or configuration).
int LevelOf(const char* name) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) return 0;
  return parameters->_SoftwareConfiguration->GetOrxLevel(name);
}

// 1 on a vertex, -1 inside an edge; any other answer raises.
int Iso(KyrSubdIntersectionVertex* v) {
  const KyrSubdBoolean answer = v->GetIsoDimContainer();
  if (answer == KyrSubdBooleanTrue) return 1;
  if (answer == KyrSubdBooleanFalse) return -1;
  KyrSubdBlockThrowInternalError();
}

// The report of a pair: each vertex onto the edge of the pair it does not lie on, with the
// other vertex as the other end.
struct PairReport {
  // The edges FindReportEdge chose for v0 (e0) and for v1 (e1), null when it gave none.
  KyrSubdEdge* e0 = nullptr;
  KyrSubdEdge* e1 = nullptr;
  // The vertices that stand for v0 on e0 and for v1 on e1. They stay null when the chosen edge is
  // neither edge of the pair.
  KyrSubdIntersectionVertex* t0 = nullptr;
  KyrSubdIntersectionVertex* t1 = nullptr;
  // TRUE when this call made the report instead of finding one in place. Code that undoes reports
  // deletes a target under this flag alone, so that older vertices survive.
  KyrSubdBoolean s0 = KyrSubdBooleanFalse;
  KyrSubdBoolean s1 = KyrSubdBooleanFalse;
};

// Both target edges are chosen before the first report is made, so the report of v0 cannot
// influence the choice for v1. The edge of the pair that is not the target is passed as the one
// the vertex is cut on: if e0 is b, v0 is reported onto b with a as the other edge.
PairReport ReportPair(KyrSubdIntersectionVertex* v0, KyrSubdIntersectionVertex* v1,
                      KyrSubdEdge* a, KyrSubdEdge* b) {
  PairReport report;
  report.e0 = v0->FindReportEdge(a, b);
  report.e1 = v1->FindReportEdge(a, b);
  if ((!report.e0 || !report.e1) &&
      LevelOf("Orx_Versionning_Projection_NoThrowAdequatReceiver") >=
          KyrSubdNoThrowAdequatReceiverThreshold()) {
    KyrSubdBlockThrowInternalError();
  }
  if (report.e0 == a || report.e0 == b) {
    report.t0 = KyrSubdCouplingReportOnEdgeCurve(report.e0, v0, v1, report.e0 == a ? b : a,
                                                 report.s0);
  }
  if (report.e1 == a || report.e1 == b) {
    report.t1 = KyrSubdCouplingReportOnEdgeCurve(report.e1, v1, v0, report.e1 == a ? b : a,
                                                 report.s1);
  }
  return report;
}

// Joins the rings of two vertices found at one place and makes them share one point.
void JoinAsOne(KyrSubdIntersectionVertex* v0, KyrSubdIntersectionVertex* v1) {
  v0->MergeReportRings(v1);
  KyrSubdIntersectionVertex::MergePoints(v0, v1);
}

void Touch(KyrSubdEdge* edge) {
  if (KyrVqCell* cell = edge->GetClass()) cell->SetTouched(true);
}

}  // namespace

namespace {

// The projection direction kept by the first projection record of `v`, null when it has none.
const KyrMathDirection* FirstProjectionDirection(KyrSubdIntersectionVertex* v) {
  KyrSubdArrayProjectionDataP* sources = v->GetProjectionSources();
  if (!sources || sources->GetCount() == 0) return nullptr;
  KyrSubdProjectionData* record = (*sources)[0];
  if (!record) KyrSubdBlockThrowInternalError();
  // A null record is an internal error, but a record whose source is not a confused edge merely
  // gives no direction, so callers can receive null even for a projected vertex.
  KyrSubdOccurence* source = record->GetConfusedEdge();
  KyrSubdConfusedEdge* confused = source ? source->CastToConfusedEdge() : nullptr;
  return confused ? confused->GetProjectionDirection() : nullptr;
}

bool HasProjectionSources(KyrSubdIntersectionVertex* v) {
  KyrSubdArrayProjectionDataP* sources = v->GetProjectionSources();
  return sources && sources->GetCount() > 0;
}

// Two vertices each reported on the other's edge by other vertices: the part of the edge that
// holds the first one between the two computed results projects onto one point. The two become
// a report ring of their own, and that part of the edge becomes a degenerate projection datum
// whose ends share the model vertices of the results.
void DegenerateProjection(KyrSubdIntersectionVertex* v0, KyrSubdIntersectionVertex* v1,
                          KyrSubdEdgeCurveComputation* record) {
  // At least one of the two must come from a projection, because the direction of the datum is
  // read from their projection records.
  if (!HasProjectionSources(v0) && !HasProjectionSources(v1)) KyrSubdBlockThrowInternalError();
  // The old rings are dropped before the merge; otherwise the vertices already reported with v0 or
  // v1 would come along into the new ring.
  v0->ClearReportRing();
  v1->ClearReportRing();
  v0->MergeReportRings(v1);
  KyrSubdEdge* holder = record->GetHolderFor(v0);
  // Without an edge holding v0 there is no part to turn into a datum; the joined ring is all that
  // remains of the call.
  if (!holder) return;
  const KyrMathDirection* direction = FirstProjectionDirection(v0);
  // The direction of v0 has priority; v1 is consulted only when v0 has no projection records at
  // all, not when its direction is null.
  if (!HasProjectionSources(v0)) direction = FirstProjectionDirection(v1);
  KyrSubdVertex* results[2] = {record->GetResultFor(v0), record->GetResultFor(v1)};
  KyrSubdIntersectionVertex* ends[2] = {nullptr, nullptr};
  KyrCrvParam params[2];
  for (int i = 0; i < 2; ++i) {
    if (!KyrSubdOccurence::IsLive(results[i])) KyrSubdBlockThrowInternalError();
    ends[i] = results[i]->CastToIntersectionVertex();
    if (!ends[i]) KyrSubdBlockThrowInternalError();
    ends[i]->GetParameterOnEdge(holder, params[i], 0);
  }
  // Orders the results along the holder, whatever order the vertices came in. With parameters 0.8
  // for v0 and 0.3 for v1, low is 1 and high is 0, so the limits run from 0.3 to 0.8. Equal
  // parameters keep v0 first.
  const int low = params[0].GetParam() <= params[1].GetParam() ? 0 : 1;
  const int high = 1 - low;
  KyrCrvLimits limits(params[low], params[high]);
  KyrSubdBoundingEdge* edge = holder->CastToBoundingEdge();
  if (!edge) KyrSubdBlockThrowInternalError();
  KyrSubdConfusedEdge* datum = edge->CreateDegenerateProjectionResultData(v0, direction, &limits);
  if (!KyrSubdOccurence::IsLive(datum)) KyrSubdBlockThrowInternalError();
  // Side 1 of the datum is matched with the result at the lower parameter and side -1 with the one
  // at the higher, which is why the loop goes through order and not directly through ends.
  const int sides[2] = {1, -1};
  const int order[2] = {low, high};
  for (int k = 0; k < 2; ++k) {
    KyrVqVertex* cell = ends[order[k]]->GetVqVertex();
    KyrSubdIntersectionVertex* limit = datum->GetExtremityLimit(sides[k]);
    KyrVqVertex* at = limit ? limit->GetVqVertex() : nullptr;
    // Merging is skipped when either end has no model vertex or both already share it.
    if (cell && at && cell != at) KyrSubdMergeVertexCells(cell, at);
  }
}

}  // namespace

// A non-null result comes only from BuildCouplingEdge, when the record holds a computed curve.
// Null is the normal answer on the other paths and does not signal failure, since failures raise.
KyrSubdIntersectionEdge* KyrSubdIntersectionVertex::ComputeReport(
    KyrSubdIntersectionVertex* v0, KyrSubdIntersectionVertex* v1, KyrSubdEdge* a, KyrSubdEdge* b,
    KyrSubdEdgeCurveComputation* record, int option, int flag,
    KyrSubdArrayIntersectionVertexP* vertices) {
  if (!Live(v0) || !Live(v1) || !Live(a) || !Live(b)) KyrSubdBlockThrowInternalError();
  if (!KyrSubdSession::GetParameters()) KyrSubdBlockThrowInternalError();
  // Both edges are marked before any case is chosen, so they count as touched even when the call
  // returns early.
  Touch(a);
  Touch(b);
  KyrVqCell* cell = a->GetClass();
  if (KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr) KyrSubdCuttingTouchEdge(model);
  const bool hasResult = record && record->GetComputedEdgeCurve();
  if (!hasResult) MarkPotentialMissing(v0, v1, a, b, vertices);

  KyrVqVertex* m0 = v0->GetVqVertex();
  KyrVqVertex* m1 = v1->GetVqVertex();
  const int i0 = Iso(v0);
  const int i1 = Iso(v1);
  // Two null model vertices also compare equal and take this branch, unlike in TestReport, which
  // asks for a non-null one.
  if (m0 == m1) {
    if (i0 == 1 && i1 == 1) {
      ReportPair(v0, v1, a, b);
      MergePoints(v0, v1);
      return nullptr;
    }
    KyrSubdOccurence* c0 = v0->GetContainer();
    KyrSubdOccurence* c1 = v1->GetContainer();
    // With one vertex on a vertex, or both in the same container, the two reports suffice: the
    // model vertex is already common and the points are not merged.
    if (i0 == 1 || i1 == 1 || c0 == c1) {
      ReportPair(v0, v1, a, b);
      return nullptr;
    }
    // Both vertices are now inside different edges, so each container is cast to an edge. r0 is
    // what stands for v0 on the edge of v1, and r1 the reverse.
    KyrSubdIntersectionVertex* r0 = v0->FindReportOnEdge(c1->CastToEdge());
    KyrSubdIntersectionVertex* r1 = v1->FindReportOnEdge(c0->CastToEdge());
    KyrSubdBoolean status = KyrSubdBooleanFalse;
    // With neither report present the vertices join directly; with one present only the missing
    // one is made; with both present nothing is left to do.
    if (!r0 && !r1) {
      JoinAsOne(v0, v1);
    } else if (!r0) {
      KyrSubdCouplingReportOnEdgeCurve(c1->CastToEdge(), v0, nullptr, c0->CastToEdge(), status);
    } else if (!r1) {
      KyrSubdCouplingReportOnEdgeCurve(c0->CastToEdge(), v1, nullptr, c1->CastToEdge(), status);
    }
    return nullptr;
  }
  KyrSubdOccurence* c0 = v0->GetContainer();
  KyrSubdOccurence* c1 = v1->GetContainer();
  if (record) {
    // Different model vertices joined by an edge-curve computation.
    if (record->GetOtherInput(v0) != v1 || record->GetOtherInput(v1) != v0) {
      KyrSubdBlockThrowInternalError();
    }
    const bool bothPointSolutions = v0->IsPointSolution() == KyrSubdBooleanTrue &&
                                    v1->IsPointSolution() == KyrSubdBooleanTrue;
    if (hasResult) {
      // Under flag 1 two point solutions get no coupling edge, and they also stay in the pending
      // list because the return comes before the removal.
      if (flag == 1 && bothPointSolutions) return nullptr;
      // The point solutions joined leave the session's pending list: the coupling edge now
      // carries them.
      if (KyrSubdArrayOccurenceP* pending = KyrSubdSession::GetParameters()->_CurrentOccurences)
        for (KyrSubdIntersectionVertex* v : {v0, v1})
          if (v->IsPointSolution() == KyrSubdBooleanTrue) pending->Remove(v);
      KyrSubdIntersectionEdge* coupling = BuildCouplingEdge(v0, v1, record, b, a, option);
      // A vertex on a vertex is registered at the corner its bounding vertex starts.
      for (KyrSubdIntersectionVertex* v : {v0, v1}) {
        // Liveness is tested again here because BuildCouplingEdge has run since the check at the
        // top.
        if (!Live(v) || v->GetIsoDimContainer() != KyrSubdBooleanTrue) continue;
        KyrSubdOccurence* container = v->GetContainer();
        KyrSubdBoundingVertex* at = container ? container->CastToBoundingVertex() : nullptr;
        if (!Live(at)) KyrSubdBlockThrowInternalError();
        KyrSubdBoundingVertex* adjacent = at->GetAdjacentVertex();
        if (Live(adjacent)) adjacent->ManageCorner(v, at);
      }
      return coupling;
    }
    if (i0 == 1 && i1 == 1) {
      ReportPair(v0, v1, a, b);
      // The points become one only when both containers belong to the same model cell; the reports
      // are made either way.
      if (c0 && c1 && c0->GetClass() == c1->GetClass()) MergePoints(v0, v1);
      return nullptr;
    }
    if (i0 == -1 && i1 == -1 && c0 != c1) {
      // The existing reports are looked up before the model vertices merge, so r0 and r1 describe
      // the state the pair arrived in.
      KyrSubdIntersectionVertex* r0 = v0->FindReportOnEdge(c1->CastToEdge());
      KyrSubdIntersectionVertex* r1 = v1->FindReportOnEdge(c0->CastToEdge());
      if (!m0 || !m1) KyrSubdBlockThrowInternalError();
      const int level = LevelOf("Orx_Versionning_GeodesicParallel_ReportInit");
      // The linked edges of both model vertices, taken before the merge, for the homogenisation
      // marks below.
      KyrSubdArrayEdgeP linked0;
      KyrSubdArrayEdgeP linked1;
      // Marks are considered only if neither vertex is reported yet. Otherwise both lists stay
      // empty.
      const bool marks = !r0 && !r1 && level >= KyrOrxVersionLevel_Boolean_HomogenizeInCoupling;
      if (marks) {
        CollectLinkedEdgesOfModelVertex(v0, &linked0);
        CollectLinkedEdgesOfModelVertex(v1, &linked1);
      }
      KyrSubdMergeVertexCells(m0, m1);
      const int kind = static_cast<int>(KyrSubdSession::GetParameters()->_OperationType);
      if ((kind == KyrSubdOperationSmartProjection &&
           level >= KyrOrxVersionLevel_SmartProject_PartialSolution) ||
          ((kind == KyrSubdOperationPosage || kind == KyrSubdOperationProjection ||
            kind == KyrSubdOperationSewing) &&
           level >= KyrOrxVersionLevel_SmartProject_AllerRetour)) {
        ComputeConnectionWithCandidateClass(v0, v1, nullptr);
      }
      KyrSubdBoolean status = KyrSubdBooleanFalse;
      // A single missing report is made on its own, and two missing ones are replaced by merging
      // the reports of the vertices. If both exist and are v0 and v1 themselves, the pair is
      // already complete.
      if (!r0 && r1) {
        KyrSubdCouplingReportOnEdgeCurve(c1->CastToEdge(), v0, nullptr, c0->CastToEdge(), status);
      } else if (!r0 && !r1) {
        const int n0 = linked0.GetCount();
        const int n1 = linked1.GetCount();
        // One linked edge on each side gives 1 + 1 = 2 and marks nothing. With 2 and 1 the sum is
        // 3 and only the first call runs, as only linked0 holds more than one edge; with 2 and 2
        // both calls run.
        if (marks && n0 > 0 && n1 > 0 && n0 + n1 > 2) {
          if (n0 > 1) MarkConfusedPairsForHomogenization(v0, &linked0, &linked1);
          if (n1 > 1) MarkConfusedPairsForHomogenization(v0, &linked1, &linked0);
        }
        v0->MergeReports(v1);
      } else if (r0 && !r1) {
        KyrSubdCouplingReportOnEdgeCurve(c0->CastToEdge(), v1, nullptr, c1->CastToEdge(), status);
      } else if (r0 != v1 || r1 != v0) {
        // Both reports exist but at least one is a third vertex, so the pair cannot simply be
        // joined. The path without a record raises in this situation.
        DegenerateProjection(v0, v1, record);
      }
      if (kind == KyrSubdOperationSmartProjection) {
        // Both vertices go onto the model vertex they have in common, unless one of them comes
        // from a projection whose sources decide where it stands.
        const auto projected = [](KyrSubdIntersectionVertex* v) {
          KyrSubdArrayProjectionDataP* sources = v->GetProjectionSources();
          return sources && sources->GetCount() > 0;
        };
        // Below this level projected vertices are moved as well.
        if (!((projected(v0) || projected(v1)) &&
              level >= KyrOrxVersionLevel_Projection_ProjEdgeEdge))
          MoveOntoCommonVertex(v0, v1, record);
      }
      return nullptr;
    }
    ReportPair(v0, v1, a, b);
    // The model vertices are read again because ReportPair may have changed them; m0 and m1 date
    // from before the reports.
    KyrVqVertex* now0 = v0->GetVqVertex();
    KyrVqVertex* now1 = v1->GetVqVertex();
    if (now0 != now1) {
      if (!now0 || !now1) KyrSubdBlockThrowInternalError();
      KyrSubdMergeVertexCells(now0, now1);
    }
    return nullptr;
  }
  if (i0 == -1 && i1 == -1 && c0 != c1) {
    if (!m0 || !m1) KyrSubdBlockThrowInternalError(0x2000c);
    // Here, unlike in the branch with a record, the merge comes before the reports are looked up.
    KyrSubdMergeVertexCells(m0, m1);
    KyrSubdIntersectionVertex* r0 = v0->FindReportOnEdge(c1->CastToEdge());
    KyrSubdIntersectionVertex* r1 = v1->FindReportOnEdge(c0->CastToEdge());
    KyrSubdBoolean status = KyrSubdBooleanFalse;
    if (r0 && !r1) {
      KyrSubdCouplingReportOnEdgeCurve(c0->CastToEdge(), v1, nullptr, c1->CastToEdge(), status);
    } else if (r1 && !r0) {
      KyrSubdCouplingReportOnEdgeCurve(c1->CastToEdge(), v0, nullptr, c0->CastToEdge(), status);
    } else if (r0 && r1) {
      // Two existing reports are accepted only if each vertex is the other's report.
      if (r0 != v1 || r1 != v0) KyrSubdBlockThrowInternalError();
    } else {
      JoinAsOne(v0, v1);
    }
    return nullptr;
  }
  PairReport report = ReportPair(v0, v1, a, b);
  // Both edges are needed from here on, since the comparison below works on reports made on them.
  if (!Live(report.e0) || !Live(report.e1)) {
    throw *KyrSubdReportIntError(0x2000d).Setup(__FILE__, __LINE__);
  }
  if (!report.t0 || !report.t1) return nullptr;
  // The report of v0 turned out to be v1 itself, so no separate copy exists. The reverse must then
  // hold too, and the two are joined as one.
  if (report.t0 == v1) {
    if (report.t1 != v0) KyrSubdBlockThrowInternalError();
    JoinAsOne(v0, v1);
    return nullptr;
  }
  int side = 1;
  CompareReportSides(v0, a, v1, report.t0, report.t1, side);
  // The reports may have merged a model vertex of the pair into another one: the vertices to
  // join are those the two carry now.
  KyrSubdMergeVertexCells(v0->GetVqVertex(), v1->GetVqVertex());
  // On side -1 the pair does without the copies: those made by this call are detached and
  // discarded, and the rings of v0 and v1 are joined directly. Copies that existed before stay.
  if (side == -1) {
    for (auto [t, s] : {std::pair{report.t0, report.s0}, std::pair{report.t1, report.s1}}) {
      if (s != KyrSubdBooleanTrue) continue;
      t->Isolate();
      KyrSubdOccurence* dead = t;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    }
    v0->MergeReportRings(v1);
  }
  return nullptr;
}

// The answer is delivered in side, as 1 or -1; the return value is 1 whenever the call returns. r0
// and r1 are the reports of v0 and v1, as ReportPair produces them.
int KyrSubdIntersectionVertex::CompareReportSides(KyrSubdIntersectionVertex* v0, KyrSubdEdge* edge,
                                                  KyrSubdIntersectionVertex* v1,
                                                  KyrSubdIntersectionVertex* r0,
                                                  KyrSubdIntersectionVertex* r1, int& side) {
  if (!Live(edge) || !Live(v0) || !Live(v1)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* o0 = v0->FindOccurrenceOfCell(edge->GetClass());
  KyrSubdOccurence* o1 = v1->FindOccurrenceOfCell(edge->GetClass());
  if (!Live(o0) || !Live(o1)) KyrSubdBlockThrowInternalError();
  const auto confused = [](KyrSubdIntersectionVertex* p, KyrSubdIntersectionVertex* q) {
    // A null vertex counts as not confused. AreConfused can raise when no edge carries both its
    // vertices, so the vertices compared below depend on whether v0 and v1 met the same occurrence
    // of the edge's cell.
    return p && q && p->AreConfused(q, 1) == KyrSubdBooleanTrue;
  };
  if (o0 != o1) {
    const int i0 = Iso(v0);
    const int i1 = Iso(v1);
    // One vertex on a vertex and the other inside an edge settles the side without any geometric
    // test.
    if (i0 != i1) {
      side = 1;
    } else {
      side = confused(v0, r1) || confused(r0, v1) ? -1 : 1;
    }
  } else {
    side = confused(v0, v1) || confused(r0, r1) ? 1 : -1;
  }
  return 1;
}

// Returns 1 or -1 for the side CompareReportSides finds. The answer needs real reports, so the
// model is changed during the call and then put back by deleting new targets and releasing joined
// ones.
int KyrSubdIntersectionVertex::TestReport(KyrSubdIntersectionVertex* v0,
                                          KyrSubdIntersectionVertex* v1, KyrSubdEdge* a,
                                          KyrSubdEdge* b, void*& out) {
  out = nullptr;
  if (!Live(v0) || !Live(v1)) KyrSubdBlockThrowInternalError();
  // A common model vertex answers at once, with no report made.
  if (v0->GetVqVertex() && v0->GetVqVertex() == v1->GetVqVertex()) return 1;
  KyrSubdEdge* e0 = v0->FindReportEdge(a, b);
  KyrSubdEdge* e1 = v1->FindReportEdge(a, b);
  if (!e0 || !e1) throw *KyrSubdReportIntError(0x2000d).Setup(__FILE__, __LINE__);
  // Taken before the reports, so that restore can tell a vertex that stood there from one that
  // appeared.
  KyrSubdIntersectionVertex* before0 = v0->FindReportOnEdge(e0);
  KyrSubdIntersectionVertex* before1 = v1->FindReportOnEdge(e1);

  // The pair is reported for real; the reports made only for the test go away afterwards.
  PairReport report = ReportPair(v0, v1, a, b);
  if (!report.t0 || !report.t1) throw *KyrSubdReportIntError(0x20001).Setup(__FILE__, __LINE__);
  int side = 1;
  CompareReportSides(v0, a, v1, report.t0, report.t1, side);
  for (auto [t, s] : {std::pair{report.t0, report.s0}, std::pair{report.t1, report.s1}}) {
    // A target found in place has a status other than TRUE and is kept; only the reports this call
    // made are deleted.
    if (s != KyrSubdBooleanTrue || !Live(t)) continue;
    t->Isolate();
    KyrSubdOccurence* dead = t;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }
  // A vertex already on the report edge that the test joined to the ring leaves it again.
  const auto restore = [](KyrSubdIntersectionVertex* v, KyrSubdEdge* edge,
                          KyrSubdIntersectionVertex* before) {
    KyrSubdIntersectionVertex* now = v->FindReportOnEdge(edge);
    // The vertex leaves the ring only if it differs from the one found before the test and has
    // another model vertex than v. One that shares the model vertex of v belongs with it and
    // stays.
    if (now && now != before && now->GetVqVertex() != v->GetVqVertex()) now->LeaveReportRing();
  };
  restore(v0, e0, before0);
  restore(v1, e1, before1);
  return side == 1 ? 1 : -1;
}

// Cuts the ties between v and the limit, then those between v and w when w is given. Where a place
// on a face would be lost with a link, it is recorded before the link goes.
void KyrSubdIntersectionVertex::CleanReportBetween(KyrSubdIntersectionVertex* v,
                                                   KyrSubdConfusionLimitVertex* limit,
                                                   KyrSubdBoundingVertex* w) {
  if (!Live(v) || !Live(limit)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* edge = limit->GetEdge();
  if (!edge) KyrSubdBlockThrowInternalError();
  // A limit on the confusion of an intersection edge whose partner lies on the same model edge:
  // the partner's vertex at that end loses its report links first.
  KyrSubdEdge* confusion = edge->GetConfusedEdge();
  KyrSubdIntersectionEdge* intersection =
      confusion && confusion->IsIE() == KyrSubdBooleanTrue ? confusion->CastToIntersectionEdge()
                                                            : nullptr;
  KyrSubdIntersectionEdge* partner = intersection ? intersection->GetInter() : nullptr;
  if (partner && partner->GetClass() == intersection->GetClass()) {
    KyrSubdBoundingVertex* onPartner = limit->ComputeOriVsEdge(edge, partner);
    if (!Live(onPartner)) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* x = onPartner->GetTwinInter();
    // The partner's vertex is stripped only when no confusion limit holds it any more and it still
    // has a report.
    if (x && x->CountConfusionLimits() == 0 && x->GetReport()) {
      if (KyrSubdVertex* link = x->GetInterLink()) {
        if (KyrSubdIntersectionVertex* linked = link->CastToIntersectionVertex()) {
          // The linked vertex takes over the place of x on its face while the link still exists;
          // after that the link is cleared from both ends.
          linked->CreatePointOnFace(x);
          linked->SetInterLink(nullptr);
        }
        x->SetInterLink(nullptr);
      }
      for (int side : {1, -1}) {
        KyrSubdVertex* link = x->GetBoundingLink(side);
        if (!link) continue;
        x->ClearBoundingLink(side);
        KyrSubdBoundingVertex* bounding = link->CastToBoundingVertex();
        // The twin is reset only if it still points back to x, so a bounding vertex paired with
        // another vertex keeps its pairing.
        if (bounding && bounding->GetTwinData() && bounding->GetTwinInter() == x)
          bounding->SetTwin(nullptr);
      }
    }
  }
  v->UnlinkConfusionLimit(v->FindConfusionLimitCorner(limit));
  if (!w) return;
  for (int side : {1, -1}) {
    if (v->GetBoundingLink(side) != w) continue;
    KyrSubdEdge* wEdge = w->GetEdge();
    // Only a w on a bounding edge with a container face has a place to hand to v.
    if (wEdge && wEdge->CastToBoundingEdge() && wEdge->RetrieveContainerFace(nullptr)) {
      v->CreatePointOnFace(w);
    }
    v->ClearBoundingLink(side);
  }
  if (w->GetTwinData() && w->GetTwinInter() == v) w->SetTwin(nullptr);
}

// Returns 1 when the two places agree and -1 when they do not, filling face0 and face1 on the way.
// An early answer from a common model vertex leaves both faces null, so callers cannot rely on
// them after a 1.
int KyrSubdIntersectionVertex::CompareCuttingFaces(KyrSubdIntersectionVertex* v0, KyrSubdEdge* e,
                                                   KyrSubdEdge* f, KyrSubdIntersectionVertex* v1,
                                                   KyrSubdBoundingFace*& face0,
                                                   KyrSubdBoundingFace*& face1) {
  face0 = nullptr;
  face1 = nullptr;
  if (!Live(v0) || !Live(v1)) KyrSubdBlockThrowInternalError();
  if (v0->GetVqVertex() && v0->GetVqVertex() == v1->GetVqVertex()) return 1;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  // Mode -1 also looks for a face of another shell through the model vertex; without a shell
  // under the compatible operations there is none to look in.
  int mode = LevelOf("Orx_Versionning_MultiTrimWV_InterWV") >= KyrOrxVersionLevel_MultiTrimWV_InterWV
                 ? 1
                 : -1;
  if (parameters && parameters->_OperationType == KyrSubdOperationCompatible &&
      !parameters->_CurrentShell)
    mode = 1;
  KyrSubdVertex* w0 = nullptr;
  KyrSubdVertex* w1 = nullptr;
  KyrSurParam* p0 = nullptr;
  KyrSurParam* p1 = nullptr;
  v0->RetrieveACuttingFace(mode, w0, face0, p0);
  // Ownership of the first parameter is taken before the second retrieval, so it is freed even if
  // that call raises.
  std::unique_ptr<KyrSurParam> held0(p0);
  v1->RetrieveACuttingFace(mode, w1, face1, p1);
  std::unique_ptr<KyrSurParam> held1(p1);
  if (!face0 || !face1) throw *KyrSubdReportIntError(0x2000d).Setup(__FILE__, __LINE__);

  KyrSurface* surface = face0->RetrieveSurface();
  // On one common surface the places can be compared directly by surface parameters; different
  // surfaces, or none on face0, go to the edge-to-edge test at the end.
  if (surface && surface == face1->RetrieveSurface()) {
    if (IsOnVertexContainer(v0) == KyrSubdBooleanTrue &&
        IsOnVertexContainer(v1) == KyrSubdBooleanTrue) {
      KyrSubdOccurence* c0 = v0->GetContainer();
      KyrSubdOccurence* c1 = v1->GetContainer();
      if (!c0 || !c1) KyrSubdBlockThrowInternalError();
      // Two vertices on vertices agree only through a common, non-null model cell; no distance is
      // measured.
      return c0->GetClass() && c0->GetClass() == c1->GetClass() ? 1 : -1;
    }
    if (!p0 || !p1) KyrSubdBlockThrowInternalError();
    KyrConfusionPtOnSurPtOnSur* confusion =
        KyrCreateConfusion(GetFactory(), parameters ? parameters->_SoftwareConfiguration : nullptr,
                           *p0, *p1, surface, GetFactoryResolution(), 0);
    // Removes the operator on every way out, including an exception from GetConfusion.
    struct Release {
      KyrConfusionPtOnSurPtOnSur* op;
      ~Release() { op->Remove(); }
    } release{confusion};
    return confusion->GetConfusion() ? 1 : -1;
  }
  return AreCoupledEdgeEdge(v0, e, f, v1, w0, w1, -1);
}
