#include "KyrSubdBoundingVertex.h"

#include <cstdio>

#include "KyrGeometricTypes.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayBoundingVertexP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrReadOnce.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex_Walks.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdPropagatePositionIntError.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIndexInClass.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdPrinters.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqDumpSubd.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

KYR_SUBD_DEFINE_POOL(KyrSubdBoundingVertex);

namespace {
constexpr unsigned kMissingTwinData = 0x2000c;
constexpr unsigned kNotOffered = 0x20002;
}  // namespace

KyrSubdBoundingVertex::KyrSubdBoundingVertex() = default;

KyrSubdBoundingVertex::KyrSubdBoundingVertex(KyrPointOnEdgeCurve* point) : KyrSubdVertex(point) {}

KyrSubdBoundingVertex::KyrSubdBoundingVertex(int withTwinData) {
  if (withTwinData == 1) CreateTwinData();
}

// The twin record belongs to the vertex: one destroyed without its isolation frees it too (its
// links are not followed, their objects may be gone already). A vertex deleted while it still
// names a model vertex that no longer lists it (isolated outside a session, then deleted at once
// without its clean-up, as DestroyAndDelete does) lets go of the reference it holds, or the model
// vertex would be kept for ever; one the model vertex still lists keeps it, as an engine edge does.
KyrSubdBoundingVertex::~KyrSubdBoundingVertex() {
  if (GetVqVertex() && !IsContainedInClassOccurences()) SetClass(nullptr);
  edge_ = nullptr;
  adjacentVertex_ = nullptr;
  delete twinData_;
  twinData_ = nullptr;
}

std::size_t KyrSubdBoundingVertex::GetStaticMemoryBytes() const {
  return sizeof(KyrSubdBoundingVertex);
}

uint32_t KyrSubdBoundingVertex::GetSubdType() const { return kBoundingVertexType; }

const char* KyrSubdBoundingVertex::IsA() const { return "KyrSubdBoundingVertex"; }

void KyrSubdBoundingVertex::GetName(char* buffer, KyrSubdBoolean inLine) {
  if (!buffer) return;
  std::sprintf(buffer, "%s", inLine == KyrSubdBooleanTrue ? "BV" : "SubdBoundingVertex");
}

int KyrSubdBoundingVertex::GetOrxSubdType() const { return 668; }

KyrSubdBoolean KyrSubdBoundingVertex::IsBV() const { return KyrSubdBooleanTrue; }

KyrSubdBoundingVertex* KyrSubdBoundingVertex::CastToBoundingVertex() { return this; }

void KyrSubdBoundingVertex::SetEdge(KyrSubdEdge* edge) {
  if (edge_ && edge_ != edge) {
    if (edge_->GetStart() == this)
      edge_->SetStart(nullptr);
    else if (edge_->GetEnd() == this)
      edge_->SetEnd(nullptr);
  }
  edge_ = edge;
}

KyrSubdOccurence* KyrSubdBoundingVertex::GetSupportOccurence() { return edge_; }

