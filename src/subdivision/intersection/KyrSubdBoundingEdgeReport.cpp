// Report of the intersection vertices between the bounding edges that stand for one model edge
// in several faces.

#include "KyrSubdBoundingEdgeReport.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayHomogenizationTableP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdCurrentShellScope.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSurface.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"

namespace {

// Keeps the support surface of a loop locked while its loop is dishermetised and its edges
// coupled; the lock is released on every path out.
class SurfaceGuard {
 public:
  explicit SurfaceGuard(KyrVqLoop* loop) : surface_(loop ? loop->RetrieveSurface() : nullptr) {
    if (surface_) surface_->Lock();
  }
  ~SurfaceGuard() {
    if (surface_) surface_->Unlock();
  }
  SurfaceGuard(const SurfaceGuard&) = delete;
  SurfaceGuard& operator=(const SurfaceGuard&) = delete;

 private:
  KyrSurface* surface_;
};

// Appends a table a coupling made (null when it made none, so that the tables of pair i stay at
// 2i and 2i + 1) to `kept`, or deletes it when the caller keeps none.
void KeepTable(KyrSubdArrayHomogenizationTableP* kept, KyrSubdHomogenizationTable* table) {
  if (kept)
    kept->Add(table);
  else
    delete table;
}

// Deletes the tables of two arrays when the report leaves, whichever way.
class TablesScope {
 public:
  TablesScope(KyrSubdArrayHomogenizationTableP& a, KyrSubdArrayHomogenizationTableP& b)
      : a_(a), b_(b) {}
  ~TablesScope() {
    a_.DeleteAll();
    b_.DeleteAll();
  }
  TablesScope(const TablesScope&) = delete;
  TablesScope& operator=(const TablesScope&) = delete;

 private:
  KyrSubdArrayHomogenizationTableP& a_;
  KyrSubdArrayHomogenizationTableP& b_;
};

int ReportLevel() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return 0;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? KyrSubdSession::SafeGetConfig() : nullptr;
  return configuration ? configuration->GetOrxLevel("Orx_Versionning_RepportIV_Edge4faces") : 0;
}

}  // namespace

KyrSubdBoolean KyrSubdCoupleBoundingEdges(KyrSubdArrayBoundingEdgeP* pairs,
                                          KyrSubdArrayEdgeP* singles,
                                          KyrSubdArrayIntersectionVertexP* vertices,
                                          KyrSubdArrayOccurenceP* occurrences,
                                          KyrSubdArrayHomogenizationTableP* pairTables,
                                          KyrSubdArrayHomogenizationTableP* singleTables) {
  if (!pairs || !singles) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  parameters->_ReportFlag = 1;
  KyrSubdBoolean result = KyrSubdBooleanFalse;

  for (int i = 0; i + 1 < pairs->GetCount(); i += 2) {
    KyrSubdBoundingEdge* e0 = (*pairs)[i];
    KyrSubdBoundingEdge* e1 = (*pairs)[i + 1];
    if (!KyrSubdOccurence::IsLive(e0) || !KyrSubdOccurence::IsLive(e1))
      KyrSubdBlockThrowInternalError();
    KyrVqLoop* loop0 = e0->RetrieveLoop();
    KyrVqLoop* loop1 = e1->RetrieveLoop();
    if (!loop0 || !loop1) KyrSubdBlockThrowInternalError();
    SurfaceGuard guard0(loop0);
    SurfaceGuard guard1(loop1);
    loop0->Dishermetise();
    loop1->Dishermetise();
    KyrVqShell* common = e0->RetrieveCommonShell(e1);
    if (!common) KyrSubdBlockThrowInternalError();
    KyrSubdCurrentShellScope shell(parameters, common);
    KyrSubdHomogenizationTable* table0 = nullptr;
    KyrSubdHomogenizationTable* table1 = nullptr;
    if (e0->AdjacentVerticesCoupling(e1, occurrences, vertices, &table0, &table1) ==
        KyrSubdBooleanTrue)
      result = KyrSubdBooleanTrue;
    KeepTable(pairTables, table0);
    KeepTable(pairTables, table1);
  }

  for (int i = 0; i < singles->GetCount();) {
    KyrSubdEdge* edge = (*singles)[i];
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingEdge* bounding = edge->CastToBoundingEdge();
    // An edge of a wire has no loop (asking it for one would be refused): it is only dropped.
    KyrVqLoop* loop = edge->ReturnLoop() ? edge->RetrieveLoop() : nullptr;
    if (!loop) {
      if (!edge->RetrieveWire()) KyrSubdBlockThrowInternalError();
      singles->RemoveByIndex(i);
      continue;
    }
    if (!bounding) KyrSubdBlockThrowInternalError();
    SurfaceGuard guard(loop);
    loop->Dishermetise();
    KyrSubdCurrentShellScope shell(parameters, bounding->RetrieveMonomeShell(parameters->_CurrentShell));
    KyrSubdHomogenizationTable* table = nullptr;
    bounding->VerticesCouplingOnOneSide(occurrences, vertices, &table);
    KeepTable(singleTables, table);
    ++i;
  }
  return result;
}

