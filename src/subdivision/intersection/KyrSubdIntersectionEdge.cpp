#include "KyrSubdIntersectionEdge.h"

#include <cstdio>

#include "KyrCurve.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrVqCell.h"
#include "KyrVqTopology.h"

KYR_SUBD_DEFINE_POOL(KyrSubdIntersectionEdge)

namespace {
constexpr int kOrxSubdType = 676;
constexpr unsigned kBrokenLink = 0x2000c;
}  // namespace

// ---- Construction ---------------------------------------------------------------------------

KyrSubdIntersectionEdge::KyrSubdIntersectionEdge() { Register(); }

KyrSubdIntersectionEdge::KyrSubdIntersectionEdge(KyrCurve* curve, KyrPointOnEdgeCurve* start,
                                                 KyrPointOnEdgeCurve* end)
    : KyrSubdEdge(curve, start, end) {
  Register();
}

// A new edge joins the session's array of created occurrences. Outside a session, or in one
// whose parameters keep no such array, nothing records the edge.
void KyrSubdIntersectionEdge::Register() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (parameters && parameters->_OutputOccurences) parameters->_OutputOccurences->Add(this);
}

KyrSubdIntersectionEdge::~KyrSubdIntersectionEdge() {
  // An edge deleted without its clean-up leaves no registration behind.
  try {
    WithdrawLyingOn();
  } catch (...) {
  }
  _Left = nullptr;
  _Right = nullptr;
  LL = LR = RL = RR = nullptr;
  _FlattenedCE = nullptr;
  _VisuCurve = nullptr;
  _Inter = nullptr;
}

// ---- Identity -------------------------------------------------------------------------------

std::size_t KyrSubdIntersectionEdge::GetStaticMemoryBytes() const { return sizeof(*this); }

uint32_t KyrSubdIntersectionEdge::GetSubdType() const { return kIntersectionEdgeType; }

const char* KyrSubdIntersectionEdge::IsA() const { return "KyrSubdIntersectionEdge"; }

int KyrSubdIntersectionEdge::GetOrxSubdType() const { return kOrxSubdType; }

KyrSubdBoolean KyrSubdIntersectionEdge::IsIE() const { return KyrSubdBooleanTrue; }

KyrSubdIntersectionEdge* KyrSubdIntersectionEdge::CastToIntersectionEdge() { return this; }

KyrSubdIntersectionEdge* KyrSubdIntersectionEdge::RetrieveIE() { return this; }

KyrSubdEdge* KyrSubdIntersectionEdge::RetrieveCuttingEdge() { return this; }

KyrSubdBoolean KyrSubdIntersectionEdge::IsModifiable() { return KyrSubdBooleanTrue; }

void KyrSubdIntersectionEdge::GetName(char* buffer, KyrSubdBoolean inLine) {
  if (!buffer) return;
  std::sprintf(buffer, "%s", inLine == KyrSubdBooleanTrue ? "IE" : "SubdIntersectionEdge");
}

int KyrSubdIntersectionEdge::SubdDump() {
  KyrOrxOutput::GetOut() << " F ";
  return 0;
}

// ---- Fields ---------------------------------------------------------------------------------

void KyrSubdIntersectionEdge::CopyIntersectionSign(const KyrSubdIntersectionEdge* other) {
  if (!other || other->_IntersectionSign == 0) KyrSubdBlockThrowInternalError();
  _IntersectionSign = other->_IntersectionSign;
}

void KyrSubdIntersectionEdge::SetSidePositions(int32_t beforBefor, int32_t beforAfter,
                                               int32_t afterBefor, int32_t afterAfter) {
  BeforVsBefor = beforBefor;
  BeforVsAfter = beforAfter;
  AfterVsBefor = afterBefor;
  AfterVsAfter = afterAfter;
}

void KyrSubdIntersectionEdge::SetHomogenize(KyrSubdBoolean value) {
  _Homogenize = value;
  for (KyrSubdConfusionLimitEdge* limit : {LL, LR, RL, RR})
    if (limit) limit->SetHomogenizeOnFaces(value);
}

void KyrSubdIntersectionEdge::SetProjectionSources(KyrSubdArrayProjectionDataP* records) {
  if (records == _ProjectionSources) return;
  DeleteProjectionSources();
  _ProjectionSources = records;
}

