// What the shell's steps over missing intersections ask of an intersection vertex: whether a
// point solution is a real missing intersection, the faces that take an inserted missing vertex,
// the edge on which two missing vertices are compared, and the comparison of projections.

#include <vector>

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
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
  if (GetContainerDimension() != 1 || !Live(container_) ||
      container_->IsEC() != KyrSubdBooleanTrue)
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
  KyrSubdEdge* edge = vertex->GetContainerDimension() == 1 && Live(container)
                          ? container->CastToEdge()
                          : nullptr;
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

int KyrSubdIntersectionVertex::CloseMissingByProjection(KyrSubdIntersectionVertex* a,
                                                        KyrSubdIntersectionVertex* b,
                                                        KyrVqCell* cell, double, int& status) {
  if (!Live(b) || !cell) KyrSubdBlockThrowInternalError();
  status = 1;
  KyrSubdParameters* parameters = SessionParameters();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  if (!shell) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* onCell = b->FindOccurrenceOfCell(cell);
  KyrSubdEdge* f = Live(onCell) ? onCell->CastToEdge() : nullptr;
  if (!f) KyrSubdBlockThrowInternalError();
  if (!f->GetAdjacentEdge(shell, 1)) return -1;
  if (!Live(a) || !a->GetVqVertex()) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT(
      "KyrSubdIntersectionVertex::CloseMissingByProjection (the split test and the report it "
      "gives)");
}
