// The coupling of intersection vertices between two bounding edges, and the creation of free
// intersection edges and vertices with their model cells.

#include "KyrSubdCoupling.h"

#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCouplingTables.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdHeldGeometry.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdReportMissingIntError.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqVertex.h"

// The tables count from 1 and the list from 0, hence the shift in V. links[i][j] holds j while the
// pair is pending, 0 once it was settled from the other end, and -1 when there is no link.
// degrees[i] counts the links of vertex i and becomes -1 when the vertex has been merged into
// another. data[i][j] and data[j][i] are separate records, one for each cell to own.
struct KyrSubdCoupling::Work {
  int n = 0;
  std::vector<KyrSubdIntersectionVertex*> list;
  int* degrees = nullptr;
  int** links = nullptr;
  KyrSubdEdgeCurveComputation*** data = nullptr;
  KyrSubdCouplingCriterion criterion = nullptr;
  int level = 0;

  KyrSubdIntersectionVertex* V(int i) const { return list[i - 1]; }
  void Free() { KyrSubdDeleteCouplingTables(n, degrees, data, links); }
};

namespace {

bool Live(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

KyrReadOnce<int> gPointSolutionThreshold;

// A forced level of -2 means that nothing is forced, and the built-in level applies.
int PointSolutionThreshold() {
  return gPointSolutionThreshold.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Boolean_CouplingOnPointSolution");
    return forced != -2 ? forced : KyrOrxVersionLevel_Boolean_CouplingOnPointSolution;
  });
}

// The level is 0 when the session has no parameters or no software configuration.
int ReportInitLevel() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) return 0;
  return parameters->_SoftwareConfiguration->GetOrxLevel(
      "Orx_Versionning_GeodesicParallel_ReportInit");
}

int OperationKind() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? static_cast<int>(parameters->_OperationType) : KyrSubdOperationUnset;
}

bool IsProjectionKind(int kind) {
  return kind == KyrSubdOperationPosage || kind == KyrSubdOperationProjection ||
         kind == KyrSubdOperationSmartProjection || kind == KyrSubdOperationSewing;
}

// The touch-down threshold of the session for the projection and lay-down kinds (4 to 8), -1.0
// for the others.
double TouchDownTolerance(int kind) {
  if (kind < KyrSubdOperationPosage || kind > KyrSubdOperationHealing) return -1.0;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? parameters->_TouchDownThreshold : -1.0;
}

// The touch-down of a reported pair: the edge they have in common (the vertex `a` itself when
// they have none) is validated against the edge curve of each edge it was projected from. A
// common edge whose touch-down is refused goes: the vertices' free bounding links hold the
// unset marker while it is isolated, so that neither vertex is taken for free, and are cleared
// afterwards.
void ValidateTouchDownOfPair(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b,
                             double tolerance) {
  KyrSubdEdge* common = KyrSubdIntersectionVertex::FindCommonEdge(a, b);
  // Without a common edge the vertex `a` is validated alone. A refusal then has no effect here,
  // because the removal below needs an edge.
  KyrSubdOccurence* projected = common ? static_cast<KyrSubdOccurence*>(common) : a;
  KyrSubdArrayProjectionDataP* sources = projected->GetProjectionSources();
  for (int k = 0; sources && k < sources->GetCount(); ++k) {
    KyrSubdProjectionData* record = (*sources)[k];
    if (!record) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* source = record->GetConfusedEdge();
    if (!Live(source)) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* container = source->GetContainer();
    // Only a source that lies on an edge curve can be validated against one; the others are passed
    // over.
    if (!container || container->IsEC() != KyrSubdBooleanTrue) continue;
    const KyrSubdStatus outcome = projected->ValidateTouchDown(
        container, tolerance, KyrSubdBooleanFalse, KyrSubdBooleanTrue);
    if (outcome != KyrSubdStatusReplaced || !common) continue;
    int statusA = 2;
    int statusB = 2;
    a->MarkBoundingLinkUnset(common, statusA);
    b->MarkBoundingLinkUnset(common, statusB);
    common->Isolate();
    KyrSubdOccurence* dead = common;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    a->ClearBoundingLink(statusA);
    b->ClearBoundingLink(statusB);
    // The sources being walked belong to the edge that has just been given up, so the loop must
    // not go on to the next one.
    return;
  }
}

