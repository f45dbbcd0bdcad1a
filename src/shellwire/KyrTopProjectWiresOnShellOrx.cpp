// The projection of wires on a shell: the public class, the two creation functions, the
// options with their checks, the result queries and the destruction.

#include "KyrTopProjectWiresOnShellOrx.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrExtTopOperator.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxRemoveWithDependencies.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrObjectModel.h"
#include "KyrProjectionResult.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrTopCutting.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVq_NOrx.h"
#include "KyrWire.h"

namespace {

// The extension of the projection: the framework's generic run reaches the operator's own run.
class KyrTopProjectWiresOnShellExt : public KyrExtTopOperator {
 public:
  int RunOperator() override {
    auto* op = dynamic_cast<KyrTopProjectWiresOnShellOrx*>(GetTopOperator());
    if (!op) KyrSubdBlockThrowInternalError();
    return op->RunOperator();
  }
};

// A stored tri-state option as a boolean; a value other than 1 or -1 is refused.
bool IsOn(int value) {
  if (value == 1) return true;
  if (value == -1) return false;
  KyrSubdBlockThrowInternalError();
}

// A mode from 0 to 2; any other value is refused.
int CheckedMode(int mode) {
  if (mode < 0 || mode > 2) KyrSubdBlockThrowInternalError();
  return mode;
}

// The removal mode 1 of a result body: the wires and cells only it holds go with it (a plain
// removal would leave them in the factory, reached by nobody).
void RemoveFromFactory(KyrBody* body) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (KyrOrxContainer* container = vq ? vq->GetContainer() : nullptr)
    KyrOrxRemoveWithDependencies(container, vq);
}

