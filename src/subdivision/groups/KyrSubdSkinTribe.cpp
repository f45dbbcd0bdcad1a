/*
 * Gathers the skin groups that belong to one region of the result and tests whether together they
 * reproduce an input volume. Both fills start from the single group in groups_ and extend the list
 * until nothing new is reached, marking each group they take with the tribe. One goes from group
 * to volume to group, the other through skins, scars, shells and volume contents.
 * FindEquivalentVolume then examines the finished list and leaves its answer in equivalentVolume_,
 * which BuildLumps reads. It needs groups_ still filled, so it has to run before the positioning,
 * which empties that list.
 */
#include "KyrSubdSkinTribe.h"

#include "KyrAdaptiveHashTable.h"
#include "KyrCastCache.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdGroupRecords.h"
#include "KyrSubdGroupWalk.h"
#include "KyrSubdGroups_Owed.h"
#include "KyrSubdInterSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSkinGroup.h"
#include "KyrSubdVolume.h"
#include "KyrVqBody.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

KyrSubdSkinTribe::~KyrSubdSkinTribe() {
  groups_.RemoveAll();
  outerGroups_.RemoveAll();
  innerGroups_.RemoveAll();
  equivalentVolume_ = nullptr;
}

namespace {
// The selection test of the tribe's closure: every skin passes from the level on which the
// closure also walks through removed skins (the newest behaviour, the only one built).
bool PassesSelection(KyrSubdIntersectionSkin* skin) { return skin != nullptr; }

// The component shells of the composite shell of `shell`, or null.
KyrSubdArrayComponentShellP* ComponentsOf(KyrVqShell* shell) {
  KyrSubdCompositeShell* composite = shell ? shell->GetComposite() : nullptr;
  return composite ? &composite->GetComponents() : nullptr;
}
}  // namespace

// Closes the tribe over shared volumes. groups_ counts from 1 and is result and work list at once:
// its size is read again on each turn, so appended groups get their own turn. If a volume of group
// 1 lists two groups without a tribe, the loop goes on with i = 2 and i = 3.
void KyrSubdSkinTribe::Fill_V1() {
  if (groups_.Size() != 1 || !groups_[1]) KyrSubdBlockThrowInternalError();
  for (int i = 1; i <= groups_.Size(); ++i) {
    KyrOrxHashTable& volumes = groups_[i]->GetLinkedVolumes();
    for (int v = 0; v < volumes.Size(); ++v) {
      KyrSubdTrimVolumeEntry* entry = KyrSubdFindVolumeEntry(
          KyrSubdRegistryRoot(this), static_cast<KyrVqVolume*>(volumes.Get(v)));
      if (!entry) KyrSubdBlockThrowInternalError();
      KyrOrxHashTable& linked = entry->GetSet();
      for (int g = 0; g < linked.Size(); ++g) {
        auto* group = static_cast<KyrSubdSkinGroup*>(linked.Get(g));
        // Skipping groups that already have a tribe ends the walk when volumes lead back to groups
        // already taken. The starting group must carry its tribe beforehand, or a volume that
        // lists it would append it a second time.
        if (!group || group->GetTribe()) continue;
        group->SetTribe(this);
        groups_.Append(group);
      }
    }
  }
}

