// The removal of skins that the operation drops: a skin leaving its only composite shell, a skin
// without sharing taken out of the subdivision after the healing of the volumes around it, the
// skins marked to be deleted that the selection drops together, and a list of skins removed
// with their faces.

#include <vector>

#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdIsolateGarbage.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVq_FREEZE.h"

namespace {

constexpr int kDeletionItem = 26;

}  // namespace

void KyrSubdIntersectionSkin::RemoveSingleComponent() {
  if (_Sharings.GetCount() != 1) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdComponentShell* component = _Sharings[0];
  if (!component) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdCompositeShell* owner = component->GetOwner();
  if (!owner) KyrSubdBlockThrowInternalError(0x2000d);
  RemoveComponentShell(component);
  owner->RemoveComponent(component);
  delete component;
  Isolate();
}

void KyrSubdIntersectionSkin::RemoveAfterHealing() {
  if (_Sharings.GetCount() != 0) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdIsolateGarbage* holder = KyrSubdSession::GetIsolateGarbage();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrOrxJournalList* journal = parameters ? parameters->_Journal : nullptr;
  const bool reporting = journal && parameters->_JournalMode == 1;

  bool mutual = false;
  if (_Duplicate && _Duplicate->GetDuplicate() == this) {
    _Duplicate->_Duplicate = nullptr;
    mutual = true;
  }
  for (int i = 0; i < _SharedFaces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = _SharedFaces[i];
    if (!IsLive(face)) KyrSubdBlockThrowInternalError(0x2000d);
    if (face->GetShared() != this && face->GetShared() != nullptr)
      KyrSubdBlockThrowInternalError(0x2000c);
    face->SetShared(nullptr);
    if (!mutual) face->SetOriVsShared(KyrSubdBooleanUnset);
    const KyrSubdBoolean modifiable = face->IsModifiable();
    if (modifiable == KyrSubdBooleanTrue) {
      if (!holder) KyrSubdBlockThrowInternalError(0x2000d);
      holder->GetOccurences().Add(face);
    } else if (modifiable == KyrSubdBooleanFalse) {
      KyrVqLocatedDomains* domains = face->GetDomains();
      for (int k = 0; domains && k < domains->Size(); ++k)
        if (KyrVqLoop* loop = (*domains)[k] ? (*domains)[k]->CastToLoop() : nullptr)
          loop->CleanTwin(KyrSubdBooleanFalse);
    } else {
      KyrSubdBlockThrowInternalError(0x2000d);
    }
    if (reporting && face->GetVqFace()) {
      KyrListPtrKyrIOrxObject olds;
      KyrListPtrKyrIOrxObject news;
      olds.Append(face->GetVqFace()->GetInterface());
      journal->Report(kDeletionItem, olds, news);
    }
  }
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = _Scar[i];
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
    edge->TakeOffScarIS(this);
    if (edge->GetTwinData()) edge->SetShared(nullptr);
  }
  _Scar.RemoveAllFrom(0);
  if (!holder) KyrSubdBlockThrowInternalError(0x2000d);
  holder->ReleaseAll();
}

// Each skin leaves every composite shell that shares it, its scar is released, the deletion of
// its faces goes to the session's journal and the skin to the engine's garbage; `skins` is
// emptied, its entries being gone. The faces stay
// where they are: what becomes of them is the business of the step that marked the skin.
void KyrSubdIntersectionSkin::DeleteSkins(KyrSubdArrayIntersectionSkinP& skins) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrOrxJournalList* journal = parameters ? parameters->_Journal : nullptr;
  for (int i = 0; i < skins.GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = skins[i];
    if (!IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdArrayComponentShellP& sharings = skin->GetSharings();
    while (sharings.GetCount() > 0) {
      KyrSubdComponentShell* component = sharings[sharings.GetCount() - 1];
      if (!component) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdCompositeShell* owner = component->GetOwner();
      skin->RemoveComponentShell(component);
      if (owner) owner->RemoveComponent(component);
      delete component;
    }
    skin->ReleaseScars(0, nullptr, nullptr);
    if (journal) {
      KyrListPtrKyrIOrxObject deleted;
      for (int k = 0; k < skin->_SharedFaces.GetCount(); ++k) {
        KyrSubdBoundingFace* face = skin->_SharedFaces[k];
        if (!IsLive(face)) KyrSubdBlockThrowInternalError(0x2000d);
        if (KyrVqFace* model = face->GetVqFace()) deleted.Append(model->GetInterface());
      }
      if (deleted.Size() > 0) journal->ReportDeletion(deleted);
    }
    skin->Isolate();
    KyrSubdOccurence* gone = skin;
    AddInGlobalGarbageCollectorOrDelete(gone);
  }
  skins.Reset();
}

