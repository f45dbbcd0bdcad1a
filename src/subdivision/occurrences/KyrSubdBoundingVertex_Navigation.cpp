// The walks of a bounding vertex around its class, the orientations it answers for other
// edges and domains, its journal entries and the connectors that stand for it in the face
// graphs.

#include <functional>

#include "KyrCastCache.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayBoundingVertexP.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdBoundingVertex_Walks.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdConnector.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace KyrSubdBoundingVertexWalks {

KyrSubdEdge* EdgeAcross(KyrSubdEdge* edge, KyrVqShell* shell) {
  if (!edge || !shell || edge->IsEC() != KyrSubdBooleanTrue) return nullptr;
  KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
  if (!curve || !curve->GetAdjacentLinks()) return nullptr;
  return KyrSubdEdgeGetAdjacentEdge(curve, shell, 0);
}

KyrSubdParameters* Parameters() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return nullptr;
  return KyrSubdSession::GetParameters();
}

KyrVqShell* CurrentShell() {
  KyrSubdParameters* parameters = Parameters();
  return parameters ? parameters->_CurrentShell : nullptr;
}

int OperationMode() {
  KyrSubdParameters* parameters = Parameters();
  return parameters ? static_cast<int>(parameters->_OperationType) : -1;
}

int Level(const char* name) {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  return configuration ? configuration->GetOrxLevel(name) : kKyrOrxCurrentVersionLevel;
}

bool IsReported(KyrSubdIntersectionVertex* vertex) { return vertex->GetReport() != nullptr; }

KyrSubdBoundingVertex* ExtremityOfClass(KyrSubdEdge* edge, KyrVqCell* cell) {
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
    KyrSubdBlockThrowInternalError();
  if (start->GetClass() == cell) return start;
  if (end->GetClass() == cell) return end;
  KyrSubdBlockThrowInternalError();
}

void MergeClassInto(KyrVqCell* from, KyrVqCell* into) {
  if (!from || !into) KyrSubdBlockThrowInternalError();
  if (from != into) into->Merge(from, nullptr);
}

bool IsFreeAtCorner(KyrSubdIntersectionVertex* vertex) {
  return vertex->HasConfusionLimit() != KyrSubdBooleanTrue && !vertex->GetInterLink() &&
         (vertex->GetBoundingLink(1) || vertex->GetBoundingLink(-1)) && !IsReported(vertex);
}

}  // namespace KyrSubdBoundingVertexWalks

using namespace KyrSubdBoundingVertexWalks;

namespace {

// A walk around one class that has not come back after this many steps is a broken cycle.
constexpr int kWalkLimit = 100000;

// The extremity of `edge` other than `vertex`, which must be one of them; it must be live.
KyrSubdBoundingVertex* OtherExtremity(KyrSubdEdge* edge, KyrSubdBoundingVertex* vertex) {
  KyrSubdBoundingVertex* other = nullptr;
  if (edge->GetStart() == vertex)
    other = edge->GetEnd();
  else if (edge->GetEnd() == vertex)
    other = edge->GetStart();
  else
    KyrSubdBlockThrowInternalError();
  if (!KyrSubdOccurence::IsLive(other)) KyrSubdBlockThrowInternalError();
  return other;
}

}  // namespace

// A gap or a degenerate edge has no parametric support: its two ends stand for one point, so
// the walk steps over it to the vertex adjacent to its far end.
KyrSubdBoundingVertex* KyrSubdBoundingVertex::GetNextAround() {
  KyrSubdBoundingVertex* adjacent = adjacentVertex_;
  if (!adjacent) return nullptr;
  KyrSubdEdge* edge = adjacent->edge_;
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  if (edge->HasParametricSupport()) return adjacent;
  return OtherExtremity(edge, adjacent)->adjacentVertex_;
}

KyrSubdEdge* KyrSubdBoundingVertex::GetNextEdgeAround() {
  if (!IsLive(edge_) || !edge_->HasParametricSupport()) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* adjacent = adjacentVertex_;
  if (!adjacent) return nullptr;
  KyrSubdEdge* edge = adjacent->edge_;
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  if (edge->HasParametricSupport()) return edge;
  KyrSubdBoundingVertex* beyond = OtherExtremity(edge, adjacent)->adjacentVertex_;
  if (!IsLive(beyond)) KyrSubdBlockThrowInternalError();
  return beyond->edge_;
}