KyrSubdBoolean KyrSubdBoundingVertex::IsTouched() {
  return GetIsoDimContentsCount() > 0 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdBoundingVertex::IsModifiable() {
  if (!IsLive(edge_)) KyrSubdBlockThrowInternalError();
  return edge_->IsModifiable();
}

// The adjacent vertex forgets this one, and the edge's start or end link does when it names
// it; false for an orientation that names neither end.
bool KyrSubdBoundingVertex::UnlinkFromNeighbours() {
  if (adjacentVertex_ && adjacentVertex_->adjacentVertex_ == this)
    adjacentVertex_->adjacentVertex_ = nullptr;
  if (!edge_) return true;
  if (oriVsEdge_ == KyrSubdBooleanTrue) {
    if (edge_->GetStart() == this) edge_->SetStart(nullptr);
  } else if (oriVsEdge_ == KyrSubdBooleanFalse) {
    if (edge_->GetEnd() == this) edge_->SetEnd(nullptr);
  } else {
    return false;
  }
  return true;
}

void KyrSubdBoundingVertex::Isolate() {
  KyrSubdVertex::Isolate();
  if (!UnlinkFromNeighbours()) KyrSubdBlockThrowInternalError();
  if (twinData_) {
    KyrSubdTwinVertexData* data = twinData_;
    data->Unlink();
    twinData_ = nullptr;
    delete data;
  }
}

KyrSubdBoolean KyrSubdBoundingVertex::IsHiddenOccurence() {
  return edge_ ? edge_->IsHiddenOccurence() : KyrSubdBooleanTrue;
}

// The edge answers with a scratch out-value: a bounding vertex is never its representation,
// whatever its edge says of itself.
KyrSubdBoolean KyrSubdBoundingVertex::BelongsToLyingOn(KyrSubdBoolean& representation) {
  representation = KyrSubdBooleanFalse;
  if (!edge_) return KyrSubdBooleanFalse;
  KyrSubdBoolean scratch = KyrSubdBooleanFalse;
  return edge_->BelongsToLyingOn(scratch);
}

KyrVqTopology* KyrSubdBoundingVertex::GetVqTopologyLeader() {
  return edge_ ? edge_->GetVqTopologyLeader() : KyrSubdVertex::GetVqTopologyLeader();
}

void KyrSubdBoundingVertex::GetLinkedToDuplicateWith(KyrSubdArrayOccurenceP& linked) {
  if (edge_) linked.Add(edge_);
}

KyrPointOnEdgeCurve* KyrSubdBoundingVertex::GetPOEC() {
  KyrPoint* point = GetSupportPoint();
  if (!point || !point->IsATypeOf(KyrGeometricTypes::kPointOnEdgeCurve)) return nullptr;
  return static_cast<KyrPointOnEdgeCurve*>(point);
}

KyrSubdIntersectionVertex* KyrSubdBoundingVertex::GetTwinInter() {
  return twinData_ ? twinData_->GetInter() : nullptr;
}

KyrSubdIntersectionVertex* KyrSubdBoundingVertex::RetrieveInterVertex() {
  return twinData_ ? twinData_->GetInter() : nullptr;
}

KyrSubdBoolean KyrSubdBoundingVertex::IsMultiConfused() {
  return twinData_ ? twinData_->IsMultiConfused() : KyrSubdBooleanFalse;
}

// The record only: the twin is told by the twin data's own setter, which the propagation of the
// state uses. An edge passes its state to its two ends this way, and the ends' twins, which
// stand on an edge of the other operand, keep theirs.
void KyrSubdBoundingVertex::SetMultiConfused(KyrSubdBoolean state) {
  if (twinData_) twinData_->SetMultiConfusedRecord(state);
}

void KyrSubdBoundingVertex::CleanTwin(KyrSubdBoolean) {
  if (!twinData_) return;
  KyrSubdTwinVertexData* data = twinData_;
  data->Unlink();
  twinData_ = nullptr;
  delete data;
}

KyrSubdVertex* KyrSubdBoundingVertex::GetTwin() {
  if (!twinData_) KyrSubdBlockThrowInternalError(kMissingTwinData);
  return twinData_->GetInter();
}

void KyrSubdBoundingVertex::SetTwin(KyrSubdVertex* twin) {
  if (!twinData_) KyrSubdBlockThrowInternalError(kMissingTwinData);
  KyrSubdIntersectionVertex* inter = twin ? twin->CastToIntersectionVertex() : nullptr;
  if (twin && !inter) KyrSubdBlockThrowInternalError();
  twinData_->SetInter(inter);
}

KyrSubdBoolean KyrSubdBoundingVertex::AppendIfOnEdgeOfClass(
    KyrVqEdge* edge, KyrSubdArrayBoundingVertexP* boundingVertices,
    KyrSubdArrayIntersectionVertexP*) {
  if (!boundingVertices) KyrSubdBlockThrowInternalError();
  if (!edge_ || !edge ||
      (edge_->IsIE() != KyrSubdBooleanTrue && edge_->IsCE() != KyrSubdBooleanTrue))
    return static_cast<KyrSubdBoolean>(0);
  if (!IsLive(edge_)) KyrSubdBlockThrowInternalError();
  KyrVqCell* cell = edge_->RetrieveClass();
  if (!cell) KyrSubdBlockThrowInternalError();
  if (cell != static_cast<KyrVqCell*>(edge)) return KyrSubdBooleanTrue;
  boundingVertices->Add(this);
  return KyrSubdBooleanFalse;
}

void KyrSubdBoundingVertex::ReservedOperation() { KyrSubdBlockThrowInternalError(kNotOffered); }

void KyrSubdBoundingVertex::UnlinkTwinData() {
  if (twinData_) twinData_->Unlink();
}

// On an intersection edge, the journal names the container of the intersection vertex of the
// class that cuts that edge (through a cutting side or a corner limit on its confused edge);
// without one, the edge's own container, or on a face surface (from the level of
// "Compatible_JournalPointCoin" on) the container of an intersection vertex of the class in it.
KyrSubdOccurence* KyrSubdBoundingVertex::RetrieveContainerForJournal() {
  const int level = KyrSubdBoundingVertexWalks::Level("Orx_Versionning_Compatible_JournalEnCoin");
  auto* cell = dynamic_cast<KyrVqVertex*>(GetClass());
  if (!cell) KyrSubdBlockThrowInternalError();
  KyrSubdArrayIntersectionVertexP inters;
  KyrSubdArrayMemVertexP& occurrences = cell->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (occurrence->IsIV() == KyrSubdBooleanTrue)
      inters.Add(occurrence->CastToIntersectionVertex());
  }
  if (!edge_) KyrSubdBlockThrowInternalError();
  if (edge_->IsIE() != KyrSubdBooleanTrue) return nullptr;
  KyrSubdIntersectionVertex* found = nullptr;
  for (int i = 0; i < inters.GetCount(); ++i) {
    KyrSubdIntersectionVertex* inter = inters[i];
    for (int side : {1, -1}) {
      KyrSubdVertex* link = inter->GetBoundingLink(side);
      KyrSubdBoundingVertex* bounding = link ? link->CastToBoundingVertex() : nullptr;
      KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
      if (edge && edge->IsCLE() == KyrSubdBooleanTrue)
        edge = static_cast<KyrSubdConfusionLimitEdge*>(edge)->GetLimit();
      if (edge && edge == edge_) found = inter;
    }
    KyrSubdEdge* confused = edge_->GetConfusedEdge();
    for (int corner = 0; !found && confused && corner < 4; ++corner) {
      KyrSubdConfusionLimitVertex* limit = inter->GetSetConfusionLimit(corner);
      if (limit && limit->GetEdge() == confused) found = inter;
    }
  }
  if (found) return found->RetrieveContainer();
  KyrSubdOccurence* container = edge_->GetContainer();
  if (!container) return nullptr;
  static KyrReadOnce<int> threshold;
  if (container->IsFS() != KyrSubdBooleanTrue ||
      level < threshold.Get([] { return KyrSubdBooleanThresholdLevel("Compatible_JournalPointCoin"); }))
    return container;
  KyrSubdOccurence* answer = container;
  for (int i = 0; i < inters.GetCount(); ++i)
    if (static_cast<KyrSubdOccurence*>(inters[i]->RetrieveFace()) == container)
      answer = inters[i]->RetrieveContainer();
  return answer;
}