// Every projected source forgets what its projection produced when that is this edge; the
// records go, the array stays empty.
void KyrSubdIntersectionEdge::ReleaseProjectionSources() {
  if (!_ProjectionSources) return;
  for (int i = 0; i < _ProjectionSources->GetCount(); ++i) {
    KyrSubdProjectionData* record = (*_ProjectionSources)[i];
    if (!record) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* source = record ? record->GetConfusedEdge() : nullptr;
    if (!IsLive(source)) KyrSubdBlockThrowInternalError();
    if (KyrSubdConfusedEdge* confused = source ? source->CastToConfusedEdge() : nullptr)
      if (confused->GetProjectionResult() == this) confused->SetProjectionResult(nullptr);
    delete record;
  }
  _ProjectionSources->RemoveAllFrom(0);
}

void KyrSubdIntersectionEdge::DeleteProjectionSources() {
  if (!_ProjectionSources) return;
  bool nullRecord = false;
  for (int i = 0; i < _ProjectionSources->GetCount(); ++i) {
    if (!(*_ProjectionSources)[i]) nullRecord = true;
    delete (*_ProjectionSources)[i];
  }
  delete _ProjectionSources;
  _ProjectionSources = nullptr;
  if (nullRecord) KyrSubdBlockThrowInternalError();
}

KyrSubdConfusionLimitEdge* KyrSubdIntersectionEdge::GetConfusionLimit(int corner) const {
  return const_cast<KyrSubdIntersectionEdge*>(this)->CornerSlot(corner);
}

