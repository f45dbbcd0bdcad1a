// The intersection edge's confusion limits as contents of their containers (activated for one
// body, deactivated), the touched marks it clears, and the endings of what hangs on it: its
// limits in their edge domains, a degenerated edge, its multiply confused edges and reports.

#include "KyrBody.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqSubdTools.h"

namespace {

void IsolateAndCollect(KyrSubdOccurence* occurrence) {
  occurrence->Isolate();
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

void DestroyAndCollect(KyrSubdOccurence* occurrence) {
  occurrence->Destroy(nullptr);
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// Clears the touched mark of the edge domain of the container of `confused`.
void ClearTouchOfContainer(KyrSubdEdge* confused) {
  KyrSubdOccurence* container = confused->GetContainer();
  if (!KyrSubdOccurence::IsLive(container)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* carrier = container->CastToEdge();
  KyrVqEdgeDomain* domain = carrier ? carrier->RetrieveEdgeDomain() : nullptr;
  if (!domain) KyrSubdBlockThrowInternalError();
  domain->SetTouched(false);
}

bool HoldsContent(KyrSubdOccurence* container, KyrSubdOccurence* content) {
  const KyrSubdArrayOccurenceP* contents = container->GetIsoDimContents();
  return contents && contents->Find(content) >= 0;
}

int OperationOfTheSession() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return KyrSubdOperationUnset;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? parameters->_OperationType : KyrSubdOperationUnset;
}

}  // namespace

void KyrSubdIntersectionEdge::CleanTouched() {
  if (KyrSubdEdge* confused = GetConfusedEdge()) ClearTouchOfContainer(confused);
  if (!_Inter) return;
  if (!IsLive(_Inter)) KyrSubdBlockThrowInternalError();
  if (KyrSubdEdge* confused = _Inter->GetConfusedEdge()) ClearTouchOfContainer(confused);
}

// The faces of the confusion limits (the faces of their loops: confused faces, which lie on the
// faces of the operands) become contents of their containers again for the cutting
// of `body`: a lying-on face that stands for nothing the engine keeps is dropped; a face whose
// container stands for a cell of another body is dropped with a non-zero `mode` and left alone
// with mode 0.
void KyrSubdIntersectionEdge::ActivateCutting(KyrVqBody* body, int mode) {
  for (KyrSubdConfusionLimitEdge* limit : {LL, LR, RL, RR}) {
    if (!limit) continue;
    KyrSubdOccurence* face = limit->RetrieveLoopFace();
    if (!face) continue;
    if (face->IsLyingOn() == KyrSubdBooleanTrue &&
        (!face->RetrieveVqLyingOn() || KyrSubdOccurenceTestCellFlag(face) == 1)) {
      IsolateAndCollect(face);
      continue;
    }
    KyrSubdOccurence* container = face->GetContainer();
    KyrVqCell* cell = container ? container->RetrieveClass() : nullptr;
    if (!cell) continue;
    bool link = false;
    if (body) {
      if (cell->IsInside(static_cast<KyrBody*>(body->GetInterface()), nullptr, 0))
        link = true;
      else if (mode != 0)
        IsolateAndCollect(face);
    } else if (mode == 0) {
      link = true;
    } else {
      IsolateAndCollect(face);
    }
    if (link && !HoldsContent(container, face)) container->LinkIsoDimContent(face, 1);
  }
}

// The faces of the confusion limits leave the contents of their containers and lie on them.
void KyrSubdIntersectionEdge::DesactivateCutting(KyrVqCell*) {
  for (KyrSubdConfusionLimitEdge* limit : {LL, LR, RL, RR}) {
    if (!limit) continue;
    KyrSubdOccurence* face = limit->RetrieveLoopFace();
    if (!face) continue;
    if (!IsLive(face)) KyrSubdBlockThrowInternalError();
    if (KyrSubdOccurence* container = face->GetContainer())
      container->UnlinkIsoDimContent(face, 1);
    if (face->IsLyingOn() == KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
  }
}

void KyrSubdIntersectionEdge::RemoveLimitsFromEdgeDomains(KyrSubdEdge* spared,
                                                          KyrSubdArrayEdgeP* edges) {
  for (KyrSubdConfusionLimitEdge* limit : {LL, LR, RL, RR}) {
    if (!limit) continue;
    KyrSubdEdge* edge = limit;
    if (KyrVqEdgeDomain* domain = edge->RetrieveEdgeDomain()) {
      domain->RecomputeAdjacentVertices(limit, edges);
      domain->RemoveEdge(limit);
    }
    limit->Isolate();
    if (edge != spared) {
      KyrSubdOccurence* collected = limit;
      AddInGlobalGarbageCollectorOrDelete(collected);
    }
  }
}

// The edge degenerated to a point: its limits and those of its linked edge leave their edge
// domains, its confused edge is detached (and destroyed by a self-intersection check), and the
// edge is isolated. The model cells list is not read: the limits' domains recompute their
// adjacent vertices without an array of edges.
void KyrSubdIntersectionEdge::DestroyDegeneratedEdge(KyrVqListCells*) {
  RemoveLimitsFromEdgeDomains(nullptr, nullptr);
  if (_Inter) _Inter->RemoveLimitsFromEdgeDomains(nullptr, nullptr);
  if (KyrSubdEdge* confused = GetConfusedEdge()) {
    if (confused->IsCE() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    UnlinkConfusedEdge();
    if (OperationOfTheSession() == KyrSubdOperationCheckAutoIntersection)
      DestroyAndCollect(confused);
  }
  Isolate();
}

void KyrSubdIntersectionEdge::DestroyMultiConfusedEdges() {
  if (GetMultiConfused() != KyrSubdBooleanTrue) return;
  KyrVqEdge* model = GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdArrayConfusedEdgeP multi;
  model->RetrieveMultiConfusedEdge(&multi);
  for (int i = 0; i < multi.GetCount(); ++i) {
    KyrSubdConfusedEdge* confused = multi[i];
    if (!confused) KyrSubdBlockThrowInternalError();
    DestroyAndCollect(confused);
  }
}

void KyrSubdIntersectionEdge::DestroyReports() {
  const int level = KyrSubdEdgeSessionLevel("unused");
  KyrSubdArrayOccurenceP collected;
  if (KyrSubdEdge* confused = GetConfusedEdge())
    if (confused->IsCE() == KyrSubdBooleanTrue) collected.Add(confused);
  if (level >= KyrOrxVersionLevel_ChooseTouchDownSolution && _ProjectionSources) {
    for (int i = 0; i < _ProjectionSources->GetCount(); ++i) {
      KyrSubdProjectionData* record = (*_ProjectionSources)[i];
      if (!record || !record->GetConfusedEdge()) KyrSubdBlockThrowInternalError();
      collected.Add(record->GetConfusedEdge());
    }
  }
  for (int i = 0; i < collected.GetCount(); ++i) {
    KyrSubdConfusedEdge* head = collected[i]->CastToConfusedEdge();
    if (!head) continue;
    // The ring is read whole before any member goes: each destruction takes its member out.
    KyrSubdArrayConfusedEdgeP ring;
    for (KyrSubdConfusedEdge* next = head->GetReport(); next && next != head;
         next = next->GetReport()) {
      if (ring.Find(next) >= 0) KyrSubdBlockThrowInternalError();
      ring.Add(next);
    }
    for (int k = 0; k < ring.GetCount(); ++k) {
      KyrSubdConfusedEdge* report = ring[k];
      if (report->GetConfusedEdge()) report->UnlinkConfusedEdge();
      DestroyAndCollect(report);
    }
  }
}

// ---- Multi-confusion ---------------------------------------------------------------------------

void KyrSubdIntersectionEdge::PropagateMultiConfused(KyrSubdBoolean state) {
  if (_Inter) _Inter->MarkMultiConfused(state);
  MarkMultiConfused(state);
}

void KyrSubdIntersectionEdge::MarkMultiConfused(KyrSubdBoolean state) {
  SetMultiConfused(state);
  _IntersectionSign = 5;
  _IntersectionCrossing = 5;
  SetSidePositions(4, 4, 4, 4);
  for (KyrSubdConfusionLimitEdge* limit : {LL, LR, RR, RL})
    if (limit) limit->SetMultiConfused(state);
  if (KyrSubdEdge* confused = GetConfusedEdge()) {
    // The confused edge propagates without coming back to this edge.
    confused->SetConfusedEdge(nullptr);
    try {
      confused->PropagateMultiConfused(state);
    } catch (...) {
      confused->SetConfusedEdge(this);
      throw;
    }
    confused->SetConfusedEdge(this);
  }
  if (KyrSubdConfusedEdge* flattened = _FlattenedCE) {
    KyrSubdEdge* saved = flattened->GetConfusedEdge();
    flattened->SetConfusedEdge(nullptr);
    try {
      flattened->PropagateMultiConfused(state);
    } catch (...) {
      flattened->SetConfusedEdge(saved);
      throw;
    }
    flattened->SetConfusedEdge(saved);
  }
  if (_ProjectionSources) {
    for (int i = 0; i < _ProjectionSources->GetCount(); ++i) {
      KyrSubdProjectionData* record = (*_ProjectionSources)[i];
      KyrSubdOccurence* source = record ? record->GetConfusedEdge() : nullptr;
      KyrSubdEdge* edge = IsLive(source) ? source->CastToEdge() : nullptr;
      if (!edge) KyrSubdBlockThrowInternalError();
      edge->SetMultiConfused(state);
    }
  }
  if (KyrSubdFace* face = dynamic_cast<KyrSubdFace*>(_Container))
    face->UpdateFlattened(static_cast<short>(state));
}