void KyrSubdSkinTribe::Fill_V2() {
  if (groups_.Size() != 1 || !groups_[1]) KyrSubdBlockThrowInternalError();
  KyrSubdTrimGarbage* root = KyrSubdRegistryRoot(this);
  // Two work lists that refuse duplicates, walked in insertion order.
  KyrOrxHashTable records(16);
  KyrOrxHashTable volumes(16);
  // Accepts a null skin, so callers can pass the result of a cast directly. A skin without a
  // record, or whose record has no volume, is not followed.
  auto addRecordOf = [&](KyrSubdIntersectionSkin* skin) {
    if (!PassesSelection(skin)) return;
    KyrSubdInterSkin* record = KyrSubdFindInterSkin(root, skin);
    if (record && record->GetVolume()) records.Insert(record);
  };
  for (KyrSubdInterSkin* record : groups_[1]->GetInterSkins())
    if (record) records.Insert(record);

  int doneRecords = 0;
  int doneVolumes = 0;
  // Each list can feed the other: a record adds volumes and further records, a volume adds the
  // records of its shells and contents. The loop therefore ends only when both counters have
  // caught up, and since duplicates are refused, cycles between volumes come to an end.
  while (doneRecords < records.Size() || doneVolumes < volumes.Size()) {
    for (; doneRecords < records.Size(); ++doneRecords) {
      auto* record = static_cast<KyrSubdInterSkin*>(records.Get(doneRecords));
      KyrSubdIntersectionSkin* skin = record->GetSkin();
      if (!skin) KyrSubdBlockThrowInternalError();
      if (record->GetVolume()) volumes.Insert(record->GetVolume());
      // Only a skin positioned on the other operand's boundary has a boundary support.
      if (skin->GetPosition() == KyrSubdPositionBoundary) {
        if (KyrSubdIntersectionSkin* support = skin->GetBoundarySupport()) {
          KyrSubdInterSkin* supportRecord = KyrSubdFindInterSkin(root, support);
          if (!supportRecord) KyrSubdBlockThrowInternalError();
          if (supportRecord->GetVolume()) volumes.Insert(supportRecord->GetVolume());
        }
      }
      KyrSubdOccurence* container = skin->GetContainer();
      if (container && container->CastToVolume() && container->GetClass())
        volumes.Insert(container->GetClass());
      KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
      for (int e = 0; e < scar.GetCount(); ++e) {
        if (!scar[e]) KyrSubdBlockThrowInternalError(0x2000d);
        if (!KyrSubdOccurence::IsLive(scar[e]) || !scar[e]->GetClass()) continue;
        auto* edge = static_cast<KyrVqEdge*>(scar[e]->GetClass());
        if (edge->GetSubdEdgesCount() < 1) continue;
        // The faces along the scar edge's model edge, each through the skin of its engine face.
        WalkThroughFaces(root, scar[e], [&](KyrSubdInterSkin* met, KyrSubdEdgeCurve*) {
          if (met && met->GetVolume() && PassesSelection(met->GetSkin())) records.Insert(met);
        });
      }
    }
    for (; doneVolumes < volumes.Size(); ++doneVolumes) {
      auto* volume = static_cast<KyrVqVolume*>(volumes.Get(doneVolumes));
      KyrSubdVolume* subdVolume = volume->GetSubdVolume();
      if (!subdVolume) KyrSubdBlockThrowInternalError();
      if (KyrVqLocatedDomains* domains = subdVolume->GetDomains()) {
        for (int d = 0; d < domains->Size(); ++d) {
          thread_local KyrCastCache<KyrVqShell, KyrVqDomain, 2> shells;
          KyrSubdArrayComponentShellP* components = ComponentsOf(shells.Cast((*domains)[d]));
          if (!components) continue;
          for (int c = 0; c < components->GetCount(); ++c) {
            KyrSubdComponentShell* component = (*components)[c];
            if (!component) KyrSubdBlockThrowInternalError(0x2000d);
            if (KyrSubdOccurence::IsLive(component->GetSkin())) addRecordOf(component->GetSkin());
          }
        }
      }
      if (KyrSubdArrayOccurenceP* contents = subdVolume->GetLowerDimContents()) {
        for (int c = 0; c < subdVolume->GetLowerDimContentsCount(); ++c) {
          KyrSubdOccurence* content = (*contents)[c];
          if (!content) KyrSubdBlockThrowInternalError(0x2000d);
          addRecordOf(content->CastToIntersectionSkin());
        }
      }
      // The confused volumes of a previous fast run would join here; no fast-run context
      // exists in this engine yet.
    }
  }
  // Groups are taken only after the closure is complete. A skin that is not kept still helped to
  // reach others, but it brings no group into the tribe.
  for (int r = 0; r < records.Size(); ++r) {
    auto* record = static_cast<KyrSubdInterSkin*>(records.Get(r));
    if (!record->GetSkin()) KyrSubdBlockThrowInternalError();
    KyrSubdSkinGroup* group = record->GetGroup();
    if (record->GetSkin()->GetAction() != KyrSubdPositionKeep || !group || group->GetTribe())
      continue;
    group->SetTribe(this);
    groups_.Append(group);
  }
}

// Returns the input volume that the groups reproduce, or null. The groups must all name the same
// volume, and each shell of that volume must still be whole: one component, whose skin has a
// record and is kept.
KyrVqVolume* KyrSubdSkinTribe::FindEquivalentVolume() {
  KyrVqVolume* candidate =
      groups_.Size() > 0 && groups_[1] ? groups_[1]->GetEquivalentVolume() : nullptr;
  for (int i = 2; candidate && i <= groups_.Size(); ++i)
    if (!groups_[i] || groups_[i]->GetEquivalentVolume() != candidate) candidate = nullptr;
  if (candidate) {
    KyrSubdVolume* subdVolume = candidate->GetSubdVolume();
    KyrVqLocatedDomains* domains = subdVolume ? subdVolume->GetDomains() : nullptr;
    if (!domains) candidate = nullptr;
    // The candidate is tested first in the condition, so a null domain list, which has just
    // cleared it, is not read.
    for (int d = 0; candidate && d < domains->Size(); ++d) {
      auto* shell = KyrCachedCast<KyrVqShell>((*domains)[d]);
      if (!shell) continue;
      KyrSubdArrayComponentShellP* components = ComponentsOf(shell);
      // More than one component means that the shell was split, so the volume cannot be handed
      // over as it stands. A shell without a composite shell is refused too.
      if (!components || components->GetCount() != 1 || !(*components)[0]) {
        candidate = nullptr;
        break;
      }
      KyrSubdIntersectionSkin* skin = (*components)[0]->GetSkin();
      if (!skin || !KyrSubdFindInterSkin(KyrSubdRegistryRoot(this), skin) ||
          skin->GetAction() != KyrSubdPositionKeep)
        candidate = nullptr;
    }
  }
  equivalentVolume_ = candidate;
  return candidate;
}
