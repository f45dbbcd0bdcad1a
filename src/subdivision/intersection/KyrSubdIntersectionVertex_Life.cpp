// Isolation, clean-up, dumps and the report-ring lookups of an intersection vertex.

#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionLevels.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdReportVertexArrays.h"
#include "KyrSubdPointSolutionData.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqCell.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {
constexpr unsigned kBrokenLink = 0x2000c;

bool IsUnsetMarker(const KyrSubdVertex* vertex) {
  return vertex && vertex == KyrSubdSession::GetUnsetCLV();
}

// Whether `vertex` (an InterLink or a bounding link) names `iv` back.
bool NamesBack(KyrSubdVertex* vertex, KyrSubdIntersectionVertex* iv) {
  if (KyrSubdIntersectionVertex* other = vertex->CastToIntersectionVertex())
    return other->GetInterLink() == iv;
  KyrSubdBoundingVertex* bounding = vertex->CastToBoundingVertex();
  KyrSubdTwinVertexData* data = bounding ? bounding->GetTwinData() : nullptr;
  return data && data->GetInter() == iv;
}

// `vertex` drops its link to an intersection vertex.
void DropLink(KyrSubdVertex* vertex) {
  if (KyrSubdIntersectionVertex* other = vertex->CastToIntersectionVertex()) {
    other->SetInterLink(nullptr);
    return;
  }
  KyrSubdBoundingVertex* bounding = vertex->CastToBoundingVertex();
  if (KyrSubdTwinVertexData* data = bounding ? bounding->GetTwinData() : nullptr)
    data->SetInter(nullptr);
}

// The next edge of `edge` in its loop when that loop has location 2 and the edge is an edge
// curve; null otherwise. The stored next edge is taken unless it is missing or a gap that the
// domain steps over (the walk of GetNextInEdgeDomain).
KyrSubdEdge* NextInOuterLoop(KyrSubdEdge* edge) {
  if (edge->IsEC() != KyrSubdBooleanTrue) return nullptr;
  KyrVqLoop* loop = edge->ReturnLoop();
  if (!loop || loop->GetLocation() != 2) return nullptr;
  KyrSubdBoundingEdge* bounding = edge->CastToBoundingEdge();
  return bounding ? bounding->GetNextInEdgeDomain() : nullptr;
}

}  // namespace

// ---- Life -----------------------------------------------------------------------------------

// The contents of the container that hold the vertex follow its dimension: 0 the iso-dimension
// contents, 1 the lower ones, 2 those two dimensions below. False for an unknown dimension.
bool KyrSubdIntersectionVertex::LeaveContainerContents() {
  if (!container_ || !IsContainedInSomeDimContents()) return true;
  switch (GetContainerDimension()) {
    case 0:
      container_->UnlinkIsoDimContent(this, 0);
      return true;
    case 1:
      container_->UnlinkLowerDimContent(this, 0);
      return true;
    case 2:
      container_->UnlinkLower2DimContent(this, 0);
      return true;
    default:
      return false;
  }
}

void KyrSubdIntersectionVertex::DeleteFromArrays() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) return;
  if (parameters->_IntersectionVertices) parameters->_IntersectionVertices->Remove(this);
  if (parameters->_TrackedOccurences) parameters->_TrackedOccurences->Remove(this);
  // A report of a homogenisation table in progress must not keep a vertex that dies.
  if (parameters->_ReportVertexArrays) parameters->_ReportVertexArrays->RemoveVertex(this);
}

