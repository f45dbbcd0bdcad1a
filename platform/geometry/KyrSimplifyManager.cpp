/*
 * Owns the associations, their table, the transformation and the clone extension of a
 * simplification, and looks up the image of an object in them. An association with an output
 * decides the image; otherwise ReadImage turns to the base clone manager, while SettledImage
 * answers null.
 */
#include "KyrSimplifyManager.h"

#include "KyrAssociation.h"
#include "KyrExtCloneManager.h"
#include "KyrMathTransformation.h"
#include "KyrOrxHashTableWithAssoc.h"

KyrSimplifyManager::KyrSimplifyManager(KyrSoftwareConfiguration* configuration)
    : KyrTransfoManager(KyrMathTransformation(), nullptr, kCopyType, configuration),
      associations_(new KyrOrxHashTableWithAssoc),
      extension_(new KyrExtCloneManager) {
  SetExtCloneManager(extension_);
}

KyrSimplifyManager::~KyrSimplifyManager() {
  delete transformation_;
  delete associations_;
  for (KyrAssociation* association : owned_) delete association;
  // The base part is destroyed after this body, so it must let go of the extension before the
  // delete.
  SetExtCloneManager(nullptr);
  delete extension_;
}

void KyrSimplifyManager::ReplaceAssociationTable(KyrOrxHashTableWithAssoc* table) {
  // Without this test, passing the current table would delete it and then keep the dangling
  // pointer.
  if (table == associations_) return;
  delete associations_;
  associations_ = table;
}

void KyrSimplifyManager::Own(KyrAssociation* association) {
  // Each entry is deleted once by the destructor, so an association must be handed over a single
  // time.
  if (association) owned_.push_back(association);
}

void KyrSimplifyManager::SetTransformation(KyrTransfoSimplify* transformation) {
  // Setting the same transformation again must not delete it.
  if (transformation == transformation_) return;
  delete transformation_;
  transformation_ = transformation;
}

KyrOrxObject* KyrSimplifyManager::ReadImage(KyrOrxObject* object) {
  // A settled association gives the image: the object's substitute, itself or its clone.
  if (associations_ && object) {
    if (auto* association = static_cast<KyrAssociation*>(associations_->LocateAssoc(object))) {
      if (association->GetOut()) return association->GetOut();
    }
  }
  return KyrCloneManager::ReadImage(object);
}

KyrOrxObject* KyrSimplifyManager::SettledImage(KyrOrxObject* object) {
  if (!associations_ || !object) return nullptr;
  auto* association = static_cast<KyrAssociation*>(associations_->LocateAssoc(object));
  return association ? association->GetOut() : nullptr;
}
