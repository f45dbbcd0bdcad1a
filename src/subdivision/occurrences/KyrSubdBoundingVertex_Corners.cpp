// Corners: the intersection vertices met around a bounding vertex and the vertices facing it
// across the shell stand for one point of the result; one of them is kept and the model
// vertices the others stood for are merged into it.

#include <memory>

#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdBoundingVertex_Walks.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSurParam.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using namespace KyrSubdBoundingVertexWalks;

namespace {

// A walk around one class that has not come back after this many steps is a broken cycle.
constexpr int kWalkLimit = 100000;

// The level from which the switch `name` gives its newer behaviour, read once per process.
int Threshold(KyrReadOnce<int>& value, const char* name) {
  return value.Get([name] { return KyrSubdBooleanThresholdLevel(name); });
}

// The exported constant of the switch `name`, whatever level is forced for it; a switch without
// constant never reaches its newer behaviour.
int Exported(KyrReadOnce<int>& value, const char* name) {
  return value.Get([name] {
    int level = kKyrOrxNeverReachedVersionLevel;
    KyrOrxFindVersionLevel(name, level);
    return level;
  });
}

KyrReadOnce<int> gNoDuplicateForBinomials;
KyrReadOnce<int> gManageCornerSource;
KyrReadOnce<int> gManageCornerTwoEdges;
KyrReadOnce<int> gMoveOnAfterMerge;
KyrReadOnce<int> gFixSetTouched;
KyrReadOnce<int> gTouchOnVertexVolume;
KyrReadOnce<int> gAllerRetour;

int NoDuplicateForBinomials() {
  return Threshold(gNoDuplicateForBinomials, "Compatible_NoDuplicateForBinomials");
}

// Hands an intersection vertex that a merge made redundant to the garbage collector.
void Collect(KyrSubdIntersectionVertex* vertex) {
  vertex->Isolate();
  KyrSubdOccurence* occurrence = vertex;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// The loop of `edge` (which must exist) is marked touched.
void TouchLoopOf(KyrSubdEdge* edge) {
  KyrVqLoop* loop = edge ? edge->RetrieveLoop() : nullptr;
  if (!loop) KyrSubdBlockThrowInternalError();
  loop->SetTouched(true);
}

// For each copied intersection vertex that stands at a bounding vertex other than `corner`, the
// edges of that vertex's class are touched, with their loops.
void TouchEdgesAroundCopiedVertices(const KyrSubdArrayMemVertexP& copied,
                                    KyrSubdBoundingVertex* corner) {
  for (int i = 0; i < copied.GetCount(); ++i) {
    KyrSubdVertex* vertex = copied[i];
    if (!vertex) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* inter = vertex->CastToIntersectionVertex();
    KyrSubdOccurence* support = inter ? inter->GetSupportOccurence() : nullptr;
    KyrSubdBoundingVertex* at = support ? support->CastToBoundingVertex() : nullptr;
    if (!at || at == corner) continue;
    auto* atClass = dynamic_cast<KyrVqVertex*>(at->GetClass());
    if (!atClass) continue;
    KyrSubdArrayMemVertexP around;
    atClass->GetCopySubdVertices(around);
    for (int j = 0; j < around.GetCount(); ++j) {
      KyrSubdBoundingVertex* bounding = around[j] ? around[j]->CastToBoundingVertex() : nullptr;
      KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
      if (!edge) continue;
      if (KyrVqCell* edgeClass = edge->GetClass()) edgeClass->SetTouched(true);
      if (KyrVqLoop* loop = edge->ReturnLoop()) loop->SetTouched(true);
    }
  }
}

}  // namespace

KyrSubdBoundingVertex* KyrSubdBoundingVertex::RetrieveCorrespondingVertexOnEdge(
    KyrSubdEdge* first, KyrSubdEdge* second) {
  if (!IsLive(first) || !IsLive(second)) KyrSubdBlockThrowInternalError();
  // A confusion limit edge that follows a limit keeps no class of its own: its class is the
  // limit's, as its RetrieveClass answers.
  if (first->RetrieveClass() != second->RetrieveClass()) KyrSubdBlockThrowInternalError();
  int o;
  if (edge_ == first) {
    o = oriVsEdge_;
  } else {
    KyrSubdBoundingVertex* next = GetNextAround();
    if (!IsLive(next) || next->edge_ != first) KyrSubdBlockThrowInternalError();
    o = next->oriVsEdge_;
  }
  const int o1 = first->GetOriVsClass();
  const int o2 = second->GetOriVsClass();
  auto known = [](int value) { return value == 1 || value == -1 || value == 2; };
  if (!known(o1) || !known(o2)) KyrSubdBlockThrowInternalError();
  const int p = o1 * o2;
  if (p == 2 || o == 2) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* chosen = nullptr;
  if (p * o == 1)
    chosen = second->GetStart();
  else if (p * o == -1)
    chosen = second->GetEnd();
  else
    KyrSubdBlockThrowInternalError();
  if (!IsLive(chosen)) KyrSubdBlockThrowInternalError();
  if (KyrVqCell* cell = GetClass())
    if (chosen->GetClass() && chosen->GetClass() != cell) KyrSubdBlockThrowInternalError();
  return chosen;
}

// From the adjacent vertex's edge the walk follows the edges across the current shell; an edge
// of a full domain ends it, and coming back to this vertex's own edge means there is no edge to
// answer.
KyrSubdEdge* KyrSubdBoundingVertex::RetrieveEdgeAcrossShell() {
  const int level = Level("Orx_Versionning_Compatible_NoDuplicateForBinomials");
  KyrVqShell* shell = CurrentShell();
  KyrSubdBoundingVertex* v = adjacentVertex_;
  if (!IsLive(v) || !IsLive(v->edge_)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* e = v->edge_;
  KyrSubdEdge* across = EdgeAcross(e, shell);
  for (int steps = 0; across; ++steps) {
    if (steps > kWalkLimit) KyrSubdBlockThrowInternalError();
    if (across == edge_) {
      if (level >= NoDuplicateForBinomials()) return nullptr;
      KyrSubdBlockThrowInternalError();
    }
    KyrSubdBoundingVertex* corresponding = v->RetrieveCorrespondingVertexOnEdge(e, across);
    v = corresponding->adjacentVertex_;
    if (!IsLive(v) || !IsLive(v->edge_)) KyrSubdBlockThrowInternalError();
    e = v->edge_;
    KyrVqLoop* loop = across->ReturnLoop();
    if (loop && loop->GetLocation() == 2) break;
    across = EdgeAcross(e, shell);
  }
  return e;
}

namespace {

// Appends the intersection vertices placed at `vertex` that `keep` accepts, in order.
void CollectPlaced(KyrSubdOccurence* vertex, KyrSubdArrayIntersectionVertexP* vertices,
                   bool (*keep)(KyrSubdIntersectionVertex*)) {
  if (!vertices) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < vertex->GetIsoDimContentsCount(); ++i) {
    KyrSubdOccurence* content = (*vertex->GetIsoDimContents())[i];
    if (!content) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* placed = content->CastToIntersectionVertex();
    if (placed && keep(placed)) vertices->Add(placed);
  }
}

}  // namespace

void KyrSubdBoundingVertex::CollectReportedIntersectionVertices(
    KyrSubdArrayIntersectionVertexP* vertices) {
  CollectPlaced(this, vertices, IsReported);
}

void KyrSubdBoundingVertex::CollectFreeIntersectionVertices(
    KyrSubdArrayIntersectionVertexP* vertices) {
  CollectPlaced(this, vertices, IsFreeAtCorner);
}

KyrSubdIntersectionVertex* KyrSubdBoundingVertex::GetFirstOfClass() {
  if (GetIsoDimContentsCount() == 0) return nullptr;
  KyrSubdOccurence* first = (*GetIsoDimContents())[0];
  if (!first) KyrSubdBlockThrowInternalError();
  return first->CastToIntersectionVertex();
}

KyrSubdIntersectionVertex* KyrSubdBoundingVertex::GetOtherOfClass(
    KyrSubdIntersectionVertex* excluded) {
  for (int i = 0; i < GetIsoDimContentsCount(); ++i) {
    KyrSubdOccurence* content = (*GetIsoDimContents())[i];
    if (!content) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* vertex = content->CastToIntersectionVertex();
    if (vertex && vertex != excluded) return vertex;
  }
  return nullptr;
}

KyrSubdIntersectionVertex* KyrSubdBoundingVertex::GetOtherOfClassAround(
    KyrSubdIntersectionVertex* excluded) {
  KyrSubdIntersectionVertex* other = GetOtherOfClass(excluded);
  if (!other && adjacentVertex_) other = adjacentVertex_->GetOtherOfClass(excluded);
  return other;
}

namespace {

// The three lists of one pair (X, Y) of the corner walk.
struct CornerLists {
  KyrSubdArrayIntersectionVertexP reported;
  KyrSubdArrayIntersectionVertexP free;
  KyrSubdArrayIntersectionVertexP solutions;
  int fromX = 0;  // number of point solutions that came from X

