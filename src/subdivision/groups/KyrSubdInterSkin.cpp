#include "KyrSubdInterSkin.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdGroupLevels.h"
#include "KyrSubdGroups_Owed.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSkinGroup.h"
#include "KyrSubdVolume.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

KyrSubdInterSkin::~KyrSubdInterSkin() {
  skin_ = nullptr;
  shell_ = nullptr;
  group_ = nullptr;
  volume_ = nullptr;
}

short KyrSubdInterSkin::SetOrigin(bool first, KyrVqShell* shell, KyrSubdVolume* volume) {
  if (!skin_ || !shell) KyrSubdBlockThrowInternalError();
  side_ = first ? 1 : -1;
  shell_ = shell;
  if (volume) volume_ = volume->GetVqVolume();
  location_ = shell->GetLocation(nullptr);
  return location_;
}

void KyrSubdInterSkin::SetGroup(KyrSubdSkinGroup* group) {
  if (group_) KyrSubdBlockThrowInternalError();
  group_ = group;
}

void KyrSubdInterSkin::JoinGroup(KyrSubdInterSkin* record) {
  if (!record || !group_ || record->group_) KyrSubdBlockThrowInternalError();
  record->group_ = group_;
  group_->GetInterSkins().Append(record);
}

KyrSubdSkinGroup* KyrSubdInterSkin::CreateSkinGroup(int operation) {
  const int level = KyrSubdGroupLevel("Orx_Versionning_Boolean_KyrFaceOrder");
  if (group_) KyrSubdBlockThrowInternalError();
  KyrSubdSkinGroup* group = KyrSubdTrimGarbage::CreateSkinGroup();
  if (!group) KyrSubdBlockThrowInternalError();
  group_ = group;
  group->GetInterSkins().Append(this);
  if (level < KyrOrxVersionLevel_Boolean_NewFillSkinGroup)
    group->Fill_V1(operation);
  else
    group->Fill_V2(operation);
  return group;
}

void KyrSubdInterSkin::LinkShellsAndVolumesToGroup() {
  const int level = KyrSubdGroupLevel("Orx_Versionning_Boolean_KyrFaceOrder");
  if (!group_) return;
  if (!skin_) KyrSubdBlockThrowInternalError();
  if (shell_) group_->GetInputShells().Append(shell_);
  if (!volume_) {
    LinkPositionVolumesToGroup(group_);
    return;
  }
  LinkVolumeToGroup(volume_, group_);
  if (level < KyrOrxVersionLevel_NewSkinGroupLinking) {
    LinkPositionVolumesToGroup(group_);
    return;
  }
  KYR_NOT_YET_BUILT("KyrSubdInterSkin::LinkShellsAndVolumesToGroup");
}

void KyrSubdInterSkin::LinkPositionVolumesToGroup(KyrSubdSkinGroup* group) {
  if (!skin_ || !group) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* container = skin_->GetContainer();
  if (container && container->CastToVolume()) {
    if (auto* volume = static_cast<KyrVqVolume*>(container->GetClass()))
      LinkVolumeToGroup(volume, group);
  }
  // Only a skin positioned on the other operand's boundary lies on a skin of the other operand.
  if (skin_->GetPosition() != KyrSubdPositionBoundary) return;
  if (KyrSubdIntersectionSkin* support = KyrSubdGroupsGetBoundarySupport(skin_)) {
    KyrSubdInterSkin* record = GetRoot()->FindInterSkin(support);
    if (!record) KyrSubdBlockThrowInternalError();
    if (record->GetVolume()) LinkVolumeToGroup(record->GetVolume(), group);
  }
}

void KyrSubdInterSkin::LinkVolumeToGroup(KyrVqVolume* volume, KyrSubdSkinGroup* group) {
  if (!group) KyrSubdBlockThrowInternalError();
  group->LinkToVolume(volume);
  // The confused volumes of a previous fast run would follow here; no fast-run context exists
  // in this engine yet, so there is nothing to link.
}

void KyrSubdInterSkin::CollectSkinsAroundVolume(KyrVqVolume*, KyrSubdArrayIntersectionSkinP&) {
  KYR_NOT_YET_BUILT("KyrSubdInterSkin::CollectSkinsAroundVolume");
}

void KyrSubdInterSkin::Dump(KyrOrxOutput&) { KYR_NOT_YET_BUILT("KyrSubdInterSkin::Dump"); }
