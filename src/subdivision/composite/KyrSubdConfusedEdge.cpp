#include "KyrSubdConfusedEdge.h"

#include <cstring>
#include <vector>

#include "KyrCloneManager.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMapX.h"
#include "KyrMathDirection.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdCompositeContainer.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPrinters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVirtualEdge.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"
#include "KyrVqWire.h"

KYR_SUBD_DEFINE_POOL(KyrSubdConfusedEdge)

namespace {

constexpr unsigned kMissingLink = 0x2000c;
constexpr int kOrxSubdType = 677;

void RequireLive(const KyrSubdOccurence* occurrence) {
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
}

// The limit vertex bound at one end of the edge, null when none or of another kind.
KyrSubdConfusionLimitVertex* LimitVertex(KyrSubdBoundingVertex* vertex) {
  return vertex ? vertex->CastToCLV() : nullptr;
}

// The member of the ring whose successor is `edge`; a collected member met raises 0x2000d.
KyrSubdConfusedEdge* PredecessorInRing(KyrSubdConfusedEdge* edge) {
  KyrSubdConfusedEdge* first = edge->GetReport();
  KyrSubdConfusedEdge* member = first;
  while (member && member != edge) {
    RequireLive(member);
    if (member->GetReport() == edge) return member;
    member = member->GetReport();
    if (member == first) break;  // a ring that does not come back to the edge
  }
  KyrSubdBlockThrowInternalError();
}

// Puts the lone edge `alone` right after `member` in its ring (a ring of two when `member` is
// alone too).
void InsertAfter(KyrSubdConfusedEdge* member, KyrSubdConfusedEdge* alone) {
  KyrSubdConfusedEdge* next = member->GetReport();
  alone->SetReport(next ? next : member);
  member->SetReport(alone);
}

}  // namespace

// ---- Life ---------------------------------------------------------------------------------

KyrSubdConfusedEdge::KyrSubdConfusedEdge() { Register(); }

KyrSubdConfusedEdge::KyrSubdConfusedEdge(KyrCurve* curve, KyrPointOnEdgeCurve* startPoint,
                                         KyrPointOnEdgeCurve* endPoint,
                                         KyrSubdBoolean orientation) {
  Register();
  auto* startLimit = new KyrSubdConfusionLimitVertex(startPoint);
  auto* endLimit = new KyrSubdConfusionLimitVertex(endPoint);
  auto* startVertex = new KyrSubdIntersectionVertex;
  auto* endVertex = new KyrSubdIntersectionVertex;
  if (!startLimit || !endLimit || !startVertex || !endVertex) KyrSubdBlockThrowInternalError();
  startVertex->SetSupportPoint(startPoint);
  endVertex->SetSupportPoint(endPoint);
  const KyrSubdBoolean opposite = orientation == KyrSubdBooleanUnset
                                      ? orientation
                                      : static_cast<KyrSubdBoolean>(-static_cast<int>(orientation));
  // The limits stand on the edge before they are bound: binding gives each its side, which
  // must agree with its end of the edge.
  LinkStart(startLimit);
  LinkEnd(endLimit);
  startVertex->SetStartConfusionLimits(startLimit, orientation);
  endVertex->SetEndConfusionLimits(endLimit, opposite);
  SetSupportCurve(curve);
}

KyrSubdConfusedEdge::~KyrSubdConfusedEdge() { FreeOwnedAndClearLinks(); }

void KyrSubdConfusedEdge::Register() {
  if (KyrSubdSession::IsOutsideAnySubdSession() != 0) return;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (parameters && parameters->_ConfusionOccurences) parameters->_ConfusionOccurences->Add(this);
}

// A merge mapping still shared with the partner is the partner's to delete: one owner.
void KyrSubdConfusedEdge::LeaveSharedMergeMapping() {
  if (!_MergeMapping) return;
  KyrSubdEdge* partner = GetConfusedEdge();
  KyrSubdConfusedEdge* other = IsLive(partner) ? partner->CastToConfusedEdge() : nullptr;
  if (other && other != this && other->_MergeMapping == _MergeMapping) _MergeMapping = nullptr;
}

void KyrSubdConfusedEdge::FreeOwnedAndClearLinks() {
  delete _MergeMapping;
  _MergeMapping = nullptr;
  delete _ProjectionMapping;
  _ProjectionMapping = nullptr;
  delete _ProjectionDirection;
  _ProjectionDirection = nullptr;
  _Report = nullptr;
  _PotentiallyRemoved = nullptr;
  _RedondancyCriteria = nullptr;
  _FlattenedIE = nullptr;
  _POEC = nullptr;
  _ProjectionResult = nullptr;
}

void KyrSubdConfusedEdge::DeleteFromArrays() {
  if (_LyingOnDomain) {
    // The registration under the domain goes with the edge; an edge without class has none.
    if (GetClass()) SetLyingOnDomain(nullptr);
    _LyingOnDomain = nullptr;
    _LyingOnRank = -1;
  }
  SetContainer(nullptr);
  LeaveSharedMergeMapping();
  FreeOwnedAndClearLinks();
  KyrSubdEdge::DeleteFromArrays();
}