  void Fill(KyrSubdBoundingVertex* x, KyrSubdBoundingVertex* y) {
    x->CollectReportedIntersectionVertices(&reported);
    y->CollectReportedIntersectionVertices(&reported);
    x->CollectFreeIntersectionVertices(&free);
    y->CollectFreeIntersectionVertices(&free);
    AddSolutions(x);
    fromX = solutions.GetCount();
    AddSolutions(y);
  }
  void AddSolutions(KyrSubdBoundingVertex* vertex) {
    CollectPlaced(vertex, &solutions, [](KyrSubdIntersectionVertex* iv) {
      return iv->IsPointSolution() == KyrSubdBooleanTrue && !IsReported(iv);
    });
  }
  void Clear() {
    reported.RemoveAllFrom(0);
    free.RemoveAllFrom(0);
    solutions.RemoveAllFrom(0);
    fromX = 0;
  }
};

// Keeps in `entries` those that the coupling criterion still couples with `source` along the two
// edges; a failing check keeps its entry (an owed member never counts as an answer).
void FilterByCoupling(KyrSubdIntersectionVertex* source, KyrSubdEdge* edge, KyrSubdEdge* across,
                      KyrSubdArrayIntersectionVertexP& entries) {
  for (int i = 0; i < entries.GetCount();) {
    KyrSubdIntersectionVertex* entry = entries[i];
    int answer = 1;
    KyrSubdEdgeCurveComputation* record = nullptr;
    try {
      answer = KyrSubdIntersectionVertex::AreCompatibleForCoupling(source, entry, edge, across,
                                                                   record);
    } catch (KyrError& error) {
      delete record;
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      answer = 1;
      record = nullptr;
    }
    delete record;
    if (answer == 1) {
      ++i;
    } else {
      entries.RemoveByIndex(i);
    }
  }
}

}  // namespace

// The corner walk goes from this vertex V0 around its class, pair by pair (X, Y = X's adjacent
// vertex), across the current shell, until it reaches `stop` or `stop`'s adjacent vertex; a
// walk that finds no edge across restarts from V0 at most twice. At each pair the intersection
// vertices found there are merged into one survivor, preferring a reported one, then a free
// one, then a point solution, and `source` takes over the survivor's model vertex.
void KyrSubdBoundingVertex::ManageCorner(KyrSubdIntersectionVertex* source,
                                         KyrSubdBoundingVertex* stop) {
  KyrSubdParameters* parameters = Parameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  const int mode = static_cast<int>(parameters->_OperationType);
  const int level = Level("Orx_Versionning_SmartProject_Complete");
  KyrVqShell* shell = parameters->_CurrentShell;
  if (parameters->_ProjectionFlag != 1) return;
  KyrVqCell* cell = GetClass();
  if (!cell) KyrSubdBlockThrowInternalError();
  auto* vertexCell = dynamic_cast<KyrVqVertex*>(cell);
  if (!vertexCell) KyrSubdBlockThrowInternalError();

  if (mode == 8) {
    KyrSubdArrayIntersectionVertexP collected;
    KyrSubdArrayMemVertexP& occurrences = vertexCell->GetSubdVertices();
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdVertex* occurrence = occurrences[i];
      if (!occurrence) KyrSubdBlockThrowInternalError();
      if (occurrence->IsBV() != KyrSubdBooleanTrue) continue;
      for (int j = 0; j < occurrence->GetIsoDimContentsCount(); ++j) {
        KyrSubdOccurence* content = (*occurrence->GetIsoDimContents())[j];
        if (!content) KyrSubdBlockThrowInternalError();
        if (KyrSubdIntersectionVertex* placed = content->CastToIntersectionVertex())
          collected.Add(placed);
      }
    }
    if (collected.GetCount() > 0) {
      KyrVqCell* kept = collected[0]->GetClass();
      if (!kept) KyrSubdBlockThrowInternalError();
      for (int i = 1; i < collected.GetCount(); ++i) {
        KyrVqCell* other = collected[i]->GetClass();
        if (!other) KyrSubdBlockThrowInternalError();
        if (other != kept) MergeClassInto(other, kept);
      }
    }
  } else {
    if (!IsLive(source) || !IsLive(stop)) KyrSubdBlockThrowInternalError();
    if (!IsLive(edge_)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* x = nullptr;
    KyrSubdBoundingVertex* y = nullptr;
    KyrSubdEdge* current = nullptr;
    KyrSubdEdge* lastAcross = nullptr;
    // The first pair from V0 when V0's edge has no edge across: follow the edges across from
    // V0's adjacent vertex.
    auto pairFromStart = [&]() {
      y = this;
      x = adjacentVertex_;
      if (!IsLive(x)) KyrSubdBlockThrowInternalError();
      for (int steps = 0;; ++steps) {
        if (steps > kWalkLimit || !IsLive(x->edge_)) KyrSubdBlockThrowInternalError();
        KyrSubdEdge* across = EdgeAcross(x->edge_, shell);
        if (!across) break;
        lastAcross = across;
        y = x->RetrieveCorrespondingVertexOnEdge(x->edge_, across);
        x = y->adjacentVertex_;
        if (!IsLive(x)) KyrSubdBlockThrowInternalError();
      }
      current = x->edge_;
    };
    KyrSubdEdge* ownAcross = EdgeAcross(edge_, shell);
    if (ownAcross) {
      x = RetrieveCorrespondingVertexOnEdge(edge_, ownAcross);
      y = x->adjacentVertex_;
      current = edge_;
      lastAcross = ownAcross;
    } else {
      pairFromStart();
    }
    int restarts = 0;
    CornerLists lists;
    for (int steps = 0;; ++steps) {
      if (steps > kWalkLimit || !IsLive(x) || !IsLive(y)) KyrSubdBlockThrowInternalError();
      lists.Fill(x, y);
      if (mode == 6 && ownAcross) {
        FilterByCoupling(source, edge_, ownAcross, lists.reported);
        FilterByCoupling(source, edge_, ownAcross, lists.free);
      }

      KyrSubdIntersectionVertex* f = nullptr;
      if (lists.free.GetCount() > 0) {
        f = lists.free[0];
        for (int i = 1; i < lists.free.GetCount(); ++i) {
          KyrSubdIntersectionVertex* other = lists.free[i];
          MergeClassInto(other->GetClass(), f->GetClass());
          if (other == source) {
            if (level < Exported(gManageCornerSource, "SmartProject_ManageCornerSource"))
              KyrSubdBlockThrowInternalError();
            continue;
          }
          Collect(other);
        }
      }
      KyrSubdIntersectionVertex* s = nullptr;
      if (lists.solutions.GetCount() > 0) {
        s = lists.solutions[0];
        for (int i = 1; i < lists.solutions.GetCount(); ++i) {
          KyrSubdIntersectionVertex* other = lists.solutions[i];
          const bool side = (x == stop && i < lists.fromX) || (y == stop && i >= lists.fromX);
          if (other == source && !side) KyrSubdBlockThrowInternalError();
          MergeClassInto(other->GetClass(), s->GetClass());
        }
      }
      KyrSubdIntersectionVertex* survivor = nullptr;
      if (lists.reported.GetCount() > 0) {
        survivor = lists.reported[0];
        if (f) {
          if (f == source &&
              level < Exported(gManageCornerTwoEdges, "Boolean_ManageCornerTwoEdges"))
            KyrSubdBlockThrowInternalError();
          MergeClassInto(f->GetClass(), survivor->GetClass());
        }
        if (s) {
          const bool side = (x == stop && lists.fromX >= 1) || (y == stop && lists.fromX == 0);
          if (s == source && !side) KyrSubdBlockThrowInternalError();
          MergeClassInto(s->GetClass(), survivor->GetClass());
        }
      } else if (f) {
        survivor = f;
        if (s) {
          if (s == source) KyrSubdBlockThrowInternalError();
          MergeClassInto(s->GetClass(), survivor->GetClass());
        }
      } else {
        survivor = s;
      }
      if (survivor && survivor != source) {
        KyrSubdOccurence* container = survivor->GetSupportOccurence();
        KyrSubdBoundingVertex* at = container ? container->CastToBoundingVertex() : nullptr;
        TouchLoopOf(at ? at->edge_ : nullptr);
        KyrVqCell* sourceClass = source->GetClass();
        KyrVqCell* survivorClass = survivor->GetClass();
        if (sourceClass != survivorClass) {
          KyrSubdMergeVertexCells(dynamic_cast<KyrVqVertex*>(sourceClass),
                                  dynamic_cast<KyrVqVertex*>(survivorClass));
          if (level >= KyrOrxVersionLevel_SmartProject_Complete &&
              (mode == 8 || (mode >= 4 && mode <= 6)))
            KyrSubdIntersectionVertex::ComputeConnectionWithCandidateClass(source, survivor,
                                                                           nullptr);
          if (level >= Exported(gMoveOnAfterMerge, "SubdBV_ManageCorner_MoveOnAfterMerge"))
            if (auto* merged = dynamic_cast<KyrVqVertex*>(source->GetClass())) merged->MoveOn();
        }
        source->MergeReportRings(survivor);
      }

      TouchLoopOf(current);
      KyrVqCell* edgeClass = current->GetClass();
      if (!edgeClass) KyrSubdBlockThrowInternalError();
      edgeClass->SetTouched(true);
      if (lastAcross) TouchLoopOf(lastAcross);

      if (x == stop || x == stop->adjacentVertex_) break;
      if (!IsLive(y->edge_)) KyrSubdBlockThrowInternalError();
      current = y->edge_;
      KyrSubdEdge* across = EdgeAcross(current, shell);
      if (across) {
        lastAcross = across;
        x = y->RetrieveCorrespondingVertexOnEdge(current, across);
        y = x->adjacentVertex_;
      } else {
        if (restarts >= 2) break;
        ++restarts;
        lastAcross = nullptr;
        pairFromStart();
      }
      lists.Clear();
      if (x == stop || x == stop->adjacentVertex_) break;
    }
  }

  // The model edges and edge domains of the edge curves at the class are marked touched.
  const bool shellsToo = level >= Exported(gFixSetTouched, "Boolean_ManageCorner_FixSetTouched");
  ForEachEdgeCurveOfClass(vertexCell, [shellsToo](KyrSubdEdge* edge, KyrVqEdge* model) {
    if (KyrVqEdgeDomain* domain = edge->RetrieveEdgeDomain()) {
      domain->SetTouched(true);
      model->SetTouched(true);
    }
    if (!shellsToo) return;
    KyrVqShell* first = nullptr;
    KyrVqShell* second = nullptr;
    edge->RetrieveShells(first, second);
    if (first) first->SetTouched(true);
    if (second) second->SetTouched(true);
  });
}

// The corner's intersection vertex I is unified with the one J placed at the extremity W of
// the edge across the shell that stands for this vertex; the corner is then managed from the
// adjacent vertex.
void KyrSubdBoundingVertex::HomogenizeCorner(KyrSubdHomogenizationTable* table) {
  KyrSubdBoundingVertex* adjacent = adjacentVertex_;
  if (!IsLive(adjacent)) KyrSubdBlockThrowInternalError();
  const int level = Level("Orx_Versionning_Intersection_4Aretes");
  if (GetIsoDimContentsCount() == 0 && adjacent->GetIsoDimContentsCount() == 0) return;
  KyrSubdEdge* across = RetrieveEdgeAcrossShell();
  if (!across || !IsLive(across)) {
    if (level >= NoDuplicateForBinomials()) return;
    KyrSubdBlockThrowInternalError();
  }
  auto* model = dynamic_cast<KyrVqEdge*>(across->GetClass());
  if (!model) KyrSubdBlockThrowInternalError();
  const int s = model->GetReportDone();
  int t = 1;
  KyrSubdBoundingFace* face = across->RetrieveFace();
  if (face && face->IsFS() == KyrSubdBooleanTrue &&
      level >= KyrOrxVersionLevel_Intersection_4Aretes) {
    const int cuttings = face->HasCuttings();
    t = cuttings == 1 || cuttings == -1 ? cuttings : (cuttings != 0 ? 2 : 0);
  }
  bool go = s == 1 || ((s == 0 || s == 2) && t == -1);
  // Only a bounding edge can need a report: any other edge counts on its face's cuttings.
  if (s == -1) {
    KyrSubdBoundingEdge* bounding = across->CastToBoundingEdge();
    go = t == -1 || (bounding && bounding->NeedReport() == KyrSubdBooleanFalse);
  }
  if (!go) return;

  // The table's limit at this end of its edge comes first, when it rests on a vertex.
  KyrSubdIntersectionVertex* inter =
      table ? table->GetExtremityLimitOnVertex(static_cast<int>(oriVsEdge_)) : nullptr;
  if (!inter) inter = GetFirstOfClass();
  if (!inter) inter = adjacent->GetFirstOfClass();
  if (!inter) return;

  KyrSubdBoundingVertex* w = ExtremityOfClass(across, GetClass());
  KyrSubdIntersectionVertex* other = w->GetOtherOfClass(inter);
  if (!other) {
    if (!IsLive(w->adjacentVertex_)) KyrSubdBlockThrowInternalError();
    other = w->adjacentVertex_->GetOtherOfClass(inter);
  }
  KyrSubdOccurence* support = inter->GetSupportOccurence();
  KyrSubdBoundingVertex* b = support ? support->CastToBoundingVertex() : nullptr;

  if (!other || other == inter) {
    adjacent->ManageCorner(inter, b);
    return;
  }
  if (other->GetSupportOccurence() == support) {
    // Both at one vertex: the other one must be redundant with the corner's and goes.
    KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
    if (inter->EliminateRedundancy(configuration, other) != 2) KyrSubdBlockThrowInternalError();
    KyrVqCell* interClass = inter->GetClass();
    KyrVqCell* otherClass = other->GetClass();
    if (!interClass || !otherClass) KyrSubdBlockThrowInternalError();
    if (interClass != otherClass) MergeClassInto(otherClass, interClass);
    KyrSubdOccurence* redundant = other;
    other->Isolate();
    AddInGlobalGarbageCollectorOrDelete(redundant);
    adjacent->ManageCorner(inter, b);
    return;
  }
  KyrVqCell* interClass = inter->GetClass();
  KyrVqCell* otherClass = other->GetClass();
  if (!interClass || !otherClass) KyrSubdBlockThrowInternalError();
  if (interClass == otherClass) {
    inter->MergeReportRings(other);
    adjacent->ManageCorner(inter, b);
    return;
  }
  const int mode = OperationMode();
  if (mode != 8 && (mode < 4 || mode > 6)) {
    KyrSubdVertex* interVertex = nullptr;
    KyrSubdVertex* otherVertex = nullptr;
    KyrSubdBoundingFace* interFace = nullptr;
    KyrSubdBoundingFace* otherFace = nullptr;
    KyrSurParam* interParameter = nullptr;
    KyrSurParam* otherParameter = nullptr;
    // The parameters come back as the caller's own: they are only looked at here.
    inter->RetrieveACuttingFace(1, interVertex, interFace, interParameter);
    std::unique_ptr<KyrSurParam> interHeld(interParameter);
    other->RetrieveACuttingFace(1, otherVertex, otherFace, otherParameter);
    std::unique_ptr<KyrSurParam> otherHeld(otherParameter);
    // Two different cutting faces: the vertex is reported across them (the coincidence test
    // of the two vertices on vertices of one class deposits what is missing).
    if (interFace && otherFace && interFace != otherFace)
      KyrSubdIntersectionVertex::AreCoupledEdgeEdge(inter, edge_, across, other, interVertex,
                                                    otherVertex, -1);
  }
  // A sewing that touches on vertices keeps the engine vertices of the class before the merge
  // changes its list: their edges around other vertices are touched afterwards.
  KyrSubdArrayMemVertexP copied;
  if (mode == 7 && Exported(gTouchOnVertexVolume, "Sewing_TouchOnVertexVolume") != 0) {
    auto* vertexClass = dynamic_cast<KyrVqVertex*>(interClass);
    if (!vertexClass) KyrSubdBlockThrowInternalError();
    vertexClass->GetCopySubdVertices(copied);
  }
  MergeClassInto(otherClass, interClass);
  if (level >= Exported(gAllerRetour, "SmartProject_AllerRetour") &&
      (mode == 8 || (mode >= 4 && mode <= 6)))
    KyrSubdIntersectionVertex::ComputeConnectionWithCandidateClass(inter, other, nullptr);
  if (mode == 7 && level >= Exported(gTouchOnVertexVolume, "Sewing_TouchOnVertexVolume"))
    TouchEdgesAroundCopiedVertices(copied, b);
  inter->MergeReportRings(other);
  adjacent->ManageCorner(inter, b);
}