// The lying-on data that the projected cells of a discarded result keep on the shell body:
// each is a hidden occurrence of its cell holding a reference on it, so the removal with
// dependencies would find the cell still used and leave it in the factory with its lying-on
// data on the shell. Cells of the wire body (a wire that already lay on the shell, shared by
// the result) or of the shell body keep theirs. A platform error of the clean-up is flushed: the
// discard goes on (it runs in the destructor too); an owed member is never hidden.
void DestroyLyingOnOfResult(KyrBody* result, KyrBody* wireBody, KyrBody* shellBody) {
  KyrVqBody* vq = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  if (!vq || !shellBody) return;
  try {
    for (int d = 1; d <= vq->GetNbDomains(); ++d) {
      KyrVqDomain* domain = vq->GetDomainImpl(d);
      for (int c = 1; domain && c <= domain->GetNbCellUses(); ++c) {
        KyrVqCell* cell = domain->GetCellImpl(c);
        if (!cell || (wireBody && cell->IsInside(wireBody, nullptr, 0)) ||
            cell->IsInside(shellBody, nullptr, 0))
          continue;
        KyrTopCutting::DestroyCutting(static_cast<KyrCell*>(cell->GetInterface()), shellBody);
      }
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
}

// The domain behind `domain` when it has cells, else the refusal.
void RequireCells(KyrIOrxObject* domain) {
  KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  if (!vq || vq->GetNbCellUses() <= 0) KyrSubdBlockThrowInternalError();
}

// The checks and the making shared by the two creation functions.
KyrTopProjectWiresOnShellOrx* Create(KyrGeoFactory* factory, KyrTopData* data,
                                     KyrMathDirection* direction, KyrBody* wireBody,
                                     KyrBody* shellBody) {
  KyrSoftwareConfiguration* configuration = data ? data->GetSoftwareConfiguration() : nullptr;
  if (!factory || !configuration) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("Orx_Versionning_IntersectShell_Orientation");
  KyrVqBody* wires = wireBody ? KyrOrxTopologyImpl::GetImplementVqBody(wireBody) : nullptr;
  KyrVqBody* shells = shellBody ? KyrOrxTopologyImpl::GetImplementVqBody(shellBody) : nullptr;
  if (!wires || !shells) KyrSubdBlockThrowInternalError();
  // The wire body: wires and vertices only; the shell body: at least one shell or lump.
  const int wireDomains = wires->GetDomains() ? wires->GetDomains()->Size() : 0;
  for (int i = 1; i <= wireDomains; ++i) {
    KyrVqDomain* domain = wires->GetDomainImpl(i);
    if (!domain || domain->GetDimension() > 1) KyrSubdBlockThrowInternalError();
  }
  const int shellDomains = shells->GetDomains() ? shells->GetDomains()->Size() : 0;
  bool surfacic = false;
  for (int i = 1; i <= shellDomains; ++i) {
    KyrVqDomain* domain = shells->GetDomainImpl(i);
    if (!domain) KyrSubdBlockThrowInternalError();
    if (domain->GetDimension() >= 2) surfacic = true;
  }
  if (!surfacic) KyrSubdBlockThrowInternalError();
  if (KyrVq_NOrx* debug = KyrVq_NOrx::GetDebug("KyrCreateLayDownWiresOnShell"))
    debug->Save(wireBody, shellBody, "KyrCreateLayDownWiresOnShell");
  if (level >= KyrOrxVersionLevel_ProjectWithInit) return nullptr;
  return new KyrTopProjectWiresOnShellOrx(factory, data, wireBody, shellBody, direction);
}

}  // namespace

// ---- the public class ------------------------------------------------------------------------

const KyrOrxVirtualMetaClass* KyrTopProjectWiresOnShell::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopProjectWiresOnShell", KyrTopOperator::StaticMetaClass());  // kept
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopProjectWiresOnShell::GetMetaClass() const {
  return StaticMetaClass();
}

KyrTopProjectWiresOnShell::KyrTopProjectWiresOnShell(KyrGeoFactory* factory, KyrTopData* data,
                                                     KyrExtTopOperator* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension) {}

KyrTopProjectWiresOnShell::~KyrTopProjectWiresOnShell() = default;

// ---- creation --------------------------------------------------------------------------------

KyrTopProjectWiresOnShell* KyrCreateTopProjectWiresOnShell(KyrGeoFactory* factory,
                                                           KyrTopData* data,
                                                           KyrMathDirection* direction,
                                                           KyrBody* wireBody, KyrBody* shellBody) {
  return Create(factory, data, direction, wireBody, shellBody);
}

KyrTopProjectWiresOnShell* KyrCreateTopProjectWiresOnShellTrapError(KyrGeoFactory* factory,
                                                                    KyrTopData* data,
                                                                    KyrMathDirection* direction,
                                                                    KyrBody* wireBody,
                                                                    KyrBody* shellBody) {
  KyrTopProjectWiresOnShellOrx* made = Create(factory, data, direction, wireBody, shellBody);
  if (made) made->SetTrapError(1);
  return made;
}

// ---- the implementation ----------------------------------------------------------------------

const KyrOrxVirtualMetaClass* KyrTopProjectWiresOnShellOrx::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopProjectWiresOnShellOrx", KyrTopProjectWiresOnShell::StaticMetaClass());  // kept
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopProjectWiresOnShellOrx::GetMetaClass() const {
  return StaticMetaClass();
}

KyrTopProjectWiresOnShellOrx::KyrTopProjectWiresOnShellOrx(KyrGeoFactory* factory,
                                                           KyrTopData* data, KyrBody* wireBody,
                                                           KyrBody* shellBody,
                                                           const KyrMathDirection* direction)
    : KyrTopProjectWiresOnShell(factory, data, new KyrTopProjectWiresOnShellExt()),
      _WireBody(wireBody),
      _ShellBody(shellBody) {
  if (direction) _Direction = new KyrMathDirection(*direction);
  ::SetFactory(factory);
}

KyrTopProjectWiresOnShellOrx::~KyrTopProjectWiresOnShellOrx() {
  delete _ProjectionFaces;
  _ProjectionFaces = nullptr;
  delete _Direction;
  _Direction = nullptr;
  // A journal the caller never took is still the operator's, whether a run made it or not.
  if (!_JournalHandedOver) delete _OwnJournal;
  _OwnJournal = nullptr;
  ClearPairCacheWithResults(_ProjectionCache);
  _ProjectedCells.RemoveAll();
  _SourceCells.RemoveAll();
  _SupportFaces.RemoveAll();
  _Distances.RemoveAll();
  // The result leaves last: the journal holds references on its cells, which would otherwise
  // keep them from going with it, and the result lists must not name cells that are gone.
  if (!_ResultTaken) {
    DestroyLyingOnOfResult(_ResultBody, _WireBody, _ShellBody);
    RemoveFromFactory(_ResultBody);
  }
  _ResultBody = nullptr;
  _CreatedBody = nullptr;
}

bool KyrTopProjectWiresOnShellOrx::GetSuppressFlattenedWires() {
  return IsOn(_SuppressFlattenedWires);
}

bool KyrTopProjectWiresOnShellOrx::GetSimplificationMode() { return IsOn(_Simplification); }

double KyrTopProjectWiresOnShellOrx::GetMaxDistance() {
  if (_MaxDistanceSet == 1) return _MaxDistance;
  if (_MaxDistanceSet == -1) return -1.0;
  KyrSubdBlockThrowInternalError();
}

void KyrTopProjectWiresOnShellOrx::SetMaxDistance(double distance) {
  KyrGeoFactory* factory = ::GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  if (distance < 0.0 || distance >= factory->GetModelSize()) {
    _MaxDistance = -1.0;
    return;
  }
  _MaxDistance = distance > factory->GetResolution() ? distance : factory->GetResolution();
  _MaxDistanceSet = 1;
}

void KyrTopProjectWiresOnShellOrx::SetSimplificationMode(bool mode) {
  _Simplification = mode ? 1 : -1;
}

void KyrTopProjectWiresOnShellOrx::SetSuppressFlattenedWires(bool suppress) {
  _SuppressFlattenedWires = suppress ? 1 : -1;
}

void KyrTopProjectWiresOnShellOrx::SetProjectionFaces(KyrListPtrKyrFace* faces) {
  if (!faces || faces->Size() == 0) return;
  auto* made = new KyrSubdArrayBoundingFaceP(faces->Size());
  delete _ProjectionFaces;
  _ProjectionFaces = made;
  for (int i = 1; i <= faces->Size(); ++i) {
    KyrFace* face = (*faces)[i];
    KyrVqFace* vq = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
    KyrSubdBoundingFace* bounding = vq ? vq->GetSubdFace() : nullptr;
    if (!KyrSubdOccurence::IsLive(bounding)) KyrSubdBlockThrowInternalError();
    made->Add(bounding);
  }
}

void KyrTopProjectWiresOnShellOrx::SetWire(KyrWire* wire) {
  RequireCells(wire);
  _Wire = wire;
}

void KyrTopProjectWiresOnShellOrx::SetShell(KyrShell* shell) {
  RequireCells(shell);
  _Shell = shell;
}

bool KyrTopProjectWiresOnShellOrx::SetResult(KyrBody* body) {
  if (_OwnJournal && !_JournalHandedOver) delete _OwnJournal;
  if (_ResultBody && !_ResultTaken) {
    ForgetProjectionResultsInside(_ResultBody, nullptr);
    DestroyLyingOnOfResult(_ResultBody, _WireBody, _ShellBody);
    RemoveFromFactory(_ResultBody);
  }
  _ResultBody = body;
  _OwnJournal = nullptr;
  _JournalHandedOver = 0;
  _ResultTaken = body ? 1 : 0;
  return body != nullptr;
}

// The entries of the four parallel result lists whose projected cell lies in `body` (or below
// `container`): a result or a domain that leaves the factory takes those cells with it, so an
// entry left behind would hand the caller a cell that no longer exists. Entries of other results
// (one the caller took before a later run) stay.
void KyrTopProjectWiresOnShellOrx::ForgetProjectionResultsInside(KyrBody* body,
                                                                 KyrTopology* container) {
  if (!body && !container) return;
  for (int i = _ProjectedCells.Size(); i >= 1; --i) {
    KyrCell* projected = _ProjectedCells[i];
    KyrVqCell* cell = projected ? KyrOrxTopologyImpl::GetImplementVqCell(projected) : nullptr;
    if (!cell || !cell->IsInside(body, container, 0)) continue;
    _ProjectedCells.RemovePosition(i);
    _SourceCells.RemovePosition(i);
    _SupportFaces.RemovePosition(i);
    _Distances.RemovePosition(i);
  }
}

void KyrTopProjectWiresOnShellOrx::SetProjectionMode(int mode) {
  _ProjectionMode = CheckedMode(mode);
}

void KyrTopProjectWiresOnShellOrx::SetRemoveArtefacts(int mode) {
  _RemoveArtefacts = CheckedMode(mode);
}

void KyrTopProjectWiresOnShellOrx::GetProjectionResults(KyrListPtrKyrCell& projected,
                                                        KyrListPtrKyrCell& sources,
                                                        KyrListPtrKyrCell& supports,
                                                        KyrRawColldouble& distances) {
  const int count = _ProjectedCells.Size();
  if (_SourceCells.Size() != count || _SupportFaces.Size() != count || _Distances.Size() != count)
    KyrSubdBlockThrowInternalError();
  for (int i = 1; i <= count; ++i) {
    projected.Append(_ProjectedCells[i]);
    sources.Append(_SourceCells[i]);
    supports.Append(_SupportFaces[i]);
    distances.Append(_Distances[i]);
  }
}

KyrBody* KyrTopProjectWiresOnShellOrx::GetResult(KyrOrxJournalList* journal) {
  _ResultTaken = 1;
  if (journal && _ResultBody && _OwnJournal) {
    if (!_JournalHandedOver) {
      journal->InsertJournal(_OwnJournal);
      _JournalHandedOver = 1;
    } else {
      journal->InsertJournal(_OwnJournal->Duplicate());
    }
  }
  return _ResultBody;
}
