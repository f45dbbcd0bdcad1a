/*
 * Grows a skin group from the one inter-skin it starts with, derives its outer or inner state, and
 * links it to input volumes and to a tribe. The inter-skins do the spreading themselves by adding
 * records to the group's list. Fill_V2 also sums the scar edges, and that total later tells
 * GetEquivalentVolume whether the group is an uncut input volume.
 */
#include "KyrSubdSkinGroup.h"

#include "KyrAdaptiveHashTable.h"
#include "KyrCellHashTable.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdGroupLevels.h"
#include "KyrSubdGroupRecords.h"
#include "KyrSubdInterSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSkinTribe.h"

// Only the four tables are deleted. shell_ and volume_ are merely forgotten, so what the group
// built in the body outlives it.
KyrSubdSkinGroup::~KyrSubdSkinGroup() {
  interSkins_.RemoveAll();
  containers_.RemoveAll();
  innerGroups_.RemoveAll();
  inputShells_.RemoveAll();
  linkedVolumes_.RemoveAll();
  delete simplificationEdges_;
  simplificationEdges_ = nullptr;
  delete freeScarEdges_;
  freeScarEdges_ = nullptr;
  delete knownContainers_;
  knownContainers_ = nullptr;
  delete knownNonContainers_;
  knownNonContainers_ = nullptr;
  directContainer_ = nullptr;
  shell_ = nullptr;
  volume_ = nullptr;
  tribe_ = nullptr;
}

namespace {
// The scar edges and scar edge curves of `record`'s skin, as the group counts them.
uint32_t ScarCountOf(KyrSubdInterSkin* record) {
  KyrSubdIntersectionSkin* skin = record->GetSkin();
  if (!skin) return 0;
  uint32_t count = static_cast<uint32_t>(skin->GetScar().GetCount());
  // The extra curves are optional. A lone record with 3 scar edges and 2 extra curves gives 5, and
  // BuildSimplificationTables then asks for tables of size 10.
  if (KyrSubdArrayEdgeCurveP* curves = skin->GetAddEdgToSimplify())
    count += static_cast<uint32_t>(curves->GetCount());
  return count;
}
}  // namespace

void KyrSubdSkinGroup::Fill_V1(int operation) {
  if (interSkins_.Size() != 1) KyrSubdBlockThrowInternalError();
  // The list grows while it is walked: every record that joins is visited too.
  for (int i = 1; i <= interSkins_.Size(); ++i) {
    KyrSubdInterSkin* record = interSkins_[i];
    if (!record || !record->GetVolume()) continue;
    record->LinkShellsAndVolumesToGroup();
    record->PropagateGroupOverScars(operation);
  }
}

void KyrSubdSkinGroup::Fill_V2(int operation) {
  if (interSkins_.Size() != 1) KyrSubdBlockThrowInternalError();
  // Neighbours come first: this pass also visits the records it gains, so the scar pass below
  // starts from the whole neighbourhood.
  for (int i = 1; i <= interSkins_.Size(); ++i) {
    KyrSubdInterSkin* record = interSkins_[i];
    if (record && record->GetVolume()) record->PropagateGroupToUniqueNeighbours(operation);
  }
  for (int i = 1; i <= interSkins_.Size(); ++i) {
    KyrSubdInterSkin* record = interSkins_[i];
    if (record && record->GetVolume()) record->CloseGroupOverScars(operation);
  }
  const int level = KyrSubdGroupLevel("Orx_Versionning_Boolean_KyrFaceOrder");
  // Runs after both spreading passes, so the scar total covers the records they added. Records
  // without a volume are skipped above but counted here.
  for (int i = 1; i <= interSkins_.Size(); ++i) {
    KyrSubdInterSkin* record = interSkins_[i];
    if (!record) continue;
    if (level >= KyrOrxVersionLevel_Boolean_NewFillSkinTribe) {
      if (record->GetShell()) inputShells_.Append(record->GetShell());
    } else {
      record->LinkShellsAndVolumesToGroup();
    }
    scarEdgeCount_ += ScarCountOf(record);
  }
}

// Starts from a default state and flips it at the first inter-skin that contradicts it, so list
// order does not matter. An unknown operation leaves state_ untouched.
void KyrSubdSkinGroup::ComputeState(int operation) {
  int32_t start = 0;
  switch (operation) {
    case 1:
      start = 1;
      break;
    case 0:
      start = -1;
      break;
    case 2:
      start = -1;
      break;
    case 3:
      state_ = 1;
      return;
    default:
      return;
  }
  state_ = start;
  for (KyrSubdInterSkin* record : interSkins_) {
    if (!record) continue;
    const short location = record->GetLocation();
    bool change = false;
    // For a difference the side chooses the location that flips: side -1 with location -1 turns
    // the state from -1 to 1, while side 1 with location -1 leaves it.
    if (operation == 1)
      change = location == -1;
    else if (operation == 0)
      change = location == 1;
    else
      change =
          (record->GetSide() == 1 && location == 1) || (record->GetSide() == -1 && location == -1);
    if (change) {
      state_ = -start;
      return;
    }
  }
}

void KyrSubdSkinGroup::LinkToVolume(KyrVqVolume* volume) {
  if (!volume) KyrSubdBlockThrowInternalError();
  linkedVolumes_.Insert(volume);
  // The link is kept at both ends, so the volume must already have a registry entry.
  KyrSubdTrimVolumeEntry* entry = KyrSubdFindVolumeEntry(KyrSubdRegistryRoot(this), volume);
  if (!entry) KyrSubdBlockThrowInternalError();
  entry->GetSet().Insert(this);
}

KyrVqVolume* KyrSubdSkinGroup::GetEquivalentVolume() const {
  // scarEdgeCount_ starts at 0, so the answer means something only after the scars have been
  // counted.
  if (scarEdgeCount_ != 0 || interSkins_.Size() != 1 || !interSkins_[1]) return nullptr;
  return interSkins_[1]->GetVolume();
}

KyrSubdSkinTribe* KyrSubdSkinGroup::CreateTribe() {
  KyrSubdSkinTribe* tribe = CreateSkinTribe();
  if (!tribe) KyrSubdBlockThrowInternalError();
  // Both directions are linked before the filling, so the tribe's Fill methods already find this
  // group in its list.
  tribe_ = tribe;
  tribe->GetGroups().Append(this);
  // Fill_V2 tests the same level, which keeps group and tribe on matching filling rules.
  if (KyrSubdGroupLevel("Orx_Versionning_Boolean_KyrFaceOrder") >=
      KyrOrxVersionLevel_Boolean_NewFillSkinTribe)
    tribe->Fill_V2();
  else
    tribe->Fill_V1();
  return tribe;
}

void KyrSubdSkinGroup::Dump(KyrOrxOutput& output) {
  output << "\n";
  output << "   "
         << "SkinGroup " << GetSerialNumber() << " composed of IntersectionSkins: ";
  for (KyrSubdInterSkin* record : interSkins_) {
    if (record && record->GetSkin()) output << record->GetSkin()->GetNumber() << " ";
  }
  output << "\n";
}
