// What the shell's steps over missing intersections ask of an intersection vertex: whether a
// point solution is a real missing intersection, the faces that take an inserted missing vertex,
// the edge on which two missing vertices are compared, and the comparison of projections.

#include <vector>

#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionLevels.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

bool Live(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

KyrSubdParameters* SessionParameters() {
  return KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
}

// The members of the report ring of `v`, `v` first; a dead member raises 0x2000d.
std::vector<KyrSubdIntersectionVertex*> RingOf(KyrSubdIntersectionVertex* v) {
  std::vector<KyrSubdIntersectionVertex*> ring{v};
  for (KyrSubdIntersectionVertex* r = v->GetReport(); r && r != v; r = r->GetReport()) {
    if (!Live(r)) KyrSubdBlockThrowInternalError();
    for (KyrSubdIntersectionVertex* seen : ring)
      if (seen == r) KyrSubdBlockThrowInternalError();  // a ring that does not come back to v
    ring.push_back(r);
  }
  return ring;
}

// The edges that carry `v`: its container edge, or the edge of its container vertex and the
// next edge around it.
void CarryingEdges(KyrSubdIntersectionVertex* v, KyrSubdEdge*& first, KyrSubdEdge*& second) {
  first = nullptr;
  second = nullptr;
  if (v->GetContainerDimension() < 0 || v->GetContainerDimension() == 2) return;
  v->RetrieveContainer(&first, &second);
}

}  // namespace

KyrSubdBoolean KyrSubdIntersectionVertex::IsNotMissingOn(KyrVqTopology* on) {
  if (!Live(this)) KyrSubdBlockThrowInternalError();
  KyrVqShell* shell = dynamic_cast<KyrVqShell*>(on);
  if (on && !shell && !dynamic_cast<KyrVqFace*>(on)) KyrSubdBlockThrowInternalError();
  if (GetContainerDimension() != 1 || !Live(container_) || container_->IsEC() != KyrSubdBooleanTrue)
    return KyrSubdBooleanFalse;
  if (shell) return SplitContainerEdges(shell) == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  if (LevelOf("Orx_Versionning_InterShellShell_IVNotMissing") <
      KyrOrxVersionLevel_InterShellShell_IVNotMissing)
    return KyrSubdBooleanFalse;
  return IsSplittingIntersectionEdgesOnFace(KyrSubdSession::SafeGetConfig()) == KyrSubdBooleanTrue
             ? KyrSubdBooleanTrue
             : KyrSubdBooleanFalse;
}

