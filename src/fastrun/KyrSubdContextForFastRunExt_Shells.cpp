// The boolean fast-run context in the subdivision session: its registration in the session's
// parameters, the shells of each operand and the building blocks that the derived contexts use
// to link shells and orient faces by the operation, the objects it removes at its end, and the
// queries on the analyses of the operands.

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrIOrxObject.h"
#include "KyrMultiPAD.h"
#include "KyrOrxContainer.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPAD.h"
#include "KyrShell.h"
#include "KyrSubdArrayMultiVolumeP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrTopology.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"

namespace {

// Connects the fast-run context to the current subdivision session and answers questions about
// operand shells, orientations and duplicated objects. The context registers itself in the
// session's parameters, and SafeGetContextFromParameters returns it when its status allows.
// CreateHTOperandShells must run before the shell queries can find anything, and
// CleanHTOperandShells before the tables can be built again. Orientation follows the operation of
// the session, so asking for it outside a session is an internal error. Objects registered for
// removal stay listed until CleanGarbageCollector takes them out of their containers.
[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

// A null shell and an interface that is not a KyrShell both give null, and callers skip such
// shells.
KyrShell* PublicShell(KyrVqShell* shell) {
  return shell ? dynamic_cast<KyrShell*>(shell->GetInterface()) : nullptr;
}

// The parameters of the current subdivision session, null outside any session (without the
// null report that GetParameters makes there).
KyrSubdParameters* SessionParameters() {
  return KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
}

// Outside a session the operation is unset, which the orientation methods reject through their
// default case.
KyrSubdOperation SessionOperation() {
  KyrSubdParameters* parameters = SessionParameters();
  return parameters ? parameters->_OperationType : KyrSubdOperationUnset;
}

}  // namespace

// Registration.

KyrSubdContextForFastRunExt* KyrSubdContextForFastRunExt::SafeGetContextFromParameters(
    bool requirePossible, bool requireSmartification) {
  KyrSubdParameters* parameters = SessionParameters();
  KyrSubdContextForFastRunExt* context = parameters ? parameters->_ContextForFastRun : nullptr;
  if (!context) return nullptr;
  // Only the impossible status is refused; a context whose status is still unset is returned even
  // when a possible run is required.
  if (requirePossible && context->GetStatus() == KyrFastRunImpossible) return nullptr;
  if (requireSmartification && context->GetSmartificationStatus() == KyrSmartificationImpossible)
    return nullptr;
  return context;
}

void KyrSubdContextForFastRunExt::AddMeToBooleanEnvironment() {
  KyrSubdParameters* parameters = SessionParameters();
  if (!parameters) InternalError();
  // The parameters have room for one context, so registering another replaces this one.
  parameters->_ContextForFastRun = this;
}

// Shells of the operands.

void KyrSubdContextForFastRunExt::RetrieveOperandShells_FromMultiVolumes(
    short operand, KyrListPtrKyrShell& shells) {
  // Operands are numbered 1 and 2, while the array of multi-volumes starts at 0, so operand 2
  // reads index 1. Shells are appended to the caller's list without clearing it.
  if (operand != 1 && operand != 2) InternalError();
  if (!operationMultiVolumes_ || operationMultiVolumes_->GetCount() != 2) InternalError();
  KyrSubdMultiVolume* multiVolume = (*operationMultiVolumes_)[operand - 1];
  if (!KyrSubdOccurence::IsLive(multiVolume)) InternalError();
  KyrSubdArrayVolumeP& volumes = multiVolume->GetVolumes();
  for (int i = 0; i < volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = volumes[i];
    if (!volume) InternalError();
    KyrVqLocatedDomains* domains = volume->GetDomains();
    for (int j = 0; domains && j < domains->Size(); ++j) {
      KyrVqDomain* domain = (*domains)[j];
      // Only domains of dimension 2 can be shells; the others are passed over.
      if (!domain || domain->GetDimension() != 2) continue;
      if (KyrShell* shell = PublicShell(dynamic_cast<KyrVqShell*>(domain))) shells.Append(shell);
    }
  }
  // The shells held directly by the multi-volume, outside its volumes, are added after those of
  // the volumes.
  KyrSubdArrayVqShellP& own = multiVolume->GetShells();
  for (int i = 0; i < own.GetCount(); ++i) {
    KyrVqShell* shell = own[i];
    if (!shell) InternalError();
    if (KyrShell* publicShell = PublicShell(shell)) shells.Append(publicShell);
  }
}

// Both tables must be absent on entry; building them twice without CleanHTOperandShells in between
// is an internal error, which also prevents the old tables from leaking.
void KyrSubdContextForFastRunExt::CreateHTOperandShells() {
  if (firstBodyShells_ || secondBodyShells_) InternalError();
  KyrListPtrKyrShell first;
  KyrListPtrKyrShell second;
  RetrieveOperandShells(1, first);
  RetrieveOperandShells(2, second);
  // The size is one and a half times the number of shells, rounded down: 5 shells give 7, and an
  // operand without shells gives 0.
  firstBodyShells_ = new KyrAdaptiveHashTable((3 * first.Size()) / 2);
  secondBodyShells_ = new KyrAdaptiveHashTable((3 * second.Size()) / 2);
  for (KyrShell* shell : first)
    if (shell) firstBodyShells_->Insert(shell);
  for (KyrShell* shell : second)
    if (shell) secondBodyShells_->Insert(shell);
}

// Resetting the pointers lets the tables be built again and makes the two queries below answer
// false instead of reading freed memory.
void KyrSubdContextForFastRunExt::CleanHTOperandShells() {
  delete firstBodyShells_;
  firstBodyShells_ = nullptr;
  delete secondBodyShells_;
  secondBodyShells_ = nullptr;
}

// False also means that the table has not been built or that the shell is null, not only that the
// shell is absent from the first body.
bool KyrSubdContextForFastRunExt::IsInHTFirstBodyShells(KyrShell* shell) const {
  return firstBodyShells_ && shell && firstBodyShells_->Locate(shell);
}

bool KyrSubdContextForFastRunExt::IsInHTSecondBodyShells(KyrShell* shell) const {
  return secondBodyShells_ && shell && secondBodyShells_->Locate(shell);
}

// Takes the first shell in the list that belongs to the first body, and otherwise the last one.
// For shells A, B, C with only B in the first body the answer is B; with none of them there it is
// C. An empty list gives null, but the table must exist even then.
KyrShell* KyrSubdContextForFastRunExt::DecideShellForLinking_BetterIfInFirstBody(
    KyrListPtrKyrShell& shells) {
  if (!firstBodyShells_) InternalError();
  if (shells.Size() == 0) return nullptr;
  for (KyrShell* shell : shells)
    if (shell && firstBodyShells_->Locate(shell)) return shell;
  return shells[shells.Size()];
}

KyrShell* KyrSubdContextForFastRunExt::DecideShellForLinking_FirstOneIsOK(
    KyrListPtrKyrShell& shells) {
  // Unlike the choice by first body, an empty list is an error here.
  if (shells.Size() == 0) InternalError();
  return shells[1];
}

short KyrSubdContextForFastRunExt::Boolean_DecideOrientationForLinking(KyrShell* shell, KyrFace*,
                                                                       short orientation) {
  switch (SessionOperation()) {
    case KyrSubdOperationIntersection:
    case KyrSubdOperationUnion:
      return orientation;
    case KyrSubdOperationDifference:
      // In a difference the boundary kept from the second operand bounds the result from its other
      // side, so its orientation is reversed, 1 becoming -1. Any shell not found in the first
      // table is treated as belonging to the second operand, so the tables must be built
      // beforehand.
      return IsInHTFirstBodyShells(shell) ? orientation : static_cast<short>(-orientation);
    default:
      InternalError();
  }
}

// Positions other than 1, -1 and 0 are first reduced to 2, and only 1 and -1 can change sign.
// Position 1 becomes -1 for an intersection with either operand, and for a difference only with
// operand 2; a union changes nothing.
int KyrSubdContextForFastRunExt::AdaptOriToOperationType_Boolean(int position, int operand) {
  if (position != 1 && position != -1 && position != 0) position = 2;
  if (operand != 1 && operand != 2) InternalError();
  const bool turned = position == 1 || position == -1;
  switch (SessionOperation()) {
    case KyrSubdOperationUnion:
      return position;
    case KyrSubdOperationIntersection:
      return turned ? -position : position;
    case KyrSubdOperationDifference:
      return turned && operand == 2 ? -position : position;
    default:
      InternalError();
  }
}

unsigned char KyrSubdContextForFastRunExt::BodyCheckDomainDimension(KyrBody* body, bool lumps,
                                                                    bool surfacicShells, bool wires,
                                                                    bool verticesInVolume) {
  return CheckDomainDimension(body, lumps, surfacicShells, wires, verticesInVolume);
}

void KyrSubdContextForFastRunExt::EventuallyReorderThe2Inputs(KyrBody* first, KyrBody* second) {
  KyrListPtrKyrBody order;
  order.Append(first);
  order.Append(second);
  EventuallyCorrectInputOrder(order);
}

// Objects made by the context and removed at its end.

void KyrSubdContextForFastRunExt::AddObjectToRemoveAtTheEnd(KyrOrxObject* object) {
  // Null objects are dropped here because CleanGarbageCollector treats a null entry as an error.
  if (!object) return;
  object->SetMode(8);
  objectsToRemoveAtTheEnd_.Append(object);
}

// Each object is removed through its own container, so it must still belong to one at this point.
// The list is emptied at the end, so a second call does nothing.
void KyrSubdContextForFastRunExt::CleanGarbageCollector() {
  for (KyrOrxObject* object : objectsToRemoveAtTheEnd_) {
    KyrOrxContainer* factory = object ? object->GetContainer() : nullptr;
    if (!factory) InternalError();
    factory->Remove(object);
  }
  objectsToRemoveAtTheEnd_.RemoveAll();
}

// Generic slots.

KyrFastRunStatus KyrSubdContextForFastRunExt::ComputeMultiPAD(int dimension,
                                                              unsigned char changeForbidsFastRun) {
  // The generic computation runs first, and the sharing mode is then set on the analyses found.
  // The status it returned is passed on unchanged.
  KyrFastRunStatus status =
      KyrContextForFastRunExt::ComputeMultiPAD(dimension, changeForbidsFastRun);
  if (KyrMultiPAD* analyses = GetMultiPAD())
    if (GetLevelToExecute() >= KyrOrxVersionLevel_Boolean_KeepSharedObjects)
      analyses->SetSharingMode(1);
  return status;
}

unsigned char KyrSubdContextForFastRunExt::IsAttributeManagementActive() { return 1; }

// Queries on the old run and the analyses.

bool KyrSubdContextForFastRunExt::FastJournalContainsSomething() const {
  return resultOldRun_ && resultOldRun_->Size() > 0;
}

int KyrSubdContextForFastRunExt::GetOriginBodyForOldResultFace(KyrCell* face) const {
  // The answer stays 0 when there is no table of origins or the face is null.
  int32_t body = 0;
  if (originBodyForOldResultFaces_ && face) originBodyForOldResultFaces_->LocateItem(face, &body);
  return body;
}

KyrOrxHashTableWithAssoc* KyrSubdContextForFastRunExt::GetDuplicateOuputObjectsWithAssoc(
    short operand) {
  if (operand != 1 && operand != 2) InternalError();
  KyrMultiPAD* analyses = GetMultiPAD();
  KyrPAD* analysis = analyses ? analyses->GetPAD(operand) : nullptr;
  return analysis ? analysis->GetDuplicateOuputObjectsWithAssoc() : nullptr;
}

bool KyrSubdContextForFastRunExt::WereDuplicationsMadeInKyrPAD() {
  KyrRawCollPV& analyses = GetPADs();
  bool made = false;
  for (int i = 1; i <= analyses.Size(); ++i) {
    auto* analysis = static_cast<KyrPAD*>(analyses[i]);
    if (!analysis) InternalError();
    // The loop goes on after a first duplication, so that a null analysis further along is still
    // reported.
    if (analysis->GetDuplicatedInputObjectsWithAssoc()) made = true;
  }
  return made;
}

// Appends the duplicate from each analysis that knows the object as an original, so nothing is
// added for an object that is not a topology or has no duplicate. A null analysis is skipped here,
// whereas WereDuplicationsMadeInKyrPAD treats it as an error.
void KyrSubdContextForFastRunExt::RetrieveUpToDateObjects(KyrIOrxObject* object,
                                                          KyrListPtrKyrIOrxObject& objects) {
  auto* topology = dynamic_cast<KyrTopology*>(object);
  if (!topology) return;
  KyrRawCollPV& analyses = GetPADs();
  for (int i = 1; i <= analyses.Size(); ++i) {
    auto* analysis = static_cast<KyrPAD*>(analyses[i]);
    if (!analysis || !analysis->IsOriginal(topology)) continue;
    if (KyrTopology* duplicate = analysis->GetDuplicate(topology)) objects.Append(duplicate);
  }
}
