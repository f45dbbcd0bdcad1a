/*
 * Keeps what is known of one intersection skin's origin and ties its skin group to the input
 * shells and volumes around it. SetOrigin comes first, since the linking reads the shell and
 * volume it stores; the group is then made here or received from another record. Linking goes from
 * the skin to its own volume, to the volume that contains it and to the volume of the skin it lies
 * on, finding other records through the shared registry. Group membership is held on both sides,
 * in the record's pointer and in the group's array, and JoinGroup and CreateSkinGroup update the
 * two together.
 */
#include "KyrSubdInterSkin.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGroupLevels.h"
#include "KyrSubdGroupRecords.h"
#include "KyrSubdGroups_Owed.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSkinGroup.h"
#include "KyrSubdVolume.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

// A null entry of an engine array walked by a record: the engine's internal error under the
// record's source and the place of the walk.
[[noreturn]] void NullEntry(int line) {
  throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdInterSkin", line);
}

}  // namespace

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
  // Without a volume the stored one is left as it was, null by default, and the linking then
  // treats the skin as coming from a free shell.
  if (volume) volume_ = volume->GetVqVolume();
  location_ = shell->GetLocation(nullptr);
  return location_;
}

void KyrSubdInterSkin::SetGroup(KyrSubdSkinGroup* group) {
  // Replacing a group would leave this record listed in the old one. Unlike JoinGroup, this method
  // sets only the pointer and does not add the record to the group's array.
  if (group_) KyrSubdBlockThrowInternalError();
  group_ = group;
}

void KyrSubdInterSkin::JoinGroup(KyrSubdInterSkin* record) {
  // The group passes from this record to the other, so this one must have a group and the other
  // must not; that also keeps a record from being listed twice.
  if (!record || !group_ || record->group_) KyrSubdBlockThrowInternalError();
  record->group_ = group_;
  group_->GetInterSkins().Append(record);
}

KyrSubdSkinGroup* KyrSubdInterSkin::CreateSkinGroup(int operation) {
  const int level = KyrSubdGroupLevel("Orx_Versionning_Boolean_KyrFaceOrder");
  if (group_) KyrSubdBlockThrowInternalError();
  KyrSubdSkinGroup* group = KyrSubdTrimGarbage::CreateSkinGroup();
  if (!group) KyrSubdBlockThrowInternalError();
  // Pointer and array are set before the fill because the propagation methods raise an error on a
  // record without a group.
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
  // A record that joined no group has nothing to link, which is a normal case and not an error.
  if (!group_) return;
  if (!skin_) KyrSubdBlockThrowInternalError();
  if (shell_) group_->GetInputShells().Append(shell_);
  if (!volume_) {
    LinkPositionVolumesToGroup(group_);
    return;
  }
  LinkVolumeToGroup(volume_, group_);
  // Below this level only the skin's own position counts. From it on, the positions of the other
  // skins around the same volume are followed too.
  if (level < KyrOrxVersionLevel_NewSkinGroupLinking) {
    LinkPositionVolumesToGroup(group_);
    return;
  }
  KyrSubdArrayIntersectionSkinP skins(4);
  CollectSkinsAroundVolume(volume_, skins);
  for (int i = 0; i < skins.GetCount(); ++i) {
    if (!skins[i]) NullEntry(827);
    // The own skin is left out here because its position volumes are linked once, after the loop,
    // behind those of the other skins.
    if (skins[i] == skin_) continue;
    KyrSubdInterSkin* record = KyrSubdFindInterSkin(KyrSubdRegistryRoot(this), skins[i]);
    // Each skin found around the volume must have been recorded before the linking starts; a
    // missing record stops it.
    if (!record) KyrSubdBlockThrowInternalError();
    record->LinkPositionVolumesToGroup(group_);
  }
  LinkPositionVolumesToGroup(group_);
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
  if (KyrSubdIntersectionSkin* support = skin_->GetBoundarySupport()) {
    KyrSubdInterSkin* record = KyrSubdFindInterSkin(KyrSubdRegistryRoot(this), support);
    if (!record) KyrSubdBlockThrowInternalError();
    // A support skin from a free shell has no volume, so it adds no link.
    if (record->GetVolume()) LinkVolumeToGroup(record->GetVolume(), group);
  }
}

// The volume is not tested here; the callers in this class do so before the call. Outside a fast
// run only the volume itself is linked.
void KyrSubdInterSkin::LinkVolumeToGroup(KyrVqVolume* volume, KyrSubdSkinGroup* group) {
  if (!group) KyrSubdBlockThrowInternalError();
  group->LinkToVolume(volume);
  // In a fast run, the volumes confused with this one in the previous run bound the same
  // result volume: they join the group too.
  KyrSubdContextForFastRunExt* fastRun =
      KyrSubdContextForFastRunExt::SafeGetContextFromParameters(true, false);
  if (!fastRun) return;
  KyrListPtrOf<KyrVqVolume> confused;
  fastRun->GetConfusedVolumesAssociations(volume, confused);
  for (KyrVqVolume* other : confused)
    if (other) group->LinkToVolume(other);
}

