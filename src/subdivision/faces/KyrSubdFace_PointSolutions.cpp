// Point solutions met on the loops of a face: intersection vertices through which no cutting
// passes, which would be lost when the face is cut unless they are joined to its cuttings.

#include <exception>
#include <limits>
#include <vector>

#include "KyrError.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceWalk.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqVertex.h"
#include "KyrVqEdge.h"

namespace {

// Appends to `points` the point solutions of `contents` not there yet; answers how many were
// met.
int AddPointSolutions(KyrSubdArrayOccurenceP* contents, int count, KyrSubdArrayOccurenceP& points) {
  int met = 0;
  for (int k = 0; k < count; ++k) {
    KyrSubdOccurence* content = (*contents)[k];
    if (!content) KyrSubdBlockThrowInternalError();
    if (content->IsPointSolution() != KyrSubdBooleanTrue) continue;
    ++met;
    if (points.Find(content) < 0) points.Add(content);
  }
  return met;
}

int AddLowerPointSolutions(KyrSubdOccurence* occurrence, KyrSubdArrayOccurenceP& points) {
  const int n = occurrence->GetLowerDimContentsCount();
  return n > 0 ? AddPointSolutions(occurrence->GetLowerDimContents(), n, points) : 0;
}

int AddIsoPointSolutions(KyrSubdOccurence* occurrence, KyrSubdArrayOccurenceP& points) {
  if (!occurrence) return 0;
  const int n = occurrence->GetIsoDimContentsCount();
  return n > 0 ? AddPointSolutions(occurrence->GetIsoDimContents(), n, points) : 0;
}

// The level that keeps a point solution holding a twin for the join of confused edges: this
// step's own setting, apart from the one of the projection's joins of confused edges.
constexpr const char* kJoinLevelName = "GM_Versionning_Projection_JoinCE";

// The state of a point solution: its multi-confusion, which stays unset until the point is
// found confused with cells or not.
KyrSubdBoolean StateOf(KyrSubdIntersectionVertex* point) { return point->IsMultiConfused(); }

// The secondary link of a point solution: its InterLink, the twin vertex in the other operand.
// A point that still holds its twin is not dropped alone.
bool HasSecondaryLink(KyrSubdIntersectionVertex* point) { return point->GetInterLink() != nullptr; }

// One pair of JoinPointSolutionsToEdges; `deposited` receives the vertex deposited on `edge`.
template <typename Drop>
void JoinPointToEdge(KyrSubdIntersectionVertex* point, KyrSubdIntersectionEdge* edge,
                     double resolution, KyrSubdArrayOccurenceP& deposited, Drop& drop) {
  KyrVqCell* model = point->GetClass();
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
    KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* extremity = nullptr;
  if (model && model == start->GetClass())
    extremity = start;
  else if (model && model == end->GetClass())
    extremity = end;
  if (extremity) {
    if (StateOf(point) == KyrSubdBooleanUnset) {
      drop(point);
      return;
    }
    if (extremity->GetTwinData() && extremity->GetTwinData()->GetInter()) return;
    if (!extremity->GetTwinData()) extremity->CreateTwinData();
    // The first free of the point's two edge links; with both taken nothing is recorded.
    int side = 0;
    if (!point->GetBoundingLink(1))
      side = 1;
    else if (!point->GetBoundingLink(-1))
      side = -1;
    if (side == 0) return;
    point->SetBoundingLink(side, extremity);
    extremity->GetTwinData()->SetInter(point);
    return;
  }

  KyrMathPoint where;
  if (KyrError* error = point->ComputePoint(where))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  auto* vertex = dynamic_cast<KyrVqVertex*>(model);
  edge->Deposit(where, vertex, KyrSubdBooleanFalse, resolution, KyrSubdBooleanTrue, deposited);
  if (deposited.GetCount() == 0) return;
  if (deposited.GetCount() > 1) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* made = deposited[0];
  KyrSubdIntersectionVertex* y =
      KyrSubdOccurence::IsLive(made) ? made->CastToIntersectionVertex() : nullptr;
  if (!y) KyrSubdBlockThrowInternalError();
  if (y->GetCuttingKind() == 8) {
    deposited.RemoveByIndex(0);
    made->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
    return;
  }
  y->LinkOnEdgeByKind(edge);
  y->SetTopoStatus(1);
  y->ClearUnsetConfusionLimits();
  if (y->GetClass() || !vertex) KyrSubdBlockThrowInternalError();
  vertex->LinkOccurence(y);
  if (StateOf(point) == KyrSubdBooleanUnset) drop(point);
}

}  // namespace