// A live vertex with a class, else the internal error.
KyrSubdIntersectionVertex* Classed(KyrSubdIntersectionVertex* v) {
  if (!Live(v) || !v->GetVqVertex()) KyrSubdBlockThrowInternalError();
  return v;
}

bool HasResult(const KyrSubdEdgeCurveComputation* record) {
  return record && record->GetComputedEdgeCurve();
}

[[noreturn]] void ThrowReportMissing() {
  throw *KyrSubdReportMissingIntError(0x20001).Setup(__FILE__, __LINE__);
}

// Turns any answer other than true or false into the internal error, so that callers can compare
// with true alone.
KyrSubdBoolean PointSolution(KyrSubdIntersectionVertex* v) {
  const KyrSubdBoolean answer = v->IsPointSolution();
  if (answer != KyrSubdBooleanTrue && answer != KyrSubdBooleanFalse) {
    KyrSubdBlockThrowInternalError();
  }
  return answer;
}

// Whether the link (i, j) is pending; a link settled from the other end is dropped on the way.
bool PendingAfterSettling(KyrSubdCoupling::Work& work, int i, int j);

void AppendOnce(KyrSubdArrayIntersectionVertexP& array, KyrSubdIntersectionVertex* v) {
  if (array.Find(v) < 0) array.Add(v);
}

}  // namespace

namespace {
// When a pair is settled from one end, the other end gets link 0 but keeps its degree. The degree
// is lowered here, when the row of that other end is walked, and the link becomes -1 so that it is
// not counted twice. If row 2 settled the pair (2, 1), links[1][2] is 0, and a walk of row 1
// lowers degrees[1] and reports nothing pending.
bool PendingAfterSettling(KyrSubdCoupling::Work& work, int i, int j) {
  if (work.links[i][j] == 0) {
    work.links[i][j] = -1;
    --work.degrees[i];
    return false;
  }
  return work.links[i][j] == j;
}
// The geometry the wire-finding criterion reads for every pair stays held while the coupling
// runs: the p-curves of both edges, then the surface of each vertex's cutting face, once each.
void HoldCouplingGeometry(KyrSubdHeldGeometry& held, KyrSubdEdge* e1, KyrSubdEdge* e2,
                          KyrSubdArrayIntersectionVertexP& vertices) {
  held.HoldCurve(e1->RetrievePCurve());
  held.HoldCurve(e2->RetrievePCurve());
  for (int k = 0; k < vertices.GetCount(); ++k) {
    KyrSubdIntersectionVertex* v = vertices[k];
    if (!v) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdVertex* cutting = nullptr;
    KyrSubdBoundingFace* face = nullptr;
    KyrSurParam* parameter = nullptr;
    v->RetrieveACuttingFace(-1, cutting, face, parameter);
    // The parameter comes back to be deleted here, and this is done before the face is tested so
    // that the early continue does not leak it.
    delete parameter;
    if (!face) continue;
    KyrSurface* surface = face->RetrieveSurface();
    if (!surface) KyrSubdBlockThrowInternalError(0x2000d);
    if (!held.HoldsSurface(surface)) held.HoldSurface(surface);
  }
}

}  // namespace

// ---- The steps ------------------------------------------------------------------------------

void KyrSubdCoupling::RemoveLink(Work& work, int i, int j) {
  work.links[i][j] = -1;
  work.links[j][i] = -1;
  --work.degrees[i];
  --work.degrees[j];
  KyrSubdEdgeCurveComputation*& ij = work.data[i][j];
  KyrSubdEdgeCurveComputation*& ji = work.data[j][i];
  if (ij) {
    delete ij;
    ij = nullptr;
    if (!ji) KyrSubdBlockThrowInternalError();
    delete ji;
    ji = nullptr;
  } else if (ji) {
    KyrSubdBlockThrowInternalError();
  }
}

// Drops the pairs whose bounding orientations do not agree. With fewer than three vertices there
// is at most one pair, which is kept whatever its orientations are. The inner loop starts at i +
// 1, so that a pair is compared once.
void KyrSubdCoupling::FilterByOrientation(Work& work) {
  if (work.n < 3) return;
  for (int i = 1; i <= work.n; ++i) {
    for (int j = i + 1; j <= work.n; ++j) {
      if (work.links[i][j] == -1) continue;
      if (work.V(i)->CompareBoundingOrientations(work.V(j)) ==
          KyrSubdBooleanFalse) {
        RemoveLink(work, i, j);
      }
    }
  }
}