void KyrSubdConfusedEdge::PreDeleteClean() {
  // The bounding edge's clean-up: give back the vertices still owned, then the arrays.
  for (KyrSubdBoundingVertex* vertex : {GetStart(), GetEnd()}) {
    if (!vertex || vertex->GetEdge() != this) continue;
    vertex->Isolate();
    KyrSubdOccurence* occurrence = vertex;
    AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  SetStart(nullptr);
  SetEnd(nullptr);
  DeleteFromArrays();
  KyrSubdEdge::PreDeleteClean();
}

// The edge lets go of its container, the intersection edges that still name it as partner,
// its flattened intersection edge, its owned point, its projection and its ring.
void KyrSubdConfusedEdge::Isolate() {
  KyrSubdOccurence* container = _Container;
  const KyrSubdBoolean wasLyingOn = _IsLyingOn;
  if (container && _IsLyingOn == KyrSubdBooleanTrue) SetLyingOn(KyrSubdBooleanFalse);

  KyrVqEdge* model = GetVqEdge();
  std::vector<KyrSubdEdge*> pointing;
  if (model && KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue) {
    KyrSubdArrayMemEdgeP& edges = model->GetSubdEdges();
    for (int i = edges.GetCount() - 1; i >= 0; --i) {
      KyrSubdEdge* edge = edges[i];
      if (edge && edge != GetConfusedEdge() && edge->GetConfusedEdge() == this)
        pointing.push_back(edge);
    }
  }
  KyrSubdEdge::Isolate();
  for (KyrSubdEdge* edge : pointing) {
    if (!IsLive(edge) || edge->GetConfusedEdge() != this) continue;
    edge->SetConfusedEdge(nullptr);
    if (edge->IsIE() == KyrSubdBooleanTrue && !edge->GetContainer()) {
      edge->Isolate();
      KyrSubdOccurence* occurrence = edge;
      AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  }

  if (container && wasLyingOn != KyrSubdBooleanTrue && IsContainedInSomeDimContents())
    RemoveFromContainerContents();

  if (_FlattenedIE) {
    if (_FlattenedIE->GetFlattenedCE() != this) KyrSubdBlockThrowInternalError(kMissingLink);
    _FlattenedIE->_FlattenedCE = nullptr;
    _FlattenedIE = nullptr;
  }

  if (_IsPOECOwned == KyrSubdBooleanTrue) {
    if (!_POEC) KyrSubdBlockThrowInternalError();
    // Outside the engine's work (no engine factory: the factory itself is closing and takes
    // its points with it) the point is left to its factory.
    if (HasFactory() == KyrSubdBooleanTrue) GetFactory()->Remove(_POEC);
    _POEC = nullptr;
    _IsPOECOwned = KyrSubdBooleanFalse;
  }

  // The target forgets this edge's record, which clears the link here too.
  if (_ProjectionResult) _ProjectionResult->UnlinkProjectionData(this);

  LeaveReportRing();
}

KyrSubdBoolean KyrSubdConfusedEdge::IsolateCleaner() {
  KyrSubdBoolean answer = KyrSubdEdge::IsolateCleaner();
  if (_FlattenedIE) {
    // A partner that names another edge keeps its link; this edge forgets it all the same.
    if (_FlattenedIE->GetFlattenedCE() == this)
      _FlattenedIE->_FlattenedCE = nullptr;
    else
      answer = KyrSubdBooleanFalse;
    _FlattenedIE = nullptr;
  }
  if (_ProjectionResult) {
    if (IsLive(_ProjectionResult)) _ProjectionResult->UnlinkProjectionData(this);
    _ProjectionResult = nullptr;
  }
  LeaveReportRing();
  return answer;
}

// The partner goes first (destroyed and collected), then the edge isolates itself; an
// intersection vertex bound at either end that is left holding nothing goes too, once.
void KyrSubdConfusedEdge::Destroy(KyrSubdArrayOccurenceP* occurrences) {
  if (KyrSubdEdge* partner = GetConfusedEdge()) {
    if (partner->IsModifiable() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    LeaveSharedMergeMapping();
    partner->SetConfusedEdge(nullptr);
    SetConfusedEdge(nullptr);
    partner->Destroy(occurrences);
    KyrSubdOccurence* occurrence = partner;
    AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  KyrSubdConfusionLimitVertex* startLimit = LimitVertex(GetStart());
  KyrSubdConfusionLimitVertex* endLimit = LimitVertex(GetEnd());
  KyrSubdIntersectionVertex* vertices[2] = {startLimit ? startLimit->GetLimit() : nullptr,
                                            endLimit ? endLimit->GetLimit() : nullptr};
  if (vertices[1] == vertices[0]) vertices[1] = nullptr;
  Isolate();
  for (KyrSubdIntersectionVertex* vertex : vertices) {
    if (!IsLive(vertex)) continue;
    if (KyrSubdIntersectionVertexIsFree(vertex) != KyrSubdBooleanTrue || vertex->GetContainer())
      continue;
    vertex->Isolate();
    KyrSubdOccurence* occurrence = vertex;
    AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
}

// The copy lies along the same container, as a content or lying on it as this edge does, with
// copies of the projection data; limits, ring, partner and class are not copied.
KyrSubdOccurence* KyrSubdConfusedEdge::CloneSelf() {
  if (!IsLive(_Container)) KyrSubdBlockThrowInternalError(kMissingLink);
  if (_IsLyingOn != KyrSubdBooleanTrue && _IsLyingOn != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError();
  auto* clone = new KyrSubdConfusedEdge;
  if (!clone) KyrSubdBlockThrowInternalError();
  clone->SetSupportCurve(GetSupportCurve());
  clone->SetOriVsClass(GetOriVsClass());
  if (_IsLyingOn == KyrSubdBooleanFalse) {
    _Container->LinkIsoDimContent(clone, 0);
  } else {
    clone->SetContainerAndDimension(_Container, 0);
    clone->SetLyingOn(KyrSubdBooleanTrue);
  }
  if (_ProjectionDirection)
    clone->_ProjectionDirection = new KyrMathDirection(*_ProjectionDirection);
  if (_ProjectionMapping) clone->_ProjectionMapping = new KyrMapX(*_ProjectionMapping);
  clone->_ThisVsProjection = _ThisVsProjection;
  clone->_Distance = _Distance;
  clone->_RedondancyReference = _RedondancyReference;
  return clone;
}

KyrSubdOccurence* KyrSubdConfusedEdge::Clone(KyrCloneManager& manager,
                                             KyrOrxHashTableWithAssoc& map) {
  if (KyrSubdOccurence* known = KyrSubdOccurence::Clone(manager, map)) return known;
  if (_IsLyingOn != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  auto* clone = new KyrSubdConfusedEdge;
  if (!clone) KyrSubdBlockThrowInternalError();
  map.Insert(this, clone);
  clone->CopyData(this, manager, map);
  return clone;
}

// The clone of a linked occurrence, null when there is none or it gives none.
static KyrSubdOccurence* CloneOf(KyrSubdOccurence* object, KyrCloneManager& manager,
                                 KyrOrxHashTableWithAssoc& map) {
  return object ? object->Clone(manager, map) : nullptr;
}

void KyrSubdConfusedEdge::CopyData(KyrSubdOccurence* source, KyrCloneManager& manager,
                                   KyrOrxHashTableWithAssoc& map) {
  KyrSubdConfusedEdge* edge = source ? source->CastToConfusedEdge() : nullptr;
  if (!edge) KyrSubdBlockThrowInternalError();
  KyrSubdEdge::CopyData(source, manager, map);
  _RedondancyReference = edge->_RedondancyReference;
  _ThisVsProjection = edge->_ThisVsProjection;
  if (KyrSubdOccurence* container = CloneOf(edge->_Container, manager, map)) {
    SetContainerAndDimension(container, 0);
    SetLyingOn(KyrSubdBooleanTrue);
  }
  if (!edge->_LyingOnDomain) KyrSubdBlockThrowInternalError();
  SetLyingOnDomain(dynamic_cast<KyrVqEdgeDomain*>(manager.ComputeImage(edge->_LyingOnDomain)));
  if (KyrSubdOccurence* report = CloneOf(edge->_Report, manager, map)) {
    if (report == this) KyrSubdBlockThrowInternalError();
    _Report = report->CastToConfusedEdge();
  }
  if (KyrSubdOccurence* removed = CloneOf(edge->_PotentiallyRemoved, manager, map))
    _PotentiallyRemoved = removed->CastToConfusedEdge();
  _RedondancyCriteria = CloneOf(edge->_RedondancyCriteria, manager, map);
  if (edge->_FlattenedIE) {
    KyrSubdOccurence* flattened = CloneOf(edge->_FlattenedIE, manager, map);
    _FlattenedIE = flattened ? flattened->CastToIntersectionEdge() : nullptr;
  }
  if (edge->_POEC) {
    auto* point = static_cast<KyrPointOnEdgeCurve*>(manager.ComputeImage(edge->_POEC));
    SetPOEC(point);
  }
}

// ---- Identity -----------------------------------------------------------------------------

std::size_t KyrSubdConfusedEdge::GetStaticMemoryBytes() const { return sizeof(*this); }

uint32_t KyrSubdConfusedEdge::GetSubdType() const { return kConfusedEdgeType; }

const char* KyrSubdConfusedEdge::IsA() const { return "KyrSubdConfusedEdge"; }

void KyrSubdConfusedEdge::GetName(char* buffer, KyrSubdBoolean inLine) {
  if (!buffer) return;
  std::strcpy(buffer, inLine == KyrSubdBooleanTrue ? "CE" : "SubdConfusedEdge");
}

int KyrSubdConfusedEdge::GetOrxSubdType() const { return kOrxSubdType; }

KyrSubdBoolean KyrSubdConfusedEdge::IsCE() const { return KyrSubdBooleanTrue; }

KyrSubdConfusedEdge* KyrSubdConfusedEdge::CastToConfusedEdge() { return this; }

KyrSubdBoolean KyrSubdConfusedEdge::GetIsoDimContainer() { return KyrSubdBooleanTrue; }

KyrSubdBoolean KyrSubdConfusedEdge::IsModifiable() { return KyrSubdBooleanTrue; }

// ---- Container ----------------------------------------------------------------------------

void KyrSubdConfusedEdge::SetContainer(KyrSubdOccurence* container) {
  KyrSubdCompositeContainer::Set(this, _Container, container);
}

KyrSubdOccurence* KyrSubdConfusedEdge::GetContainer() const { return _Container; }

KyrSubdOccurence* KyrSubdConfusedEdge::ReturnContainer() { return _Container; }

void KyrSubdConfusedEdge::ResetContainer() { KyrSubdCompositeContainer::Reset(this, _Container); }

void KyrSubdConfusedEdge::RemoveFromContainerContents() {
  KyrSubdCompositeContainer::RemoveFromContents(this, _Container);
}

void KyrSubdConfusedEdge::RemoveInContainerContents() {
  RequireLive(_Container);
  RequireLive(GetStart());
  RequireLive(GetEnd());
  _Container->RemoveIsoContents(this);
  for (KyrSubdBoundingVertex* vertex : {GetStart(), GetEnd()}) {
    KyrSubdConfusionLimitVertex* limit = LimitVertex(vertex);
    if (!limit || !IsLive(limit->GetLimit())) KyrSubdBlockThrowInternalError();
    limit->GetLimit()->RemoveFromContainerContents();
  }
}

void KyrSubdConfusedEdge::AddInContainerContents() {
  RequireLive(_Container);
  _Container->AddIsoContents(this);
  for (KyrSubdBoundingVertex* vertex : {GetStart(), GetEnd()}) {
    KyrSubdConfusionLimitVertex* limit = LimitVertex(vertex);
    if (!limit || !IsLive(limit->GetLimit())) KyrSubdBlockThrowInternalError();
    limit->GetLimit()->AddInContainerContents();
  }
}

int KyrSubdConfusedEdge::GetContainerDimension() const { return _Container ? 0 : -1; }

void KyrSubdConfusedEdge::SetContainerDimension(int dimension) {
  KyrSubdCompositeContainer::CheckDimension(dimension);
}

void KyrSubdConfusedEdge::SetContainerAndDimension(KyrSubdOccurence* container, int dimension) {
  SetContainerDimension(dimension);
  SetContainer(container);
}

void KyrSubdConfusedEdge::ChangeContainerOfContent(KyrSubdOccurence* oldContainer,
                                                   KyrSubdOccurence* newContainer, int dimension) {
  KyrSubdCompositeContainer::Change(this, _Container, oldContainer, newContainer, dimension);
}

KyrSubdOccurence* KyrSubdConfusedEdge::RetrieveConfusedOccurence() { return GetConfusedEdge(); }

KyrSubdOccurence* KyrSubdConfusedEdge::RetrieveIntersector() { return GetConfusedEdge(); }

KyrSubdBoolean KyrSubdConfusedEdge::RetrieveOriVsMaterial() {
  return _Container ? _Container->RetrieveOriVsMaterial() : KyrSubdBooleanTrue;
}

void KyrSubdConfusedEdge::GetContainerPair(KyrSubdOccurence*& container,
                                           KyrSubdOccurence*& partnerContainer) {
  container = _Container;
  KyrSubdEdge* partner = GetConfusedEdge();
  RequireLive(partner);
  partnerContainer = partner->GetContainer();
}

KyrSubdFace* KyrSubdConfusedEdge::RetrieveContainerFace(KyrSubdArrayFaceP* faces) {
  RequireLive(_Container);
  KyrSubdEdge* edge = _Container->CastToEdge();
  if (!edge) KyrSubdBlockThrowInternalError();
  return edge->RetrieveContainerFace(faces);
}

// A confused edge lies along the edge whose border it stands for.
KyrSubdEdge* KyrSubdConfusedEdge::RetrieveBorder() {
  KyrSubdEdge* edge = IsLive(_Container) ? _Container->CastToEdge() : nullptr;
  return edge ? edge->RetrieveBorder() : nullptr;
}

KyrVqEdge* KyrSubdConfusedEdge::ComputeAdequatEdge() {
  KyrVqEdge* edge = GetVqEdge();
  if (!edge) KyrSubdBlockThrowInternalError();
  return edge;
}

// ---- Lying on -----------------------------------------------------------------------------

KyrSubdBoolean KyrSubdConfusedEdge::IsLyingOn() const { return _IsLyingOn; }

void KyrSubdConfusedEdge::SetLyingOn(KyrSubdBoolean state) {
  if (state == _IsLyingOn) return;
  if (state == KyrSubdBooleanTrue) {
    KyrSubdOccurence* container = _Container;
    KyrSubdEdge* edge =
        container && container->GetDimension() == 1 ? container->CastToEdge() : nullptr;
    KyrVqEdgeDomain* domain = edge ? edge->RetrieveEdgeDomain() : nullptr;
    if (!domain) {
      LeaveContainerForLyingOn();
      KyrSubdBlockThrowInternalError();
    }
    _IsLyingOn = KyrSubdBooleanTrue;
    SetLyingOnDomain(domain);
  } else if (state == KyrSubdBooleanFalse) {
    _IsLyingOn = KyrSubdBooleanFalse;
    if (_LyingOnDomain) SetLyingOnDomain(nullptr);
  } else {
    KyrSubdBlockThrowInternalError();
  }
  KyrSubdEdge* partner = GetConfusedEdge();
  if (partner && partner->IsIE() == KyrSubdBooleanTrue)
    if (KyrSubdIntersectionEdge* ie = partner->CastToIntersectionEdge())
      ie->SetLyingOnFlag(_IsLyingOn);
}

KyrVqEdgeDomain* KyrSubdConfusedEdge::RetrieveLyingOnEdgeDomain() {
  return dynamic_cast<KyrVqEdgeDomain*>(_LyingOnDomain);
}

void KyrSubdConfusedEdge::SetLyingOnDomain(KyrVqEdgeDomain* domain) {
  KyrVqDomain* stored = _LyingOnDomain;
  if (stored == domain) return;
  KyrVqCell* cls = GetClass();
  if (stored) {
    if (cls)
      stored->UnlinkedByWeakLyingOn(cls, this);
    else
      KyrOrxOutput::GetNox() << "<** ConfusedEdge::ResetLyingOnDomain without _Class\n";
  }
  _LyingOnDomain = domain;
  if (domain) {
    if (cls)
      domain->LinkedByWeakLyingOn(cls, this);
    else
      KyrOrxOutput::GetNox() << "<** ConfusedEdge::SetLyingOnDomain without _Class\n";
  }
}

void KyrSubdConfusedEdge::SetLyingOnDomainAndPosition(KyrVqEdgeDomain* domain, int position) {
  _LyingOnRank = position;
  SetLyingOnDomain(domain);
}

void KyrSubdConfusedEdge::RestoreLyingOn() {
  KyrVqEdgeDomain* domain = RetrieveLyingOnEdgeDomain();
  if (!domain) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  SetContainer(domain->RetrieveEdge(_LyingOnRank));
  // The flag is set again from the container, which names the domain once more.
  _IsLyingOn = KyrSubdBooleanFalse;
  SetLyingOn(KyrSubdBooleanTrue);
}

// A confused edge always represents its own lying-on link.
KyrSubdBoolean KyrSubdConfusedEdge::BelongsToLyingOn(KyrSubdBoolean& representation) {
  representation = KyrSubdBooleanTrue;
  return _IsLyingOn;
}

// The edge domain stored when the edge was laid on it.
KyrVqTopology* KyrSubdConfusedEdge::RetrieveVqLyingOn() { return _LyingOnDomain; }

// ---- Accessors ----------------------------------------------------------------------------

KyrSubdIntersectionVertex* KyrSubdConfusedEdge::GetExtremityLimit(int side) {
  KyrSubdBoundingVertex* vertex = side == 1 ? GetStart() : side == -1 ? GetEnd() : nullptr;
  KyrSubdConfusionLimitVertex* limit = LimitVertex(vertex);
  if (!limit) KyrSubdBlockThrowInternalError(kMissingLink);
  return limit->GetLimit();
}

KyrSubdIntersectionEdge* KyrSubdConfusedEdge::GetProjectionResultEdge() {
  return _ProjectionResult ? _ProjectionResult->CastToIntersectionEdge() : nullptr;
}

KyrSubdIntersectionVertex* KyrSubdConfusedEdge::GetProjectionResultVertex() {
  return _ProjectionResult ? _ProjectionResult->CastToIntersectionVertex() : nullptr;
}

void KyrSubdConfusedEdge::SetPOEC(KyrPointOnEdgeCurve* point) {
  if (_IsPOECOwned == KyrSubdBooleanTrue && _POEC && _POEC != point) GetFactory()->Remove(_POEC);
  _POEC = point;
}

void KyrSubdConfusedEdge::SetOwnedPOEC(KyrPointOnEdgeCurve* reference, KyrPointOnEdgeCurve* point) {
  if (_IsPOECOwned == KyrSubdBooleanTrue) {
    if (!_POEC) KyrSubdBlockThrowInternalError();
    GetFactory()->Remove(_POEC);
  }
  _IsPOECOwned = point != reference ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  _POEC = point;
}

void KyrSubdConfusedEdge::GetExtremityClasses(KyrVqCell** start, KyrVqCell** end) {
  KyrSubdConfusionLimitVertex* startLimit = LimitVertex(GetStart());
  KyrSubdConfusionLimitVertex* endLimit = LimitVertex(GetEnd());
  if (!startLimit || !endLimit || !startLimit->GetLimit() || !endLimit->GetLimit())
    KyrSubdBlockThrowInternalError();
  if (start) *start = startLimit->GetLimit()->GetClass();
  if (end) *end = endLimit->GetLimit()->GetClass();
}

// The curve that the partner runs along: the parametric support of the edge holding it.
KyrCurve* KyrSubdConfusedEdge::GetParametricCurve() {
  KyrSubdEdge* partner = GetConfusedEdge();
  if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* container = partner->GetContainer();
  KyrSubdEdge* holder = container ? container->CastToEdge() : nullptr;
  KyrCurve* support = holder ? holder->HasParametricSupport() : nullptr;
  if (!support) return nullptr;
  if (!partner->IsContainedInSomeDimContents()) KyrSubdBlockThrowInternalError();
  return support;
}

KyrSubdBoolean KyrSubdConfusedEdge::IsClosedOnOneVertex() {
  KyrSubdConfusionLimitVertex* startLimit = LimitVertex(GetStart());
  KyrSubdConfusionLimitVertex* endLimit = LimitVertex(GetEnd());
  if (startLimit && endLimit && startLimit->GetLimit() &&
      startLimit->GetLimit() == endLimit->GetLimit())
    return KyrSubdBooleanFalse;
  return KyrSubdBooleanTrue;
}

KyrSubdBoolean KyrSubdConfusedEdge::IsDegeneratedProjection() {
  if (!GetProjectionResultVertex()) return KyrSubdBooleanFalse;
  return IsDegeneratedEdge(GetFactoryResolution()) == KyrSubdBooleanTrue ? KyrSubdBooleanTrue
                                                                         : KyrSubdBooleanFalse;
}

// ---- Report ring --------------------------------------------------------------------------

void KyrSubdConfusedEdge::SetReport(KyrSubdConfusedEdge* next) {
  if (next == this) KyrSubdBlockThrowInternalError();
  _Report = next;
}

void KyrSubdConfusedEdge::LeaveReportRing() {
  if (!_Report) return;
  KyrSubdConfusedEdge* predecessor = PredecessorInRing(this);
  predecessor->_Report = predecessor == _Report ? nullptr : _Report;
  _Report = nullptr;
}

void KyrSubdConfusedEdge::MergeConfusionRings(KyrSubdConfusedEdge* a, KyrSubdConfusedEdge* b) {
  RequireLive(a);
  RequireLive(b);
  if (a == b) KyrSubdBlockThrowInternalError();
  if (!b->_Report) {
    InsertAfter(a, b);
    return;
  }
  if (!a->_Report) {
    InsertAfter(b, a);
    return;
  }
  // Both in rings: the members of b's ring move one by one right after a, until a is met.
  KyrSubdConfusedEdge* member = b;
  while (member && member != a) {
    KyrSubdConfusedEdge* next = member->_Report;
    member->LeaveReportRing();
    InsertAfter(a, member);
    member = next;
  }
}

KyrSubdConfusedEdge* KyrSubdConfusedEdge::FindInRingBySupport(KyrSubdOccurence* support) {
  for (KyrSubdConfusedEdge* member = _Report; member && member != this; member = member->_Report) {
    RequireLive(member);
    if (member->_Container == support) return member;
  }
  return nullptr;
}

KyrSubdIntersectionEdge* KyrSubdConfusedEdge::FindIntersectionEdgeInRing() {
  if (!_Report) KyrSubdBlockThrowInternalError();
  RequireLive(_Container);
  KyrVqCell* cls = _Container->GetClass();
  for (KyrSubdConfusedEdge* member = _Report; member && member != this; member = member->_Report) {
    RequireLive(member);
    KyrSubdOccurence* container = member->_Container;
    if (!container || container->GetClass() != cls || !member->GetConfusedEdge()) continue;
    KyrSubdIntersectionEdge* edge = member->GetConfusedEdge()->CastToIntersectionEdge();
    if (!edge) KyrSubdBlockThrowInternalError();
    return edge;
  }
  return nullptr;
}

KyrSubdIntersectionEdge* KyrSubdConfusedEdge::FindProjectionEdgeInRing() {
  if (KyrSubdIntersectionEdge* edge = GetProjectionResultEdge()) return edge;
  for (KyrSubdConfusedEdge* member = _Report; member && member != this; member = member->_Report) {
    RequireLive(member);
    if (KyrSubdIntersectionEdge* edge = member->GetProjectionResultEdge()) return edge;
  }
  return nullptr;
}

KyrSubdBoolean KyrSubdConfusedEdge::IsInReportRing(KyrSubdConfusedEdge* other) {
  if (other == this) return KyrSubdBooleanTrue;
  for (KyrSubdConfusedEdge* member = _Report; member && member != this; member = member->_Report)
    if (member == other) return KyrSubdBooleanTrue;
  return KyrSubdBooleanFalse;
}

// Two confused edges that stand for one confusion must share a ring: the one reached through
// the partner intersection edge's linked edge, and, on a multi-confused edge, every confused
// edge of the same model edge that already is in a ring. Members of this ring stay as they are.
void KyrSubdConfusedEdge::CheckReportCycle() {
  KyrVqEdge* model = GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* partner = GetConfusedEdge();
  if (partner && partner->IsIE() == KyrSubdBooleanTrue) {
    KyrSubdIntersectionEdge* linked = partner->CastToIntersectionEdge()->GetInter();
    KyrSubdEdge* other = linked ? linked->GetConfusedEdge() : nullptr;
    KyrSubdConfusedEdge* confused = other ? other->CastToConfusedEdge() : nullptr;
    if (confused && confused->_Report && confused->GetClass() == model &&
        IsInReportRing(confused) != KyrSubdBooleanTrue)
      MergeConfusionRings(this, confused);
  }
  if (GetMultiConfused() != KyrSubdBooleanTrue) return;
  KyrSubdArrayMemEdgeP& occurrences = model->GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* edge = occurrences[i];
    if (!edge) KyrSubdBlockThrowInternalError();
    KyrSubdConfusedEdge* confused = edge->CastToConfusedEdge();
    if (!confused || confused == this || !confused->_Report) continue;
    if (IsInReportRing(confused) != KyrSubdBooleanTrue) MergeConfusionRings(this, confused);
  }
}

void KyrSubdConfusedEdge::PropagateMultiConfused(KyrSubdBoolean state) {
  SetMultiConfused(state);
  for (KyrSubdConfusedEdge* member = _Report; member && member != this; member = member->_Report) {
    RequireLive(member);
    member->SetMultiConfused(state);
  }
}

// ---- Dumps --------------------------------------------------------------------------------

void KyrSubdConfusedEdge::SubdDumpDebug(KyrSubdBoolean inLine) {
  KyrSubdEdge::SubdDumpDebug(inLine);
  if (inLine != KyrSubdBooleanFalse) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  const auto link = [&out](const char* label, KyrSubdOccurence* occurrence) {
    out << label;
    if (occurrence)
      occurrence->SubdDumpDebug(KyrSubdBooleanTrue);
    else
      out << "(NULL)";
    out << KyrOrxEndl;
  };
  const auto state = [&out](const char* label, KyrSubdBoolean value) {
    out << label;
    KyrSubdDumpBoolean(value);
    out << KyrOrxEndl;
  };
  link("  _Container            :  ", _Container);
  link("  _Report               :  ", _Report);
  link("  _PotentiallyRemoved   :  ", _PotentiallyRemoved);
  link("  _RedondancyCriteria   :  ", _RedondancyCriteria);
  out << "  _FlattenedIE          :  ";
  if (_FlattenedIE)
    _FlattenedIE->SubdDumpDebug(KyrSubdBooleanTrue);
  else
    out << "(NULL)";
  out << KyrOrxEndl;
  link("  _ProjectionResult     :  ", _ProjectionResult);
  state("  _RedondancyReference  =  ", _RedondancyReference);
  state("  _ThisVsProjection     =  ", _ThisVsProjection);
  state("  _IsLyingOn            =  ", _IsLyingOn);
}

// ---- Members of the later steps -----------------------------------------------------------

// The walk goes on through the container, the next member of the ring (only while the flag is
// clear, and then with it clear) and the partner, each once.
void KyrSubdConfusedEdge::_GetAllContainerFaces(short mode, KyrOrxHashTable& faces,
                                                KyrOrxHashTable& visited, unsigned char flag) {
  visited.Insert(this);
  const auto walk = [&](KyrSubdOccurence* next, unsigned char nextFlag) {
    if (next && !visited.Locate(next)) next->_GetAllContainerFaces(mode, faces, visited, nextFlag);
  };
  walk(_Container, flag);
  if (!flag) walk(_Report, 0);
  walk(GetConfusedEdge(), flag);
}

void KyrSubdConfusedEdge::AddConnectorsAndBars(KyrSubdBoolean, KyrSubdArrayConnectorP& connectors,
                                               KyrSubdArrayBarP& bars) {
  _AddConnectorsAndBars(&connectors, &bars);
}

namespace {

// The intersection vertices bound to the two limit vertices of `edge`, both live (else
// 0x2000d).
void BoundVertices(KyrSubdConfusedEdge* edge, KyrSubdIntersectionVertex*& start,
                   KyrSubdIntersectionVertex*& end) {
  if (!KyrSubdOccurence::IsLive(edge->GetStart()) || !KyrSubdOccurence::IsLive(edge->GetEnd()))
    KyrSubdBlockThrowInternalError();
  KyrSubdConfusionLimitVertex* first = edge->GetStart()->CastToCLV();
  KyrSubdConfusionLimitVertex* second = edge->GetEnd()->CastToCLV();
  start = first ? first->GetLimit() : nullptr;
  end = second ? second->GetLimit() : nullptr;
  KyrSubdOccurence* a = start;
  KyrSubdOccurence* b = end;
  if (!KyrSubdOccurence::IsLive(a) || !KyrSubdOccurence::IsLive(b))
    KyrSubdBlockThrowInternalError();
}

constexpr unsigned kBadCutting = 0x20005;

}  // namespace

// The confusion of two healed edges: the ends tell which side keeps the result. Dropping a
// side releases the pair (both confused links cleared) and, when the confusion collapses onto
// one side, merges the model vertices there and lets the partner go.
KyrSubdStatus KyrSubdConfusedEdge::ComputeHealedResult(KyrSubdOccurence* first,
                                                       KyrSubdOccurence* second, int mode) {
  if (!IsLive(first)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* partner = GetConfusedEdge();
  if (!IsLive(partner) || !IsLive(GetStart()) || !IsLive(GetEnd()))
    KyrSubdBlockThrowInternalError();
  if (_Container != first || partner->GetContainer() != second) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* sv = nullptr;
  KyrSubdIntersectionVertex* ev = nullptr;
  BoundVertices(this, sv, ev);
  KyrSubdVertex* st = sv->GetInterLink();
  KyrSubdVertex* et = ev->GetInterLink();
  if (!IsLive(st) || !IsLive(et)) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean iS = sv->GetIsoDimContainer();
  const KyrSubdBoolean iE = ev->GetIsoDimContainer();
  const KyrSubdBoolean tS = st->GetIsoDimContainer();
  const KyrSubdBoolean tE = et->GetIsoDimContainer();
  const auto release = [this] { UnlinkConfusedEdge(); };
  const auto dropInter = [](KyrSubdIntersectionVertex* vertex, KyrSubdVertex* twin) {
    vertex->SetInterLink(nullptr);
    if (KyrSubdIntersectionVertex* other = twin->CastToIntersectionVertex())
      other->SetInterLink(nullptr);
  };
  const auto merge = [](KyrSubdVertex* keep, KyrSubdVertex* absorbed) {
    KyrVqCell* kept = keep->GetClass();
    KyrVqCell* gone = absorbed->GetClass();
    if (!kept || !gone) KyrSubdBlockThrowInternalError();
    KyrSubdParameters* parameters =
        KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
    if (kept != gone) kept->Merge(gone, parameters ? parameters->_SoftwareConfiguration : nullptr);
  };
  const auto collect = [](KyrSubdEdge* edge, bool destroy) {
    if (destroy)
      edge->Destroy(nullptr);
    else
      edge->Isolate();
    KyrSubdOccurence* occurrence = edge;
    AddInGlobalGarbageCollectorOrDelete(occurrence);
  };
  // One end lies on a vertex of A and the other's twin on a vertex of B: the edge that keeps
  // the healed result is chosen between A and B at those two vertices. `onA` (on a vertex of A)
  // and `onB` (the twin on a vertex of B) must stand on one model vertex. Kept on A: the
  // partner's limit at `keptLimit` is released, the pair (`onA`, `keptTwin`) loses its inter
  // links and the partner goes. Kept on B: this edge's `movedLimit` is released and the pair
  // at the other end loses its inter links.
  const auto keepHealed = [&](KyrSubdIntersectionVertex* onA, KyrSubdVertex* onB,
                              KyrSubdBoundingVertex* keptLimit, KyrSubdBoundingVertex* movedLimit,
                              KyrSubdVertex* keptTwin, KyrSubdIntersectionVertex* other) {
    KyrSubdOccurence* aSide = onA->GetContainer();
    KyrSubdOccurence* bSide = onB->GetContainer();
    if (!IsLive(aSide) || !IsLive(bSide)) KyrSubdBlockThrowInternalError();
    if (aSide->GetClass() != bSide->GetClass()) return KyrSubdStatusKept;
    KyrSubdBoundingEdge* a = first->CastToBoundingEdge();
    KyrSubdBoundingEdge* b = second ? second->CastToBoundingEdge() : nullptr;
    KyrSubdBoundingVertex* aVertex = aSide->CastToBoundingVertex();
    KyrSubdBoundingVertex* bVertex = bSide->CastToBoundingVertex();
    if (!a || !b || !aVertex || !bVertex) KyrSubdBlockThrowInternalError();
    const KyrSubdBoolean kept = a->KeepHealedResultOn(b, aVertex, bVertex);
    release();
    if (kept == KyrSubdBooleanTrue) {
      KyrSubdBoundingVertex* theirs = keptLimit->ComputeOriVsEdge(this, partner);
      if (KyrSubdConfusionLimitVertex* limit = theirs ? theirs->CastToCLV() : nullptr)
        limit->UnlinkFromLimit();
      dropInter(onA, keptTwin);
      collect(partner, true);
      return KyrSubdStatusKept;
    }
    if (kept != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
    if (KyrSubdConfusionLimitVertex* limit = movedLimit->CastToCLV()) limit->UnlinkFromLimit();
    dropInter(other, other == sv ? st : et);
    return KyrSubdStatusReplaced;
  };
  if (mode == KyrSubdBooleanFalse) {
    release();
    return KyrSubdStatusKept;
  }
  if (mode != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  if (iS == KyrSubdBooleanFalse) {
    if (tS != KyrSubdBooleanTrue) return KyrSubdStatusKept;
    if (iE == KyrSubdBooleanFalse && tE == KyrSubdBooleanTrue) {
      release();
      dropInter(sv, st);
      dropInter(ev, et);
      merge(st, et);
      collect(partner, false);
      return KyrSubdStatusReplaced;
    }
    if (iE == KyrSubdBooleanTrue && tE == KyrSubdBooleanFalse)
      return keepHealed(ev, st, GetStart(), GetEnd(), et, sv);
    return KyrSubdStatusKept;
  }
  if (iS == KyrSubdBooleanTrue) {
    if (tS != KyrSubdBooleanFalse) return KyrSubdStatusKept;
    if (iE == KyrSubdBooleanTrue && tE == KyrSubdBooleanFalse) {
      release();
      dropInter(sv, st);
      dropInter(ev, et);
      merge(sv, ev);
      collect(partner, true);
      for (KyrSubdBoundingVertex* limit : {GetStart(), GetEnd()})
        if (KyrSubdConfusionLimitVertex* own = limit->CastToCLV()) own->UnlinkFromLimit();
      return KyrSubdStatusReplaced;
    }
    if (iE == KyrSubdBooleanFalse && tE == KyrSubdBooleanTrue)
      return keepHealed(sv, et, GetEnd(), GetStart(), st, ev);
    return KyrSubdStatusKept;
  }
  return KyrSubdStatusKept;
}

// The intersection vertices at the two limits that are not redressed yet are aligned with the
// sides of this edge and of its partner.
KyrSubdStatus KyrSubdConfusedEdge::RedressGeomVsTopo() {
  KyrSubdEdge* partner = GetConfusedEdge();
  KyrSubdOccurence* checked = partner;
  if (!IsLive(checked)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* vertices[2] = {nullptr, nullptr};
  KyrSubdBoundingVertex* limits[2] = {GetStart(), GetEnd()};
  for (int k = 0; k < 2; ++k) {
    KyrSubdOccurence* limit = limits[k];
    if (!IsLive(limit) || !limits[k]->CastToCLV()) KyrSubdBlockThrowInternalError();
    vertices[k] = limits[k]->CastToCLV()->GetLimit();
    KyrSubdOccurence* vertex = vertices[k];
    if (!IsLive(vertex)) KyrSubdBlockThrowInternalError();
  }
  const int mine = RetrieveOriVsMaterial();
  const int its = partner->RetrieveOriVsMaterial();
  for (KyrSubdIntersectionVertex* vertex : vertices)
    if (vertex->GetTopoStatus() == -1) vertex->AlignWithContainer(mine, its);
  return KyrSubdStatusKept;
}

namespace {

// The reverse of an orientation: UNSET stays UNSET, and a value that is none of the three
// becomes 0.
int ReverseOrientation(int value) {
  if (value == KyrSubdBooleanTrue) return KyrSubdBooleanFalse;
  if (value == KyrSubdBooleanFalse) return KyrSubdBooleanTrue;
  return value == KyrSubdBooleanUnset ? KyrSubdBooleanUnset : 0;
}

// `value` as a wire takes it for `model`: reversed when the model edge runs against its
// geometry.
short InWire(KyrVqEdge* model, int value) {
  if (model->GetGeometryOrientation() == KyrSubdBooleanFalse) value = ReverseOrientation(value);
  return static_cast<short>(KyrSubdCheckOrientation(value));
}

}  // namespace

// The wire of the chain of confusion this edge belongs to: the model edges met walking the chain
// back from the edge's first limit (taken in reverse), the edge's own model edge, then those met
// walking on from its second limit when the walk back did not come round to this edge. Built
// once per chain: none when an edge of the model edge already lies in a wire.
KyrVqWire* KyrSubdConfusedEdge::ComputeIntersectionBody(KyrVqBody* body, int) {
  auto* model = dynamic_cast<KyrVqEdge*>(GetClass());
  if (!model || !body) KyrSubdBlockThrowInternalError();
  KyrSubdArrayMemEdgeP& uses = model->GetSubdEdges();
  for (int i = 0; i < uses.GetCount(); ++i) {
    KyrSubdEdge* use = uses[i];
    if (use && use->IsEC() == KyrSubdBooleanTrue && use->ReturnWire()) return nullptr;
  }
  // The orientation of the chain on this edge.
  KyrSoftwareConfiguration* configuration =
      KyrSubdSession::IsOutsideAnySubdSession()
          ? nullptr
          : KyrSubdSession::GetParameters()->_SoftwareConfiguration;
  const bool stabilized = (configuration ? configuration->GetOrxLevel("") : 0) >=
                          KyrOrxVersionLevel_Boolean_InterWireWireStabilize;
  const int own = GetOriVsClass();
  int o = KyrSubdBooleanTrue;
  bool straight = true;
  if (!stabilized) {
    if (own != KyrSubdBooleanTrue && own != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
    o = own;
    straight = own == KyrSubdBooleanTrue;
  } else {
    KyrSubdOccurence* container = GetContainer();
    if (KyrSubdEdgeCurve* curve = container ? container->CastToEdgeCurve() : nullptr) {
      o = curve->GetOriVsEdgeDomain();
      auto* containerClass = dynamic_cast<KyrVqEdge*>(curve->GetClass());
      if (!containerClass || !containerClass->GetCurve() || !model->GetCurve())
        KyrSubdBlockThrowInternalError();
      if (containerClass->GetCurve()->GetOrientation(GetSupportCurve()) !=
          model->GetCurve()->GetOrientation(GetSupportCurve()))
        o = ReverseOrientation(o);
      KyrSubdEdgeCurve* notFederated = model->RetrieveNotFederatedEdge();
      if (notFederated && notFederated->GetOriVsClass() == KyrSubdBooleanFalse)
        o = ReverseOrientation(o);
    }
    straight = own == o;
  }
  KyrSubdConfusionLimitVertex* first = IsLive(straight ? GetStart() : GetEnd())
                                           ? (straight ? GetStart() : GetEnd())->CastToCLV()
                                           : nullptr;
  KyrSubdConfusionLimitVertex* second = IsLive(straight ? GetEnd() : GetStart())
                                            ? (straight ? GetEnd() : GetStart())->CastToCLV()
                                            : nullptr;
  if (!first || !second) KyrSubdBlockThrowInternalError();
  // The chain before this edge and, when it does not close on it, the chain after.
  KyrSubdArrayVqEdgeP before, after;
  KyrSubdArrayBoolean beforeSenses, afterSenses;
  if (first->CollectEdgesUpTo(this, &before, &beforeSenses) == KyrSubdBooleanFalse)
    second->CollectEdgesUpTo(this, &after, &afterSenses);
  KyrVqWire* wire = body->CreateWireInContainer();
  if (!wire) KyrSubdBlockThrowInternalError();
  body->AddDomainImpl(wire, 3);
  for (int i = before.GetCount() - 1; i >= 0; --i)
    wire->AddCellImpl(before[i], InWire(before[i], ReverseOrientation(beforeSenses[i])));
  wire->AddCellImpl(model, InWire(model, o));
  UpdateMacroPoints();
  JournalReport(model);
  for (int i = 0; i < after.GetCount(); ++i)
    wire->AddCellImpl(after[i], InWire(after[i], afterSenses[i]));
  wire->Done();
  return wire;
}

KyrSubdStatus KyrSubdConfusedEdge::Separate(KyrSubdOccurence*& treated,
                                            KyrSubdArrayOccurenceP& pieces) {
  if (!IsLive(treated)) KyrSubdBlockThrowInternalError();
  const KyrSubdStatus status = treated->IsSeparatedByConfusedEdge(this, pieces);
  if (status == KyrSubdStatusReplaced) {
    treated->Isolate();
    KyrSubdOccurence* separated = treated;
    treated = nullptr;
    AddInGlobalGarbageCollectorOrDelete(separated);
  }
  return status;
}

// An end of the confusion that starts or ends the separating edge joins that end's vertex; a
// vertex inside the edge (kind 7) stays where it is. The crossed kinds are accepted from the
// level of the second positioning fix on.
KyrSubdStatus KyrSubdConfusedEdge::IsSeparatedByEdge(KyrSubdEdge* edge,
                                                     KyrSubdArrayOccurenceP& pieces) {
  KyrSubdOccurence* separator = edge;
  if (!IsLive(separator)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* start = nullptr;
  KyrSubdIntersectionVertex* end = nullptr;
  BoundVertices(this, start, end);
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const bool crossed = (configuration ? configuration->GetOrxLevel("") : 0) >=
                       KyrOrxVersionLevel_Boolean_ConfusionPositioningFix2;
  const auto join = [&](KyrSubdIntersectionVertex* vertex, int own) {
    const int kind = vertex->GetCuttingKind();
    if (kind == 7) return;
    if (kind != 1 && kind != 2) KyrSubdBlockThrowInternalError(kBadCutting);
    if (kind != own && !crossed) KyrSubdBlockThrowInternalError(kBadCutting);
    KyrSubdBoundingVertex* target = kind == 1 ? edge->GetStart() : edge->GetEnd();
    if (!IsLive(target)) KyrSubdBlockThrowInternalError();
    target->LinkIsoDimContent(vertex, 0);
  };
  join(start, 1);
  join(end, 2);
  pieces.Add(this);
  return KyrSubdStatusKept;
}

KyrSubdStatus KyrSubdConfusedEdge::IsSeparatedByEdgeCurve(KyrSubdEdgeCurve* separator,
                                                          KyrSubdArrayOccurenceP& pieces) {
  return IsSeparatedByEdge(static_cast<KyrSubdEdge*>(separator), pieces);
}

KyrSubdStatus KyrSubdConfusedEdge::IsSeparatedByIntersectionEdge(KyrSubdIntersectionEdge* separator,
                                                                 KyrSubdArrayOccurenceP& pieces) {
  return IsSeparatedByEdge(separator, pieces);
}

KyrSubdStatus KyrSubdConfusedEdge::IsSeparatedByConfusionLimitEdge(
    KyrSubdConfusionLimitEdge* separator, KyrSubdArrayOccurenceP& pieces) {
  return IsSeparatedByEdge(separator, pieces);
}

KyrSubdStatus KyrSubdConfusedEdge::IsSeparatedByConfusedEdge(KyrSubdConfusedEdge* separator,
                                                             KyrSubdArrayOccurenceP& pieces) {
  return IsSeparatedByEdge(separator, pieces);
}

// Along a virtual edge only the straight kinds fit: the start at its start, the end at its end.
KyrSubdStatus KyrSubdConfusedEdge::IsSeparatedByVirtualEdge(KyrSubdVirtualEdge* separator,
                                                            KyrSubdArrayOccurenceP& pieces) {
  KyrSubdEdge* edge = static_cast<KyrSubdEdge*>(separator);
  KyrSubdOccurence* checked = edge;
  if (!IsLive(checked)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* start = nullptr;
  KyrSubdIntersectionVertex* end = nullptr;
  BoundVertices(this, start, end);
  const int startKind = start->GetCuttingKind();
  if (startKind == 1) {
    if (!IsLive(edge->GetStart())) KyrSubdBlockThrowInternalError();
    edge->GetStart()->LinkIsoDimContent(start, 0);
  } else if (startKind != 7) {
    KyrSubdBlockThrowInternalError(kBadCutting);
  }
  if (end->GetCuttingKind() != 2) KyrSubdBlockThrowInternalError(kBadCutting);
  if (!IsLive(edge->GetEnd())) KyrSubdBlockThrowInternalError();
  edge->GetEnd()->LinkIsoDimContent(end, 0);
  pieces.Add(this);
  return KyrSubdStatusKept;
}

KyrSubdPosition KyrSubdConfusedEdge::Position(KyrSubdOccurence* other, KyrSubdPosition& position) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  position = other->IsPositionnedByConfusedEdge(this);
  return position;
}

namespace {

// The limits' intersection vertices that lie in no container become contents of `edge`, and
// so does `confused` itself with `asContent`.
KyrSubdPosition PositionIn(KyrSubdConfusedEdge* confused, KyrSubdEdge* edge, bool asContent) {
  KyrSubdOccurence* holder = edge;
  if (!KyrSubdOccurence::IsLive(holder)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* start = nullptr;
  KyrSubdIntersectionVertex* end = nullptr;
  BoundVertices(confused, start, end);
  for (KyrSubdIntersectionVertex* vertex : {start, end == start ? nullptr : end})
    if (vertex && !vertex->GetContainer()) edge->LinkLowerDimContent(vertex, 0);
  if (asContent) edge->LinkIsoDimContent(confused, 0);
  return KyrSubdPositionIn;
}

}  // namespace

KyrSubdPosition KyrSubdConfusedEdge::IsPositionnedByEdge(KyrSubdEdge* edge) {
  return PositionIn(this, edge, true);
}

KyrSubdPosition KyrSubdConfusedEdge::IsPositionnedByEdgeCurve(KyrSubdEdgeCurve* edge) {
  return IsPositionnedByEdge(static_cast<KyrSubdEdge*>(edge));
}

KyrSubdPosition KyrSubdConfusedEdge::IsPositionnedByIntersectionEdge(
    KyrSubdIntersectionEdge* edge) {
  return IsPositionnedByEdge(edge);
}

KyrSubdPosition KyrSubdConfusedEdge::IsPositionnedByConfusionLimitEdge(
    KyrSubdConfusionLimitEdge* edge) {
  return IsPositionnedByEdge(edge);
}

KyrSubdPosition KyrSubdConfusedEdge::IsPositionnedByConfusedEdge(KyrSubdConfusedEdge* edge) {
  return IsPositionnedByEdge(edge);
}

KyrSubdPosition KyrSubdConfusedEdge::IsPositionnedByVirtualEdge(KyrSubdVirtualEdge* edge) {
  return PositionIn(this, static_cast<KyrSubdEdge*>(edge), false);
}

// Vertices reported onto the limit vertices split them; the partner takes the same reports
// first. A class changed by the split refreshes its vertex references.
void KyrSubdConfusedEdge::DisconnectBoundary(KyrSubdBoolean) {
  const auto hasContents = [](KyrSubdBoundingVertex* vertex) {
    KyrSubdArrayOccurenceP* contents = vertex ? vertex->GetIsoDimContents() : nullptr;
    return contents && contents->GetCount() > 0;
  };
  if (!hasContents(GetStart()) && !hasContents(GetEnd())) return;
  if (KyrSubdEdge* partner = GetConfusedEdge()) {
    if (partner->IsCE() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    partner->ReportBoundary(this, RetrieveConfusionRelativeOri(), KyrSubdBooleanFalse);
  }
  if (!IsLive(GetStart()) || !IsLive(GetEnd())) KyrSubdBlockThrowInternalError();
  KyrVqCell* before = RetrieveClass();
  for (KyrSubdBoundingVertex* limit : {GetStart(), GetEnd()}) {
    KyrSubdArrayOccurenceP pieces(2);
    if (limit->Disconnect(&pieces) == KyrSubdStatusReplaced) {
      limit->Isolate();
      KyrSubdOccurence* occurrence = limit;
      AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  }
  KyrVqCell* after = RetrieveClass();
  if (after != before)
    if (KyrVqEdge* model = after ? after->CastToEdge() : nullptr) model->UpdateRefToVertices(this);
}

KyrSubdStatus KyrSubdConfusedEdge::DisconnectClass(KyrSubdBoolean, KyrSubdArrayOccurenceP* pieces) {
  return _DisconnectClass(pieces);
}

// A degenerated confusion takes the partner of its ring successor with it: the two let go of
// each other, the partner leaves the working list and is destroyed as degenerated too.
void KyrSubdConfusedEdge::DestroyDegeneratedEdge(KyrVqListCells* removed) {
  KyrSubdConfusedEdge* next = _Report;
  KyrSubdEdge* partner = next ? next->GetConfusedEdge() : nullptr;
  if (!partner || !IsLive(partner)) return;
  next->SetConfusedEdge(nullptr);
  partner->SetConfusedEdge(nullptr);
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (KyrSubdArrayOccurenceP* list = parameters ? parameters->_CurrentOccurences : nullptr) {
    const int at = list->Find(partner);
    if (at >= 0) list->RemoveByIndex(at);
  }
  partner->DestroyDegeneratedEdge(removed);
  KyrSubdOccurence* occurrence = partner;
  AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// A projected confusion is never a dead end; otherwise the intersection edge that stands for it
// (through the ring, else in the container's face) decides by its own criterion.
void KyrSubdConfusedEdge::RetrieveBorderInRef(KyrSubdFace* face, KyrVqWire* wire,
                                              KyrSubdArrayOccurenceP&) {
  if (IsLive(face) && wire) KyrSubdBlockThrowInternalError();
}

int KyrSubdConfusedEdge::IsADeadEnd() {
  if (GetProjectionResultEdge()) return 0;
  for (KyrSubdConfusedEdge* member = _Report; member && member != this; member = member->_Report)
    if (member->GetProjectionResultEdge()) return 0;
  if (!IsLive(_Container)) KyrSubdBlockThrowInternalError();
  KyrVqCell* containerClass = _Container->GetClass();
  if (!containerClass) KyrSubdBlockThrowInternalError();
  const auto verdictOf = [](KyrSubdEdge* edge) {
    KyrSubdBoolean verdict = KyrSubdBooleanUnset;
    edge->DeadEndCriteria(verdict);
    return static_cast<int>(verdict);
  };
  for (KyrSubdConfusedEdge* member = _Report; member && member != this; member = member->_Report) {
    if (!IsLive(member)) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* holder = member->GetContainer();
    KyrSubdEdge* partner = member->GetConfusedEdge();
    if (!holder || holder->GetClass() != containerClass || !partner) continue;
    if (!partner->CastToIntersectionEdge()) KyrSubdBlockThrowInternalError();
    if (IsLive(partner)) return verdictOf(partner);
    break;
  }
  KyrVqCell* cell = GetClass();
  KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdArrayFaceP faces(2);
  RetrieveContainerFace(&faces);
  if (faces.GetCount() > 1) KyrSubdBlockThrowInternalError();
  if (faces.GetCount() == 1) {
    KyrSubdIntersectionEdge* inter = model->RetrieveIEInFaces(faces[0], nullptr);
    KyrSubdOccurence* checked = inter;
    if (IsLive(checked)) return verdictOf(inter);
  }
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (configuration && configuration->GetOrxLevel("Orx_Versionning_Boolean_RI080633") >=
                           kKyrOrxNeverReachedVersionLevel)
    return KyrSubdBooleanTrue;
  KyrSubdBlockThrowInternalError();
}

// The state goes to the bound intersection vertices and the edge; the face of the container
// counts one more flattened edge for a multi-confusion, except on a full loop of a face without
// contents in the compatible operation, where it goes back.
void KyrSubdConfusedEdge::SetMultiConfused(KyrSubdBoolean state) {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!IsLive(GetStart()) || !IsLive(GetEnd()) || !IsLive(_Container) || !configuration)
    KyrSubdBlockThrowInternalError();
  for (KyrSubdBoundingVertex* limit : {GetStart(), GetEnd()}) {
    KyrSubdConfusionLimitVertex* own = limit->CastToCLV();
    if (KyrSubdIntersectionVertex* vertex = own ? own->GetLimit() : nullptr)
      vertex->SetMultiConfused(state);
  }
  const KyrSubdBoolean stored =
      state == KyrSubdBooleanTrue || state == KyrSubdBooleanFalse
          ? state
          : static_cast<KyrSubdBoolean>(static_cast<int>(state) > 0 ? 2 : 0);
  KyrSubdEdge::SetMultiConfused(stored);
  KyrSubdBoundingFace* face = _Container->RetrieveFace();
  if (!face) return;
  KyrSubdBoolean value = state;
  bool compatibleFull = false;
  if (parameters->_OperationType == KyrSubdOperationCompatible &&
      face->GetLowerDimContentsCount() == 0) {
    KyrVqLoop* loop = _Container->CastToEdge() ? _Container->CastToEdge()->RetrieveLoop() : nullptr;
    if (loop && loop->GetLocation() == 2) {
      value = KyrSubdBooleanFalse;
      compatibleFull = true;
    }
  }
  if (state == KyrSubdBooleanTrue && !compatibleFull) {
    face->UpdateFlattened(1);
  } else if (configuration->GetOrxLevel("Orx_Versionning_KeepMultiConfused") <
             kKyrOrxNeverReachedVersionLevel) {
    face->UpdateFlattened(static_cast<short>(value));
  }
}

// The start intersection vertex is shown green, the end one red, whatever the caller's colour.
void KyrSubdConfusedEdge::VisuEdge(int, int, int) {
  KyrSubdConfusionLimitVertex* startLimit = LimitVertex(GetStart());
  KyrSubdConfusionLimitVertex* endLimit = LimitVertex(GetEnd());
  if (!IsLive(startLimit) || !IsLive(endLimit)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* start = startLimit->GetLimit();
  KyrSubdIntersectionVertex* end = endLimit->GetLimit();
  if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  start->VisuVertex(0, 15, 0);
  end->VisuVertex(15, 0, 0);
}

KyrSubdIntersectionVertex* KyrSubdConfusedEdge::ChooseVertexByContainerClass(
    KyrSubdIntersectionVertex* start, KyrSubdIntersectionVertex* end,
    KyrSubdIntersectionVertex* witness) {
  if (!start || !end || !witness) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* startContainer = start->GetContainer();
  KyrSubdOccurence* endContainer = end->GetContainer();
  KyrSubdOccurence* witnessContainer = witness->GetContainer();
  if (!startContainer || !endContainer || !witnessContainer) KyrSubdBlockThrowInternalError();
  KyrVqCell* startClass = startContainer->GetClass();
  KyrVqCell* endClass = endContainer->GetClass();
  KyrVqCell* witnessClass = witnessContainer->GetClass();
  if (!startClass || !endClass || !witnessClass) KyrSubdBlockThrowInternalError();
  if (startClass == witnessClass) return start;
  if (endClass == witnessClass) return end;
  return nullptr;
}