// Along each loop, an edge's own cutting vertices come first, then what lies on its start and
// on its end vertex.
int KyrSubdFace::GetPointSolutionsOnLoops(KyrSubdArrayOccurenceP& points) {
  int met = 0;
  KyrSubdFaceWalk::ForEachBoundaryEdge(_FaceDomains, [&](KyrSubdBoundingEdge* edge) {
    met += AddLowerPointSolutions(edge, points);
    met += AddIsoPointSolutions(edge->GetStart(), points);
    met += AddIsoPointSolutions(edge->GetEnd(), points);
    return false;
  });
  return met;
}

// Each point solution meets each cutting of the face: at a cutting's extremity of its own model
// vertex it becomes that extremity's intersection vertex, elsewhere a vertex is deposited on the
// cutting at its point and joins its model vertex. A point whose state is still unset has then
// served and goes, unless it holds a twin that the join of confused edges keeps it for.
void KyrSubdFace::JoinPointSolutionsToEdges(KyrSoftwareConfiguration* configuration,
                                            KyrSubdArrayOccurenceP* points,
                                            KyrSubdArrayIntersectionEdgeP* edges) {
  if (!points || !edges) KyrSubdBlockThrowInternalError();
  const double resolution = GetFactoryResolution();
  const int level = configuration ? configuration->GetOrxLevel(kJoinLevelName)
                                  : std::numeric_limits<int>::max();
  const bool keepTwinned = level >= KyrOrxVersionLevel_Projection_JoinCE;
  KyrSubdArrayOccurenceP dropped(5);
  std::exception_ptr held;

  // The drop rule of a point whose state is unset.
  auto drop = [&](KyrSubdIntersectionVertex* point) {
    if (keepTwinned && HasSecondaryLink(point)) return;
    if (dropped.Find(point) < 0) dropped.Add(point);
  };

  try {
    for (int i = 0; i < points->GetCount(); ++i) {
      for (int j = 0; j < edges->GetCount(); ++j) {
        KyrSubdOccurence* occurrence = (*points)[i];
        KyrSubdIntersectionEdge* edge = (*edges)[j];
        if (!occurrence || !edge) KyrSubdBlockThrowInternalError();
        // An error held from the pair before ends the walk.
        if (held) std::rethrow_exception(held);
        KyrSubdIntersectionVertex* point = occurrence->CastToIntersectionVertex();
        if (!point) KyrSubdBlockThrowInternalError();
        KyrSubdArrayOccurenceP deposited(1);
        try {
          JoinPointToEdge(point, edge, resolution, deposited, drop);
        } catch (const KyrError& error) {
          if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
          for (int k = 0; k < deposited.GetCount(); ++k) {
            KyrSubdOccurence* made = deposited[k];
            if (!made) continue;
            made->Isolate();
            KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
          }
          held = std::current_exception();
        }
      }
    }
  } catch (const KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    held = std::current_exception();
  }

  for (int k = 0; k < dropped.GetCount(); ++k) {
    KyrSubdOccurence* point = dropped[k];
    if (!point) KyrSubdBlockThrowInternalError();
    point->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(point);
  }
  if (held) std::rethrow_exception(held);
}

// A touched cutting splits its model edge; the other cuttings of that model edge in the array
// are then cut with it and leave the array, so that no model edge is disconnected twice.
void KyrSubdFace::DisconnectTouchedEdges(KyrSubdArrayIntersectionEdgeP* edges,
                                         KyrSubdArrayOccurenceP* created) {
  if (!edges) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < edges->GetCount(); ++i) {
    KyrSubdIntersectionEdge* edge = (*edges)[i];
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    if (edge->IsTouched() != KyrSubdBooleanTrue) continue;
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError();

    // The other entries of the same model edge, after the edge's first place in the array.
    const int first = edges->Find(edge);
    std::vector<int> chain;
    for (int k = first + 1; k < edges->GetCount(); ++k) {
      KyrSubdIntersectionEdge* other = (*edges)[k];
      if (other && other != edge && other->GetVqEdge() == model) chain.push_back(k);
    }

    KyrSubdArrayOccurenceP pieces(3);
    const KyrSubdStatus status = edge->_DisconnectClass(&pieces);
    for (int k = 0; k < pieces.GetCount(); ++k) {
      KyrSubdOccurence* piece = pieces[k];
      if (!piece) KyrSubdBlockThrowInternalError();
      KyrSubdEdge* asEdge = piece->CastToEdge();
      KyrSubdEdge* confused = asEdge ? asEdge->GetConfusedEdge() : nullptr;
      if (!confused || confused->IsIE() != KyrSubdBooleanTrue) continue;
      if (confused->GetConfusedEdge() != asEdge) KyrSubdBlockThrowInternalError();
      confused->SetConfusedEdge(nullptr);
      asEdge->SetConfusedEdge(nullptr);
    }
    if (status != KyrSubdStatusReplaced) continue;
    if (created) created->Concat(pieces);
    for (auto k = chain.rbegin(); k != chain.rend(); ++k) edges->RemoveByIndex(*k);
    KyrSubdOccurence* replaced = edge;
    replaced->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(replaced);
  }
}