// Asks the session's criterion about each pending pair and keeps the computed record of those it
// accepts. Until the record is stored in the table it belongs to this loop, so each way out has to
// delete it or store it.
void KyrSubdCoupling::FilterByCriterion(Work& work, KyrSubdEdge* e1, KyrSubdEdge* e2) {
  const int threshold = PointSolutionThreshold();
  int ruleApplies = 0;  // 0 not decided yet, 1 applies, -1 does not
  for (int i = 1; i <= work.n; ++i) {
    for (int j = i + 1; j <= work.n; ++j) {
      if (work.links[i][j] != j) continue;
      KyrSubdIntersectionVertex* a = work.V(i);
      KyrSubdIntersectionVertex* b = work.V(j);
      KyrSubdEdgeCurveComputation* record = nullptr;
      const int answer = work.criterion(a, b, e1, e2, record);
      if (answer == KyrSubdBooleanFalse) {
        delete record;
        RemoveLink(work, i, j);
        continue;
      }
      // An answer that is neither true nor false means that the criterion could not decide, which
      // ends the coupling with the missing-report error.
      if (answer != KyrSubdBooleanTrue) {
        delete record;
        ThrowReportMissing();
      }
      bool store = record != nullptr;
      if (record && work.level >= threshold && HasResult(record)) {
        const bool pa = PointSolution(a) == KyrSubdBooleanTrue;
        const bool pb = PointSolution(b) == KyrSubdBooleanTrue;
        // The rule concerns pairs in which exactly one vertex is a point solution. It applies when
        // the two edges together hold more lower-dimensional contents than there are vertices to
        // couple: with three vertices, contents of 2 and 2 give 4 and it applies, while 1 and 2
        // give 3 and it does not. The count is taken once, since neither side of the comparison
        // changes in the loop.
        if (pa != pb) {
          if (ruleApplies == 0) {
            const int contents = (e1 ? e1->GetLowerDimContentsCount() : 0) +
                                 (e2 ? e2->GetLowerDimContentsCount() : 0);
            ruleApplies = contents > work.n ? 1 : -1;
          }
          KyrSubdIntersectionVertex* bound = pa ? b : a;
          // The other vertex of the pair has fewer than two links, so the pair is given up. The
          // record is deleted here because it is not in the table yet, where RemoveLink would find
          // it.
          if (ruleApplies == 1 && bound->CountLinks() < 2) {
            delete record;
            record = nullptr;
            store = false;
            RemoveLink(work, i, j);
          }
        }
      }
      if (store) {
        work.data[i][j] = record;
        // The mirrored cell gets a copy, not the same pointer, because the two cells are deleted
        // separately.
        work.data[j][i] = new KyrSubdEdgeCurveComputation(*record);
      }
    }
  }
}

