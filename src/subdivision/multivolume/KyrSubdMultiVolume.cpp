/*
 * Gives a multi-volume its identity, tear-down, box access, debug dump and switch to duplicated
 * contents. The functions share the volume, shell and wire arrays, whose objects are not owned
 * here, and two owned pointers, the box and the report journal. Tear-down goes through
 * DeleteFromArrays, which also decides which free shells leave the model. Duplication rewrites
 * array entries in place, so references taken from the arrays beforehand may no longer match them
 * afterwards. Inconsistent contents raise an engine error, while missing arguments and failed
 * duplicates give a null report and a null answer.
 */
#include "KyrSubdMultiVolume.h"

#include <cstring>

#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSkin.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrSubdVolume.h"
#include "KyrVqBody.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

KYR_SUBD_DEFINE_POOL(KyrSubdMultiVolume)

KyrSubdMultiVolume::KyrSubdMultiVolume() = default;

// The explicit qualification names the version that runs, since virtual dispatch in a destructor
// stops at this class. An earlier call to DeleteFromArrays does no harm, because it leaves its
// pointers null.
KyrSubdMultiVolume::~KyrSubdMultiVolume() { KyrSubdMultiVolume::DeleteFromArrays(); }

uint32_t KyrSubdMultiVolume::GetSubdType() const { return kMultiVolumeType; }

const char* KyrSubdMultiVolume::IsA() const { return "KyrSubdMultiVolume"; }

void KyrSubdMultiVolume::GetName(char* buffer, KyrSubdBoolean inLine) {
  if (!buffer) return;
  // The caller's buffer needs room for the longer name: 15 characters plus the terminator, 16
  // bytes.
  std::strcpy(buffer, inLine == KyrSubdBooleanTrue ? "MVOL" : "SubdMultiVolume");
}

KyrVqCell* KyrSubdMultiVolume::GetClass() const { return nullptr; }

KyrSubdOccurence* KyrSubdMultiVolume::RetrieveConfusedOccurence() { return nullptr; }

KyrSubdBoolean KyrSubdMultiVolume::IsMV() const { return KyrSubdBooleanTrue; }

KyrSubdBoolean KyrSubdMultiVolume::IsTouched() { return KyrSubdBooleanTrue; }

KyrSubdBoolean KyrSubdMultiVolume::IsModifiable() { return KyrSubdBooleanTrue; }

namespace {

// Whether `shell` is a domain of the body that the session's operation builds.
bool HeldByTheResult(KyrVqShell* shell) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  // Without session parameters or a result body nothing can be held, so the answer is false and
  // the shell stays a candidate for removal.
  KyrVqBody* result = parameters ? parameters->_ContainerBody : nullptr;
  if (!result) return false;
  KyrVqLocatedDomains* domains = result->GetDomains();
  const int count = domains ? domains->Size() : 0;
  // GetDomainImpl counts from 1, hence the inclusive upper bound.
  for (int i = 1; i <= count; ++i)
    if (result->GetDomainImpl(i) == shell) return true;
  return false;
}

}  // namespace

// Inside a boolean run the free shells that nothing else holds leave the model with the
// multi-volume; a frozen shell belongs to an input body and stays, and so does a free shell
// that the operation handed to its result body (a sewn skin that closes a free shell, say):
// the result holds it, and removing it would leave the result a removed shell.
void KyrSubdMultiVolume::DeleteFromArrays() {
  // Outside a boolean session the shells are left untouched in the array and in the model; only
  // the box, journal and body pointer below are cleared.
  if (KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue && _Shells.GetCount() > 0) {
    int i = 0;
    // The index advances only past a kept shell, because a removal brings the next entry to the
    // same index. With null, a frozen shell and a removable one, index 0 drops the null, then
    // keeps the frozen shell, and index 1 drops the last.
    while (i < _Shells.GetCount()) {
      KyrVqShell* shell = _Shells[i];
      if (!shell) {
        _Shells.RemoveByIndex(i);
        continue;
      }
      // The scan of the result's domains comes last, so it runs only for shells with no federator
      // that are not frozen.
      if (!shell->GetFederator() && !shell->IsFrozen() && !HeldByTheResult(shell)) {
        if (KyrOrxContainer* container = shell->GetContainer()) container->Remove(shell);
        _Shells.RemoveByIndex(i);
        continue;
      }
      ++i;
    }
  }
  delete _Box;
  _Box = nullptr;
  delete _ReportJournal;
  _ReportJournal = nullptr;
  // The source body is only referenced, so it is forgotten and not deleted.
  _SingleOriginalVqBody = nullptr;
}