// Projection records go first (their confused edges die with the vertex), then the vertex's own
// records, the base isolation and the container; last the links that point back to the vertex
// are dropped, each checked first, and the vertex leaves its report ring.
void KyrSubdIntersectionVertex::Isolate() {
  if (projectionData_) {
    while (projectionData_->GetCount() > 0) {
      KyrSubdProjectionData* record = (*projectionData_)[0];
      projectionData_->RemoveByIndex(0);
      if (!record) KyrSubdBlockThrowInternalError();
      KyrSubdOccurence* confused = record->GetConfusedEdge();
      delete record;
      if (confused) {
        // The record is gone: the confused edge no longer has this vertex as its projection.
        KyrSubdConfusedEdge* edge = confused->CastToConfusedEdge();
        if (edge && edge->GetProjectionResult() == this) edge->SetProjectionResult(nullptr);
        confused->Destroy(nullptr);
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(confused);
      }
    }
  }
  SetPointOnFace(nullptr);
  const bool wasLyingOn = lyingOn_ == KyrSubdBooleanTrue;
  // The registries of the domain or face lain on must not keep a vertex that is going: a save
  // in between would read it.
  WithdrawLyingOn();
  KyrSubdVertex::Isolate();
  if (!wasLyingOn && !LeaveContainerContents()) KyrSubdBlockThrowInternalError();
  for (int corner : {0, 1, 3, 2}) {
    KyrSubdConfusionLimitVertex* limit = corners_[corner];
    if (!IsLive(limit) || IsUnsetMarker(limit)) continue;
    if (limit->GetLimit() != this) KyrSubdBlockThrowInternalError(kBrokenLink);
    limit->SetLimit(nullptr);
  }
  for (KyrSubdVertex* link : {interLink_, startBounding_, endBounding_}) {
    if (!link || IsUnsetMarker(link)) continue;
    if (!NamesBack(link, this)) KyrSubdBlockThrowInternalError(kBrokenLink);
  }
  for (KyrSubdVertex* link : {interLink_, startBounding_, endBounding_})
    if (link && !IsUnsetMarker(link)) DropLink(link);
  LeaveReportRing();
}