void KyrSubdBoundingVertex::PropagatePosition() {
  if (twinData_) return;
  if (!adjacentVertex_) throw *KyrSubdPropagatePositionIntError(0x20007).Setup(__FILE__, __LINE__);
  KyrSubdEdge* edge = adjacentVertex_->edge_;
  if (!edge || !IsLive(edge)) KyrSubdBlockThrowInternalError(kMissingTwinData);
  // The adjacent vertex belongs to the next limit edge along the confused loop.
  KyrSubdConfusionLimitEdge* limit = edge->CastToCLE();
  if (!limit) KyrSubdBlockThrowInternalError();
  limit->PropagatePositionVs2DDisco();
}

// ---- Occurrence and vertex operations of the later steps ------------------------------------

// A vertex bound to no edge is in no domain: the query is not offered there, as on the base.
KyrVqDomain* KyrSubdBoundingVertex::GetHighestDomain() {
  if (!edge_) KyrSubdBlockThrowInternalError(kNotOffered);
  if (!IsLive(edge_)) KyrSubdBlockThrowInternalError();
  return edge_->GetHighestDomain();
}

KyrVqLoop* KyrSubdBoundingVertex::ReturnLoop() { return edge_ ? edge_->ReturnLoop() : nullptr; }

void KyrSubdBoundingVertex::VisuVertex(int red, int green, int blue) {
  if (twinData_) twinData_->Visu(red, green, blue);
}