bool KyrSubdIsNonManifoldReportDue(int level, int paired, int singles) {
  return level >= KyrOrxVersionLevel_RepportIV_Edge4faces && paired >= 1 &&
         (paired >= 3 || singles >= 2 || (paired == 2 && singles == 1));
}

void KyrSubdReportIVOnNonManifoldEdge(KyrSubdBoundingEdge* edge) {
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrVqCell* cell = edge->RetrieveClass();
  KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdArrayMemEdgeP& occurrences = model->GetOccurences();
  const int count = occurrences.GetCount();
  if (count < 3) return;

  KyrSubdEdge* carrier = nullptr;
  KyrSubdIntersectionVertex* vertex = nullptr;
  KyrSubdArrayEdgeP empty;
  for (int i = 0; i < count; ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    const int cuttings = occurrence->GetLowerDimContentsCount();
    if (cuttings >= 2) return;  // an occurrence with several cuttings: nothing is reported
    if (cuttings == 0) {
      empty.Add(occurrence);
    } else if (!carrier) {
      KyrSubdOccurence* content = (*occurrence->GetLowerDimContents())[0];
      vertex = content ? content->CastToIntersectionVertex() : nullptr;
      carrier = occurrence;
    }
  }
  if (!vertex) return;
  // The empty occurrences are listed first: a report must not change which ones take one.
  for (int i = 0; i < empty.GetCount(); ++i) vertex->ReportOnEdge(carrier, empty[i]);
}

KyrSubdBoolean KyrSubdBoundingEdgeReport(KyrSubdArrayBoundingEdgeP* pairs,
                                         KyrSubdArrayEdgeP* singles,
                                         KyrSubdArrayIntersectionVertexP* vertices,
                                         KyrSubdArrayOccurenceP* occurrences) {
  if (!pairs || !singles) KyrSubdBlockThrowInternalError();
  KyrSubdArrayHomogenizationTableP pairTables;
  KyrSubdArrayHomogenizationTableP singleTables;
  TablesScope tables(pairTables, singleTables);
  const int level = ReportLevel();

  const KyrSubdBoolean result = KyrSubdCoupleBoundingEdges(pairs, singles, vertices, occurrences,
                                                           &pairTables, &singleTables);
  const int paired = pairs->GetCount();
  const int single = singles->GetCount();
  if (KyrSubdIsNonManifoldReportDue(level, paired, single))
    KyrSubdReportIVOnNonManifoldEdge((*pairs)[0]);
  // The non-manifold report between the pairs and the singles, on the tables made above.
  KyrSubdNonManifoldEdgeReport(pairs, singles, &pairTables, &singleTables, vertices, occurrences);
  return result;
}