KyrSubdBoolean KyrSubdIntersectionVertex::IsolateCleaner() {
  bool consistent = true;
  if (projectionData_) {
    for (int i = 0; i < projectionData_->GetCount(); ++i) delete (*projectionData_)[i];
    projectionData_->Reset();
  }
  SetPointOnFace(nullptr);
  WithdrawLyingOn();
  if (KyrSubdVertex::IsolateCleaner() != KyrSubdBooleanTrue) consistent = false;
  if (!LeaveContainerContents()) consistent = false;
  for (KyrSubdConfusionLimitVertex*& limit : corners_) {
    if (IsLive(limit) && !IsUnsetMarker(limit)) {
      if (limit->GetLimit() == this)
        limit->SetLimit(nullptr);
      else
        consistent = false;
    }
    limit = nullptr;
  }
  for (KyrSubdVertex** link : {&interLink_, &startBounding_, &endBounding_}) {
    if (*link && !IsUnsetMarker(*link)) {
      if (NamesBack(*link, this))
        DropLink(*link);
      else
        consistent = false;
    }
    *link = nullptr;
  }
  if (report_) {
    try {
      LeaveReportRing();
    } catch (KyrSubdInternalError&) {
      consistent = false;
      report_ = nullptr;
    }
  }
  return consistent ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

void KyrSubdIntersectionVertex::ClearForDestruction() {
  DeleteFromArrays();
  IsolateCleaner();
  PreDeleteClean();
}

void KyrSubdIntersectionVertex::PreDeleteClean() {
  WithdrawLyingOn();
  SetLyingCurve(nullptr);
  KyrSubdVertex::PreDeleteClean();
  ClearCachedGeometry();
  container_ = nullptr;
}

void KyrSubdIntersectionVertex::CleanTwin(KyrSubdBoolean) {}

void KyrSubdIntersectionVertex::AddConnectorsAndBars(KyrSubdBoolean, KyrSubdArrayConnectorP&,
                                                     KyrSubdArrayBarP&) {}

// The inter link goes with the vertex. Both lie on their model cells or neither does: a link
// that differs is reported and listed all the same, so that the copy stays whole.
void KyrSubdIntersectionVertex::GetLinkedToDuplicateWith(KyrSubdArrayOccurenceP& linked) {
  if (!interLink_) return;
  if (interLink_->IsLyingOn() != IsLyingOn()) KyrOrxnull();
  linked.Add(interLink_);
}

KyrVqTopology* KyrSubdIntersectionVertex::RetrieveLyingOnCell() {
  if (lyingOnDomain_) return lyingOnDomain_;
  if (container_ && container_->IsFace() == KyrSubdBooleanTrue) return container_->GetClass();
  return nullptr;
}

// ---- Dump -----------------------------------------------------------------------------------

namespace {
const char* TriStateText(KyrSubdBoolean value) {
  switch (static_cast<int>(value)) {
    case 1:
      return "True";
    case -1:
      return "False";
    case 0:
      return "UnknownBoolean";
    default:
      return "UnsetBoolean";
  }
}
const char* TopoStatusText(int status) {
  return status == -1 ? "NonRedressed" : status == 1 ? "Redressed" : "Unset";
}
const char* CrossingText(int code) {
  static const char* const kTexts[] = {".T.", ".F+.", ".F-.", ".F.", ".?.", ".0."};
  return code >= 1 && code <= 6 ? kTexts[code - 1] : "";
}
const char* SignText(int code) {
  static const char* const kTexts[] = {"+", "-", ">>", "<>", "?", "0"};
  return code >= 1 && code <= 6 ? kTexts[code - 1] : "";
}
const char* LocationText(int code) {
  static const char* const kTexts[] = {
      "-S", "-E", "UMin", "UMax", "VMin", "VMax", "Interior", "Exterior", "UnsetLocationOnSupport"};
  return code >= 1 && code <= 9 ? kTexts[code - 1] : "";
}
std::string NameOf(KyrSubdOccurence* occurrence) {
  char buffer[64] = "";
  occurrence->GetName(buffer, KyrSubdBooleanFalse);
  return buffer;
}
}  // namespace

void KyrSubdIntersectionVertex::Dump(KyrOrxOutput& out) {
  KyrPoint* support = GetSupportPoint();
  out << " with Support = " << (support ? support->IsA() : "(NULL)") << KyrOrxEndl;
  out << " 1) IV";
  if (container_)
    out << " in Container [ " << NameOf(container_).c_str() << " ]";
  else
    out << " NULL Container";
  out << " LyingOn " << TriStateText(lyingOn_);
  if (lyingOn_ == KyrSubdBooleanTrue && lyingOnDomain_) out << " on " << lyingOnDomain_->IsA();
  out << "." << KyrOrxEndl;
  out << " 2) IV MultiConfused=" << TriStateText(GetMultiConfused())
      << " BeforeBefore=" << GetBeforeBefore() << " BeforeAfter=" << GetBeforeAfter()
      << " AfterBefore=" << GetAfterBefore() << " AfterAfter=" << GetAfterAfter() << "."
      << KyrOrxEndl;
  out << " 3) IV Crossing=" << CrossingText(GetCrossing()) << " Sign=" << SignText(GetSign())
      << " TopoStatus" << TopoStatusText(GetTopoStatus())
      << " LocationVsEdgeRelimitedSupport=" << LocationText(GetCuttingKind()) << "." << KyrOrxEndl;
  if (interLink_)
    out << " 4) IV InterLink with " << NameOf(interLink_).c_str() << "." << KyrOrxEndl;
}

// ---- Report-ring lookups ----------------------------------------------------------------------

KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::FindReportOnEdge(KyrSubdEdge* edge) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  for (KyrSubdIntersectionVertex* member = report_; member && member != this;
       member = member->report_) {
    if (!IsLive(member)) KyrSubdBlockThrowInternalError();
    if (member->GetIsoDimContainer() == KyrSubdBooleanTrue) {
      KyrSubdBoundingVertex* vertex = member->ContainerVertex();
      if (!vertex) continue;
      KyrSubdBoundingVertex* adjacent = vertex->GetAdjacentVertex();
      if (vertex->GetEdge() == edge || (adjacent && adjacent->GetEdge() == edge)) return member;
    } else if (member->container_ == edge) {
      return member;
    } else if (LevelOf("Orx_Versionning_GeodesicParallel_ReportInit") >=
               KyrSubdFatEdgeThreshold()) {
      if (member->container_ && member->container_ == NextInOuterLoop(edge)) return member;
    }
  }
  return nullptr;
}