void KyrSubdInterSkin::CollectSkinsAroundVolume(KyrVqVolume* volume,
                                                KyrSubdArrayIntersectionSkinP& skins) {
  KyrSubdVolume* subdVolume = volume ? volume->GetSubdVolume() : nullptr;
  if (!subdVolume) KyrSubdBlockThrowInternalError();
  KyrVqLocatedDomains* domains = subdVolume->GetDomains();
  if (!domains) return;
  for (int d = 0; d < domains->Size(); ++d) {
    // A domain that is not a shell, or a shell without a composite, is passed over. A null
    // component is an error, while a component without a skin simply adds nothing.
    auto* shell = dynamic_cast<KyrVqShell*>((*domains)[d]);
    KyrSubdCompositeShell* composite = shell ? shell->GetComposite() : nullptr;
    if (!composite) continue;
    KyrSubdArrayComponentShellP& components = composite->GetComponents();
    for (int c = 0; c < components.GetCount(); ++c) {
      if (!components[c]) NullEntry(780);
      if (KyrSubdIntersectionSkin* skin = components[c]->GetSkin()) skins.Add(skin);
    }
  }
}

// Meant for a record whose origin is set: a side still at 2 prints as SECOND body and a location
// still at 10 as INNER.
void KyrSubdInterSkin::Dump(KyrOrxOutput& output) {
  if (!skin_) KyrSubdBlockThrowInternalError();
  output << "\n";
  output << "   "
         << "KyrSubdIntersectionSkin Id = " << skin_->GetNumber() << " coming from "
         << (side_ == 1 ? "FIRST body" : "SECOND body") << "\n";
  if (shell_ && volume_) {
    output << "   "
           << "originating VOLUME (OrxTag " << static_cast<unsigned>(volume_->GetTag()) << ")"
           << "\n";
    output << "   "
           << "originating SHELL (OrxTag " << static_cast<unsigned>(shell_->GetTag()) << ")"
           << "\n";
  }
  output << "   " << (location_ == 1 ? "location OUTER" : "location INNER") << "\n";
  // The support is asked for only in the boundary position, the one case where the skin can lie on
  // a skin of the other operand.
  KyrSubdIntersectionSkin* support = skin_->GetPosition() == KyrSubdPositionBoundary
                                         ? skin_->GetBoundarySupport()
                                         : nullptr;
  KyrSubdOccurence* container = skin_->GetContainer();
  KyrVqCell* containing = container && container->CastToVolume() ? container->GetClass() : nullptr;
  if (support) {
    // Lying on a boundary and lying inside a volume exclude each other, so finding both is an
    // impossible state.
    if (containing) KyrSubdBlockThrowInternalError();
    KyrSubdInterSkin* record = KyrSubdFindInterSkin(KyrSubdRegistryRoot(this), support);
    if (!record) KyrSubdBlockThrowInternalError();
    output << "   "
           << "position BOUNDARY with respect to InterSkin " << record->GetSerialNumber() << "\n";
  } else if (containing) {
    output << "   "
           << "position IN with respect to volume (OrxTag "
           << static_cast<unsigned>(containing->GetTag()) << ") of other body"
           << "\n";
  } else {
    output << "   "
           << "position OUT with respect to volumes of other body"
           << "\n";
  }
  KyrSubdArrayBoundingFaceP& faces = skin_->GetSharedFaces();
  output << "   " << faces.GetCount() << " FACES : (OrxTags) ";
  for (int i = 0; i < faces.GetCount(); ++i) {
    if (!faces[i]) NullEntry(941);
    KyrVqCell* face = faces[i]->GetClass();
    // A face without a model cell prints tag 0, so the number of tags still agrees with the count
    // printed before them.
    output << static_cast<unsigned>(face ? face->GetTag() : 0) << " ";
  }
  output << "\n";
  KyrSubdArrayEdgeCurveP& scar = skin_->GetScar();
  output << "   " << scar.GetCount() << " SCAREDGES : (OrxTags) ";
  for (int i = 0; i < scar.GetCount(); ++i) {
    if (!scar[i]) NullEntry(953);
    KyrVqCell* edge = scar[i]->GetClass();
    output << static_cast<unsigned>(edge ? edge->GetTag() : 0) << " ";
  }
  output << "\n";
  if (group_)
    output << "   "
           << "It belongs to SkinGroup : " << group_->GetSerialNumber() << "\n";
  if (skin_->GetAction() == KyrSubdPositionKeep)
    output << "   "
           << "KEEP"
           << "\n";
  if (skin_->GetAction() == KyrSubdPositionRemove)
    output << "   "
           << "REMOVE"
           << "\n";
}
