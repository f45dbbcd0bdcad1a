#include "KyrSubdSmartManager.h"

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrOrxObject.h"
#include "KyrSoftwareConfiguration.h"

// Removes the implementation of `object` from the working factory when it lies in it.
void KyrSubdSmartManager::RemoveFromFactory(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  if (impl && impl->GetContainer() == factory_) factory_->Remove(impl);
}

KyrSubdSmartManager::KyrSubdSmartManager(KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration)
    : factory_(factory),
      configuration_(configuration),
      firstTable_(new KyrAdaptiveHashTable()),
      secondTable_(new KyrAdaptiveHashTable()),
      tolerance_(factory ? &factory->GetTolerance() : &KyrGetDefaultTolerance()) {
  if (configuration_) level_ = static_cast<short>(configuration_->GetOrxLevel(""));
  if (factory_) workingObject_ = factory_->CreateBody(0, "Unknown");
}

KyrSubdSmartManager::~KyrSubdSmartManager() {
  firstTable_->RemoveAll();
  secondTable_->RemoveAll();
  if (factory_) {
    if (workingObject_) RemoveFromFactory(workingObject_);
    for (int i = 1; i <= cells_.Size(); ++i) RemoveFromFactory(cells_[i]);
  }
  workingObject_ = nullptr;
  factory_ = nullptr;
  delete owned_;
  owned_ = nullptr;
  delete firstTable_;
  delete secondTable_;
}

void KyrSubdSmartManager::SetOwnedData(KyrSubdSmartData* data) {
  if (owned_ == data) return;
  delete owned_;
  owned_ = data;
}
