#include "KyrSubdConfusedFace.h"

#include <cstring>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathTransformation2D.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDebug.h"
#include "KyrOrxDebugCheckPoint.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqLoopP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCompositeContainer.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPrinters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqDumpSubd.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqTopology.h"

KYR_SUBD_DEFINE_POOL(KyrSubdConfusedFace)

namespace {

constexpr unsigned kMissingLink = 0x2000c;
constexpr int kOrxSubdType = 686;

// The session's array of confused faces, null outside a session or when the parameters hold
// none.
KyrSubdArrayOccurenceP* SessionConfusedFaces() {
  if (KyrSubdSession::IsOutsideAnySubdSession() != 0) return nullptr;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? parameters->_CreatedConfusedFaces : nullptr;
}

}  // namespace

// ---- Life ---------------------------------------------------------------------------------

KyrSubdConfusedFace::KyrSubdConfusedFace(KyrSurface* support) {
  SetSupportSurface(support);
  if (KyrSubdArrayOccurenceP* faces = SessionConfusedFaces()) faces->Add(this);
}

KyrSubdConfusedFace::~KyrSubdConfusedFace() { transformation_ = nullptr; }

void KyrSubdConfusedFace::ReleaseOccurrences(KyrSubdArrayOccurenceP& occurrences) {
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = occurrences[i];
    AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  occurrences.Reset();
}

void KyrSubdConfusedFace::SetTransformation2D(const KyrMathTransformation2D& transformation) {
  if (transformation_) {
    delete transformation_;
    transformation_ = nullptr;
    KyrSubdBlockThrowInternalError();
  }
  transformation_ = new KyrMathTransformation2D(transformation);
}

KyrMathTransformation2D* KyrSubdConfusedFace::GetTransformation2D() { return transformation_; }

void KyrSubdConfusedFace::DeleteFromArrays() {
  _FaceDomains.SubdDelete();
  if (KyrSubdArrayOccurenceP* faces = SessionConfusedFaces()) faces->Remove(this);
  delete transformation_;
  transformation_ = nullptr;
  if (_Container) SetContainer(nullptr);
  KyrSubdFace::DeleteFromArrays();
}

// The twin is checked before anything changes: one that points elsewhere is an error that
// leaves both faces as they were.
void KyrSubdConfusedFace::Isolate() {
  if (KyrSubdFace* twin = _ConfusedFace) {
    if (twin->GetConfusedFace() != this) KyrSubdBlockThrowInternalError(kMissingLink);
    twin->SetConfusedFace(nullptr);
    _ConfusedFace = nullptr;
    twin->SetOriVsClass(KyrSubdBooleanUnset);
    _OriVsClass = KyrSubdBooleanUnset;
  }
  KyrSubdFace::Isolate();
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = _FaceDomains[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) KyrSubdBlockThrowInternalError();
    loop->Dishermetise();
    loop->Isolate();
  }
  LeaveContainer(true);
}

void KyrSubdConfusedFace::LeaveContainer(bool distinguishLyingOn) {
  if (!_Container) return;
  if (distinguishLyingOn && _IsLyingOn == KyrSubdBooleanTrue) {
    SetLyingOn(KyrSubdBooleanFalse);
    return;
  }
  const KyrSubdBoolean isoDim = GetIsoDimContainer();
  if (isoDim == KyrSubdBooleanTrue)
    _Container->UnlinkIsoDimContent(this, 0);
  else if (isoDim == KyrSubdBooleanFalse)
    _Container->UnlinkLowerDimContent(this, 0);
  else
    KyrSubdBlockThrowInternalError();
}

KyrSubdBoolean KyrSubdConfusedFace::IsolateCleaner() {
  KyrSubdBoolean answer = KyrSubdBooleanTrue;
  if (KyrSubdFace* twin = _ConfusedFace) {
    if (twin->GetConfusedFace() == this)
      twin->SetConfusedFace(nullptr);
    else
      answer = KyrSubdBooleanFalse;
    _ConfusedFace = nullptr;
  }
  if (KyrSubdFace* flattened = _FlattenedFace) {
    if (flattened->GetFlattenedFace() == this)
      flattened->SetFlattenedFace(nullptr);
    else
      answer = KyrSubdBooleanFalse;
    _FlattenedFace = nullptr;
  }
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = _FaceDomains[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    auto* confused = loop ? dynamic_cast<KyrSubdConfusedLoop*>(loop) : nullptr;
    if (!confused || confused->IsolateCleaner() != KyrSubdBooleanTrue) answer = KyrSubdBooleanFalse;
  }
  return answer;
}

void KyrSubdConfusedFace::Destroy(KyrSubdArrayOccurenceP* occurrences) {
  KyrSubdOccurence* destroyedTwin = nullptr;
  if (KyrSubdFace* twin = _ConfusedFace) {
    if (twin->IsModifiable() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    twin->SetConfusedFace(nullptr);
    _ConfusedFace = nullptr;
    if (twin->IsCF() == KyrSubdBooleanTrue) {
      twin->Destroy(occurrences);
      destroyedTwin = twin;
    }
  }
  // The loops let go of their container edges; without a pieces array their pieces are not kept.
  KyrSubdArrayOccurenceP scratch(2);
  KyrSubdArrayOccurenceP& pieces = occurrences ? *occurrences : scratch;
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = _FaceDomains[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop || loop->IsFrozen()) KyrSubdBlockThrowInternalError();
    loop->Destroy(pieces);
  }
  if (destroyedTwin) AddInGlobalGarbageCollectorOrDelete(destroyedTwin);
  Isolate();
}

// A tri-state copied into a clone: 1, -1 and 0 kept, any other value unset (2).
static int8_t CopiedTriState(int8_t value) {
  return (value == 1 || value == -1 || value == 0) ? value : static_cast<int8_t>(2);
}