KyrSubdEdge* KyrSubdIntersectionVertex::FindReportEdge(KyrSubdEdge* a, KyrSubdEdge* b) {
  KyrSubdEdge* own = nullptr;
  if (GetIsoDimContainer() == KyrSubdBooleanTrue) {
    KyrSubdBoundingVertex* vertex = ContainerVertex();
    KyrSubdBoundingVertex* adjacent = vertex ? vertex->GetAdjacentVertex() : nullptr;
    if (!IsLive(vertex) || !IsLive(adjacent)) KyrSubdBlockThrowInternalError();
    if (vertex->GetEdge() == a) return b;
    if (vertex->GetEdge() == b) return a;
    own = adjacent->GetEdge();
  } else {
    own = container_ ? container_->CastToEdge() : nullptr;
  }
  if (own == a) return b;
  if (own == b) return a;
  if (LevelOf("Orx_Versionning_Projection_NoThrowAdequatReceiver") <
      KyrSubdNoThrowAdequatReceiverThreshold())
    KyrSubdBlockThrowInternalError();
  return nullptr;
}

void KyrSubdIntersectionVertex::RetrieveCuttingOnEdge(KyrSubdEdge* edge, KyrSubdEdge* alternative,
                                                      KyrSubdEdge*& outEdge,
                                                      KyrPointOnEdgeCurve*& outPoint,
                                                      int& outKind) {
  outEdge = nullptr;
  outPoint = nullptr;
  outKind = 9;
  KyrPointOnEdgeCurve* own = GetPOEC();
  if (!own) KyrSubdBlockThrowInternalError();
  if (!alternative && edge) {
    KyrSubdParameters* parameters =
        KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
    if (parameters && parameters->_CurrentShell && edge->ReturnLoop())
      alternative = edge->GetAdjacentEdge(parameters->_CurrentShell, 1);
  }
  auto isOneOf = [edge, alternative](KyrSubdEdge* candidate) {
    return candidate && (candidate == edge || candidate == alternative);
  };
  if (GetIsoDimContainer() == KyrSubdBooleanFalse) {
    outPoint = own;
    outKind = 7;
    KyrSubdEdge* container = container_ ? container_->CastToEdge() : nullptr;
    if (isOneOf(container)) outEdge = container;
    return;
  }
  KyrSubdBoundingVertex* vertex = ContainerVertex();
  if (!vertex) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* adjacent = vertex->GetAdjacentVertex();
  KyrSubdBoolean orientation;
  if (isOneOf(vertex->GetEdge())) {
    outEdge = vertex->GetEdge();
    outPoint = own;
    orientation = vertex->GetOriVsEdge();
  } else if (adjacent && isOneOf(adjacent->GetEdge())) {
    outEdge = adjacent->GetEdge();
    outPoint = adjacent->GetPOEC();
    orientation = adjacent->GetOriVsEdge();
  } else {
    if (LevelOf("Orx_Versionning_Projection_NoThrowAdequatReceiver") <
        KyrSubdNoThrowAdequatReceiverThreshold())
      KyrSubdBlockThrowInternalError();
    return;
  }
  if (orientation == KyrSubdBooleanTrue)
    outKind = 1;
  else if (orientation == KyrSubdBooleanFalse)
    outKind = 2;
  else
    KyrSubdBlockThrowInternalError();
}

KyrSubdEdge* KyrSubdIntersectionVertex::RetrieveContactOn(KyrSubdEdge* edge) {
  const KyrSubdBoolean iso = GetIsoDimContainer();
  if (iso == KyrSubdBooleanTrue) {
    KyrSubdBoundingVertex* vertex = ContainerVertex();
    if (!vertex) return nullptr;
    KyrSubdBoundingVertex* adjacent = vertex->GetAdjacentVertex();
    if (vertex->GetEdge() == edge || (adjacent && adjacent->GetEdge() == edge)) return edge;
    return nullptr;
  }
  if (container_ == edge) return edge;
  if (LevelOf("Orx_Versionning_Compatible_FatEdge") >= KyrSubdFatEdgeThreshold() && edge &&
      container_ && container_ == NextInOuterLoop(edge))
    return edge;
  return nullptr;
}