// Brings down the degree of vertices with several partners by merging into them the partners they
// already share an edge with. Vertices that are point solutions do not absorb others here.
void KyrSubdCoupling::MergeRedundantVertices(Work& work, int& changed) {
  for (int i = 1; i <= work.n; ++i) {
    if (work.degrees[i] < 2) continue;
    changed = 1;
    KyrSubdIntersectionVertex* a = Classed(work.V(i));
    if (PointSolution(a) == KyrSubdBooleanTrue) continue;
    for (int j = 1; j <= work.n; ++j) {
      if (!PendingAfterSettling(work, i, j)) continue;
      KyrSubdIntersectionVertex* b = Classed(work.V(j));
      if (!KyrSubdIntersectionVertex::FindCommonEdge(a, b)) continue;
      if (PointSolution(b) == KyrSubdBooleanTrue) {
        KyrSubdOccurence* ca = a->GetContainer();
        KyrSubdOccurence* cb = b->GetContainer();
        const bool sameClass = ca && cb && ca->GetClass() == cb->GetClass();
        // A point solution that already has a report is merged only when both vertices have
        // containers of the same class.
        if (b->GetReport() && !sameClass) continue;
      } else {
        // A computed edge curve between the two means that they are distinct ends of a result, so
        // they are not merged.
        if (HasResult(work.data[i][j])) continue;
        // Both vertices must have the same model vertex before one can absorb the other.
        if (a->GetVqVertex() != b->GetVqVertex()) {
          KyrSubdMergeVertexCells(a->GetVqVertex(), b->GetVqVertex());
        }
      }
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      // Only the answer 2 is accepted for the elimination; with any other, the tables and the
      // vertices would no longer agree.
      if (a->EliminateRedundancy(parameters ? parameters->_SoftwareConfiguration : nullptr, b) != 2) {
        KyrSubdBlockThrowInternalError();
      }
      // Takes vertex j out of the tables, and its partners lose one degree each. If 1, 2 and 3 are
      // all linked, their degrees are 2; merging 2 into 1 brings 1 and 3 down to 1, which leaves
      // the single pair (1, 3). When k equals j both deletes concern the same cell, which is why
      // it is set to null in between.
      for (int k = 1; k <= work.n; ++k) {
        if (work.links[j][k] == k) --work.degrees[k];
        work.links[j][k] = -1;
        work.links[k][j] = -1;
        delete work.data[k][j];
        work.data[k][j] = nullptr;
        delete work.data[j][k];
        work.data[j][k] = nullptr;
      }
      // The mark -1 keeps the merged vertex out of the later rows and tells CollectVertices what
      // became of it.
      work.degrees[j] = -1;
    }
  }
}

// Works through the vertices that still have two or more partners after the merging and closes
// their links one by one. Only pairs with neither a common edge nor a computed curve are reported;
// the others are closed without a report.
void KyrSubdCoupling::ReportUnsharedPairs(Work& work, KyrSubdEdge* e1, KyrSubdEdge* e2,
                                          KyrSubdArrayIntersectionVertexP& results,
                                          int& reported) {
  reported = 1;
  for (int i = 1; i <= work.n; ++i) {
    if (work.degrees[i] < 2) continue;
    KyrSubdIntersectionVertex* a = Classed(work.V(i));
    if (PointSolution(a) == KyrSubdBooleanTrue) continue;
    for (int j = 1; j <= work.n; ++j) {
      if (!PendingAfterSettling(work, i, j)) continue;
      KyrSubdIntersectionVertex* b = Classed(work.V(j));
      if (!KyrSubdIntersectionVertex::FindCommonEdge(a, b) && !HasResult(work.data[i][j])) {
        KyrSubdIntersectionVertex::ComputeReport(a, b, e1, e2, work.data[i][j], reported, 1,
                                                 &results);
      }
      // Row i is closed at once, while the other end only gets the 0 that says it was settled from
      // here. With vertex 2 linked to 1 and 3, row 2 ends with degree 0, and rows 1 and 3 keep
      // degree 1 but have no pending link left.
      work.links[i][j] = -1;
      work.links[j][i] = 0;
      delete work.data[i][j];
      work.data[i][j] = nullptr;
      delete work.data[j][i];
      work.data[j][i] = nullptr;
      --work.degrees[i];
    }
  }
}