// The copy stands on the same support in the same container (as a content, or lying on its
// cell as this face does); the twin link is not copied.
KyrSubdOccurence* KyrSubdConfusedFace::CloneSelf() {
  if (_IsLyingOn != KyrSubdBooleanTrue && _IsLyingOn != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError();
  auto* clone = new KyrSubdConfusedFace(_SupportSurface);
  if (!clone) KyrSubdBlockThrowInternalError();
  clone->_OriVsClass = CopiedTriState(_OriVsClass);
  clone->_Homogenize = CopiedTriState(_Homogenize);
  clone->_Complete = _Complete;
  clone->_Identical = _Identical;
  if (transformation_) clone->SetTransformation2D(*transformation_);
  if (_Container) {
    if (_IsLyingOn == KyrSubdBooleanFalse) {
      _Container->LinkIsoDimContent(clone, 0);
    } else {
      clone->SetContainerAndDimension(_Container, 0);
      clone->SetLyingOn(KyrSubdBooleanTrue);
    }
  }
  return clone;
}

// ---- Identity -----------------------------------------------------------------------------

std::size_t KyrSubdConfusedFace::GetStaticMemoryBytes() const { return sizeof(*this); }

uint32_t KyrSubdConfusedFace::GetSubdType() const { return kConfusedFaceType; }

const char* KyrSubdConfusedFace::IsA() const { return "KyrSubdConfusedFace"; }

void KyrSubdConfusedFace::GetName(char* buffer, KyrSubdBoolean inLine) {
  if (!buffer) return;
  std::strcpy(buffer, inLine == KyrSubdBooleanTrue ? "CF" : "SubdConfusedFace");
}

int KyrSubdConfusedFace::GetOrxSubdType() const { return kOrxSubdType; }

KyrSubdBoolean KyrSubdConfusedFace::IsCF() const { return KyrSubdBooleanTrue; }

KyrSubdConfusedFace* KyrSubdConfusedFace::CastToConfusedFace() { return this; }

namespace {

// The model face an engine face stands on: its own class, else its container's.
KyrVqFace* ModelFaceOf(KyrSubdFace* face) {
  if (!face) return nullptr;
  if (KyrVqFace* own = face->GetVqFace()) return own;
  KyrSubdOccurence* container = face->ReturnContainer();
  auto* outer = container && container->IsFace() == KyrSubdBooleanTrue
                    ? static_cast<KyrSubdFace*>(container)
                    : nullptr;
  return outer ? outer->GetVqFace() : nullptr;
}

}  // namespace

int KyrSubdConfusedFace::AreBothOnInfiniteGeometry() {
  KyrVqFace* mine = ModelFaceOf(this);
  KyrVqFace* theirs = ModelFaceOf(GetConfusedFace());
  if (!mine || !theirs) return 0;
  return mine->HasInfiniteGeometry() && theirs->HasInfiniteGeometry() ? 1 : 0;
}

KyrSubdBoolean KyrSubdConfusedFace::GetIsoDimContainer() { return KyrSubdBooleanTrue; }

KyrSubdBoolean KyrSubdConfusedFace::IsModifiable() { return KyrSubdBooleanTrue; }

// ---- Container ----------------------------------------------------------------------------

void KyrSubdConfusedFace::SetContainer(KyrSubdOccurence* container) {
  KyrSubdCompositeContainer::Set(this, _Container, container);
}

KyrSubdOccurence* KyrSubdConfusedFace::GetContainer() const { return _Container; }

KyrSubdOccurence* KyrSubdConfusedFace::ReturnContainer() { return _Container; }

void KyrSubdConfusedFace::ResetContainer() { KyrSubdCompositeContainer::Reset(this, _Container); }

void KyrSubdConfusedFace::RemoveFromContainerContents() {
  KyrSubdCompositeContainer::RemoveFromContents(this, _Container);
}

void KyrSubdConfusedFace::CleanContainer() {
  if (_Container && IsContainedInSomeDimContents()) LeaveContainer(false);
}

int KyrSubdConfusedFace::GetContainerDimension() const { return _Container ? 0 : -1; }

void KyrSubdConfusedFace::SetContainerDimension(int dimension) {
  KyrSubdCompositeContainer::CheckDimension(dimension);
}

void KyrSubdConfusedFace::SetContainerAndDimension(KyrSubdOccurence* container, int dimension) {
  SetContainerDimension(dimension);
  SetContainer(container);
}

void KyrSubdConfusedFace::ChangeContainerOfContent(KyrSubdOccurence* oldContainer,
                                                   KyrSubdOccurence* newContainer, int dimension) {
  KyrSubdCompositeContainer::Change(this, _Container, oldContainer, newContainer, dimension);
}

// ---- Links and queries --------------------------------------------------------------------

KyrSubdOccurence* KyrSubdConfusedFace::RetrieveConfusedOccurence() {
  return _ConfusedFace ? _ConfusedFace : _FlattenedFace;
}

KyrSubdOccurence* KyrSubdConfusedFace::RetrieveIntersector() {
  return _ConfusedFace ? _ConfusedFace : _FlattenedFace;
}

KyrSubdBoolean KyrSubdConfusedFace::RetrieveOriVsMaterial() {
  return _Container ? _Container->RetrieveOriVsMaterial() : KyrSubdBooleanTrue;
}

void KyrSubdConfusedFace::RetrieveShells(KyrVqShell*& first, KyrVqShell*& second) {
  first = nullptr;
  second = nullptr;
}

namespace {

// The face that holds an intersection edge: its container when that is a face, or, for an edge
// whose confused edge plays the container, the face of that confused edge; null when none.
KyrSubdFace* ContainerFaceOf(KyrSubdIntersectionEdge* edge) {
  KyrSubdOccurence* container = edge->GetContainer();
  if (!container) {
    KyrSubdEdge* confused = edge->GetConfusedEdge();
    container = confused ? confused->GetContainer() : nullptr;
  }
  if (!container) return nullptr;
  if (!KyrSubdOccurence::IsLive(container)) KyrSubdBlockThrowInternalError();
  return container->IsFace() == KyrSubdBooleanTrue ? dynamic_cast<KyrSubdFace*>(container)
                                                   : nullptr;
}

// Adds to `faces`, once each, the container faces of the edges that hold the limits of
// the confused loops among `domains`, in loop order.
void CollectContainerFaces(KyrVqLocatedDomains& domains, KyrSubdArrayFaceP& faces) {
  for (int i = 0; i < domains.Size(); ++i) {
    KyrVqDomain* domain = domains[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop || loop->IsConfusedLoop() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      KyrSubdIntersectionEdge* container = edge->RetrieveIE();
      KyrSubdOccurence* occurrence = container;
      if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
      if (KyrSubdFace* found = ContainerFaceOf(container)) faces.FindOrAdd(found);
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }
}

}  // namespace

void KyrSubdConfusedFace::RetrieveAdjacentContainerFaces(KyrSubdArrayFaceP&,
                                                         KyrSubdArrayFaceP& second,
                                                         KyrSubdArrayFaceP& third) {
  KyrSubdOccurence* twin = _ConfusedFace;
  if (!IsLive(twin) || twin->IsCF() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  CollectContainerFaces(_FaceDomains, second);
  CollectContainerFaces(static_cast<KyrSubdConfusedFace*>(_ConfusedFace)->_FaceDomains, third);
}

void KyrSubdConfusedFace::_GetAllContainerFaces(short mode, KyrOrxHashTable& faces,
                                                KyrOrxHashTable& visited, unsigned char flag) {
  visited.Insert(this);
  for (KyrSubdOccurence* next : {_Container, static_cast<KyrSubdOccurence*>(_ConfusedFace)})
    if (next && !visited.Locate(next)) next->_GetAllContainerFaces(mode, faces, visited, flag);
}

// ---- Lying on -----------------------------------------------------------------------------

KyrSubdBoolean KyrSubdConfusedFace::IsLyingOn() const { return _IsLyingOn; }

KyrVqTopology* KyrSubdConfusedFace::RetrieveVqLyingOn() {
  if (!_Container) return nullptr;
  return dynamic_cast<KyrVqTopology*>(_Container->GetClass());
}

void KyrSubdConfusedFace::SetLyingOn(KyrSubdBoolean state) {
  if (state == _IsLyingOn) return;
  KyrVqTopology* cell = RetrieveVqLyingOn();
  if (!cell) KyrOrxnull();
  _IsLyingOn = state;
  if (!cell) return;
  if (state == KyrSubdBooleanTrue)
    cell->LinkedByWeakLyingOn(_Class, this);
  else if (state == KyrSubdBooleanFalse)
    cell->UnlinkedByWeakLyingOn(_Class, this);
  else
    KyrOrxnull();
}

KyrSubdBoolean KyrSubdConfusedFace::BelongsToLyingOn(KyrSubdBoolean& representation) {
  representation = KyrSubdBooleanTrue;
  return KyrSubdBooleanFalse;
}

// ---- Dumps --------------------------------------------------------------------------------

void KyrSubdConfusedFace::SubdDumpDebug(KyrSubdBoolean inLine) {
  KyrSubdFace::SubdDumpDebug(inLine);
  if (inLine != KyrSubdBooleanFalse) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "  _Container            :  ";
  if (_Container)
    _Container->SubdDumpDebug(KyrSubdBooleanTrue);
  else
    out << "(NULL)";
  out << KyrOrxEndl << "  _Complete             =  ";
  KyrSubdDumpBoolean(_Complete);
  out << KyrOrxEndl << "  _Identical            =  ";
  KyrSubdDumpBoolean(_Identical);
  out << KyrOrxEndl << "  _IsLyingOn            =  ";
  KyrSubdDumpBoolean(_IsLyingOn);
  out << KyrOrxEndl;
}

// The short print: the face on one line, its number of loops, its support, the dump of each of
// its loops, then its twin, each item closed by a new line.
void KyrSubdConfusedFace::SubdPrint() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << " C ";
  SubdDumpDebug(KyrSubdBooleanTrue);
  out << KyrOrxEndl;
  KyrVqLocatedDomains* domains = GetDomains();
  const int count = domains ? domains->Size() : 0;
  out << "NbLoops = " << count << KyrOrxEndl;
  out << "_Support = ";
  KyrVqDumpOrxName(out, GetSupportSurface());
  out << KyrOrxEndl;
  for (int i = 0; i < count; ++i) {
    if (KyrVqDomain* loop = (*domains)[i]) loop->Dump(out);
    out << KyrOrxEndl;
  }
  out << "ConfFace = ";
  if (KyrSubdFace* twin = GetConfusedFace())
    twin->SubdDumpDebug(KyrSubdBooleanTrue);
  else
    out << "(NULL)";
  out << KyrOrxEndl;
}

void KyrSubdConfusedFace::Dump(KyrOrxOutput& out) { KyrVqDumpSubdOccurence(out, this); }

// The confused loops are drawn while the platform sends the events of implicitly made objects;
// the debug check point then shows them, and the holder of the slot lets them go.
void KyrSubdConfusedFace::VisuWithCheckPoint(const char* name, int slot, int red, int green,
                                             int blue) {
  KyrOrxDebug::SetEventsOnImplicit(true);
  try {
    for (int i = 0; i < _FaceDomains.Size(); ++i) {
      KyrVqDomain* domain = _FaceDomains[i];
      auto* loop = domain ? dynamic_cast<KyrSubdConfusedLoop*>(domain->CastToLoop()) : nullptr;
      if (!loop) KyrSubdBlockThrowInternalError();
      loop->VisuLoop(red, green, blue);
    }
  } catch (...) {
    KyrOrxDebug::SetEventsOnImplicit(false);
    throw;
  }
  KyrOrxDebug::SetEventsOnImplicit(false);
  KyrOrxDebugCheckPoint(name);
  GetVisuGarbage(static_cast<short>(slot))->Flush();
}

// ---- Face-level operations ----------------------------------------------------------------

KyrVqLoop* KyrSubdConfusedFace::CreateLoop() {
  auto* loop = new KyrSubdConfusedLoop(GetFactory());
  if (!loop) KyrSubdBlockThrowInternalError();
  return loop;
}

void KyrSubdConfusedFace::IsolateFromContainer() {
  if (_FaceDomains.Size() <= 0) KyrSubdBlockThrowInternalError();
  KyrSubdFace::Isolate();
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = _FaceDomains[i];
    auto* loop = domain ? dynamic_cast<KyrSubdConfusedLoop*>(domain->CastToLoop()) : nullptr;
    if (!loop) KyrSubdBlockThrowInternalError();
    loop->IsolateConfused();
  }
  LeaveContainer(false);
}

// As for a bounding face: the model face the confused face stands for owns its located domains.
void KyrSubdConfusedFace::SetClass(KyrVqFace* face) {
  if (_Class == face) return;
  _Class = face;
  if (face) _FaceDomains.SetOwner(face);
}

void KyrSubdConfusedFace::DuplicateLoopsFrom(KyrSubdFace* face) { DuplicateLoopsFrom(face, -1, 1); }

void KyrSubdConfusedFace::DuplicateLoopsFrom(KyrSubdFace* face, int mode, int option) {
  const KyrSubdBoolean orientation = GetOriVsConfusedFace();
  KyrVqLocatedDomains* sources = face ? face->GetDomains() : nullptr;
  if (!sources || sources->Size() <= 0) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingBox* box = _FaceDomains.Size() > 0 ? CalculateBoxOnSupport() : nullptr;

  KyrSubdFace* target = nullptr;
  if (_Complete == KyrSubdBooleanTrue) {
    target = this;
    _Complete = KyrSubdBooleanFalse;
  } else if (_Complete == KyrSubdBooleanFalse) {
    if (mode == -1) {
      target = dynamic_cast<KyrSubdFace*>(CloneSelf());
      if (target) target->LinkConfusedFace(face, orientation);
    } else if (mode == 1) {
      target = face->GetConfusedFace();
    } else {
      KyrSubdBlockThrowInternalError();
    }
  } else {
    KyrSubdBlockThrowInternalError(0x20006);
  }
  KyrSubdOccurence* checked = target;
  if (!IsLive(checked)) KyrSubdBlockThrowInternalError();
  KyrSubdFace* lookup = nullptr;
  if (option == 1)
    lookup = this;
  else if (option != -1)
    KyrSubdBlockThrowInternalError();

  for (int i = 0; i < sources->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    sources->Access(i, domain, location);
    auto* source = domain ? dynamic_cast<KyrSubdConfusedLoop*>(domain->CastToLoop()) : nullptr;
    if (!source) continue;
    if (mode == 1 && location == 1) continue;
    auto* loop = dynamic_cast<KyrSubdConfusedLoop*>(CreateLoop());
    if (!loop) KyrSubdBlockThrowInternalError();
    // The reversed flag says how the loop's walk runs in its face. The copy onto the target
    // walks the source's limits backwards when the two faces lie against each other (the
    // duplication onto the face turns each limit by their relative orientation), which already
    // turns it the way the target's orientation against its confused face asks: the flag takes
    // that turn only where the walk did not.
    short turned = location == 2 ? 0 : (source->IsReversedInFace() ? -1 : 1);
    const int targetSide = target->GetOriVsClass();
    const int sourceSide = face->GetOriVsClass();
    const bool sided =
        (targetSide == 1 || targetSide == -1) && (sourceSide == 1 || sourceSide == -1);
    const int relative = sided ? targetSide * sourceSide : 1;
    turned = orientation == KyrSubdBooleanUnset
                 ? 2
                 : static_cast<short>(turned * orientation * relative);
    if (location == 1) {
      target->AddLoopAsOuter(loop, turned);
    } else if (location == -1) {
      target->AddLoopAsInner(loop, turned);
    } else if (location == 2) {
      target->AddLoopAsFull(loop);
    } else {
      KyrSubdArrayOccurenceP released;
      loop->Destroy(released);
      KyrSubdBlockThrowInternalError(0x20007);
    }
    KyrSubdConfusedLoop::DuplicateOnFace(loop, source, box, lookup);
  }
}

namespace {

// Closes each loop among `domains` as an edge domain.
void CloseLoops(KyrVqLocatedDomains& domains) {
  for (int i = 0; i < domains.Size(); ++i) {
    KyrVqDomain* domain = domains[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) KyrSubdBlockThrowInternalError();
    loop->CloseBoundary();
  }
}

}  // namespace

// The twin's loops are closed first, then this face's.
void KyrSubdConfusedFace::CloseBoundary() {
  if (_ConfusedFace) {
    auto* twin = dynamic_cast<KyrSubdConfusedFace*>(_ConfusedFace);
    if (!twin || twin->_FaceDomains.Size() <= 0) KyrSubdBlockThrowInternalError();
    CloseLoops(twin->_FaceDomains);
  }
  if (_FaceDomains.Size() <= 0) KyrSubdBlockThrowInternalError();
  CloseLoops(_FaceDomains);
}

// ---- Stages of the later steps ------------------------------------------------------------

KyrSubdBoolean KyrSubdConfusedFace::NeedToBePositionned() { return KyrSubdBooleanFalse; }

// An untouched face stays whole; a touched one disconnects its loops as classes first.
KyrSubdStatus KyrSubdConfusedFace::DisconnectClass(KyrSubdBoolean, KyrSubdArrayOccurenceP* pieces) {
  if (!pieces) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean touched = IsTouched();
  if (touched == KyrSubdBooleanFalse) {
    pieces->Add(this);
    return KyrSubdStatusKept;
  }
  if (touched != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x20006);
  if (IsModifiable() != KyrSubdBooleanTrue || IsFlattened() == KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  const int16_t flattened = GetFlattened();
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = _FaceDomains[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) KyrSubdBlockThrowInternalError();
    loop->DisconnectClass();
  }
  FlattenTreatment(nullptr);
  if (flattened != 0) UpdateFlattened(1);
  return DisconnectInterior(*pieces);
}

namespace {

// The confusion limit edges of the confused loops among `domains`, in loop order.
std::vector<KyrSubdConfusionLimitEdge*> LimitsOf(KyrVqLocatedDomains& domains) {
  std::vector<KyrSubdConfusionLimitEdge*> limits;
  for (int i = 0; i < domains.Size(); ++i) {
    KyrVqDomain* domain = domains[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    KyrSubdBoundingEdge* first = loop ? loop->GetFirstEdge() : nullptr;
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      if (KyrSubdConfusionLimitEdge* limit = edge->CastToCLE()) limits.push_back(limit);
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }
  return limits;
}

void Unpair(KyrSubdIntersectionEdge* a, KyrSubdIntersectionEdge* b) {
  a->SetInter(nullptr);
  b->SetInter(nullptr);
}

}  // namespace

// The pair is no longer whole once its geometry is redressed: both faces lose their complete
// mark, the flattened links of the limits go, each limit's container edge redresses its pair
// of intersection edges, and the transformations between the two supports are dropped.
KyrSubdStatus KyrSubdConfusedFace::RedressGeomVsTopo() {
  KyrSubdOccurence* twinOccurrence = _ConfusedFace;
  auto* twin = dynamic_cast<KyrSubdConfusedFace*>(_ConfusedFace);
  if (!IsLive(twinOccurrence) || !twin || twin->IsCF() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  _Complete = KyrSubdBooleanFalse;
  twin->_Complete = KyrSubdBooleanFalse;
  for (KyrSubdConfusionLimitEdge* limit : LimitsOf(_FaceDomains)) {
    if (auto* partner = dynamic_cast<KyrSubdConfusionLimitEdge*>(limit->GetFlattened())) {
      if (partner->GetFlattened() != limit) KyrSubdBlockThrowInternalError();
      partner->SetFlattened(nullptr);
      limit->SetFlattened(nullptr);
    }
    KyrSubdIntersectionEdge* container = limit->GetLimit();
    KyrSubdOccurence* checked = container;
    if (!IsLive(checked)) KyrSubdBlockThrowInternalError();
    container->RedressGeomVsTopo();
  }
  delete transformation_;
  transformation_ = nullptr;
  delete twin->transformation_;
  twin->transformation_ = nullptr;
  return KyrSubdStatusKept;
}

// After healing, limits degenerated to a point go, and the pairs of intersection edges along
// the confusion are undone as their containers say; a healed confirmation replaces the face.
KyrSubdStatus KyrSubdConfusedFace::HealingPostTreatment(KyrSubdBoolean) {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level = configuration ? configuration->GetOrxLevel("") : 0;

  std::vector<KyrSubdConfusionLimitEdge*> degenerated;
  for (KyrSubdConfusionLimitEdge* limit : LimitsOf(_FaceDomains)) {
    KyrSubdIntersectionEdge* container = limit->GetLimit();
    KyrSubdOccurence* checked = container;
    if (!IsLive(checked)) {
      if (level < KyrOrxVersionLevel_BodyHealer_MultipleFixes) KyrSubdBlockThrowInternalError();
      continue;
    }
    KyrSubdBoundingVertex* start = limit->GetStart();
    KyrSubdBoundingVertex* end = limit->GetEnd();
    if (!IsLive(start) || !IsLive(end) || !start->GetClass() || !end->GetClass())
      KyrSubdBlockThrowInternalError();
    if (start->GetClass() == end->GetClass()) degenerated.push_back(limit);
  }
  for (KyrSubdConfusionLimitEdge* limit : degenerated) {
    limit->DestroyDegeneratedEdge(nullptr);
    limit->Isolate();
    KyrSubdOccurence* occurrence = limit;
    AddInGlobalGarbageCollectorOrDelete(occurrence);
  }

  KyrSubdStatus result = KyrSubdStatusKept;
  std::vector<KyrSubdIntersectionEdge*> twins;
  for (KyrSubdConfusionLimitEdge* limit : LimitsOf(_FaceDomains)) {
    KyrSubdIntersectionEdge* container = limit->GetLimit();
    KyrSubdOccurence* checked = container;
    KyrSubdIntersectionEdge* twin = IsLive(checked) ? container->GetInter() : nullptr;
    if (!twin) continue;
    const KyrSubdBoolean a = container->GetIsoDimContainer();
    const KyrSubdBoolean b = twin->GetIsoDimContainer();
    if (a == KyrSubdBooleanTrue && b == KyrSubdBooleanTrue) {
      Unpair(container, twin);
      twins.push_back(twin);
    } else if (a == KyrSubdBooleanFalse && b == KyrSubdBooleanTrue) {
      KYR_NOT_YET_BUILT("KyrSubdConfusedFace::HealingPostTreatment (healing confirmation)");
    } else if (a == KyrSubdBooleanFalse && b == KyrSubdBooleanFalse) {
      Unpair(container, twin);
    }
  }
  for (KyrSubdIntersectionEdge* twin : twins) {
    KyrSubdOccurence* occurrence = twin;
    if (!IsLive(occurrence)) KyrSubdBlockThrowInternalError();
    if (twin->EliminateDegeneratedEdge() != KyrSubdStatusReplaced) continue;
    twin->MarkEdgesAdjoiningDegenerateEdgeToHomogenize();
    twin->Destroy(nullptr);
    AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  if (result == KyrSubdStatusReplaced) {
    KyrSubdOccurence* twin = _ConfusedFace;
    if (!IsLive(twin)) KyrSubdBlockThrowInternalError();
    twin->Isolate();
    AddInGlobalGarbageCollectorOrDelete(twin);
    return KyrSubdStatusReplaced;
  }
  for (KyrSubdConfusionLimitEdge* limit : LimitsOf(_FaceDomains)) {
    KyrSubdIntersectionEdge* container = limit->GetLimit();
    KyrSubdOccurence* checked = container;
    KyrSubdIntersectionEdge* twin = IsLive(checked) ? container->GetInter() : nullptr;
    if (!twin) continue;
    if (container->GetIsoDimContainer() == KyrSubdBooleanTrue &&
        twin->GetIsoDimContainer() == KyrSubdBooleanFalse)
      Unpair(container, twin);
  }
  return KyrSubdStatusKept;
}

KyrSubdStatus KyrSubdConfusedFace::Separate(KyrSubdOccurence*& other,
                                            KyrSubdArrayOccurenceP& pieces) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  const KyrSubdStatus status = other->IsSeparatedByConfusedFace(this, pieces);
  if (status == KyrSubdStatusReplaced) {
    other->Isolate();
    KyrSubdOccurence* separated = other;
    other = nullptr;
    AddInGlobalGarbageCollectorOrDelete(separated);
  }
  return status;
}

KyrSubdStatus KyrSubdConfusedFace::IsSeparatedByFaceSurface(KyrSubdFaceSurface* face,
                                                            KyrSubdArrayOccurenceP& pieces) {
  return SeparateBy(face, pieces);
}

KyrSubdStatus KyrSubdConfusedFace::IsSeparatedByConfusedFace(KyrSubdConfusedFace* face,
                                                             KyrSubdArrayOccurenceP& pieces) {
  return SeparateBy(face, pieces);
}

namespace {

// The confused loops among `domains`; a domain of another kind raises 0x2000d.
std::vector<KyrSubdConfusedLoop*> ConfusedLoopsOf(KyrVqLocatedDomains& domains) {
  std::vector<KyrSubdConfusedLoop*> loops;
  for (int i = 0; i < domains.Size(); ++i) {
    KyrVqDomain* domain = domains[i];
    auto* loop = domain ? dynamic_cast<KyrSubdConfusedLoop*>(domain->CastToLoop()) : nullptr;
    if (!loop) KyrSubdBlockThrowInternalError();
    loops.push_back(loop);
  }
  return loops;
}

// The bounding edges of `loop` in loop order.
std::vector<KyrSubdBoundingEdge*> EdgesOf(KyrVqLoop* loop) {
  std::vector<KyrSubdBoundingEdge*> edges;
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    edges.push_back(edge);
    edge = loop->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  return edges;
}

// Takes `loop` apart: dishermetised, each bounding edge loses its edge domain and is destroyed
// and collected, and the loop forgets its first edge.
void DismantleLoop(KyrVqLoop* loop) {
  loop->Dishermetise();
  for (KyrSubdBoundingEdge* edge : EdgesOf(loop)) {
    edge->SetEdgeDomain(nullptr);
    edge->Destroy(nullptr);
    KyrSubdOccurence* collected = edge;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  }
  loop->SetFirstEdge(nullptr);
}

// Unchains `edge` from `loop`: its neighbours are linked to each other; a first edge gives its
// place to the next one, a lone edge leaves the loop without first edge.
void Unchain(KyrVqLoop* loop, KyrSubdBoundingEdge* edge) {
  KyrSubdBoundingEdge* previous = loop->GetPreviousEdgeInDomain(edge);
  KyrSubdBoundingEdge* next = loop->GetNextEdgeInDomain(edge);
  const bool alone = !next || next == edge;
  if (!alone && previous) {
    previous->SetNextInEdgeDomain(next);
    next->SetPreviousInEdgeDomain(previous);
  }
  if (loop->GetFirstEdgeNoExpand() == edge) {
    if (alone)
      loop->SetFirstEdge(nullptr);
    else
      loop->SetFirstEdge(next);
  }
  edge->SetEdgeDomain(nullptr);
}

}  // namespace

// Keeps of the duplicated loop `loop` the edges inside this face or on its boundary; the limit
// edges kept leave the loop.
void KyrSubdConfusedFace::FilterDuplicatedLoop(KyrVqLoop* loop) {
  if (!loop) KyrSubdBlockThrowInternalError();
  const std::vector<KyrSubdBoundingEdge*> edges = EdgesOf(loop);
  std::vector<KyrSubdPosition> positions;
  for (KyrSubdBoundingEdge* edge : edges) {
    KyrSubdPosition position = KyrSubdPositionUnset;
    Position(edge, position);
    positions.push_back(position);
  }
  KyrSubdBoundingEdge* first = loop->GetFirstEdgeNoExpand();
  bool firstOut = false;
  std::vector<KyrSubdBoundingEdge*> kept;
  for (std::size_t k = 0; k < edges.size(); ++k) {
    KyrSubdBoundingEdge* edge = edges[k];
    const KyrSubdPosition position = positions[k];
    if (position == KyrSubdPositionOut) {
      if (edge == first) {
        firstOut = true;
        continue;
      }
      KyrSubdBoundingEdge* previous = loop->GetPreviousEdgeInDomain(edge);
      KyrSubdBoundingEdge* next = loop->GetNextEdgeInDomain(edge);
      if (previous && next && next != edge) {
        previous->SetNextInEdgeDomain(next);
        next->SetPreviousInEdgeDomain(previous);
      }
      edge->SetEdgeDomain(nullptr);
      edge->Destroy(nullptr);
      KyrSubdOccurence* collected = edge;
      AddInGlobalGarbageCollectorOrDelete(collected);
    } else if (position == KyrSubdPositionIn || position == KyrSubdPositionBoundary) {
      kept.push_back(edge);
    } else {
      KyrSubdBlockThrowInternalError(0x20003);
    }
  }
  for (KyrSubdBoundingEdge* edge : kept) {
    if (!edge) KyrSubdBlockThrowInternalError();
    if (!edge->ReturnEdgeDomain() || !edge->CastToCLE()) continue;
    try {
      Unchain(loop, edge);
    } catch (const KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    }
  }
  if (firstOut) {
    first->SetEdgeDomain(nullptr);
    first->Destroy(nullptr);
    KyrSubdOccurence* collected = first;
    AddInGlobalGarbageCollectorOrDelete(collected);
    loop->SetFirstEdge(nullptr);
  }
}

// The separation of this face by `face`, the face of the other operand it lies on: an
// identical pair stays whole; a complete face takes the other face's loops and hands them to its
// twin; an incomplete one is cut by the other face's loops and disconnected.
KyrSubdStatus KyrSubdConfusedFace::SeparateBy(KyrSubdFace* face, KyrSubdArrayOccurenceP& pieces) {
  KyrSubdOccurence* checked = face;
  if (!IsLive(checked)) KyrSubdBlockThrowInternalError();
  KyrSubdStatus status = static_cast<KyrSubdStatus>(4);
  if (_Identical == KyrSubdBooleanTrue) {
    pieces.Add(this);
    return KyrSubdStatusKept;
  }
  if (_Identical != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();

  KyrSubdConfusedFace* temporary = nullptr;
  try {
    const KyrSubdBoolean orientation = GetOriVsConfusedFace();
    if (face->GetDomains() == nullptr || face->GetDomains()->Size() <= 0)
      KyrSubdBlockThrowInternalError();
    if (_Complete == KyrSubdBooleanTrue) {
      KyrSubdArrayVqLoopP loops;
      DuplicateLoopsOnConfusedFace(face, orientation, this, loops);
      for (int i = 0; i < loops.GetCount(); ++i)
        for (KyrSubdBoundingEdge* edge : EdgesOf(loops[i]))
          if (KyrSubdConfusionLimitEdge* limit = edge->CastToCLE())
            limit->SetPropagPosiVs2DDisco(KyrSubdPositionIn);
    } else if (_Complete == KyrSubdBooleanFalse) {
      KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
      temporary = new KyrSubdConfusedFace(GetSupportSurface());
      KyrSubdArrayVqLoopP loops;
      DuplicateLoopsOnConfusedFace(face, orientation, temporary, loops);
      for (int i = 0; i < loops.GetCount(); ++i) {
        KyrVqLoop* loop = loops[i];
        try {
          if (_Complete != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError(0x20006);
          loop->Hermetise(configuration);
          for (KyrSubdConfusedLoop* own : ConfusedLoopsOf(_FaceDomains)) {
            own->Hermetise(configuration);
            own->IntersectTopology(loop, nullptr);
          }
          loop->Dishermetise();
          loop->HomogenizeCuttings(KyrSubdBooleanFalse);
          loop->Disconnect();
          if (auto* confused = dynamic_cast<KyrSubdConfusedLoop*>(loop))
            confused->PropagateLimitPositions();
          FilterDuplicatedLoop(loop);
        } catch (const KyrSubdInternalError&) {
          for (int k = i; k < loops.GetCount(); ++k)
            if (loops[k]) DismantleLoop(loops[k]);
          throw;
        }
        loops[i] = nullptr;
      }
      KyrSubdOccurence* collected = temporary;
      temporary = nullptr;
      collected->Isolate();
      AddInGlobalGarbageCollectorOrDelete(collected);
    } else {
      KyrSubdBlockThrowInternalError();
    }
    DishermetiseLoops();
    if (_Complete == KyrSubdBooleanTrue) {
      if (auto* twin = dynamic_cast<KyrSubdConfusedFace*>(_ConfusedFace))
        twin->DuplicateLoopsFrom(this, -1, 1);
      pieces.Add(this);
      _Complete = KyrSubdBooleanFalse;
      return KyrSubdStatusKept;
    }
    for (KyrSubdConfusedLoop* loop : ConfusedLoopsOf(_FaceDomains))
      loop->HomogenizeCuttings(KyrSubdBooleanFalse);
    EliminateDegeneratedIntersectionEdges();
    if (IsTouched() == KyrSubdBooleanFalse) ClearFlattenedLinksOfLimits();
    status = Disconnect(&pieces);
  } catch (...) {
    if (temporary) {
      KyrSubdOccurence* collected = temporary;
      if (IsLive(collected)) {
        collected->Isolate();
        AddInGlobalGarbageCollectorOrDelete(collected);
      }
    }
    throw;
  }
  return status;
}

// Each lower-dimension content degenerated to one model vertex is eliminated; the others with
// a multi-confused end are listed and handed to the face's detection of flattened edges, which
// gives the pairs lying on each other one geometry and passes on their multi-confusion.
void KyrSubdConfusedFace::EliminateDegeneratedIntersectionEdges() {
  KyrSubdArrayOccurenceP* contents = GetLowerDimContents();
  if (!contents) return;
  KyrSubdArrayEdgeP listed(4);
  for (int i = 0; i < contents->GetCount();) {
    KyrSubdOccurence* content = (*contents)[i];
    auto* edge = dynamic_cast<KyrSubdEdge*>(content);
    if (!IsLive(content) || !edge) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* start = edge->GetStart();
    KyrSubdBoundingVertex* end = edge->GetEnd();
    if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
    // Both ends on one model vertex: degenerate, unless the edge runs round its support (a
    // circle laid whole in the confused face, a cap's rim on a coplanar cap), which the
    // degeneracy test keeps and which stays as any other content.
    if (start->GetClass() && start->GetClass() == end->GetClass() &&
        edge->EliminateDegeneratedEdge() == KyrSubdStatusReplaced) {
      edge->MarkEdgesAdjoiningDegenerateEdgeToHomogenize();
      edge->DestroyDegeneratedEdge(nullptr);
      KyrSubdOccurence* collected = edge;
      AddInGlobalGarbageCollectorOrDelete(collected);
      continue;
    }
    if (start->IsMultiConfused() == KyrSubdBooleanTrue ||
        end->IsMultiConfused() == KyrSubdBooleanTrue)
      listed.Add(edge);
    ++i;
  }
  // Whether a vertex was duplicated on the way changes nothing here: the loops are read again
  // by the disconnection that follows.
  DetectFlattenedEdges(&listed, nullptr);
}

// Every limit edge with a flattened partner lets it go on both sides.
void KyrSubdConfusedFace::ClearFlattenedLinksOfLimits() {
  for (KyrSubdConfusedLoop* loop : ConfusedLoopsOf(_FaceDomains)) {
    for (KyrSubdBoundingEdge* edge : EdgesOf(loop)) {
      KyrSubdConfusionLimitEdge* limit = edge->CastToCLE();
      auto* partner =
          limit ? dynamic_cast<KyrSubdConfusionLimitEdge*>(limit->GetFlattened()) : nullptr;
      if (!partner) continue;
      KyrSubdOccurence* checked = partner;
      if (!IsLive(checked) || partner->GetFlattened() != limit) KyrSubdBlockThrowInternalError();
      partner->SetFlattened(nullptr);
      limit->SetFlattened(nullptr);
    }
  }
}

KyrSubdPosition KyrSubdConfusedFace::Position(KyrSubdOccurence* other, KyrSubdPosition& position) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  position = other->IsPositionnedByConfusedFace(this);
  return position;
}

KyrSubdPosition KyrSubdConfusedFace::IsPositionnedByFaceSurface(KyrSubdFaceSurface* face) {
  return PositionAgainst(face);
}

KyrSubdPosition KyrSubdConfusedFace::IsPositionnedByConfusedFace(KyrSubdConfusedFace* face) {
  return PositionAgainst(face);
}

// The loops decide together (a conflict between two decided loops is refused, except in the
// compatible operation where the first decision holds); undecided loops leave it to the first
// loop's position in `face`. Inside, the face moves into `face` with the container edges of its
// loops; a face that stays undecided counts as outside from the level that ignores mashed faces.
KyrSubdPosition KyrSubdConfusedFace::PositionAgainst(KyrSubdFace* face) {
  KyrSubdOccurence* checked = face;
  if (!IsLive(checked)) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  KyrSubdPosition position = KyrSubdPositionUnset;
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    auto* loop = dynamic_cast<KyrSubdConfusedLoop*>(_FaceDomains[i]);
    if (!loop) continue;
    const KyrSubdPosition found = loop->PositionVsSeparatingFace();
    if (found == position) continue;
    if (position == KyrSubdPositionUnknown || position == KyrSubdPositionUnset) {
      position = found;
    } else if (found != KyrSubdPositionUnknown) {
      const bool compatible =
          parameters && parameters->_OperationType == KyrSubdOperationCompatible;
      if (!compatible) KyrSubdBlockThrowInternalError(0x20003);
    }
  }
  if (position == KyrSubdPositionUnknown && _FaceDomains.Size() > 0) {
    KyrVqDomain* first = _FaceDomains[0];
    KyrVqLoop* loop = first ? first->CastToLoop() : nullptr;
    if (!loop) KyrSubdBlockThrowInternalError();
    position = face->PositionLoopByEdgeMiddles(loop);
  }
  if (position == KyrSubdPositionIn) {
    face->LinkIsoDimContent(this, 0);
    if (_FaceDomains.Size() <= 0) KyrSubdBlockThrowInternalError();
    for (int i = 0; i < _FaceDomains.Size(); ++i)
      if (auto* loop = dynamic_cast<KyrSubdConfusedLoop*>(_FaceDomains[i]))
        loop->LinkContainerEdgesToFace(face);
    return KyrSubdPositionIn;
  }
  if (position == KyrSubdPositionOut) return KyrSubdPositionOut;
  if (level >= KyrOrxVersionLevel_IgnoreMashedFaces) return KyrSubdPositionOut;
  KyrSubdBlockThrowInternalError(0x20003);
}

// The face is cut again by the other operand's face; when it is replaced, each piece is judged
// by that face: a kept piece stands for itself, a dissolved one for its replacements.
KyrSubdStatus KyrSubdConfusedFace::IsRepositionnedBy(KyrSubdOccurence* other,
                                                     KyrSubdArrayOccurenceP& pieces) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  auto* face = dynamic_cast<KyrSubdFace*>(other);
  if (!face) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP separated;
  const KyrSubdStatus status = SeparateBy(face, separated);
  if (status != KyrSubdStatusReplaced) return status;
  for (int i = 0; i < separated.GetCount(); ++i) {
    KyrSubdOccurence* piece = separated[i];
    if (!piece) KyrSubdBlockThrowInternalError();
    KyrSubdStatus selection = static_cast<KyrSubdStatus>(4);
    KyrSubdArrayOccurenceP replacements;
    other->Select(&piece, &selection, &replacements);
    if (selection == KyrSubdStatusKept) {
      pieces.Add(piece);
    } else if (selection == KyrSubdStatusReplaced) {
      for (int j = 0; j < replacements.GetCount(); ++j) pieces.Add(replacements[j]);
    } else {
      KyrSubdBlockThrowInternalError(0x20004);
    }
  }
  return status;
}

KyrSubdBoolean KyrSubdConfusedFace::ValidateIntersection(KyrSubdOccurence* other,
                                                         KyrSubdArrayOccurenceP& results) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  return other->IntersectionIsValidatedByConfusedFace(this, &results);
}

namespace {

// Takes `occurrence` out of the session's working list when it is there; TRUE when it was.
bool LeaveWorkingList(KyrSubdOccurence* occurrence) {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSubdArrayOccurenceP* list = parameters ? parameters->_CurrentOccurences : nullptr;
  if (!list) return false;
  const int at = list->Find(occurrence);
  if (at < 0) return false;
  list->RemoveByIndex(at);
  return true;
}

void DestroyAndCollect(KyrSubdOccurence* occurrence, KyrSubdArrayOccurenceP* pieces) {
  occurrence->Destroy(pieces);
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

}  // namespace

// Between two confused faces nothing of the intersection stays: its edges and vertices go, and
// the faces it found become flattened pairs.
KyrSubdBoolean KyrSubdConfusedFace::IntersectionIsValidatedByConfusedFace(
    KyrSubdConfusedFace*, KyrSubdArrayOccurenceP* results) {
  if (!results) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < results->GetCount();) {
    KyrSubdOccurence* element = (*results)[i];
    if (!IsLive(element)) KyrSubdBlockThrowInternalError();
    if (element->IsIE() == KyrSubdBooleanTrue) {
      results->RemoveByIndex(i);
      LeaveWorkingList(element);
      KyrSubdArrayOccurenceP pieces(2);
      DestroyAndCollect(element, &pieces);
      for (int k = 0; k < pieces.GetCount(); ++k) {
        KyrSubdOccurence* piece = pieces[k];
        if (!piece) KyrSubdBlockThrowInternalError();
        DestroyAndCollect(piece, nullptr);
      }
    } else if (element->IsIV() == KyrSubdBooleanTrue) {
      results->RemoveByIndex(i);
      DestroyAndCollect(element, nullptr);
    } else {
      auto* face = dynamic_cast<KyrSubdFace*>(element);
      KyrSubdFace* confused = face ? face->GetConfusedFace() : nullptr;
      if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
      if (confused->GetConfusedFace() == face) confused->SetConfusedFace(nullptr);
      face->SetConfusedFace(nullptr);
      face->LinkFlattenedFace(confused);
      ++i;
    }
  }
  return results->GetCount() > 0 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// A held occurrence that the face's choice replaces leaves the working list for its pieces and
// goes to the garbage.
KyrSubdBoolean KyrSubdConfusedFace::HomogenizationSelect(KyrSubdOccurence*& held,
                                                         KyrSubdArrayOccurenceP& produced) {
  if (!held) KyrSubdBlockThrowInternalError();
  KyrSubdStatus status = KyrSubdStatusKept;
  const KyrSubdBoolean answer =
      held->IsHomogenizationSelectedByConfusedFace(this, status, produced);
  if (status == KyrSubdStatusReplaced) {
    if (LeaveWorkingList(held)) {
      KyrSubdArrayOccurenceP* list = KyrSubdSession::GetParameters()->_CurrentOccurences;
      for (int i = 0; i < produced.GetCount(); ++i) list->Add(produced[i]);
    }
    held->Isolate();
    KyrSubdOccurence* replaced = held;
    held = nullptr;
    AddInGlobalGarbageCollectorOrDelete(replaced);
  }
  return answer;
}

KyrSubdBoolean KyrSubdConfusedFace::IsHomogenizationSelectedByConfusedFace(
    KyrSubdConfusedFace*, KyrSubdStatus& status, KyrSubdArrayOccurenceP& pieces) {
  status = DisconnectClass(KyrSubdBooleanTrue, &pieces);
  return KyrSubdBooleanTrue;
}

// Each loop, closed over its gaps for the time of the intersection, is intersected with the
// edge; what the intersection finds stays on the loop's edges, so `results` is not used.
void KyrSubdConfusedFace::IsIntersectedByEdge(KyrSubdEdge* edge, KyrSubdArrayOccurenceP&) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  const KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = _FaceDomains[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) KyrSubdBlockThrowInternalError();
    loop->Hermetise(configuration);
    loop->IntersectTopology(edge, nullptr);
    loop->Dishermetise();
  }
}

// The loops of both containers forget that they were touched.
void KyrSubdConfusedFace::CleanTouched() {
  KyrSubdOccurence* twin = _ConfusedFace;
  if (!IsLive(twin)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* containers[2] = {_Container, twin->GetContainer()};
  for (KyrSubdOccurence* container : containers) {
    KyrVqLocatedDomains* domains = IsLive(container) ? container->GetDomains() : nullptr;
    if (!domains || domains->Size() <= 0) KyrSubdBlockThrowInternalError();
  }
  for (KyrSubdOccurence* container : containers) {
    KyrVqLocatedDomains* domains = container->GetDomains();
    for (int i = 0; i < domains->Size(); ++i)
      if (KyrVqDomain* domain = (*domains)[i]) domain->SetTouched(false);
  }
}