KyrPointOnEdgeCurve* KyrSubdIntersectionVertex::RetrievePOECOnEdge(KyrSubdEdge* edge,
                                                                   int mustExist) {
  KyrPointOnEdgeCurve* found = nullptr;
  if (GetIsoDimContainer() != KyrSubdBooleanTrue) {
    found = GetPOEC();
  } else {
    KyrSubdBoundingVertex* vertex = ContainerVertex();
    if (vertex && vertex->GetEdge() == edge) {
      found = GetPOEC();
    } else if (LevelOf("Orx_Versionning_SplitWire_KeepSignOnSmoothEdges") <
               KyrSubdProjEdgeEdgeThreshold()) {
      // Older levels: the vertex's own point, when the next vertex around its container lies on
      // the edge.
      KyrSubdBoundingVertex* next = vertex ? vertex->GetNextAround() : nullptr;
      if (next && edge && next->GetEdge() == edge) found = GetPOEC();
    } else if (edge && vertex) {
      KyrVqCell* cell = vertex->GetClass();
      KyrSubdBoundingVertex* start = edge->GetStart();
      KyrSubdBoundingVertex* end = edge->GetEnd();
      if (start && start->GetClass() == cell)
        found = start->GetPOEC();
      else if (end && end->GetClass() == cell)
        found = end->GetPOEC();
    }
  }
  if (!found && mustExist == 1) KyrSubdBlockThrowInternalError();
  return found;
}

// The twin's report link is read only after the first report is gone: when the two reports are
// twins, the first destruction takes the second with it (deleted at once outside a session) and
// takes it out of the twin's ring. A report link that names the vertex or its twin (the two
// twins in one ring) names no report: destroying it would take the pair itself.
void KyrSubdIntersectionVertex::DestroyReports() {
  KyrSubdIntersectionVertex* partner =
      interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
  auto destroy = [&](KyrSubdIntersectionVertex* target) {
    if (!target || target == this || target == partner) return;
    target->Destroy(nullptr);
    KyrSubdOccurence* dead = target;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  };
  destroy(report_);
  if (partner) destroy(partner->report_);
}