// As Isolate, without raising: every inconsistency makes the answer FALSE.
KyrSubdBoolean KyrSubdBoundingVertex::IsolateCleaner() {
  KyrSubdBoolean answer = KyrSubdVertex::IsolateCleaner();
  if (!UnlinkFromNeighbours()) answer = KyrSubdBooleanFalse;
  if (twinData_) {
    KyrSubdTwinVertexData* data = twinData_;
    const bool owned = data->UnlinkForCleaner(nullptr) == 1;
    twinData_ = nullptr;
    if (owned)
      delete data;
    else
      answer = KyrSubdBooleanFalse;
  }
  return answer;
}

KyrSubdPosition KyrSubdBoundingVertex::RetrievePositionVs2DDisconnector() {
  if (twinData_) return static_cast<KyrSubdPosition>(twinData_->GetPositionCode());
  if (!adjacentVertex_) return static_cast<KyrSubdPosition>(2);
  KyrSubdEdge* edge = adjacentVertex_->edge_;
  if (!edge || !IsLive(edge)) KyrSubdBlockThrowInternalError(kMissingTwinData);
  return edge->RetrievePositionVs2DDisconnector();
}

KyrSubdBoundingFace* KyrSubdBoundingVertex::RetrieveFace() {
  if (!IsLive(edge_)) KyrSubdBlockThrowInternalError();
  return dynamic_cast<KyrSubdBoundingFace*>(edge_->RetrieveContainerFace(nullptr));
}

// The state goes to the twin data (which tells the twin) and, on an edge whose intersection
// edge is another edge, to the corresponding vertex there and its twin intersection vertex.
void KyrSubdBoundingVertex::PropagateMultiConfused(KyrSubdBoolean state) {
  if (!twinData_) KyrSubdBlockThrowInternalError(kMissingTwinData);
  twinData_->SetMultiConfused(state);
  if (!IsLive(edge_)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* inter = edge_->RetrieveIE();
  if (!IsLive(inter)) KyrSubdBlockThrowInternalError();
  if (inter == edge_) return;
  KyrSubdBoundingVertex* corresponding = RetrieveCorrespondingVertexOnEdge(edge_, inter);
  // The limit of a limit edge made by a loop's duplication is an intersection edge whose ends
  // were given no twin data: such an end takes twin data for the record, and its twin is the
  // intersection vertex that this end stands for at the same corner. The end keeps no link to
  // that vertex, which the corner merges may still replace.
  const bool limitOfCopy = edge_->IsCLE() == KyrSubdBooleanTrue;
  if (IsLive(corresponding) && !corresponding->twinData_ && limitOfCopy)
    corresponding->CreateTwinData();
  if (!IsLive(corresponding) || !corresponding->twinData_) KyrSubdBlockThrowInternalError();
  corresponding->twinData_->SetMultiConfusedRecord(state);
  KyrSubdVertex* twin = corresponding->GetTwin();
  if (!twin && limitOfCopy) twin = twinData_->GetInter();
  if (!IsLive(twin)) KyrSubdBlockThrowInternalError();
  twin->SetMultiConfused(state);
}


// Mode 1 cleans and mode -1 reports, one trace line a leftover; any other mode only reads. The
// answer tells whether anything was left, also when mode 1 has just removed it.
KyrSubdBoolean KyrSubdBoundingVertex::SubdCleaner(int mode, KyrSubdArrayOccurenceP* occurrences) {
  KyrVqCell* cell = RetrieveClass();
  const unsigned tag = cell ? static_cast<unsigned>(cell->GetTag()) : 0u;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  const bool hadTwinData = twinData_ != nullptr;
  if (hadTwinData) {
    if (mode == -1) {
      out << " **** SubdCleaner : Vertex [" << tag << "] remains Twin Data" << KyrOrxEndl;
    } else if (mode == 1) {
      KyrSubdArrayIntersectionVertexP released;
      if (twinData_->UnlinkForCleaner(&released) == 1) delete twinData_;
      twinData_ = nullptr;
      for (int i = 0; occurrences && i < released.GetCount(); ++i)
        if (released[i] && occurrences->Find(released[i]) < 0) occurrences->Add(released[i]);
    }
  }
  KyrSubdBoolean answer = hadTwinData ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
  const int placed = GetIsoDimContentsCount();
  if (placed > 0) {
    answer = KyrSubdBooleanFalse;
    if (mode == -1) {
      out << " **** SubdCleaner : Vertex [" << tag << "] remains " << placed << " Iso Dim "
          << KyrOrxEndl;
    } else if (mode == 1) {
      KyrSubdArrayOccurenceP* contents = GetIsoDimContents();
      for (int i = 0; i < contents->GetCount(); ++i) {
        KyrSubdOccurence* content = (*contents)[i];
        if (!content) KyrSubdBlockThrowInternalError(0x2000d);
        if (occurrences && occurrences->Find(content) < 0) occurrences->Add(content);
        if (content->CastToIntersectionVertex() && content->GetContainer() == this)
          content->ResetContainer();
      }
      contents->RemoveAllFrom(0);
      CompactIsoDimContents();
    }
  }
  if (cell && cell->IsTouched()) {
    if (mode == 1) {
      cell->SetTouched(false);
    } else if (mode == -1) {
      out << " **** SubdCleaner : Vertex [" << tag << "] remains Touched Status" << KyrOrxEndl;
    }
    answer = KyrSubdBooleanFalse;
  }
  return answer;
}

void KyrSubdBoundingVertex::RemoveAssociatedGeometry() {
  if (!twinData_) KyrSubdBlockThrowInternalError(kMissingTwinData);
  twinData_->RemovePointIfNoTwin();
}

KyrSubdPosition KyrSubdBoundingVertex::IsPositionnedByEdge(KyrSubdEdge* edge) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  return static_cast<KyrSubdPosition>(edge->GetStart() == this || edge->GetEnd() == this ? 3 : 4);
}