// Reports the pairs that are still pending and returns how many of them count as results. The
// degrees are left alone: a coupled vertex keeps degree 1, and CollectVertices therefore does not
// take it for a free one.
int KyrSubdCoupling::ReportCoupledPairs(Work& work, KyrSubdEdge* e1, KyrSubdEdge* e2,
                                        KyrSubdArrayIntersectionVertexP& results, int reported,
                                        int firstPass) {
  const int k1 = e1 ? e1->GetIsoDimContentsCount() : 0;
  const int mode = reported == 1 ? -1 : firstPass;
  const int kind = OperationKind();
  const double tolerance = TouchDownTolerance(kind);
  int count = 0;
  for (int i = 1; i <= work.n; ++i) {
    if (work.degrees[i] < 1) continue;
    KyrSubdIntersectionVertex* a = Classed(work.V(i));
    for (int j = 1; j <= work.n; ++j) {
      if (work.links[i][j] != j) continue;
      KyrSubdIntersectionVertex* b = Classed(work.V(j));
      KyrSubdIntersectionVertex::FindCommonEdge(a, b);
      KyrSubdEdgeCurveComputation* record = work.data[i][j];
      if (HasResult(record)) {
        // Only a pair with a computed edge curve can count. In mode -1 that is enough; otherwise
        // one of its vertices must be a point solution or the first edge must have contents of its
        // own dimension.
        if (mode == -1 || PointSolution(a) == KyrSubdBooleanTrue ||
            PointSolution(b) == KyrSubdBooleanTrue || k1 > 0) {
          ++count;
        }
      }
      KyrSubdIntersectionEdge* coupling =
          KyrSubdIntersectionVertex::ComputeReport(a, b, e1, e2, record, mode, 1, &results);
      // When the report gives no edge although a record exists, the projection kinds intersect the
      // two wires instead, from the level that introduced this.
      if (!coupling && record && IsProjectionKind(kind) &&
          work.level >= KyrOrxVersionLevel_Projection_ProjEdgeEdge) {
        KyrSubdIntersectionVertex::IntersectWireWire(a, b, record, e1, e2, a);
      }
      if (work.level >= KyrOrxVersionLevel_Projection_ProjEdgeEdge &&
          (kind == KyrSubdOperationPosage || kind == KyrSubdOperationSewing ||
           (kind == KyrSubdOperationProjection && tolerance > 0.0)))
        ValidateTouchDownOfPair(a, b, tolerance);
      // The pair is settled: its other end is not reported a second time.
      work.links[j][i] = 0;
    }
  }
  return count;
}

// Decides by degree what becomes of each vertex once the pairs are settled. Degree 0 is a free
// vertex and joins the results unless it has a report; degree 1 was dealt with as part of a pair
// and is left alone; -1 was merged away.
void KyrSubdCoupling::CollectVertices(Work& work, KyrSubdArrayIntersectionVertexP& results,
                                      KyrSubdEdge* e1, KyrSubdEdge* e2) {
  if (work.n > 1) {
    for (int i = 1; i <= work.n; ++i) {
      KyrSubdIntersectionVertex* v = work.V(i);
      const int degree = work.degrees[i];
      // The earlier steps should have left at most one partner, so a higher degree means that the
      // coupling is ambiguous and raises the missing-report error.
      if (degree >= 2) ThrowReportMissing();
      if (!v) continue;
      if (degree == 0) {
        if (!v->GetReport()) AppendOnce(results, v);
      } else if (degree == -1) {
        // A merged vertex that is a point solution is still a result. Any other without a report
        // is cut loose and discarded, and its entry is cleared so that the list does not keep a
        // pointer to it.
        if (PointSolution(v) == KyrSubdBooleanTrue) {
          AppendOnce(results, v);
        } else if (!v->GetReport()) {
          v->Isolate();
          KyrSubdOccurence* dead = v;
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
          work.list[i - 1] = nullptr;
        }
      }
    }
    return;
  }
  // A single vertex has nothing to be coupled with. It is a result as it stands, unless it is the
  // contact of a wire in a boolean, which is handled on its carrier edge.
  KyrSubdIntersectionVertex* v = work.V(1);
  if (!Live(v)) KyrSubdBlockThrowInternalError();
  if (v->IsWireContactInBoolean() == KyrSubdBooleanFalse) {
    AppendOnce(results, v);
    return;
  }
  KyrSubdEdge* carrier = v->GetCarrier();
  if (!carrier || carrier->IsEC() != KyrSubdBooleanTrue) return;
  if (!e1) KyrSubdBlockThrowInternalError();
  // A wire touching the boolean: both edges' domains and the first edge's class are touched for
  // the homogenisation of confusions, and the vertex is reported onto both edges.
  KyrVqEdgeDomain* domain = e1->RetrieveEdgeDomain();
  if (!domain) KyrSubdBlockThrowInternalError();
  domain->SetTouched(true);
  // The second edge may be absent or have no domain, whereas the first must have one.
  if (e2) {
    if (KyrVqEdgeDomain* other = e2->RetrieveEdgeDomain()) other->SetTouched(true);
  }
  KyrVqCell* cell = e1->GetClass();
  if (KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr) KyrSubdCuttingTouchEdge(model);
  v->ReportOnEdge(e1, e2);
}

// ---- The driver -------------------------------------------------------------------------------