KyrSubdBoundingVertex* KyrSubdBoundingVertex::GetOppositeVertex() {
  if (!edge_) KyrSubdBlockThrowInternalError();
  if (oriVsEdge_ == KyrSubdBooleanTrue) return edge_->GetEnd();
  if (oriVsEdge_ == KyrSubdBooleanFalse) return edge_->GetStart();
  KyrSubdBlockThrowInternalError();
}

// Without a stored adjacent vertex, the neighbour is read from the edge domain: the previous
// edge when this end leads backwards along the domain, else the next one (gaps stepped over as
// the domain's walk does).
KyrSubdBoundingVertex* KyrSubdBoundingVertex::GetOrRetrieveAdjacentVertex() {
  if (adjacentVertex_ && IsLive(adjacentVertex_)) return adjacentVertex_;
  if (!IsLive(edge_) || edge_->IsEC() != KyrSubdBooleanTrue) return nullptr;
  KyrSubdBoundingEdge* edge = edge_->CastToBoundingEdge();
  if (!edge) return nullptr;
  const int s = edge->GetStart() == this ? 1 : -1;
  const int d = edge->GetOriVsEdgeDomain();
  if (d != 1 && d != -1) return nullptr;
  const int p = s * d;
  KyrSubdBoundingEdge* neighbour =
      p == 1 ? edge->GetPreviousInEdgeDomain() : edge->GetNextInEdgeDomain();
  if (!neighbour || !IsLive(neighbour)) return nullptr;
  const int n = neighbour->GetOriVsEdgeDomain();
  if (n != 1 && n != -1) return nullptr;
  return n * p == 1 ? neighbour->GetEnd() : neighbour->GetStart();
}