KyrSubdBoolean KyrSubdIntersectionEdge::HasConfusionLimit() const {
  return LL || LR || RL || RR ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

void KyrSubdIntersectionEdge::DetachConfusionLimit(int corner) {
  KyrSubdConfusionLimitEdge*& slot = CornerSlot(corner);
  if (slot) KyrSubdEdgeSetContainer(slot, nullptr);
  slot = nullptr;
}

int KyrSubdIntersectionEdge::GetLinkedCorner(int corner) {
  switch (corner) {
    case 0:
    case 3:
      return corner;
    case 1:
      return 2;
    case 2:
      return 1;
    default:
      KyrSubdBlockThrowInternalError();
  }
}

// ---- Container ------------------------------------------------------------------------------

void KyrSubdIntersectionEdge::SetContainer(KyrSubdOccurence* container) {
  if (container == _Container) return;
  if (IsContainedInSomeDimContents()) KyrSubdBlockThrowInternalError();
  if (container && _ContainerDimension != -1 &&
      container->GetDimension() - 1 != _ContainerDimension)
    KyrSubdBlockThrowInternalError();
  _Container = container;
}

KyrSubdOccurence* KyrSubdIntersectionEdge::GetContainer() const { return _Container; }

KyrSubdOccurence* KyrSubdIntersectionEdge::ReturnContainer() { return _Container; }

// The occurrence that holds the edge: its face, or for an edge held iso-dimensionally the confused
// edge's own container; a confused edge that is an edge curve holds the edge itself.
KyrSubdOccurence* KyrSubdIntersectionEdge::RetrieveContainer() {
  KyrSubdEdge* confused = GetConfusedEdge();
  if (_Container || !confused) return _Container;
  const int level = KyrSubdEdgeSessionLevel("Orx_Versionning_Projection_DepositPoint");
  if (level >= KyrOrxVersionLevel_RepportIV_Edge4faces) {
    const KyrSubdBoolean isEdgeCurve = confused->IsEC();
    if (isEdgeCurve != KyrSubdBooleanFalse)
      return isEdgeCurve == KyrSubdBooleanTrue ? confused : nullptr;
  }
  return confused->GetContainer();
}

KyrSubdBoolean KyrSubdIntersectionEdge::GetIsoDimContainer() {
  if (!_Container && GetConfusedEdge() && _ContainerDimension == 0) return KyrSubdBooleanTrue;
  if (_Container && _ContainerDimension >= 1) return KyrSubdBooleanFalse;
  KyrSubdBlockThrowInternalError();
}

void KyrSubdIntersectionEdge::ResetContainer() {
  UnSetContainedInSomeDimContentsWithoutControl();
  _Container = nullptr;
  _ContainerDimension = -1;
}

void KyrSubdIntersectionEdge::RemoveFromContainerContents() {
  if (KyrSubdOccurence* container = ReturnContainer()) {
    container->UnlinkLowerDimContent(this, 0);
    container->CompactLowerDimContents();
  }
  ResetContainer();
}

// An intersection edge stands one dimension below its container, in its lower contents.
void KyrSubdIntersectionEdge::CleanContainer() {
  if (_Container && IsContainedInSomeDimContents()) _Container->UnlinkLowerDimContent(this, 0);
}

int KyrSubdIntersectionEdge::GetContainerDimension() const { return _ContainerDimension; }

void KyrSubdIntersectionEdge::SetContainerDimension(int dimension) {
  if (_Container && dimension != -1 && _Container->GetDimension() - 1 != dimension)
    KyrSubdBlockThrowInternalError();
  _ContainerDimension = dimension;
}

void KyrSubdIntersectionEdge::SetContainerAndDimension(KyrSubdOccurence* container, int dimension) {
  if (container != _Container && IsContainedInSomeDimContents()) KyrSubdBlockThrowInternalError();
  if (container && dimension != -1 && container->GetDimension() - 1 != dimension)
    KyrSubdBlockThrowInternalError();
  _Container = container;
  _ContainerDimension = dimension;
}

KyrVqCell* KyrSubdIntersectionEdge::GetContainerClass() const {
  return _Container ? _Container->GetClass() : nullptr;
}

// ---- Links ----------------------------------------------------------------------------------

KyrSubdIntersectionEdge* KyrSubdIntersectionEdge::GetInter() { return _Inter; }

void KyrSubdIntersectionEdge::SetInter(KyrSubdIntersectionEdge* edge) { _Inter = edge; }

KyrSubdOccurence* KyrSubdIntersectionEdge::RetrieveIntersector() { return _Inter; }

KyrSubdBoundingFace* KyrSubdIntersectionEdge::RetrieveFace() { return nullptr; }
KyrVqEdgeDomain* KyrSubdIntersectionEdge::RetrieveEdgeDomain() { return nullptr; }
KyrVqLoop* KyrSubdIntersectionEdge::RetrieveLoop() { return nullptr; }
KyrVqLoop* KyrSubdIntersectionEdge::ReturnLoop() { return nullptr; }
KyrVqWire* KyrSubdIntersectionEdge::RetrieveWire() { return nullptr; }
KyrVqWire* KyrSubdIntersectionEdge::ReturnWire() { return nullptr; }

void KyrSubdIntersectionEdge::RetrieveParents(KyrSubdArrayOccurenceP& parents) {
  auto parentOf = [](KyrSubdIntersectionEdge* edge) -> KyrSubdOccurence* {
    if (!edge) return nullptr;
    if (KyrSubdEdge* confused = edge->GetConfusedEdge()) return confused->GetContainer();
    return edge->_Container;
  };
  parents.Add(parentOf(this));
  parents.Add(parentOf(_Inter));
}

KyrSubdBoolean KyrSubdIntersectionEdge::IsLyingOn() const { return _IsLyingOn; }

// The face of its container. An edge confused with a confused edge is represented by that edge.
KyrVqTopology* KyrSubdIntersectionEdge::RetrieveVqLyingOn() {
  KyrSubdOccurence* container = HasContainer();
  return container ? container->GetClass() : nullptr;
}

KyrSubdBoolean KyrSubdIntersectionEdge::BelongsToLyingOn(KyrSubdBoolean& representation) {
  KyrSubdEdge* partner = GetConfusedEdge();
  representation =
      partner && partner->IsCE() == KyrSubdBooleanTrue ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
  return _IsLyingOn;
}

// An edge lying on a face is held by the face's registry of lying-on occurrences, under the
// edge's class, for as long as it lies there; a save in between reads the registry.
void KyrSubdIntersectionEdge::SetLyingOn(KyrSubdBoolean state) {
  if (state == _IsLyingOn) return;
  KyrVqTopology* lain = RetrieveVqLyingOn();
  if (!lain) {
    LeaveContainerForLyingOn();
    KyrSubdBlockThrowInternalError();
  }
  KyrVqCell* cls = RetrieveClass();
  _IsLyingOn = state;
  if (state == KyrSubdBooleanTrue) {
    // A registration left by a state written without the registry goes first.
    if (lyingOnTopology_) lyingOnTopology_->UnlinkedByWeakLyingOn(cls, this);
    lain->LinkedByWeakLyingOn(cls, this);
    lyingOnTopology_ = lain;
  } else if (state == KyrSubdBooleanFalse) {
    if (KyrVqTopology* registered = lyingOnTopology_) {
      lyingOnTopology_ = nullptr;
      registered->UnlinkedByWeakLyingOn(cls, this);
    }
  } else {
    KyrSubdBlockThrowInternalError();
  }
}

void KyrSubdIntersectionEdge::WithdrawLyingOn() {
  _IsLyingOn = KyrSubdBooleanFalse;
  if (KyrVqTopology* registered = lyingOnTopology_) {
    lyingOnTopology_ = nullptr;
    registered->UnlinkedByWeakLyingOn(GetClass(), this);
  }
}

// ---- Life -----------------------------------------------------------------------------------

void KyrSubdIntersectionEdge::DeleteFromArrays() {
  if (_VisuCurve) {
    _VisuCurve->Release();
    _VisuCurve = nullptr;
  }
  if (_Container) {
    if (!IsLive(_Container)) {
      _Container = nullptr;
    } else {
      KyrSubdArrayOccurenceP* contents = _Container->GetLowerDimContents();
      const bool listed = contents && contents->Find(this) >= 0;
      if (!(_Container->IsFace() == KyrSubdBooleanTrue && listed)) _Container = nullptr;
    }
  }
  _Inter = nullptr;
  _Left = nullptr;
  _Right = nullptr;
  LL = LR = RL = RR = nullptr;
  _FlattenedCE = nullptr;
  DeleteProjectionSources();
  // The edge joined the session's array of created occurrences when it was made; it leaves it
  // now, so that the array never names an edge that is gone.
  if (!KyrSubdSession::IsOutsideAnySubdSession()) {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    if (parameters && parameters->_OutputOccurences) parameters->_OutputOccurences->Remove(this);
  }
  KyrSubdEdge::DeleteFromArrays();
}

// The links that name this edge back are checked before any is dropped, so that a broken pair
// raises with the edge still whole.
void KyrSubdIntersectionEdge::Isolate() {
  const bool wasLyingOn = _IsLyingOn == KyrSubdBooleanTrue;
  // The registry of the face lain on must not keep an edge that is going.
  if (_Container && wasLyingOn) WithdrawLyingOn();
  KyrSubdEdge::Isolate();
  if (_Container && !wasLyingOn) {
    if (GetIsoDimContainer() != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
    if (IsContainedInSomeDimContents()) _Container->UnlinkLowerDimContent(this, 0);
  }
  // The limits at the corners, in the order LL, LR, RL, RR: a limit left outside every edge
  // domain has no other holder and goes to the garbage.
  for (KyrSubdConfusionLimitEdge** corner : {&LL, &LR, &RL, &RR}) {
    KyrSubdConfusionLimitEdge* limit = *corner;
    if (!limit) continue;
    if (limit->RetrieveIE() != this) KyrSubdBlockThrowInternalError(kBrokenLink);
    KyrSubdEdgeSetContainer(limit, nullptr);
    if (IsLive(limit) && !limit->RetrieveEdgeDomain()) {
      limit->Isolate();
      KyrSubdOccurence* occurrence = limit;
      AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
    *corner = nullptr;
  }
  ReleaseProjectionSources();
  if (_Inter && _Inter->GetInter() != this) KyrSubdBlockThrowInternalError(kBrokenLink);
  for (KyrSubdEdge* side : {_Left, _Right})
    if (side && side->GetInter() != this) KyrSubdBlockThrowInternalError();
  if (_FlattenedCE && _FlattenedCE->GetFlattenedIE() != this)
    KyrSubdBlockThrowInternalError(kBrokenLink);
  if (_FlattenedCE) {
    _FlattenedCE->SetFlattenedIE(nullptr);
    _FlattenedCE = nullptr;
  }
  if (_Inter) {
    _Inter->SetInter(nullptr);
    _Inter = nullptr;
  }
  for (KyrSubdEdge** side : {&_Left, &_Right}) {
    if (*side) (*side)->SetInter(nullptr);
    *side = nullptr;
  }
}

// The unhooking of Isolate for the cleaner of a damaged model: no container step, and a link
// that does not point back makes the answer FALSE instead of an error; the field is cleared all
// the same.
KyrSubdBoolean KyrSubdIntersectionEdge::IsolateCleaner() {
  KyrSubdBoolean answer = KyrSubdBooleanTrue;
  WithdrawLyingOn();
  if (KyrSubdEdge::IsolateCleaner() == KyrSubdBooleanFalse) answer = KyrSubdBooleanFalse;
  for (KyrSubdConfusionLimitEdge** corner : {&LL, &LR, &RL, &RR}) {
    KyrSubdConfusionLimitEdge* limit = *corner;
    if (!limit) continue;
    if (limit->RetrieveIE() != this) {
      answer = KyrSubdBooleanFalse;
    } else {
      KyrSubdEdgeSetContainer(limit, nullptr);
      if (IsLive(limit) && !limit->RetrieveEdgeDomain()) {
        limit->Isolate();
        KyrSubdOccurence* occurrence = limit;
        AddInGlobalGarbageCollectorOrDelete(occurrence);
      }
    }
    *corner = nullptr;
  }
  if (_ProjectionSources) {
    for (int i = 0; i < _ProjectionSources->GetCount(); ++i) {
      KyrSubdProjectionData* record = (*_ProjectionSources)[i];
      KyrSubdOccurence* source = record ? record->GetConfusedEdge() : nullptr;
      if (!record || !IsLive(source)) {
        answer = KyrSubdBooleanFalse;
      } else if (KyrSubdConfusedEdge* confused = source->CastToConfusedEdge()) {
        if (confused->GetProjectionResult() == this) confused->SetProjectionResult(nullptr);
      }
      delete record;
    }
    _ProjectionSources->RemoveAllFrom(0);
  }
  if (_Inter) {
    if (_Inter->GetInter() == this)
      _Inter->SetInter(nullptr);
    else
      answer = KyrSubdBooleanFalse;
    _Inter = nullptr;
  }
  for (KyrSubdEdge** side : {&_Left, &_Right}) {
    KyrSubdEdge* neighbour = *side;
    *side = nullptr;
    if (!neighbour) continue;
    if (!neighbour->GetContainer()) {
      // A side without container is not asked; an edge curve of a loop is such a side, and a
      // record of it that still names this edge forgets it, or it would outlive the edge.
      KyrSubdEdgeCurve* curve = IsLive(neighbour) ? neighbour->CastToEdgeCurve() : nullptr;
      KyrSubdTwinEdgeData* record = curve ? curve->GetTwinData() : nullptr;
      if (record && record->GetInter() == this) record->SetInter(nullptr);
      continue;
    }
    if (neighbour->GetInter() == this)
      neighbour->SetInter(nullptr);
    else
      answer = KyrSubdBooleanFalse;
  }
  if (_FlattenedCE) {
    if (_FlattenedCE->GetFlattenedIE() == this)
      _FlattenedCE->SetFlattenedIE(nullptr);
    else
      answer = KyrSubdBooleanFalse;
    _FlattenedCE = nullptr;
  }
  return answer;
}

void KyrSubdIntersectionEdge::UnlinkLinkedEdges() {
  if (_Inter && _Inter->GetInter() != this) KyrSubdBlockThrowInternalError(kBrokenLink);
  for (KyrSubdEdge* side : {_Left, _Right})
    if (side && side->GetInter() != this) KyrSubdBlockThrowInternalError();
  if (_FlattenedCE && _FlattenedCE->GetFlattenedIE() != this)
    KyrSubdBlockThrowInternalError(kBrokenLink);
  if (_Inter) {
    _Inter->SetInter(nullptr);
    _Inter = nullptr;
  }
  for (KyrSubdEdge** side : {&_Left, &_Right}) {
    if (*side) (*side)->SetInter(nullptr);
    *side = nullptr;
  }
  if (_FlattenedCE) {
    _FlattenedCE->SetFlattenedIE(nullptr);
    _FlattenedCE = nullptr;
  }
}

KyrSubdIntersectionEdge* KyrSubdIntersectionEdge::IsolateMultiConfused(int, KyrSubdIntersectionEdge*) {
  Isolate();
  return nullptr;
}

void KyrSubdIntersectionEdge::PreDeleteClean() {
  WithdrawLyingOn();
  DeleteFromArrays();
  KyrSubdEdge::PreDeleteClean();
}
