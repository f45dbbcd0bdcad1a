// Coupling and confusion homogenisation of bounding edges: two occurrences of one model edge
// (the borders of two faces along it, or two uses of a non-manifold edge) must end up cut
// alike, with the same intersection vertices and the same confusion zones; an edge alone on a
// free border must at least agree with itself.

#include <exception>
#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdCoupling.h"
#include "KyrSubdCouplingTables.h"
#include "KyrSubdCutting.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

constexpr const char* kImpossibleReport = "TopObInBoolImpossibleReport_ERR_4506";
constexpr const char* kCatalog = "KyrTopologicalObjects";
constexpr const char* kReportTrace = ">>>>>>>>>>>>>> REPORT SUR BORD[";
constexpr const char* kFreeReportTrace = ">>>>>>>>>>>>>> REPORT SUR BORD LIBRE[";
constexpr const char* kLevelName = "Orx_Versionning_IntersectShell_Orientation";
// GetLimitFrom raises this code when it is given a null array. An empty array gets further and
// fails with the default code, because no interval comes out of it.
constexpr unsigned kNoTable = 0x20002;
// Room asked for the local working arrays of the first and of the second pass.
constexpr int kWorkRoom = 5;
constexpr int kSecondPassRoom = 4;

// The session is asked first whether there is one, and null is the answer when there is none.
// Callers must therefore test the result before reading a member.
KyrSubdParameters* SessionParameters() {
  return KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
}

KyrSoftwareConfiguration* SessionConfiguration() {
  KyrSubdParameters* parameters = SessionParameters();
  return parameters ? parameters->_SoftwareConfiguration : nullptr;
}

// The level every switch of the coupling compares with: 0 outside any configured session.
int CouplingLevel() {
  KyrSoftwareConfiguration* configuration = SessionConfiguration();
  return configuration ? configuration->GetOrxLevel(kLevelName) : 0;
}

// Gives -1 when there are no parameters, so callers can compare the operation directly without
// testing a pointer first.
int SessionOperation() {
  KyrSubdParameters* parameters = SessionParameters();
  return parameters ? static_cast<int>(parameters->_OperationType) : -1;
}

// The threshold of the projection's table rebuilding: its forced level, else its constant.
int ProjectionRebuildThreshold() {
  // The static is shared by every call of this function. A forced level of -2 means that none is
  // set; another value, 0 included, replaces the constant. With a forced 0, the test `level >=
  // threshold` holds even outside a configured session, where CouplingLevel gives 0.
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Projection_RebuildHomogenisationTable");
    return forced != -2 ? forced : KyrOrxVersionLevel_Projection_RebuildHomogenisationTable;
  });
}