void KyrSubdBoundingVertex::RetrieveAdjacentBoundary(KyrSubdEdge*& edge,
                                                     KyrPointOnEdgeCurve*& point) {
  KyrSubdBoundingVertex* adjacent = adjacentVertex_;
  if (!IsLive(adjacent) || !IsLive(adjacent->edge_)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* far = nullptr;
  if (adjacent->oriVsEdge_ == KyrSubdBooleanTrue)
    far = adjacent->edge_->GetEnd();
  else if (adjacent->oriVsEdge_ == KyrSubdBooleanFalse)
    far = adjacent->edge_->GetStart();
  else
    KyrSubdBlockThrowInternalError();
  if (!IsLive(far)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* beyond = far->adjacentVertex_;
  if (!IsLive(beyond)) KyrSubdBlockThrowInternalError();
  edge = beyond->edge_;
  point = beyond->RetrievePOEC();
}

KyrSubdBoundingVertex* KyrSubdBoundingVertex::RetrieveCorrespondingVertex(KyrSubdEdge* confused) {
  if (!IsLive(edge_) || !IsLive(confused)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* holder = nullptr;
  if (edge_->IsCE() == KyrSubdBooleanTrue)
    holder = edge_;
  else if (confused->IsCE() == KyrSubdBooleanTrue)
    holder = confused;
  else
    KyrSubdBlockThrowInternalError();
  // The level of "Orx_Versionning_Projection_BooleanStabilization" changes nothing here.
  const int o = holder->GetOriVsClass();
  const int v = oriVsEdge_;
  if (v == 2 || o == 2) KyrSubdBlockThrowInternalError();
  if (v * o == 1) return confused->GetStart();
  if (v * o == -1) return confused->GetEnd();
  KyrSubdBlockThrowInternalError();
}

// With the walk across, a vertex met on an edge curve that faces another across the vertex's
// shell is left for the adjacent vertex of that edge's extremity of the same class. A vertex
// met on an edge of another kind ends the walk there: it is the found one.
KyrSubdBoolean KyrSubdBoundingVertex::RetrieveOnEdge(KyrSubdEdge* edge, unsigned char walkAcross) {
  if (edge_ == edge) return oriVsEdge_;
  KyrSubdBoundingVertex* found = nullptr;
  if (walkAcross != 1) {
    found = GetNextAround();
  } else {
    KyrVqShell* shell = edge_ ? edge_->RetrieveShell() : nullptr;
    KyrVqCell* cell = GetClass();
    KyrSubdBoundingVertex* current = GetNextAround();
    int steps = 0;
    while (current && current != this && !found) {
      if (!IsLive(current) || !IsLive(current->edge_)) KyrSubdBlockThrowInternalError();
      KyrSubdEdgeCurve* curve = current->GetEdgeCurve();
      if (!curve || !curve->GetAdjacentLinks()) {
        found = current;
        break;
      }
      KyrSubdEdgeCurve* across = KyrSubdEdgeGetAdjacentEdge(curve, shell, 0);
      if (!across) {
        found = current;
        break;
      }
      if (!IsLive(across)) KyrSubdBlockThrowInternalError();
      current = ExtremityOfClass(across, cell)->adjacentVertex_;
      if (++steps > kWalkLimit) KyrSubdBlockThrowInternalError();
    }
  }
  if (!IsLive(found) || found->edge_ != edge) KyrSubdBlockThrowInternalError();
  return found->oriVsEdge_;
}

// The pairs (V, W) around the class: W is V's adjacent vertex; from W's edge the walk goes on
// across the shell to the corresponding vertex, or, without an edge across, restarts once from
// this vertex following the edges across from its own edge. `meet` is told V's edge and whether
// it has an edge across, then W's edge when it has none; the walk stops when V comes back to
// this vertex or its adjacent vertex.
void KyrSubdBoundingVertex::WalkPairsAround(
    KyrVqShell* shell,
    const std::function<void(KyrSubdBoundingVertex*, KyrSubdEdge*, bool, bool)>& meet) {
  KyrSubdBoundingVertex* v = this;
  KyrSubdBoundingVertex* w = adjacentVertex_;
  bool restarted = false;
  for (int steps = 0;; ++steps) {
    if (steps > kWalkLimit || !IsLive(v) || !IsLive(v->edge_)) KyrSubdBlockThrowInternalError();
    meet(v, v->edge_, EdgeAcross(v->edge_, shell) != nullptr, false);
    if (!IsLive(w) || !IsLive(w->edge_)) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* across = EdgeAcross(w->edge_, shell);
    if (across) {
      v = w->RetrieveCorrespondingVertexOnEdge(w->edge_, across);
      w = v->adjacentVertex_;
    } else {
      meet(w, w->edge_, false, true);
      if (restarted) return;
      restarted = true;
      KyrSubdEdge* own = EdgeAcross(edge_, shell);
      if (!own) return;
      v = RetrieveCorrespondingVertexOnEdge(edge_, own);
      w = v->adjacentVertex_;
    }
    if (v == this || v == adjacentVertex_) return;
  }
}

void KyrSubdBoundingVertex::SortEdgesAround(KyrVqShell* shell, KyrSubdArrayEdgeP* without,
                                            KyrSubdArrayEdgeP* with, int) {
  if (!without || !with) KyrSubdBlockThrowInternalError();
  WalkPairsAround(shell, [&](KyrSubdBoundingVertex*, KyrSubdEdge* edge, bool hasAcross, bool) {
    (hasAcross ? with : without)->Add(edge);
  });
}

// The vertices V of the walk's pairs: each gives its face and a new surface parameter of V on
// that face. A W without an edge across only ends a branch; it lies on V's face and adds nothing.
void KyrSubdBoundingVertex::CollectFacesAround(KyrVqShell* shell, KyrSubdArrayBoundingFaceP* faces,
                                               KyrListPtrKyrSurParam* parameters) {
  if (!faces || !parameters) KyrSubdBlockThrowInternalError();
  WalkPairsAround(shell, [&](KyrSubdBoundingVertex* vertex, KyrSubdEdge*, bool, bool ending) {
    if (ending) return;
    KyrSurParam param;
    vertex->ComputeSurParam(param);
    faces->Add(vertex->RetrieveFace());
    parameters->Append(new KyrSurParam(param));
  });
}

void KyrSubdBoundingVertex::RetrieveFreeEdges(KyrVqShell* shell, KyrSubdArrayBoundingEdgeP* edges) {
  if (!shell || !edges || !IsLive(edge_)) KyrSubdBlockThrowInternalError();
  if (edge_->BelongsToShell(shell) != KyrSubdBooleanTrue) return;
  const bool stabilized = Level("Orx_Versionning_Projection_BooleanStabilization") >=
                          KyrOrxVersionLevel_Projection_BooleanStabilization;
  WalkPairsAround(shell,
                  [&](KyrSubdBoundingVertex*, KyrSubdEdge* edge, bool hasAcross, bool restarting) {
                    if (hasAcross || (restarting && !stabilized)) return;
                    KyrSubdBoundingEdge* bounding = edge->CastToBoundingEdge();
                    if (bounding && edges->Find(bounding) < 0) edges->Add(bounding);
                  });
}

namespace {

// The sign of an orientation: 1 and -1 as they are, 2 for any other non-zero value, 0 for 0.
int SignOf(int value) {
  if (value == 1 || value == -1 || value == 0) return value;
  return 2;
}

}  // namespace

// The product of the vertex's orientation on its edge, the edge curve's in its loop and the
// loop's against its face (0 for a full loop).
int KyrSubdBoundingVertex::ComputeOriVsBoundingFace(KyrSubdBoundingFace** face) {
  KyrSubdEdgeCurve* curve = GetEdgeCurve();
  if (!curve) return 0;
  KyrVqEdgeDomain* domain = curve->RetrieveEdgeDomain();
  if (!domain) return 0;
  KyrVqLoop* loop = domain->CastToLoop();
  if (!loop) return 0;
  KyrSubdBoundingFace* bounding = loop->RetrieveFace();
  if (!bounding) return 0;
  if (face) *face = bounding;
  return SignOf(oriVsEdge_) * SignOf(curve->GetOriVsEdgeDomain()) * loop->GetOriVsFace();
}

int KyrSubdBoundingVertex::ComputeOriVsCell(KyrVqDomain* domain) {
  if (KyrVqShell* shell = domain ? domain->CastToShell() : nullptr) {
    KyrSubdBoundingFace* face = nullptr;
    int answer = ComputeOriVsBoundingFace(&face);
    if (face) {
      const int side = face->GetOriVsShell(shell);
      if (side != 1) answer *= SignOf(side);
    }
    return answer;
  }
  if (KyrVqWire* wire = domain ? domain->CastToWire() : nullptr) {
    KyrSubdEdgeCurve* curve = GetEdgeCurve();
    if (!curve || curve->ReturnWire() != wire) return 0;
    return SignOf(oriVsEdge_) * SignOf(curve->GetOriVsEdgeDomain());
  }
  KyrOrxnull(__FILE__, __LINE__);
  return 0;
}

// A contact is the intersection vertex that stands for the vertex on its edge; it is cutting
// when its model vertex cuts its shell.
int KyrSubdBoundingVertex::CheckContactsOnIntersectionEdge(int a, int& sign, int b) {
  if (!IsLive(edge_) || !GetClass()) KyrSubdBlockThrowInternalError();
  sign = -1;
  if (edge_->IsIE() == KyrSubdBooleanTrue) {
    KyrSubdEdge* partner = edge_->CastToIntersectionEdge()->GetInter();
    if (!partner) return 1;
    KyrSubdBoundingVertex* other = RetrieveCorrespondingVertexOnEdge(edge_, partner);
    if (!IsLive(other)) KyrSubdBlockThrowInternalError();
    auto contact = [](KyrSubdBoundingVertex* vertex) -> KyrSubdIntersectionVertex* {
      if (KyrSubdIntersectionVertex* inter = vertex->GetTwinInter()) return inter;
      KyrSubdEdge* edge = vertex->edge_;
      KyrSubdFace* face = IsLive(edge) ? edge->RetrieveContainerFace(nullptr) : nullptr;
      if (!IsLive(face)) KyrSubdBlockThrowInternalError();
      KyrVqVertex* model = vertex->GetVqVertex();
      if (!model) KyrSubdBlockThrowInternalError();
      return model->RetrieveContactOn(face);
    };
    auto cutting = [](KyrSubdIntersectionVertex* inter) {
      KyrVqCell* cell = inter ? inter->GetClass() : nullptr;
      return cell && KyrSubdCuttingShellStatus(cell, inter->RetrieveShell()) != 0;
    };
    const bool first = cutting(contact(this));
    const bool second = cutting(contact(other));
    if (b != 1) return first && second ? -1 : 1;
    return first || second ? -1 : 1;
  }
  if (edge_->IsEC() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  if (a != 1) return 1;
  sign = edge_->GetNbIncidentFacesInShell(CurrentShell(), nullptr, nullptr) > 2 ? 1 : -1;
  return 1;
}

// The model vertex that a confused edge at this vertex was projected onto, null when the
// projection left none to report.
namespace {

KyrVqCell* ProjectedVertexOf(KyrSubdConfusedEdge* confused, KyrSubdBoundingVertex* limit) {
  using KyrSubdBoundingVertexWalks::Level;
  if (!KyrSubdOccurence::IsLive(confused) || !KyrSubdOccurence::IsLive(limit))
    KyrSubdBlockThrowInternalError();
  if (KyrSubdIntersectionEdge* result = confused->GetProjectionResultEdge()) {
    KyrSubdEdge* limitEdge = limit->GetEdge();
    KyrSubdEdge* holder = nullptr;
    if (limitEdge && limitEdge->IsCE() == KyrSubdBooleanTrue)
      holder = limitEdge;
    else
      holder = result;
    if (!holder) KyrSubdBlockThrowInternalError();
    const int product = limit->GetOriVsEdge() * holder->GetOriVsClass();
    KyrSubdBoundingVertex* image = nullptr;
    if (product == 1)
      image = result->GetStart();
    else if (product == -1)
      image = result->GetEnd();
    else
      KyrSubdBlockThrowInternalError();
    if (!KyrSubdOccurence::IsLive(image)) KyrSubdBlockThrowInternalError();
    KyrVqCell* model = image->GetClass();
    if (!model) KyrSubdBlockThrowInternalError();
    return model;
  }
  // "Projection_JournalOnMCC" has no level of its own: only a forced level reaches it.
  if (Level("Orx_Versionning_Projection_JournalOnMCC") <
      KyrSubdBooleanThresholdLevel("Projection_JournalOnMCC"))
    return nullptr;
  KyrSubdIntersectionVertex* projected = confused->GetProjectionResultVertex();
  return projected ? projected->GetClass() : nullptr;
}

}  // namespace

// A confused edge at this vertex projected onto a model vertex listed in `vertices` journals
// that vertex as this one's image (kind 21) and leaves the list; when none does, the vertex is
// journalled alone (kind 26).
void KyrSubdBoundingVertex::ReportProjectionInJournal(KyrSubdArrayVqVertexP* vertices) {
  if (!vertices) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = Parameters();
  if (!parameters || !parameters->_Journal) KyrSubdBlockThrowInternalError();
  KyrOrxJournalList* journal = parameters->_Journal;
  KyrSubdEdge* edge = edge_;
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* bounding = edge->CastToBoundingEdge();
  if (!bounding) KyrSubdBlockThrowInternalError();
  KyrSubdArrayConfusedEdgeP confused;
  KyrSubdArrayBoundingVertexP limits;
  if (Level("Orx_Versionning_Projection_BooleanStabilization") <
      KyrOrxVersionLevel_Projection_BooleanStabilization) {
    KyrSubdConfusionLimitVertex* limit = nullptr;
    if (KyrSubdConfusedEdge* one = bounding->RetrieveConfusionCriteria(this, limit)) {
      if (!IsLive(limit)) KyrSubdBlockThrowInternalError();
      confused.Add(one);
      limits.Add(limit);
    }
  } else {
    bounding->RetrieveConfusionCriterias(this, &confused, &limits);
  }
  if (confused.GetCount() == 0) return;
  if (limits.GetCount() != confused.GetCount()) KyrSubdBlockThrowInternalError();
  KyrVqCell* own = GetClass();
  if (!own) KyrSubdBlockThrowInternalError();
  bool reported = false;
  for (int i = 0; i < confused.GetCount(); ++i) {
    if (!confused[i]) KyrSubdBlockThrowInternalError();
    KyrVqCell* model = ProjectedVertexOf(confused[i], limits[i]);
    if (!model) continue;
    int at = -1;
    for (int j = 0; j < vertices->GetCount() && at < 0; ++j)
      if ((*vertices)[j] == model) at = j;
    if (at < 0) continue;
    vertices->RemoveByIndex(at);
    KyrListPtrKyrIOrxObject inputs;
    KyrListPtrKyrIOrxObject outputs;
    inputs.Append(own->GetInterface());
    outputs.Append(model->GetInterface());
    journal->Report(KyrOrxJournal::Creation, inputs, outputs);
    reported = true;
  }
  if (reported) return;
  KyrListPtrKyrIOrxObject inputs;
  inputs.Append(own->GetInterface());
  journal->Report(KyrOrxJournal::Deletion, inputs, KyrListPtrKyrIOrxObject());
}

namespace {

// The level from which a vertex met by three or more edges of its face keeps one connector for
// all its loops: the level forced for the name, and a level no configuration reaches otherwise.
KyrReadOnce<int> gCompleteConnectedBarSet;

int CompleteConnectedBarSetThreshold() {
  return gCompleteConnectedBarSet.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Disconnect_CompleteConnectedBarSet");
    return forced == -2 ? kKyrOrxNeverReachedVersionLevel : forced;
  });
}

// Loop flag bits under which the loops meeting at a vertex keep connectors of their own.
constexpr uint16_t kOwnConnectorLoopFlags = (1u << 13) | (1u << 14);

}  // namespace

// The connector of the vertex's class in the face graph. A class that keeps one connector per
// loop (a list in its connector) answers the connector of the loop of the vertex's edge, made
// and listed on first demand; a multi-confused vertex gets a connector without loop; elsewhere
// only a vertex where three or more edges of its face meet gets one.
KyrSubdConnector* KyrSubdBoundingVertex::GetOrCreateConnector() {
  auto* cell = KyrCachedCast<KyrVqVertex>(GetClass());
  if (!cell) KyrSubdBlockThrowInternalError(0x2000cu);
  if (!Parameters()) KyrSubdBlockThrowInternalError(0x2000cu);
  const int mode = OperationMode();
  const int level = Level("Orx_Versionning_Disconnect_CompleteConnectedBarSet");
  auto loopOfEdge = [this] {
    if (!IsLive(edge_)) KyrSubdBlockThrowInternalError();
    KyrVqLoop* loop = edge_->RetrieveLoop();
    if (!loop) KyrSubdBlockThrowInternalError();
    return loop;
  };
  if (auto* connector = KyrCachedCast<KyrSubdConnector>(cell->GetGraphObject())) {
    if (!connector->_FaceConnectors) return connector;
    KyrVqLoop* loop = loopOfEdge();
    if (KyrSubdConnector* listed = connector->RetrieveForLoop(loop)) return listed;
    auto* added = new KyrSubdConnector;
    added->SetLoop(loop);
    connector->_FaceConnectors->Add(added);
    return added;
  }
  auto multiConfused = [](KyrSubdBoundingVertex* vertex) {
    return vertex && vertex->twinData_ &&
           vertex->twinData_->IsMultiConfused() == KyrSubdBooleanTrue;
  };
  if (multiConfused(this) || multiConfused(adjacentVertex_) ||
      (twinData_ && multiConfused(twinData_->GetTwin()))) {
    auto* connector = new KyrSubdConnector;
    cell->LinkGraphObject(connector, 0);
    return connector;
  }
  // A vertex where fewer than three edges of its face meet needs no connector of its own. The
  // face is the engine face that owns the loop of the vertex's edge, which is its bounding face
  // on an operand's face; a confused face, whose confused loops hold confusion limit edges, is
  // no bounding face, and the bounding face's query refuses such a loop.
  KyrSubdFace* face = loopOfEdge()->GetOwningSubdFace();
  if (!face) face = RetrieveFace();
  if (!face || !IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayBoundingEdgeP incident(4);
  cell->RetrieveIncidentEdgesInFace(face, &incident);
  if (incident.GetCount() < 3) return nullptr;
  KyrVqLoop* loop = loopOfEdge();
  int complete = -1;
  // On a surface closed in no direction the loops that meet at the vertex share one connector
  // as they do from the complete-set level on: a region of the face pinched at a vertex that
  // two of its loops pass (a hole's corner on the outer loop's corner) is bounded by bars of
  // both loops there, and the walk goes from one bar to the next only through a connector they
  // share. On a closed surface the loops keep connectors of their own (shared there, a cone
  // crossing a cylinder gave a wrong body instead of its known stop).
  KyrSurface* surface = face->GetSupportSurface();
  const bool open = surface && !surface->IsClosedU() && !surface->IsClosedV();
  if (open || level >= CompleteConnectedBarSetThreshold()) {
    complete = 1;
    for (int i = 0; i < incident.GetCount(); ++i) {
      KyrSubdBoundingEdge* edge = incident[i];
      if (!edge) KyrSubdBlockThrowInternalError();
      KyrVqLoop* edgeLoop = edge->RetrieveLoop();
      if (!edgeLoop) KyrSubdBlockThrowInternalError();
      if (edgeLoop->HasEdgeDomainFlag(kOwnConnectorLoopFlags)) {
        complete = -1;
        break;
      }
    }
  }
  // The connector is built whole before the class records it, so that an error leaves the
  // class without a half-made graph object.
  auto* connector = new KyrSubdConnector;
  if (mode != 11 && complete == -1) {
    connector->_FaceConnectors = new KyrSubdArrayConnectorP(2);
    connector->_FaceConnectors->Add(connector);
  }
  connector->SetLoop(loop);
  cell->LinkGraphObject(connector, 0);
  return connector;
}

KyrSubdConnector* KyrSubdBoundingVertex::AddBarToConnector(KyrSubdBar* bar,
                                                           KyrSubdArrayConnectorP* connectors) {
  if (!bar || !connectors) KyrSubdBlockThrowInternalError();
  // A vertex without a class of its own (a confusion limit vertex) stands for its limit's, so
  // that the confused edges of a projection meet at the model vertices of their limits when
  // they are chained.
  auto* cell = KyrCachedCast<KyrVqVertex>(GetClass() ? GetClass() : RetrieveClass());
  if (!cell) KyrSubdBlockThrowInternalError();
  auto* connector = KyrCachedCast<KyrSubdConnector>(cell->GetGraphObject());
  if (!connector) {
    connector = new KyrSubdConnector;
    cell->LinkGraphObject(connector, 1);
    connectors->Add(connector);
  }
  if (oriVsEdge_ == KyrSubdBooleanTrue)
    bar->_StartConnector = connector;
  else if (oriVsEdge_ == KyrSubdBooleanFalse)
    bar->_EndConnector = connector;
  else
    KyrSubdBlockThrowInternalError();
  connector->_Bars.Add(bar);
  connector->SetKindFromCount();
  return connector;
}

KyrSubdEdgeCurve* KyrSubdBoundingVertex::GetEdgeCurve() {
  return edge_ ? edge_->CastToEdgeCurve() : nullptr;
}

KyrSubdBoundingVertex* KyrSubdBoundingVertex::RetrieveVertexAcrossShell(KyrVqShell* shell) {
  if (!edge_ || edge_->IsEC() != KyrSubdBooleanTrue) return nullptr;
  KyrSubdEdge* across = EdgeAcross(edge_, shell);
  if (!across) return nullptr;
  KyrVqCell* cell = GetClass();
  KyrSubdBoundingVertex* start = across->GetStart();
  KyrSubdBoundingVertex* end = across->GetEnd();
  if (start && start->GetClass() == cell) return start;
  if (end && end->GetClass() == cell) return end;
  return nullptr;
}

KyrSubdBoolean KyrSubdBoundingVertex::IsOnEdgeClass(KyrVqEdge* edge) {
  if (!edge) return static_cast<KyrSubdBoolean>(0);
  if (!IsLive(edge_) || !edge_->GetClass()) KyrSubdBlockThrowInternalError();
  return edge_->GetClass() == static_cast<KyrVqCell*>(edge) ? KyrSubdBooleanTrue
                                                            : KyrSubdBooleanFalse;
}

// The walk goes on through the edge and, unless the flag is set, through the other occurrences
// of the class (with the flag clear); the class itself is marked visited so that they are
// reached once.
void KyrSubdBoundingVertex::_GetAllContainerFaces(short mode, KyrOrxHashTable& faces,
                                                  KyrOrxHashTable& visited, unsigned char flag) {
  visited.Insert(this);
  if (edge_ && !visited.Locate(edge_)) edge_->_GetAllContainerFaces(mode, faces, visited, flag);
  if (flag) return;
  auto* cell = KyrCachedCast<KyrVqVertex>(GetClass());
  if (!cell || visited.Locate(cell)) return;
  visited.Insert(cell);
  KyrSubdArrayMemVertexP& occurrences = cell->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (!visited.Locate(occurrence)) occurrence->_GetAllContainerFaces(mode, faces, visited, 0);
  }
}

// The model edges of the two edges of the loop that meet at this vertex, its own and the next
// one around it, are marked to be reported again and listed once each, as an intersection
// vertex inside an edge does for its container.
void KyrSubdBoundingVertex::CollectContainerEdges(KyrSubdArrayVqEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError();
  constexpr short kReportAgain = -1;
  KyrSubdEdge* around[2] = {edge_, edge_ ? GetNextEdgeAround() : nullptr};
  for (KyrSubdEdge* edge : around) {
    if (!edge) continue;
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
    auto* model = KyrCachedCast<KyrVqEdge>(edge->GetClass());
    if (!model) KyrSubdBlockThrowInternalError();
    model->SetReportDone(kReportAgain);
    edges->FindOrAdd(model);
  }
}