KyrVqWire* KyrSubdBoundingVertex::RetrieveEdgeDomainLink(int flag) {
  if (!IsLive(edge_)) KyrSubdBlockThrowInternalError();
  if (flag == 1 && edge_->IsIE() == KyrSubdBooleanTrue && twinData_) {
    KyrSubdIntersectionVertex* inter = twinData_->GetInter();
    return inter ? inter->RetrieveEdgeDomainLink(0) : nullptr;
  }
  return edge_->ReturnWire();
}

// ---- Cloning -------------------------------------------------------------------------------

KyrSubdOccurence* KyrSubdBoundingVertex::CloneSelf() {
  if (twinData_) return twinData_->CreateTwinVertex();
  auto* vertex = new KyrSubdBoundingVertex;
  if (!vertex) KyrSubdBlockThrowInternalError();
  vertex->SetSupportPoint(GetSupportPoint());
  return vertex;
}

KyrSubdOccurence* KyrSubdBoundingVertex::Clone(KyrCloneManager& manager,
                                               KyrOrxHashTableWithAssoc& map) {
  if (KyrSubdOccurence* known = KyrSubdOccurence::Clone(manager, map)) return known;
  auto* vertex = new KyrSubdBoundingVertex;
  if (!vertex) KyrSubdBlockThrowInternalError();
  map.Insert(this, vertex);
  vertex->CopyData(this, manager, map);
  return vertex;
}

