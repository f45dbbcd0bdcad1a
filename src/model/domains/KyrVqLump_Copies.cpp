// Duplication, copy and move of a lump. The lump holds no geometry: each of these rebuilds its
// list of volumes from what stands for the volumes in the target.

#include <vector>

#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrIOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdVolume.h"
#include "KyrTransfoManager.h"
#include "KyrVqBody.h"
#include "KyrVqCopiesShared.h"
#include "KyrVqLump.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVolume.h"
#include "KyrVqduplicateManager.h"

namespace {
// What stands for `volume` in the duplication: the volume made by its engine volume when it is
// touched; itself without smart duplicator; the duplicator's record otherwise. Null after a null
// report when that cannot be found.
KyrVqVolume* DuplicateOfVolume(KyrVqVolume* volume, KyrVqBody* target,
                               KyrVqSmartBodyDuplicator* smart, KyrVqduplicateManager* manager) {
  if (volume->IsTouched()) {
    KyrSubdVolume* subdVolume = volume->GetSubdVolume();
    if (!KyrSubdOccurence::IsLive(subdVolume)) {
      KyrOrxnull();
      return nullptr;
    }
    KyrSubdOccurence* made = subdVolume->duplicate(target, smart, manager);
    KyrVqCell* cell = KyrSubdOccurence::IsLive(made) ? made->GetClass() : nullptr;
    KyrVqVolume* copy = cell ? cell->CastToVolume() : nullptr;
    if (!copy) KyrOrxnull();
    return copy;
  }
  if (!smart) return volume;
  KyrVqTopology* next = smart->FindNext(volume);
  KyrVqVolume* copy = next ? next->CastToVolume() : nullptr;
  if (!copy) KyrOrxnull();
  return copy;
}
}  // namespace

KyrVqTopology* KyrVqLump::duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                                    KyrVqduplicateManager* manager) {
  if (!target || !manager) {
    KyrOrxnull();
    return nullptr;
  }
  KyrVqLump* result = this;
  if (IsFrozen()) {
    result = target->CreateLumpInContainer();
    if (!result) {
      KyrOrxnull();
      return nullptr;
    }
    if (smart) smart->LogDuplication(this, result);
  }

  std::vector<KyrCell*> toRemove;
  std::vector<KyrCell*> toAdd;
  for (int i = 1; i <= GetNbCellUses(); ++i) {
    KyrVqCell* cell = GetCellImpl(i);
    KyrVqVolume* volume = cell ? cell->CastToVolume() : nullptr;
    if (!volume) {
      KyrOrxnull();
      return nullptr;
    }
    if (!volume->IsTouched() && !smart) {
      if (result != this) result->AddCellImpl(volume, 1);
      continue;
    }
    KyrVqVolume* copy = DuplicateOfVolume(volume, target, smart, manager);
    if (!copy) return nullptr;
    if (result != this) {
      result->AddCellImpl(copy, 1);
    } else if (copy != volume) {
      toRemove.push_back(static_cast<KyrCell*>(volume->GetInterface()));
      toAdd.push_back(static_cast<KyrCell*>(copy->GetInterface()));
    }
  }

  if (result == this) {
    if (toRemove.size() != toAdd.size()) KyrSubdBlockThrowInternalError();
    for (KyrCell* old : toRemove) RemoveCell(old, 1);
    for (KyrCell* made : toAdd) AddCell(made, 1);
    return this;
  }
  if (!toRemove.empty() || !toAdd.empty()) KyrSubdBlockThrowInternalError();
  if (!smart || smart->TransferTouch()) result->SetTouched(IsTouched());
  SetTouched(false);
  manager->AddAssociation(this, result);
  return result;
}

namespace {
// The links that a lump's copy only looks up are its volumes: the clone and transformation
// managers image them before they ask the lump for its own image, so that a body copied or moved
// whole keeps every volume of its lumps (a copy asked of the lump directly still keeps only the
// volumes that already have an image).
void LumpVolumesFirst(const KyrOrxObject* object, std::vector<KyrOrxObject*>& links) {
  KyrVqTopology* topology = object ? object->CastToKyrVqTopology() : nullptr;
  KyrVqLump* lump = topology ? topology->CastToLump() : nullptr;
  if (!lump) return;
  for (int index = 1; index <= lump->GetNbVolumes(); ++index)
    links.push_back(lump->GetCellImpl(index));
}

// Installed when the model is loaded: the lump's own file is linked wherever lumps are made.
[[maybe_unused]] const bool gLumpVolumesFirstInstalled =
    (KyrCloneManager::SetLinksFirstQuery(&LumpVolumesFirst), true);
}  // namespace

KyrIOrxObject* KyrVqLump::Clone(KyrCloneManager& manager) {
  KyrVqLump* copy = KyrVqCloneDomainCreate(*this, manager, &KyrVqTopology::CastToLump);
  if (!copy) return nullptr;
  copy->Reserve(count_);

  for (int i = 0; i < count_; ++i) {
    if (!volumes_[i]) {
      KyrOrxnull();
      return nullptr;
    }
    KyrIOrxObject* image = manager.ReadImage(volumes_[i]->GetInterface());
    if (!image) continue;
    KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(image);
    if (!volume) {
      KyrOrxnull();
      return nullptr;
    }
    copy->AddCellImpl(volume, 1);
  }
  return copy->GetInterface();
}

// A volume that the manager has no image of stays in the lump.
void KyrVqLump::Move3D(KyrTransfoManager& manager) {
  std::vector<KyrCell*> moved;
  std::vector<KyrCell*> images;
  for (int i = 0; i < count_; ++i) {
    if (!volumes_[i]) {
      KyrOrxnull();
      continue;
    }
    KyrIOrxObject* itf = volumes_[i]->GetInterface();
    KyrIOrxObject* image = manager.ReadImage(itf);
    if (!image || image == itf) continue;
    moved.push_back(static_cast<KyrCell*>(itf));
    images.push_back(static_cast<KyrCell*>(image));
  }
  for (KyrCell* volume : moved) RemoveCell(volume, 0);
  for (KyrCell* image : images) AddCell(image, 2);
}