namespace {

// The level from which a removal of skins keeps the faces of input bodies: no constant of its
// own is exported, so only a per-name override reaches it (32000, never, otherwise).
int ProtectInputsThreshold() {
  const int forced = Get_BOO_Versionning_OrxLevel("Boolean_ProtectInputs");
  return forced == -2 ? 32000 : forced;
}

}  // namespace

void KyrSubdIntersectionSkin::RemoveSkins(KyrSubdArrayIntersectionSkinP& skins) {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  KyrOrxJournalList* journal = parameters ? parameters->_Journal : nullptr;
  const bool protecting = level >= ProtectInputsThreshold();
  // Below the protection a frozen face is isolated like the others, which its frozen model face
  // refuses: the refusal comes before anything changes, as the model's own setters do.
  if (!protecting)
    for (int i = 0; i < skins.GetCount(); ++i) {
      KyrSubdIntersectionSkin* skin = skins[i];
      if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
      if (!IsLive(skin)) KyrSubdBlockThrowInternalError();
      for (int k = 0; k < skin->_SharedFaces.GetCount(); ++k) {
        KyrSubdBoundingFace* face = skin->_SharedFaces[k];
        KyrVqFace* model = face ? face->GetVqFace() : nullptr;
        if (model && KyrVq_FREEZE::IsRefused(model)) KyrVq_FREEZE::Error(model, "RemoveSkins");
      }
    }
  bool protectedFace = false;
  for (int i = 0; i < skins.GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = skins[i];
    if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
    if (!IsLive(skin)) KyrSubdBlockThrowInternalError();
    // 1. The component shells.
    KyrSubdArrayComponentShellP& sharings = skin->_Sharings;
    while (sharings.GetCount() > 0) {
      KyrSubdComponentShell* component = sharings[sharings.GetCount() - 1];
      if (!component) KyrSubdBlockThrowInternalError();
      KyrSubdCompositeShell* owner = component->GetOwner();
      if (!owner) KyrSubdBlockThrowInternalError();
      skin->RemoveComponentShell(component);
      owner->RemoveComponent(component);
      delete component;
    }
    // 2. The scar.
    skin->RelinkTwinsOfDoubledScars();
    skin->ReleaseScars(0, nullptr, nullptr);
    // 3. The faces, from a copy of the list: an isolated face leaves the skin's list.
    std::vector<KyrSubdBoundingFace*> faces;
    for (int k = 0; k < skin->_SharedFaces.GetCount(); ++k) faces.push_back(skin->_SharedFaces[k]);
    for (KyrSubdBoundingFace* face : faces) {
      if (!face) KyrSubdBlockThrowInternalError(0x2000d);
      if (!IsLive(face)) KyrSubdBlockThrowInternalError();
      KyrVqFace* model = face->GetVqFace();
      if (journal && model) {
        KyrListPtrKyrIOrxObject olds;
        KyrListPtrKyrIOrxObject news;
        olds.Append(model->GetInterface());
        journal->Report(kDeletionItem, olds, news);
      }
      if (model && model->IsFrozen() && protecting) {
        if (face->GetShared() == skin) face->SetShared(nullptr);
        protectedFace = true;
        continue;
      }
      face->Isolate();
      KyrSubdOccurence* collected = face;
      AddInGlobalGarbageCollectorOrDelete(collected);
    }
    // 4. The skin.
    KyrSubdOccurence* gone = skin;
    AddInGlobalGarbageCollectorOrDelete(gone);
  }
  if (protectedFace) KyrSubdBlockThrowInternalError();
}