int KyrSubdCoupling::CoupleVertices(KyrSubdEdge* e1, KyrSubdEdge* e2,
                                    KyrSubdArrayIntersectionVertexP* vertices, int*& degrees,
                                    KyrSubdEdgeCurveComputation***& data, int**& links,
                                    KyrSubdArrayIntersectionVertexP* out) {
  // Read before anything is checked, because the failure path also needs the size of the caller's
  // tables, even when `vertices` is null.
  const int callerCount = vertices ? vertices->GetCount() : 0;
  // Released when the coupling ends, on every path.
  KyrSubdHeldGeometry held;
  Work work;
  int total = 0;
  try {
    if (!vertices || !Live(e1) || !Live(e2) || !out) KyrSubdBlockThrowInternalError();
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    work.criterion = parameters ? parameters->_CouplingCriterion : nullptr;
    if (!work.criterion) KyrSubdBlockThrowInternalError();

    // The work list: every vertex, or every vertex but the extremities of wires, which are
    // reported as missing instead.
    std::vector<int> origin;  // index in `vertices` of each entry of the work list
    if (callerCount > 0) {
      work.level = ReportInitLevel();
      // The wire-finding criterion needs its geometry held and takes every vertex, whatever the
      // level.
      const bool wireFinding =
          work.criterion == &KyrSubdIntersectionVertex::AreCompatibleForCoupling;
      const bool all =
          work.level < KyrOrxVersionLevel_Projection_NoCouplingOnWireExtremity || wireFinding;
      if (wireFinding) HoldCouplingGeometry(held, e1, e2, *vertices);
      for (int k = 0; k < callerCount; ++k) {
        KyrSubdIntersectionVertex* v = (*vertices)[k];
        if (!v) KyrSubdBlockThrowInternalError(0x2000d);
        if (!all) {
          KyrSubdArrayVertexP sources;
          v->CollectProjectionSourceVertices(&sources);
          // Exactly one source vertex marks the extremity of a wire. The session parameters need
          // no test here, since the criterion was read from them.
          if (sources.GetCount() == 1) {
            int status = 1;
            v->ReportMissing(parameters->_CurrentShell, nullptr, status, 1);
            continue;
          }
        }
        work.list.push_back(v);
        origin.push_back(k);
      }
    }

    // The work tables, taken over from the caller's.
    work.n = static_cast<int>(work.list.size());
    // The tables get the size of the reduced list, so the entries below are renumbered through
    // `origin`.
    KyrSubdCreateCouplingTables(work.n, work.degrees, work.links, work.data);
    for (int i = 1; i <= work.n; ++i) {
      const int ci = origin[i - 1] + 1;
      // Vertices may have been left out, so the caller's degree can be too high. With four
      // vertices and one dropped, a degree of 3 becomes 2, the most that three vertices allow.
      if (degrees) work.degrees[i] = degrees[ci] < work.n - 1 ? degrees[ci] : work.n - 1;
      for (int j = 1; j <= work.n; ++j) {
        const int cj = origin[j - 1] + 1;
        if (links) {
          const int link = links[ci][cj];
          // A pending link holds its own column number and has to follow the renumbering. If the
          // second of four vertices was dropped, the caller's link 3 in column 3 becomes 2 in
          // column 2; the marks 0 and -1 are copied unchanged.
          work.links[i][j] = link == cj ? j : link;
        }
        if (data) {
          work.data[i][j] = data[ci][cj];
          // The record changes owner. The caller's cell is cleared so that deleting both sets of
          // tables does not delete the record twice.
          data[ci][cj] = nullptr;
        }
      }
    }

    if (work.n >= 1) {
      KyrSubdArrayIntersectionVertexP results;
      // The order matters: the filters remove impossible pairs before degrees are used to find
      // vertices with several partners, merging comes before the remaining surplus links are
      // reported, and the last step expects single partners. One vertex alone goes straight to
      // CollectVertices.
      if (work.n > 1) {
        int changed = 0;
        int reported = 0;
        FilterByOrientation(work);
        FilterByCriterion(work, e1, e2);
        MergeRedundantVertices(work, changed);
        ReportUnsharedPairs(work, e1, e2, results, reported);
        total += ReportCoupledPairs(work, e1, e2, results, reported, 1);
      }
      CollectVertices(work, results, e1, e2);
      // The results reach `out` only after all steps have succeeded, so a step that throws leaves
      // it as it was.
      for (int k = 0; k < results.GetCount(); ++k) AppendOnce(*out, results[k]);
    }
  } catch (...) {
    // The failure may come before the work tables exist; n is then 0 and the pointers are null,
    // and the deletion has to accept that.
    work.Free();
    KyrSubdDeleteCouplingTables(callerCount, degrees, data, links);
    throw;
  }
  work.Free();
  KyrSubdDeleteCouplingTables(callerCount, degrees, data, links);
  return total;
}