void KyrSubdIntersectionVertex::InsertMissingOnFaces(KyrSubdIntersectionVertex* vertex) {
  if (!Live(vertex)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* container = vertex->GetContainer();
  KyrSubdEdge* edge =
      vertex->GetContainerDimension() == 1 && Live(container) ? container->CastToEdge() : nullptr;
  if (!edge) KyrSubdBlockThrowInternalError();
  if (KyrSubdBoundingFace* face = edge->RetrieveFace()) face->SetHomogenizeMark(1);
  KyrSubdParameters* parameters = SessionParameters();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  if (!shell) return;
  KyrSubdEdge* across = edge->GetAdjacentEdge(shell, 1);
  if (!across) return;
  if (!Live(across)) KyrSubdBlockThrowInternalError();
  if (KyrSubdBoundingFace* face = across->RetrieveFace()) face->SetHomogenizeMark(1);
}

KyrSubdEdge* KyrSubdIntersectionVertex::FindMissingPairEdge(KyrSubdIntersectionVertex* v,
                                                            KyrVqShell* shell,
                                                            KyrSubdIntersectionVertex* w,
                                                            KyrSubdIntersectionVertex*& first,
                                                            KyrSubdIntersectionVertex*& second) {
  first = nullptr;
  second = nullptr;
  if (!shell || !Live(v) || !Live(w)) KyrSubdBlockThrowInternalError();
  if (KyrSubdEdge* common = FindCommonEdge(v, w)) {
    first = v;
    second = w;
    return common;
  }
  // Reports of the two on one edge.
  const std::vector<KyrSubdIntersectionVertex*> ringV = RingOf(v);
  const std::vector<KyrSubdIntersectionVertex*> ringW = RingOf(w);
  for (KyrSubdIntersectionVertex* r : ringV) {
    for (KyrSubdIntersectionVertex* s : ringW) {
      if (r == v && s == w) continue;
      if (!Live(r->GetContainer()) || !Live(s->GetContainer())) continue;
      if (KyrSubdEdge* common = FindCommonEdge(r, s)) {
        first = r;
        second = s;
        return common;
      }
    }
  }
  // One model edge carrying both on two of its occurrences.
  KyrSubdEdge* mine[2];
  KyrSubdEdge* its[2];
  CarryingEdges(v, mine[0], mine[1]);
  CarryingEdges(w, its[0], its[1]);
  for (KyrSubdEdge* e : mine) {
    if (!e) continue;
    if (!Live(e)) KyrSubdBlockThrowInternalError();
    KyrVqCell* cell = e->GetClass();
    if (!cell) continue;
    for (KyrSubdEdge* g : its) {
      if (!g || g->GetClass() != cell) continue;
      first = v;
      KyrSubdIntersectionVertex* report = w->FindReportOnEdge(e);
      second = report ? report : w;
      return e;
    }
  }
  return nullptr;
}

KyrSubdBoolean KyrSubdIntersectionVertex::CompareMissingForProjection(
    KyrSubdIntersectionVertex* other, KyrVqCell* cell, double distance, int& outcome) {
  return CloseMissingByProjection(this, other, cell, distance, outcome) == 1 ? KyrSubdBooleanTrue
                                                                             : KyrSubdBooleanFalse;
}

// The split test between A and the candidate B across B's edge F and its adjacent edge G; a
// closed pair is reported (or coupled wire to wire), the report validated against its projection
// sources for the operations that lay down, sew or project, and its projection distance
// recorded. A refused report other than A goes to the garbage, leaving the answer as it was.
int KyrSubdIntersectionVertex::CloseMissingByProjection(KyrSubdIntersectionVertex* a,
                                                        KyrSubdIntersectionVertex* b,
                                                        KyrVqCell* cell, double distance,
                                                        int& status) {
  if (!Live(b) || !cell) KyrSubdBlockThrowInternalError();
  status = 1;
  KyrSubdParameters* parameters = SessionParameters();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  if (!shell || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  const int level = parameters->_SoftwareConfiguration->GetOrxLevel(
      "Orx_Versionning_SplitWire_KeepSignOnSmoothEdges");
  const bool newer = level >= KyrSubdProjEdgeEdgeThreshold();
  KyrSubdOccurence* onCell = b->FindOccurrenceOfCell(cell);
  KyrSubdEdge* f = Live(onCell) ? onCell->CastToEdge() : nullptr;
  if (!f) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* g = f->GetAdjacentEdge(shell, 1);
  if (!g) return -1;
  if (!Live(a) || !a->GetVqVertex()) KyrSubdBlockThrowInternalError();

  KyrSubdEdgeCurveComputation* projection = nullptr;
  int result = -1;
  try {
    const KyrSubdBoolean split = newer ? SplitOnEdges(a, b, f, g, projection, nullptr)
                                       : SplitOnEdgesBefore(a, b, f, g, projection);
    result = split == KyrSubdBooleanTrue ? 1 : -1;
    if (result == 1) {
      const double resolution = GetFactoryResolution();
      if (!newer && a->FindCommonCarrier(b) && resolution * resolution > distance * distance) {
        // One point on one carrier: left to the merge of the two model vertices.
        status = 2;
      } else {
        KyrSubdOccurence* report = nullptr;
        if (projection || !newer) report = ComputeReport(a, b, f, g, projection, 1, 1, nullptr);
        if (newer && !report) {
          IntersectWireWire(a, b, projection, f, g, a);
          report = a;
        }
        if (report) {
          const int kind = parameters->_OperationType;
          bool kept = true;
          if (newer &&
              ValidateByProjectionSources(report, kind, parameters->_TouchDownThreshold) == 2 &&
              report != a) {
            DiscardRefusedReport(parameters, report, level);
            kept = false;
          }
          if (kept) RecordProjectionDistance(report, kind);
        }
      }
    }
  } catch (...) {
    delete projection;
    throw;
  }
  delete projection;
  return result;
}

// A report that the touch-down refused: its model edge's deletion is journalled (an intersection
// edge, in a journalled session from the level "Projection_NoCouplingOnWireExtremity" on), then
// it is destroyed and handed to the garbage.
void KyrSubdIntersectionVertex::DiscardRefusedReport(KyrSubdParameters* parameters,
                                                     KyrSubdOccurence* report, int level) {
  KyrSubdIntersectionEdge* edge = report->CastToIntersectionEdge();
  KyrVqCell* model = edge ? edge->GetClass() : nullptr;
  if (model && parameters->_Journal && parameters->_JournalMode == 1 &&
      level >= KyrOrxVersionLevel_Projection_NoCouplingOnWireExtremity) {
    KyrListPtrKyrIOrxObject deleted;
    deleted.Append(model->GetInterface());
    parameters->_Journal->ReportDeletion(deleted);
  }
  report->Destroy(nullptr);
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(report);
}

void KyrSubdIntersectionVertex::FindMissingOnVertex(KyrSubdOccurence*, KyrSubdArrayProjectionDataP*,
                                                    KyrSubdOccurence*, KyrSubdArrayProjectionDataP*,
                                                    KyrSubdArrayArrayEdgePP*&) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::FindMissingOnVertex");
}