void KyrSubdBoundingVertex::CopyData(KyrSubdOccurence* source, KyrCloneManager& manager,
                                     KyrOrxHashTableWithAssoc& map) {
  if (!source) return;
  if (source->IsBV() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  auto* other = static_cast<KyrSubdBoundingVertex*>(source);
  KyrSubdVertex::CopyData(source, manager, map);
  if (other->edge_) {
    auto* edge = static_cast<KyrSubdEdge*>(other->edge_->Clone(manager, map));
    if (edge) {
      if (edge_ && edge_ != edge) {
        if (edge_->GetStart() == this)
          edge_->SetStart(nullptr);
        else if (edge_->GetEnd() == this)
          edge_->SetEnd(nullptr);
      }
      edge_ = edge;
    }
  }
  if (other->adjacentVertex_)
    if (KyrSubdOccurence* adjacent = other->adjacentVertex_->Clone(manager, map))
      adjacentVertex_ = static_cast<KyrSubdBoundingVertex*>(adjacent);
  oriVsEdge_ = other->oriVsEdge_;
}

// ---- Twin data services --------------------------------------------------------------------

void KyrSubdBoundingVertex::CreateTwinData() {
  if (twinData_) return;
  twinData_ = new KyrSubdTwinVertexData(this);
  if (!twinData_) KyrSubdBlockThrowInternalError();
}

void KyrSubdBoundingVertex::Destroy(KyrSubdArrayOccurenceP*) {
  if (!twinData_) KyrSubdBlockThrowInternalError(kMissingTwinData);
  KyrSubdTwinVertexData* data = twinData_;
  data->Destroy();
  twinData_ = nullptr;
  delete data;
  Isolate();
}

void KyrSubdBoundingVertex::LinkTwinInter(KyrSubdIntersectionVertex* vertex, int side) {
  if (!twinData_) KyrSubdBlockThrowInternalError(kMissingTwinData);
  twinData_->LinkTwinInter(vertex, side);
}

int KyrSubdBoundingVertex::EvaluateTwinData(KyrVqEdge* edge, int& sign) {
  if (!twinData_) {
    sign = -1;
    return 1;
  }
  return twinData_->EvaluateTwinClass(edge, sign);
}

void KyrSubdBoundingVertex::CopySupportPoint(KyrSubdVertex* vertex) {
  if (!IsLive(vertex)) KyrSubdBlockThrowInternalError();
  KyrPoint* point = vertex->GetSupportPoint();
  // An edge that runs round its support from one vertex back to it (a circle closed on its one
  // vertex) has its two ends at one place but at two parameters of its curve, each on a point
  // of its own. When the other end holds the point already, this end keeps its own: with both
  // ends on one point the edge would read as of no length and be taken for degenerate.
  KyrPoint* own = GetSupportPoint();
  KyrSubdBoundingVertex* other = nullptr;
  if (edge_ && IsLive(edge_)) {
    if (edge_->GetStart() == this) other = edge_->GetEnd();
    else if (edge_->GetEnd() == this) other = edge_->GetStart();
  }
  if (point && own && own != point && other && other != this && IsLive(other) &&
      other->GetSupportPoint() == point &&
      own->GetMathPoint().DistanceTo(point->GetMathPoint()) <= 2.0 * GetFactoryResolution())
    return;
  SetSupportPoint(point);
}

KyrSubdBoolean KyrSubdBoundingVertex::CheckNoOtherKeptInClass() {
  if (!twinData_) KyrSubdBlockThrowInternalError(kMissingTwinData);
  KyrSubdBoundingVertex* twin = twinData_->GetTwin();
  if (!IsLive(twin)) KyrSubdBlockThrowInternalError();
  KyrVqVertex* cell = GetVqVertex();
  if (!cell) KyrSubdBlockThrowInternalError();
  KyrSubdArrayMemVertexP& occurrences = cell->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (occurrence == this || occurrence == twin) continue;
    if (occurrence->IsBV() != KyrSubdBooleanTrue) continue;
    if (!IsLive(occurrence)) KyrSubdBlockThrowInternalError();
    auto* vertex = static_cast<KyrSubdBoundingVertex*>(occurrence);
    if (vertex->twinData_ && vertex->RetrievePositionVs2DDisconnector() == 8)
      return KyrSubdBooleanFalse;
  }
  return KyrSubdBooleanTrue;
}

void KyrSubdBoundingVertex::CleanTwinWithinDomain() {
  KyrSubdBoundingVertex* twin = twinData_ ? twinData_->GetTwin() : nullptr;
  if (!twin) return;
  KyrSubdEdge* twinEdge = twin->edge_;
  if (!edge_ || !twinEdge || edge_->IsEC() != KyrSubdBooleanTrue ||
      twinEdge->IsEC() != KyrSubdBooleanTrue)
    return;
  KyrSubdBoundingEdge* mine = edge_->CastToBoundingEdge();
  if (!mine) return;
  // The next edge as the edge domain walk finds it.
  KyrSubdBoundingEdge* next = mine->GetNextInEdgeDomain();
  if (static_cast<KyrSubdEdge*>(mine->GetPreviousInEdgeDomain()) != twinEdge &&
      static_cast<KyrSubdEdge*>(next) != twinEdge)
    return;
  if (twinData_->GetLeft() || twinData_->GetRight() || GetTwin()) return;
  CleanTwin(KyrSubdBooleanTrue);
  twin->CleanTwin(KyrSubdBooleanTrue);
}

// ---- Queries and small services ------------------------------------------------------------