// ---- Creation of free cells -------------------------------------------------------------------

KyrSubdIntersectionEdge* KyrSubdCoupling::CreateIntersectionEdge(KyrCurve* curve,
                                                                 KyrEdgeCurve* edgeCurve,
                                                                 KyrPointOnEdgeCurve* first,
                                                                 KyrPointOnEdgeCurve* second) {
  if (!edgeCurve) KyrSubdBlockThrowInternalError();
  // The orientation must be 1 or -1, as it decides below which point is the start of the edge.
  const short orientation = edgeCurve->GetOrientation(curve);
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  if (!body) KyrSubdBlockThrowInternalError();
  KyrVqEdge* model = body->CreateEdgeInContainer();
  KyrVqVertex* firstVertex = body->CreateVertexInContainer();
  KyrVqVertex* secondVertex = body->CreateVertexInContainer();
  if (!model || !firstVertex || !secondVertex) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = GetFactory();
  KyrMacroPoint* firstMacro = factory ? factory->CreateMacroPoint() : nullptr;
  KyrMacroPoint* secondMacro = factory ? factory->CreateMacroPoint() : nullptr;
  if (!firstMacro || !secondMacro) KyrSubdBlockThrowInternalError();

  // The edge runs along the edge curve: against the curve, its ends swap.
  auto* edge = orientation == 1 ? new KyrSubdIntersectionEdge(curve, first, second)
                                : new KyrSubdIntersectionEdge(curve, second, first);
  edge->SetIntersectionCrossing(5);
  edge->SetIntersectionSign(5);
  edge->SetSidePositions(4, 4, 4, 4);
  edge->SetOriVsClass(orientation == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);

  model->SetGeometry(edgeCurve, 1);
  model->LinkOccurence(edge);
  firstVertex->SetGeometry(firstMacro, 1);
  secondVertex->SetGeometry(secondMacro, 1);
  // The macro points follow the order of the arguments, not the direction of the edge: the first
  // always holds `first`.
  firstMacro->AddPoint(first);
  secondMacro->AddPoint(second);
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  // The same swap as at construction. With orientation -1 the edge starts at `second`, so the
  // second model vertex takes the start and the first takes the end; without it, each vertex would
  // be tied to the opposite point.
  firstVertex->LinkOccurence(orientation == 1 ? start : end);
  secondVertex->LinkOccurence(orientation == 1 ? end : start);
  model->UpdateRefToVertices(edge);
  return edge;
}

// Makes a free intersection vertex at `point`, with a model vertex whose geometry is a new macro
// point holding that same point.
KyrSubdIntersectionVertex* KyrSubdCoupling::CreateIntersectionVertex(KyrPoint* point) {
  if (!point) KyrSubdBlockThrowInternalError();
  auto* vertex = new KyrSubdIntersectionVertex(point);
  try {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
    // Each step yields null if the one before it failed, so a single test on the macro point
    // covers parameters, body, model vertex and factory.
    KyrVqVertex* model = body ? body->CreateVertexInContainer() : nullptr;
    KyrGeoFactory* factory = model ? GetFactory() : nullptr;
    KyrMacroPoint* macro = factory ? factory->CreateMacroPoint() : nullptr;
    if (!macro) KyrSubdBlockThrowInternalError();
    macro->AddPoint(point);
    model->SetGeometry(macro, 1);
    model->LinkOccurence(vertex);
  } catch (...) {
    // The vertex made for the call goes to the garbage; the model cells stay in the body.
    if (!vertex->GetVqVertex()) {
      KyrSubdOccurence* dead = vertex;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    }
    throw;
  }
  return vertex;
}