// The orientation of the pair: 2 when either edge's orientation against its class is unset,
// else their product.
KyrSubdBoolean PairOrientation(KyrSubdEdge* a, KyrSubdEdge* b) {
  const KyrSubdBoolean oa = a->GetOriVsClass();
  const KyrSubdBoolean ob = b->GetOriVsClass();
  // Unset has to leave before the multiplication: it is 2, so two unset orientations would give 4,
  // which is no orientation at all.
  if (oa == KyrSubdBooleanUnset || ob == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return static_cast<KyrSubdBoolean>(oa * ob);
}

// Takes the address of the pointer so that the owner's copy becomes null as well. That makes
// repeated calls harmless: the handler in AdjacentVerticesCoupling may clean up again after
// HomogenizeConfusion has already done so. A null address is accepted and ignored.
void DeleteTable(KyrSubdHomogenizationTable** table) {
  if (!table) return;
  delete *table;
  *table = nullptr;
}

void TouchLoop(KyrVqLoop* loop) {
  if (loop) loop->SetTouched(true);
}

// The table takes the cuttings left in the working array: those it already accounts for leave
// the array (the table's probe of the cuttings).
void TakeVertices(KyrSubdHomogenizationTable* table, KyrSubdArrayIntersectionVertexP* work) {
  table->ProbeCuttings(work);
}
// The table refilled from the live confused edges of its reference edge: intervals whose
// confusion is gone are dropped and the edge's other confusions take their place.
void Refill(KyrSubdHomogenizationTable* table) { table->Rebuild(); }
// The members of the homogenisation table that the coupling hands the rest of its work to.
// The table rebuilt from the occurrences and vertices: duplicate confusions of one zone joined,
// redundant neighbour limits merged and degenerate confusions dropped.
void Rebuild(KyrSubdHomogenizationTable* table, KyrSubdArrayOccurenceP* occurrences,
             KyrSubdArrayIntersectionVertexP* vertices) {
  table->ReduceDuplicateConfusions(occurrences, vertices);
}
// Under healing a table without partner is reduced on its own as the twin tables are: its
// degenerate intervals are cleaned for healing.
void ReduceAlone(KyrSubdHomogenizationTable* table) { table->CleanDegenerateForHealing(); }
void CreateConfusedEdges(KyrSubdHomogenizationTable* table, KyrSubdBoundingEdge* partner,
                         KyrSubdArrayIntersectionVertexP* vertices) {
  table->CreateConfusedEdges(partner, vertices);
}
void OrientIntervals(KyrSubdHomogenizationTable* table) { table->OrientIntervals(); }
void CrossReport(KyrSubdHomogenizationTable* tA, KyrSubdHomogenizationTable* tB,
                 KyrSubdBoundingEdge* a, KyrSubdBoundingEdge* b, KyrSubdBoolean orientation,
                 KyrSubdArrayIntersectionVertexP* wA, KyrSubdArrayIntersectionVertexP* wB,
                 KyrSubdArrayIntersectionVertexP* vertices) {
  tA->HomogenizeBothWays(tB, a, b, static_cast<int>(orientation), wA, wB, vertices);
}
KyrSubdBoolean PairWith(KyrSubdHomogenizationTable* tA, KyrSubdHomogenizationTable* tB,
                        KyrSubdBoundingEdge* a, KyrSubdBoundingEdge* b, KyrSubdBoolean orientation,
                        KyrSubdArrayOccurenceP* occurrences,
                        KyrSubdArrayIntersectionVertexP* vertices) {
  return tA->HomogenizeWithTwin(tB, a, b, static_cast<int>(orientation), occurrences, vertices);
}
// With one table: its limits go onto the partner edge through the transfer of twin cuttings
// into the new table, and its free intervals are homogenised against that table.
void ReportOnto(KyrSubdHomogenizationTable* kept, KyrSubdBoundingEdge* partner,
                KyrSubdArrayIntersectionVertexP* partnerWork,
                KyrSubdArrayIntersectionVertexP* keptWork, KyrSubdBoolean orientation,
                KyrSubdHomogenizationTable* made, KyrSubdArrayIntersectionVertexP* vertices) {
  kept->TransferTwinCuttings(partner, partnerWork, keptWork, static_cast<int>(orientation), made,
                             vertices);
}
void CopyIntervalsTo(KyrSubdHomogenizationTable* kept, KyrSubdBoundingEdge* partner,
                     KyrSubdEdge* own, KyrSubdHomogenizationTable* made, KyrSubdBoolean orientation,
                     KyrSubdArrayIntersectionVertexP* vertices) {
  kept->HomogenizeFreeIntervals(partner, own, made, static_cast<int>(orientation), vertices);
}

// Step 8 (and its mirror, step 9) of the homogenisation when only `kept` exists: a new table on
// the partner edge receives its reports and intervals; an empty one means nothing to pair, and
// `kept` is drained into `keptWork` before both go; otherwise A's table is paired with B's.
void HomogenizeWithOneTable(KyrSubdBoundingEdge* partner, KyrSubdBoundingEdge* own,
                            KyrSubdHomogenizationTable** kept, KyrSubdHomogenizationTable** made,
                            KyrSubdArrayIntersectionVertexP* keptWork,
                            KyrSubdArrayIntersectionVertexP* partnerWork, KyrSubdBoundingEdge* a,
                            KyrSubdBoundingEdge* b, KyrSubdHomogenizationTable** tA,
                            KyrSubdHomogenizationTable** tB, KyrSubdBoolean orientation,
                            KyrSubdArrayOccurenceP* occurrences,
                            KyrSubdArrayIntersectionVertexP* vertices) {
  *made = new KyrSubdHomogenizationTable(partner, 1);
  // The limits are transferred first because the free intervals are then homogenised against the
  // new table, which must already hold those limits.
  ReportOnto(*kept, partner, partnerWork, keptWork, orientation, *made, vertices);
  CopyIntervalsTo(*kept, partner, own, *made, orientation, vertices);
  const KyrSubdBoolean empty = (*made)->IsEmpty();
  // Nothing reached the partner, so there is no pair to homogenise. The limits still in the kept
  // table move to its working array before the table goes; from there HomogenizeVertices can still
  // couple them as ordinary cuttings. A table that is not empty after this draining is an internal
  // error.
  if (empty == KyrSubdBooleanTrue) {
    (*kept)->ExtractLimits(keptWork);
    if ((*kept)->IsEmpty() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    DeleteTable(kept);
    DeleteTable(made);
  } else if (empty == KyrSubdBooleanFalse) {
    // The caller passes the same two pointers twice, as kept and made and as tA and tB. Edge A's
    // table therefore comes first here even when it is the one that was just made.
    PairWith(*tA, *tB, a, b, orientation, occurrences, vertices);
  } else {
    KyrSubdBlockThrowInternalError();
  }
}

// The user error of a failed report on `edge`: the model edge shown in a body of its own, the
// trace line written, `caught` flushed.
KyrTopOpInError BuildReportError(KyrSubdBoundingEdge* edge, KyrError& caught, const char* trace) {
  // Builds the error and returns it; the callers throw it in place of the one they caught. An
  // internal error raised in here leaves instead of it.
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrVqEdge* model = edge->GetVqEdge();
  KyrBody* body =
      factory->CreateBody(0, "KyrSubdBoundingEdge::AdjacentVerticesCoupling", __FILE__, __LINE__);
  if (!body) KyrSubdBlockThrowInternalError();
  {
    auto data = std::make_unique<KyrTopData>(SessionConfiguration(), nullptr);
    KyrListPtrKyrCell cells;
    // An edge without a model edge still gets its report: the body then shows no cell and the
    // trace line carries tag 0.
    if (model) cells.Append(static_cast<KyrCell*>(model->GetInterface()));
    KyrRawCollint integers;
    KyrListPtrKyrDomain domains;
    KyrTopToolsCreateDomains* tool =
        KyrCreateTopCreateDomains(body, cells, integers, &domains, *data);
    if (tool) {
      // The tool is released by hand on both paths, after a normal run and before an exception
      // goes on. The enclosing block keeps `data` alive until after that release.
      try {
        tool->Run();
      } catch (...) {
        tool->Release();
        throw;
      }
      tool->Release();
    }
  }
  KyrListPtrKyrBody locations;
  locations.Append(body);
  KyrListPtrKyrBody inputs;
  auto* diagnosis = new KyrOrxDiagnosis(kImpossibleReport, kCatalog);
  diagnosis->SetLocationWithInputBodies(locations, inputs);
  KyrTopOpInError error(kImpossibleReport, kCatalog);
  KyrListPtrKyrOrxDiagnosis diagnoses;
  diagnoses.Append(diagnosis);
  error.SetDiagnosisList(diagnoses);

  const unsigned tag = model ? static_cast<unsigned>(model->GetTag()) : 0u;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << KyrOrxEndl << trace << tag << "] KO <<<<<<<<<<<<" << KyrOrxEndl;
  // The caught error ends here, since the callers throw the returned one. It must not be read
  // after this call.
  caught.Flush();
  return error;
}

// Whether the report guards must let `error` pass unchanged: an owed member is never turned
// into an input error.
bool PassesGuard(const KyrError& error) { return KyrTopObjInternalError::IsNotYetBuilt(error); }

// The sorted inner vertices of `edge` as intersection vertices; a null entry raises.
KyrSubdIntersectionVertex* InnerVertex(KyrSubdEdge* edge, int i) {
  // The index must lie below GetLowerDimContentsCount, since the contents array is dereferenced
  // without a test. NonManifoldReport meets this by leaving early when the count is 0, and it
  // sorts the contents beforehand.
  KyrSubdOccurence* content = (*edge->GetLowerDimContents())[i];
  KyrSubdIntersectionVertex* vertex = content ? content->CastToIntersectionVertex() : nullptr;
  if (!vertex) KyrSubdBlockThrowInternalError();
  return vertex;
}

}  // namespace

// ---- Homogenisation of the confusions of two edges --------------------------------------------

KyrSubdBoolean KyrSubdBoundingEdge::HomogenizeConfusion(
    KyrSubdBoundingEdge* b, KyrSubdArrayOccurenceP* occurrences, KyrSubdHomogenizationTable** tA,
    KyrSubdHomogenizationTable** tB, KyrSubdArrayIntersectionVertexP* vertices,
    KyrSubdArrayIntersectionVertexP* wA, KyrSubdArrayIntersectionVertexP* wB) {
  // On success the tables belong to the caller, and either may be null. wA and wB must be given
  // and be empty, because AbsorbRedondantCutting refuses a null or filled output array. A table
  // still held in *tA or *tB must be deleted beforehand, since both pointers are overwritten.
  if (!IsLive(b) || !tA || !tB) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  bool done = false;
  const KyrSubdBoolean orientation = PairOrientation(this, b);
  // Both edges must lie on a loop. This is tested before the tables are made, so a refusal here
  // leaves the caller's pointers as they were.
  KyrVqLoop* loopA = RetrieveLoop();
  KyrVqLoop* loopB = b->RetrieveLoop();
  if (!loopA || !loopB) KyrSubdBlockThrowInternalError();
  const int level = CouplingLevel();

  // Both tables are made under the guard: when the second cannot be made, the first goes.
  *tA = nullptr;
  *tB = nullptr;
  try {
    *tA = CreateHomogenizationTable(occurrences, vertices);
    *tB = b->CreateHomogenizationTable(occurrences, vertices);
    // Absorption also runs for an edge without a table: it fills the working array with the
    // surviving free cuttings, which HomogenizeVertices needs even when there is no confusion on
    // the edge.
    AbsorbRedondantCutting(*tA, wA, vertices);
    b->AbsorbRedondantCutting(*tB, wB, vertices);
    if (*tA) TakeVertices(*tA, wA);
    // The two edges are deliberately not treated alike here. B's table is refilled before its
    // cuttings are probed, A's only after its own probe, and each step has its own threshold.
    // Moving one of them changes the intervals the probe works with, and so which cuttings stay in
    // the working array.
    if (level >= ProjectionRebuildThreshold() && *tB) {
      Refill(*tB);
      Rebuild(*tB, occurrences, vertices);
    }
    if (*tB) TakeVertices(*tB, wB);
    if (level >= KyrOrxVersionLevel_Boolean_RebuildHomogenisationTable && *tA) {
      Refill(*tA);
      Rebuild(*tA, occurrences, vertices);
    }
    // Under healing no confused edges are created on the partner; each table is only cleaned on
    // its own. The pairing below still follows in both cases.
    if (SessionOperation() == KyrSubdOperationHealing) {
      if (*tA) ReduceAlone(*tA);
      if (*tB) ReduceAlone(*tB);
    } else {
      if (*tA) CreateConfusedEdges(*tA, b, vertices);
      if (*tB) CreateConfusedEdges(*tB, this, vertices);
    }
    if (*tA && *tB) {
      done = true;
      CrossReport(*tA, *tB, this, b, orientation, wA, wB, vertices);
      result = PairWith(*tA, *tB, this, b, orientation, occurrences, vertices);
      if (level >= KyrOrxVersionLevel_SubdBE_HomogenizeConfusion_CleanGarbage2 && wA)
        wA->CleanGarbage();
      if (level >= KyrOrxVersionLevel_SubdBE_HomogenizeConfusion_CleanGarbage && wB)
        wB->CleanGarbage();
    } else if (*tA) {
      done = true;
      // HomogenizeWithOneTable returns nothing, so `result` stays FALSE in this branch and in its
      // mirror, even if a pairing took place. Both table pointers can be null again afterwards,
      // when nothing reached the partner.
      HomogenizeWithOneTable(b, this, tA, tB, wA, wB, this, b, tA, tB, orientation, occurrences,
                             vertices);
    } else if (*tB) {
      done = true;
      HomogenizeWithOneTable(this, b, tB, tA, wB, wA, this, b, tA, tB, orientation, occurrences,
                             vertices);
    }
    // The marks are set as soon as one of the edges had a table, even if that table has been
    // deleted since. A pair without any table leaves both loops unmarked by this method.
    if (done) {
      loopA->SetTouched(true);
      loopB->SetTouched(true);
      KyrSubdCuttingTouchEdge(GetVqEdge());
    }
  } catch (KyrError&) {
    // Each caller gets null pointers back along with the error, so its own cleanup cannot delete a
    // table twice.
    DeleteTable(tA);
    DeleteTable(tB);
    throw;
  }
  return result;
}

// ---- Homogenisation on one edge ----------------------------------------------------------------

void KyrSubdBoundingEdge::HomogenizeConfusionOnOneSide(KyrSubdArrayOccurenceP* occurrences,
                                                       KyrSubdHomogenizationTable** t,
                                                       KyrSubdArrayIntersectionVertexP* vertices,
                                                       KyrSubdArrayIntersectionVertexP* w) {
  if (!w || !t) KyrSubdBlockThrowInternalError();
  // A configured session is required here, whereas CouplingLevel would quietly fall back to level
  // 0.
  if (!SessionConfiguration()) KyrSubdBlockThrowInternalError();
  KyrVqEdgeDomain* domain = RetrieveEdgeDomain();
  if (!domain) KyrSubdBlockThrowInternalError();
  // An edge whose domain is not a loop is accepted too. For it the corner step and
  // KyrSubdCuttingTouchEdge at the end are skipped.
  const bool onLoop = domain->CastToLoop() != nullptr;
  const int level = CouplingLevel();
  const bool healing = SessionOperation() == KyrSubdOperationHealing;

  *t = CreateHomogenizationTable(occurrences, vertices);
  // A failure anywhere below lets the table go, and the caller's table is null again.
  struct TableOnFailure {
    KyrSubdHomogenizationTable** table;
    // Records how many exceptions are already in flight on entry. A failure below raises the
    // count, for example from 0 to 1, and the table is deleted. A normal return compares equal
    // counts, such as 0 with 0, or 1 with 1 when called during unwinding, and the table is kept.
    int pending = std::uncaught_exceptions();
    ~TableOnFailure() {
      if (std::uncaught_exceptions() > pending) DeleteTable(table);
    }
  } onFailure{t};
  AbsorbRedondantCutting(*t, w, vertices);
  if (*t) {
    TakeVertices(*t, w);
    if (healing)
      ReduceAlone(*t);
    else
      CreateConfusedEdges(*t, nullptr, vertices);
  }
  if (level >= KyrOrxVersionLevel_IntersectShell_Orientation && *t) OrientIntervals(*t);

  // A free vertex that another intersection vertex of its class, limiting a confusion on a
  // common edge, already stands for is dropped.
  if (!healing) {
    int i = 0;
    while (i < w->GetCount()) {
      KyrSubdIntersectionVertex* v = (*w)[i];
      if (!IsLive(v)) KyrSubdBlockThrowInternalError();
      // Only a vertex that answers FALSE here is a candidate for removal; every other answer keeps
      // it in the working array.
      if (v->GetIsoDimContainer() != KyrSubdBooleanFalse) {
        ++i;
        continue;
      }
      KyrVqVertex* model = v->GetVqVertex();
      if (!model) KyrSubdBlockThrowInternalError();
      bool redundant = false;
      KyrSubdArrayMemVertexP& occurrencesOfModel = model->GetSubdVertices();
      for (int k = 0; k < occurrencesOfModel.GetCount() && !redundant; ++k) {
        KyrSubdVertex* other = occurrencesOfModel[k];
        if (!other) KyrSubdBlockThrowInternalError();
        // The model vertex lists its own occurrences, so `v` itself turns up in the scan and must
        // be passed over, or it could be found to stand for itself. Occurrences that are not
        // intersection vertices are passed over as well.
        if (other == v || other->IsIV() != KyrSubdBooleanTrue) continue;
        KyrSubdIntersectionVertex* u = other->CastToIntersectionVertex();
        if (!IsLive(u)) KyrSubdBlockThrowInternalError();
        // Both conditions are needed. A vertex that limits a confusion but shares no edge with `v`
        // marks another place of the same model vertex, and `v` must then stay.
        redundant = KyrSubdVertexHasConfusionLimit(u) == KyrSubdBooleanTrue &&
                    KyrSubdIntersectionVertex::FindCommonEdge(v, u) != nullptr;
      }
      if (!redundant) {
        ++i;
        continue;
      }
      // The vertex leaves the array before it is discarded, because a dead entry would raise at
      // the top of this loop or in a later reader. The index is not advanced, as the next vertex
      // moves into this place: after dropping q from p, q, r at index 1, r is examined at index 1.
      w->RemoveByIndex(i);
      v->Isolate();
      KyrSubdOccurence* collected = v;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    }
  }

  // The corners are handled here only below this level. HomogenizeCorner is called even when no
  // table was made, and then receives null.
  if (onLoop && level < KyrOrxVersionLevel_Intersection_4Aretes) {
    KyrSubdVertex* start = GetStart();
    KyrSubdVertex* end = GetEnd();
    if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* startVertex = start->CastToBoundingVertex();
    KyrSubdBoundingVertex* endVertex = end->CastToBoundingVertex();
    if (!startVertex || !endVertex) KyrSubdBlockThrowInternalError();
    startVertex->HomogenizeCorner(*t);
    endVertex->HomogenizeCorner(*t);
  }

  // With neither a table nor a cutting left in the array, the edge and its domain are not marked
  // as touched. Either one is enough to mark both.
  if (!*t && w->GetCount() == 0) return;
  KyrVqEdge* model = GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError();
  model->SetTouched(true);
  domain->SetTouched(true);
  if (onLoop) KyrSubdCuttingTouchEdge(model);
}

// ---- Second pass -------------------------------------------------------------------------------

void KyrSubdBoundingEdge::HomogenizeVertices(KyrSubdBoundingEdge* b,
                                             KyrSubdArrayOccurenceP* occurrences,
                                             KyrSubdArrayIntersectionVertexP* vertices,
                                             KyrSubdArrayIntersectionVertexP* wA,
                                             KyrSubdArrayIntersectionVertexP* wB,
                                             KyrSubdHomogenizationTable** tA,
                                             KyrSubdHomogenizationTable** tB) {
  if (!IsLive(b) || !wA || !wB || !tA || !tB) KyrSubdBlockThrowInternalError();
  if (SessionOperation() == KyrSubdOperationCompatible) {
    // A vertex listed for both edges must be entered once, or it would be coupled with itself.
    // With p, q in wA and q, r in wB, wA ends as p, q, r and the count below is 3, not 4.
    for (int i = 0; i < wB->GetCount(); ++i) {
      KyrSubdIntersectionVertex* vertex = (*wB)[i];
      if (!vertex) KyrSubdBlockThrowInternalError();
      if (wA->Find(vertex) < 0) wA->Add(vertex);
    }
  } else {
    wA->Concat(*wB);
  }
  const int count = wA->GetCount();
  if (count == 0) return;

  int* degrees = nullptr;
  int** links = nullptr;
  KyrSubdEdgeCurveComputation*** data = nullptr;
  // The coupling tables are made for the merged count, so wA must keep its size from here until
  // CoupleVertices has run.
  KyrSubdCreateCouplingTables(count, degrees, links, data);
  const int coupled = KyrSubdCoupling::CoupleVertices(this, b, wA, degrees, data, links, vertices);
  // When nothing was coupled, the tables of the first pass still describe the edges and stay with
  // the caller.
  if (coupled < 1) return;

  // Coupling has changed the cuttings, so the first tables are out of date and are made again by a
  // second run. They are deleted first because HomogenizeConfusion overwrites the pointers. It
  // also gets new arrays, since wA is no longer empty. What lands in these arrays is not coupled
  // again: there is one repeat, not a loop.
  DeleteTable(tA);
  DeleteTable(tB);
  KyrSubdArrayIntersectionVertexP freshA(kSecondPassRoom);
  KyrSubdArrayIntersectionVertexP freshB(kSecondPassRoom);
  HomogenizeConfusion(b, occurrences, tA, tB, vertices, &freshA, &freshB);
  if (*tA) (*tA)->CleanLimitReports();
}

// ---- Guarded entries of the report step ---------------------------------------------------------

KyrSubdBoolean KyrSubdBoundingEdge::AdjacentVerticesCoupling(
    KyrSubdBoundingEdge* b, KyrSubdArrayOccurenceP* occurrences,
    KyrSubdArrayIntersectionVertexP* vertices, KyrSubdHomogenizationTable** tA,
    KyrSubdHomogenizationTable** tB) {
  if (!IsLive(b)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayIntersectionVertexP first(kWorkRoom);
  KyrSubdArrayIntersectionVertexP second(kWorkRoom);
  KyrSubdHomogenizationTable* localA = nullptr;
  KyrSubdHomogenizationTable* localB = nullptr;
  // Either address may be null when the caller does not want that table. A local pointer then
  // takes its place, because the two steps below require both addresses.
  KyrSubdHomogenizationTable** a = tA ? tA : &localA;
  KyrSubdHomogenizationTable** bt = tB ? tB : &localB;
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  try {
    result = HomogenizeConfusion(b, occurrences, a, bt, vertices, &first, &second);
    // Must follow HomogenizeConfusion, which fills the two arrays read here. It may delete and
    // remake the tables, so pointers copied between the two calls would dangle.
    HomogenizeVertices(b, occurrences, vertices, &first, &second, a, bt);
  } catch (KyrError& error) {
    // Needed for a failure in the second step, after the first one has succeeded and left its
    // tables in place.
    DeleteTable(a);
    DeleteTable(bt);
    if (PassesGuard(error)) throw;
    throw BuildReportError(this, error, kReportTrace);
  }
  // Tables the caller did not ask for are not kept.
  DeleteTable(&localA);
  DeleteTable(&localB);
  // This is the answer of the first pass; the one HomogenizeVertices gets from its repeat is not
  // used.
  return result;
}

void KyrSubdBoundingEdge::VerticesCouplingOnOneSide(KyrSubdArrayOccurenceP* occurrences,
                                                    KyrSubdArrayIntersectionVertexP* vertices,
                                                    KyrSubdHomogenizationTable** t) {
  KyrSubdArrayIntersectionVertexP work(kWorkRoom);
  KyrSubdHomogenizationTable* local = nullptr;
  try {
    // The handler below deletes no table, because the called method does so itself when it fails.
    // The cuttings in `work` are dropped on return: without a partner edge there is nothing to
    // couple them with.
    HomogenizeConfusionOnOneSide(occurrences, t ? t : &local, vertices, &work);
  } catch (KyrError& error) {
    if (PassesGuard(error)) throw;
    throw BuildReportError(this, error, kFreeReportTrace);
  }
  DeleteTable(&local);
}

// ---- Report between non-manifold uses --------------------------------------------------------

void KyrSubdBoundingEdge::NonManifoldReport(KyrSubdBoundingEdge* b, KyrSubdHomogenizationTable* tA,
                                            KyrSubdHomogenizationTable* tB,
                                            KyrSubdArrayOccurenceP* occurrences,
                                            KyrSubdArrayIntersectionVertexP* vertices) {
  if (!b) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean orientation = PairOrientation(this, b);
  KyrVqLoop* loopA = RetrieveLoop();
  KyrVqLoop* loopB = b->RetrieveLoop();
  KyrSubdVertex* start = GetStart();
  KyrSubdVertex* end = GetEnd();
  if (!loopA || !loopB || !start || !end) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* startVertex = start->CastToBoundingVertex();
  KyrSubdBoundingVertex* endVertex = end->CastToBoundingVertex();
  if (!startVertex || !endVertex) KyrSubdBlockThrowInternalError();
  KyrSubdArrayIntersectionVertexP wA(kWorkRoom);
  KyrSubdArrayIntersectionVertexP wB(kWorkRoom);

  // The classes at both ends are merged first and in every case, with or without tables and even
  // when the rest of the report is delayed.
  startVertex->MergeClassesOfModelVertex();
  endVertex->MergeClassesOfModelVertex();

  // Confusions are paired only when both tables are given; with a single one this step is skipped
  // without an error. Each table must have been made on its own edge, so tables passed in the
  // wrong order are refused.
  if (tA && tB) {
    if (tA->GetReferenceEdge() != this || tB->GetReferenceEdge() != b)
      KyrSubdBlockThrowInternalError();
    CrossReport(tA, tB, this, b, orientation, &wA, &wB, vertices);
    PairWith(tA, tB, this, b, orientation, occurrences, vertices);
    TouchLoop(loopA);
    TouchLoop(loopB);
  }

  KyrSubdParameters* parameters = SessionParameters();
  // Without parameters the report is not delayed. When it is, the method stops after the
  // confusions, and the inner vertices are neither absorbed nor coupled. An unset value is an
  // internal error.
  const KyrSubdBoolean delayed =
      parameters ? parameters->_NonManifoldReportDelayed : KyrSubdBooleanFalse;
  if (delayed == KyrSubdBooleanTrue) return;
  if (delayed != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();

  // Both arrays must still be empty at this point, although CrossReport has received them, because
  // absorption refuses a filled output.
  AbsorbRedondantCutting(tA, &wA, vertices);
  b->AbsorbRedondantCutting(tB, &wB, vertices);
  // Counted after the absorption, which can remove vertices from either edge. Vertices are coupled
  // by rank below, so differing counts cannot be matched and raise an error.
  const int count = GetLowerDimContentsCount();
  if (count != b->GetLowerDimContentsCount()) KyrSubdBlockThrowInternalError();
  if (count == 0) return;
  if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(0x20006);
  SortVerticesContents();
  b->SortVerticesContents();
  for (int i = 0; i < count; ++i) {
    KyrSubdIntersectionVertex* mine = InnerVertex(this, i);
    // Edges running opposite ways are matched from the other end: with 3 vertices, 0 goes with 2,
    // 1 with 1 and 2 with 0. This holds only because both edges were sorted just before.
    KyrSubdIntersectionVertex* theirs =
        InnerVertex(b, orientation == KyrSubdBooleanTrue ? i : count - 1 - i);
    if (!mine || !theirs) KyrSubdBlockThrowInternalError();
    mine->CoupleWith(theirs);
    TouchLoop(loopA);
    TouchLoop(loopB);
  }
}

// ---- Consistency check of a coupled pair ----------------------------------------------------

void KyrSubdBoundingEdge::CheckVerticesCoupling(KyrSubdBoundingEdge* b,
                                                KyrSubdBoolean orientation) {
  if (!IsLive(b)) KyrSubdBlockThrowInternalError();
  // A pair in which either edge is not on a loop is accepted without being checked.
  if (!ReturnLoop() || !b->ReturnLoop()) return;
  const int n = GetLowerDimContentsCount();
  const int m = b->GetLowerDimContentsCount();
  KyrVqEdge* model = GetVqEdge();
  const unsigned tag = model ? static_cast<unsigned>(model->GetTag()) : 0u;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (n != m) {
    out << "CheckVerticesCoupling Nb disconnecteurs (" << n << " != " << m
        << ") incoherents sur Edge " << tag << KyrOrxEndl;
    KyrSubdBlockThrowInternalError();
  }
  if (n == 0) return;
  if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(0x20006);
  SortVerticesContents();
  b->SortVerticesContents();
  for (int i = 0; i < n; ++i) {
    KyrSubdOccurence* mine = (*GetLowerDimContents())[i];
    if (!mine) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* theirs =
        (*b->GetLowerDimContents())[orientation == KyrSubdBooleanTrue ? i : m - 1 - i];
    if (!IsLive(theirs)) KyrSubdBlockThrowInternalError();
    // Coupled vertices are separate occurrences of one class, so it is the classes that are
    // compared. Positions along the edges are not, and neither are the confusions.
    if (mine->GetClass() != theirs->GetClass()) {
      out << "CheckVerticesCoupling Check des Classes KO sur Edge " << tag << KyrOrxEndl;
      KyrSubdBlockThrowInternalError();
    }
  }
}

// ---- Tables of one edge ------------------------------------------------------------------------

KyrSubdHomogenizationTable* KyrSubdBoundingEdge::CreateHomogenizationTable(
    KyrSubdArrayOccurenceP* occurrences, KyrSubdArrayIntersectionVertexP* vertices) {
  // No table is a valid answer, which callers must test for. Until it is returned the table is
  // held by a plain pointer, so the handler below has to delete it when a later step raises.
  KyrSubdHomogenizationTable* table = InitHomogenizationTable();
  try {
    if (table) {
      HomogenizeConfusionVsConfusion(table, KyrSubdBooleanFalse, KyrSubdBooleanTrue);
      Rebuild(table, occurrences, vertices);
    }
  } catch (KyrError&) {
    delete table;
    throw;
  }
  return table;
}

KyrSubdHomogenizationTable* KyrSubdBoundingEdge::CreatePartHomogenizationTable(
    KyrSubdBoolean direction, KyrSubdArrayOccurenceP* confusedEdges) {
  if (!confusedEdges) KyrSubdBlockThrowInternalError();
  // An empty array gives null and not an empty table, whereas a null array is an error.
  if (confusedEdges->GetCount() == 0) return nullptr;
  auto* table = new KyrSubdHomogenizationTable(this, direction);
  try {
    for (int i = 0; i < confusedEdges->GetCount(); ++i) {
      KyrSubdOccurence* entry = (*confusedEdges)[i];
      KyrSubdConfusedEdge* confused = entry ? entry->CastToConfusedEdge() : nullptr;
      if (!confused) KyrSubdBlockThrowInternalError();
      table->Fill(KyrSubdHomogenizationInterval::CreateForEdge(confused));
    }
  } catch (KyrError&) {
    delete table;
    throw;
  }
  return table;
}

KyrSubdIntersectionVertex* KyrSubdBoundingEdge::GetLimitFrom(
    KyrSubdArrayConfusedEdgeP* confusedEdges, KyrSubdBoolean direction) {
  if (!confusedEdges) KyrSubdBlockThrowInternalError(kNoTable);
  // The table exists only for this call, to put the confusions in order, and goes on every way
  // out. The limit is read from it before that.
  std::unique_ptr<KyrSubdHomogenizationTable> table(
      new KyrSubdHomogenizationTable(this, direction));
  for (int i = 0; i < confusedEdges->GetCount(); ++i) {
    KyrSubdConfusedEdge* confused = (*confusedEdges)[i];
    if (!confused) KyrSubdBlockThrowInternalError();
    table->Fill(KyrSubdHomogenizationInterval::CreateForEdge(confused));
  }
  if (table->GetIntervals().GetCount() < 1) KyrSubdBlockThrowInternalError();
  KyrSubdHomogenizationInterval* first = table->GetIntervals()[0];
  if (!first) KyrSubdBlockThrowInternalError();
  // Read in `direction`, the limit wanted is the one where the first interval begins: the lower
  // one for TRUE, the upper one for FALSE. Any other direction gives null, so callers that may
  // pass one must test the result.
  if (direction == KyrSubdBooleanTrue) return first->InfLimit;
  if (direction == KyrSubdBooleanFalse) return first->SupLimit;
  return nullptr;
}