// Mode 1 caches the answer on the model vertex: its recalculate-done mark tells that the
// touched state was computed, its platform touched state holds the answer.
int KyrSubdBoundingVertex::CalculateTouched(int mode) {
  auto* cell = dynamic_cast<KyrVqVertex*>(RetrieveClass());
  if (!cell) KyrSubdBlockThrowInternalError();
  if (mode == 1 && cell->GetRecalculateDone() == 1) return cell->IsTouched() ? 1 : -1;
  int answer;
  if (GetIsoDimContentsCount() > 0) {
    answer = 1;
    cell->SetTouched(true);
  } else {
    answer = cell->CalculateTouched() == KyrSubdBooleanTrue ? 1 : -1;
  }
  if (mode == 1) cell->SetRecalculateDone(1);
  return answer;
}

void KyrSubdBoundingVertex::CleanProjectionData() {
  int i = 0;
  while (i < GetIsoDimContentsCount()) {
    KyrSubdOccurence* content = (*GetIsoDimContents())[i];
    if (!IsLive(content)) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* vertex = content->CastToIntersectionVertex();
    if (!vertex) KyrSubdBlockThrowInternalError();
    if (KyrSubdVertexHasConfusionLimit(vertex) == KyrSubdBooleanFalse) {
      vertex->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(content);
    } else {
      ++i;
    }
  }
}

void KyrSubdBoundingVertex::DumpCuttings() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << KyrOrxEndl;
  for (int i = 0; i < GetIsoDimContentsCount(); ++i) {
    KyrSubdOccurence* content = (*GetIsoDimContents())[i];
    if (!content) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* vertex = content->CastToIntersectionVertex();
    if (!vertex) KyrSubdBlockThrowInternalError();
    vertex->DumpCutting("");
    out << KyrOrxEndl;
    auto* twin = dynamic_cast<KyrSubdIntersectionVertex*>(vertex->GetTwin());
    if (twin) {
      twin->DumpCutting("Inter");
      out << KyrOrxEndl;
    }
  }
}

void KyrSubdBoundingVertex::Dump(KyrOrxOutput& out) {
  KyrSubdDumpVertexAndSupport(out, *this);
  out << " 1) BV ";
  KyrSubdDumpBracketed(out, "of SubdEdge [ ", GetEdge(), " NULL SubdEdge");
  out << " OriVsEdge=";
  KyrVqDumpSubdBoolean(out, GetOriVsEdge());
  out << "." << KyrOrxEndl;
}

void KyrSubdBoundingVertex::SubdDumpDebug(KyrSubdBoolean inLine) {
  KyrSubdVertex::SubdDumpDebug(inLine);
  if (inLine != KyrSubdBooleanFalse) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "  _Edge                 :  ";
  if (edge_)
    edge_->SubdDumpDebug(KyrSubdBooleanTrue);
  else
    out << "(NULL)";
  out << KyrOrxEndl;
  out << "  _OriVsEdge            =  ";
  KyrSubdDumpBoolean(oriVsEdge_);
  out << KyrOrxEndl;
  out << "  _AdjacentVertex       :  ";
  if (adjacentVertex_)
    adjacentVertex_->SubdDumpDebug(KyrSubdBooleanTrue);
  else
    out << "(NULL)";
  out << KyrOrxEndl;
  out << "  _TwinData             :  ";
  if (!twinData_) {
    out << "(NULL)" << KyrOrxEndl;
    return;
  }
  out << KyrOrxEndl;
  auto line = [&out](const char* label, KyrSubdOccurence* occurrence) {
    out << label;
    if (occurrence)
      occurrence->SubdDumpDebug(KyrSubdBooleanTrue);
    else
      out << "(NULL)";
    out << KyrOrxEndl;
  };
  line("    _Inter              :  ", twinData_->GetInter());
  line("    _Twin               :  ", twinData_->GetTwin());
  line("    _Left               :  ", twinData_->GetLeft());
  line("    _Right              :  ", twinData_->GetRight());
  out << "    _IsMultiConfused    =  ";
  KyrSubdDumpBoolean(twinData_->IsMultiConfused());
  out << KyrOrxEndl;
  out << "    _PosiVs2DDisco      =  ";
  KyrSubdDumpPosition(static_cast<KyrSubdPosition>(twinData_->GetPositionCode()));
  out << KyrOrxEndl;
}