void KyrSubdMultiVolume::SetReportJournal(KyrOrxJournalList* journal) {
  // Handing over the journal already held must do nothing: the delete below would otherwise leave
  // the member pointing to a destroyed object.
  if (journal == _ReportJournal) return;
  delete _ReportJournal;
  _ReportJournal = journal;
}

KyrSubdBoundingBox* KyrSubdMultiVolume::CalculateBoxOnSupport() {
  if (!_Box) KyrSubdBlockThrowInternalError(0x2000d);
  return _Box;
}

void KyrSubdMultiVolume::GetMathBox(KyrMathBox& box) {
  // No null test is needed on this pointer, as a missing box has already raised an error.
  KyrSubdBoundingBox* own = CalculateBoxOnSupport();
  KyrSubdBoundingBoxXYZ* xyz = own->GetBoxXYZ();
  if (!xyz) KyrSubdBlockThrowInternalError(0x2000d);
  box = xyz->GetBox();
}

namespace {

// Dumps the composite shell of `shell`; a shell without one is an inconsistency.
void DumpCompositeOf(KyrVqShell* shell) {
  if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
  if (!shell->GetComposite()) KyrSubdBlockThrowInternalError(0x2000d);
  shell->GetComposite()->Dump();
}

}  // namespace

void KyrSubdMultiVolume::DumpComposite() {
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = _Volumes[i];
    if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqLocatedDomains* domains = volume->GetDomains();
    const int count = domains ? domains->Size() : 0;
    for (int j = 0; j < count; ++j) {
      KyrVqDomain* domain = (*domains)[j];
      // Domains that are null or not shells are skipped here, whereas a null free shell in the
      // loop below raises an error.
      if (KyrVqShell* shell = domain ? domain->CastToShell() : nullptr) DumpCompositeOf(shell);
    }
  }
  for (int i = 0; i < _Shells.GetCount(); ++i) DumpCompositeOf(_Shells[i]);
}