void KyrSubdIntersectionVertex::MergePoints(KyrSubdIntersectionVertex* v0,
                                            KyrSubdIntersectionVertex* v1) {
  if (!IsLive(v0) || !IsLive(v1)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* c0 = v0->GetCarrier();
  KyrSubdEdge* c1 = v1->GetCarrier();
  if (!c0 || !c1 || !c0->GetClass() || c0->GetClass() != c1->GetClass()) return;
  KyrPointOnEdgeCurve* p0 = v0->GetPOEC();
  KyrPointOnEdgeCurve* p1 = v1->GetPOEC();
  if (!p0 || !p1 || p0 == p1) return;
  // The point of the vertex whose model vertex may not be removed is kept.
  const auto removable = [](KyrSubdIntersectionVertex* v) {
    KyrVqVertex* model = v->GetVqVertex();
    return model && model->IsFrozen();
  };
  KyrSubdIntersectionVertex* taker = nullptr;
  KyrPointOnEdgeCurve* kept = nullptr;
  if (!removable(v0)) {
    taker = v1;
    kept = p0;
  } else if (!removable(v1)) {
    taker = v0;
    kept = p1;
  } else {
    KyrSubdBlockThrowInternalError();
  }
  KyrPointOnEdgeCurve* unused = kept == p0 ? p1 : p0;
  unused->AddRef();
  taker->SetSupportPoint(kept);
  // The factory holds the first reference; without another user the point leaves it.
  if (unused->GetUseCount() <= 1 && unused->GetContainer()) unused->GetContainer()->Remove(unused);
  unused->Release();
}

// Two vertices of a missing intersection: one found as a point solution on one edge of the
// pair, the other bound on the other edge. Both are marked so that the closing passes consider
// them, unless the point solution is already explained by a cutting edge at its model vertex.
void KyrSubdIntersectionVertex::MarkPotentialMissing(KyrSubdIntersectionVertex* v0,
                                                     KyrSubdIntersectionVertex* v1, KyrSubdEdge* e,
                                                     KyrSubdEdge* f,
                                                     KyrSubdArrayIntersectionVertexP* list) {
  if (!IsLive(v0) || !IsLive(v1) || !IsLive(e) || !IsLive(f) || !v1->GetVqVertex())
    KyrSubdBlockThrowInternalError();
  KyrSubdEdge* c0 = nullptr;
  KyrSubdEdge* c1 = nullptr;
  KyrPointOnEdgeCurve* point = nullptr;
  int kind = 0;
  v0->RetrieveCuttingOnEdge(e, f, c0, point, kind);
  v1->RetrieveCuttingOnEdge(e, f, c1, point, kind);
  if (!IsLive(c0) || !IsLive(c1)) KyrSubdBlockThrowInternalError();
  if (c0 == c1) return;
  const bool s0 = v0->IsPointSolution() == KyrSubdBooleanTrue;
  const bool s1 = v1->IsPointSolution() == KyrSubdBooleanTrue;
  if (s0 == s1) return;
  KyrSubdIntersectionVertex* solution = s0 ? v0 : v1;
  KyrSubdIntersectionVertex* other = s0 ? v1 : v0;
  if (v0->GetVqVertex() == v1->GetVqVertex()) {
    // An intersection edge at the common model vertex already in the face of the point
    // solution's edge explains it.
    KyrSubdEdge* solutionEdge = s0 ? c0 : c1;
    KyrSubdFace* face = solutionEdge->RetrieveContainerFace(nullptr);
    KyrSubdArrayIntersectionEdgeP incident;
    v0->GetVqVertex()->RetrieveIncidentIE(&incident);
    for (int i = 0; i < incident.GetCount(); ++i) {
      if (!incident[i]) KyrSubdBlockThrowInternalError();
      if (incident[i]->RetrieveContainerFace(nullptr) == face) return;
    }
    if (s0) {
      const int kind = KyrSubdSession::IsOutsideAnySubdSession()
                           ? -1
                           : static_cast<int>(KyrSubdSession::GetParameters()->_OperationType);
      const KyrSubdBoolean p = kind >= 4 && kind <= 8 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
      KyrVqVertex* otherModel = other->GetVqVertex();
      if (LevelOf("Orx_Versionning_SplitWire_KeepSignOnSmoothEdges") >=
              KyrOrxVersionLevel_Projection_NoMissingOnExtremity &&
          p == KyrSubdBooleanTrue && otherModel && otherModel->IsProjectionOfExtremityWire() == p)
        return;
    }
  } else {
    KyrVqVertex* model = solution->GetVqVertex();
    if (!model) KyrSubdBlockThrowInternalError();
    KyrSubdArrayVqEdgeP cutting;
    model->RetrieveIncidentCuttingEdges(&cutting);
    if (cutting.GetCount() > 0) return;
  }
  v0->SetPotentialMissing(KyrSubdBooleanTrue);
  v1->SetPotentialMissing(KyrSubdBooleanTrue);
  if (list) list->FindOrAdd(other);
}

// A frozen model vertex cannot absorb another: with the first frozen, the second absorbs it,
// and the second's own merge refuses when it is frozen too (the model's invalid-input error);
// a vertex merged with itself is left as it is.
void KyrSubdMergeVertexCells(KyrVqVertex* first, KyrVqVertex* second) {
  if (!first || !second) KyrSubdBlockThrowInternalError();
  if (first == second) return;
  if (first->IsFrozen())
    second->Merge(first, nullptr);
  else
    first->Merge(second, nullptr);
}