// The volumes, then the shells, then the wires: each entry stays or is replaced by its
// duplicate. A shell in a skin leaves the skin for the time of its duplication and its duplicate
// takes its place there with the same orientation.
KyrSubdOccurence* KyrSubdMultiVolume::duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                                                KyrVqduplicateManager* manager) {
  // Arguments are tested before the session, so a null target or manager answers null even when no
  // session parameters exist.
  if (!target || !manager) {
    KyrOrxnull();
    return nullptr;
  }
  if (!KyrSubdSession::GetParameters()) KyrSubdBlockThrowInternalError();

  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  const int level =
      parameters->_SoftwareConfiguration
          ? parameters->_SoftwareConfiguration->GetOrxLevel("Compatible_TouchVols_WithBBoxInter")
          : KyrSoftwareConfiguration::GetCurrentLevel();
  static KyrReadOnce<int> kTouchVolsLevelOnce;
  const int kTouchVolsLevel = kTouchVolsLevelOnce.Get([] {
    // A forced level of -2 selects the built-in constant; any other value, such as 5, becomes the
    // threshold itself.
    const int forced = Get_BOO_Versionning_OrxLevel("Compatible_TouchVols_WithBBoxInter");
    return forced == -2 ? KyrOrxVersionLevel_Compatible_TouchVols_WithBBoxInter : forced;
  });
  KyrOrxJournalList* journal = parameters->_JournalMode == 1 ? parameters->_Journal : nullptr;
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = _Volumes[i];
    if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqVolume* vqVolume = volume->GetVqVolume();
    if (!vqVolume) {
      KyrOrxnull();
      return nullptr;
    }
    const KyrSubdBoolean active = volume->HasActiveContents(1);
    // A volume without active contents is normally shared. From the threshold level on, a touched
    // model volume is still treated: with threshold 5, level 5 goes on to the duplication test and
    // level 4 shares it.
    if (active != KyrSubdBooleanTrue && !(level >= kTouchVolsLevel && vqVolume->IsTouched())) {
      if (active != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
      vqVolume->EnsureInverseCache(target, "duplicate", 0);
      continue;
    }
    const KyrSubdBoolean modifiable = volume->IsModifiable();
    // A modifiable volume can be changed directly and keeps its entry; only an unmodifiable one
    // needs a copy.
    if (modifiable == KyrSubdBooleanTrue) continue;
    if (modifiable != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError(0x20006);
    KyrSubdOccurence* made = volume->duplicate(target, smart, manager);
    KyrSubdVolume* copy = made ? made->CastToVolume() : nullptr;
    if (!copy || !copy->GetVqVolume()) {
      KyrOrxnull();
      return nullptr;
    }
    if (journal) {
      KyrListPtrKyrIOrxObject sources;
      KyrListPtrKyrIOrxObject results;
      sources.Append(vqVolume->GetInterface());
      results.Append(copy->GetVqVolume()->GetInterface());
      journal->Report(23, sources, results);
    }
    // Entries are replaced as the loop advances, so a null answer further on leaves earlier
    // entries already pointing to their duplicates.
    _Volumes[i] = copy;
  }

  for (int i = 0; i < _Shells.GetCount(); ++i) {
    KyrVqShell* shell = _Shells[i];
    if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
    if (!shell->IsTouched()) {
      shell->EnsureInverseCache(target, "duplicate", 0);
      continue;
    }
    // A touched shell that is not frozen is kept as it is, without a copy.
    if (!shell->IsFrozen()) continue;
    KyrSubdUpperDimContainer* federator = shell->GetFederator();
    // The federator may be something other than a skin, so its type is checked before the static
    // cast.
    KyrSubdSkin* skin =
        federator && KyrSubdOccurence::IsSubdTypeOf(federator->GetSubdType(), kSkinType)
            ? static_cast<KyrSubdSkin*>(federator)
            : nullptr;
    // Read before RemoveShell breaks the link to the skin. The value 2 stands for no skin and is
    // then never passed on.
    const short orientation = static_cast<short>(skin ? shell->GetOriVsFederator() : 2);
    // The skin's reference may be the last one on the shell: it is held until duplicated.
    shell->AddRef();
    if (skin) skin->RemoveShell(shell);
    KyrVqTopology* made = shell->duplicate(target, smart, manager);
    shell->Release();
    KyrVqShell* copy = made && made->CastToDomain(2, 3) ? made->CastToShell() : nullptr;
    if (!copy) {
      KyrOrxnull();
      return nullptr;
    }
    if (skin) skin->SetShell(copy, orientation);
    _Shells[i] = copy;
  }

  for (int i = 0; i < _Wires.GetCount(); ++i) {
    KyrVqWire* wire = _Wires[i];
    if (!wire) KyrSubdBlockThrowInternalError(0x2000d);
    // Unlike untouched shells, wires that are kept get no inverse cache. Isolated vertices are not
    // visited at all.
    if (!wire->IsTouched() || !wire->IsFrozen()) continue;
    KyrVqTopology* made = wire->duplicate(target, smart, manager);
    KyrVqWire* copy = made && made->CastToDomain(1, 3) ? made->CastToWire() : nullptr;
    if (!copy) {
      KyrOrxnull();
      return nullptr;
    }
    _Wires[i] = copy;
  }
  return this;
}
