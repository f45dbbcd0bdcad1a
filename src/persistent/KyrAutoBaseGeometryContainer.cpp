/*
 * Colours debugging geometry and removes it from its factory, at the latest on destruction.
 */
#include "KyrAutoBaseGeometryContainer.h"

#include "KyrAutoBaseColor.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrListPtrOf.h"
#include "KyrOrxnull.h"

KYR_DEFINE_POOL(KyrAutoBaseGeometryContainer, kyrorxPoolTEMP, 16)

KyrAutoBaseGeometryContainer::~KyrAutoBaseGeometryContainer() { Delete(); }

void KyrAutoBaseGeometryContainer::Delete() {
  for (int i = 1; i <= objects_.Size(); ++i) {
    KyrGeometry* object = objects_[i];
    if (!object) continue;
    // Clearing the entry first means a second Delete, such as the destructor's, does not remove
    // the object again.
    objects_[i] = nullptr;
    if (factory_) factory_->Remove(object);
  }
}

void KyrAutoBaseGeometryContainer::MergeInto(KyrAutoBaseGeometryContainer& other) {
  // From here on `other` removes these objects through its own factory, so both containers should
  // work in the same one.
  other.objects_.Append(objects_);
  objects_.RemoveAll();
}

void KyrAutoBaseGeometryContainer::Show(const KyrAutoBaseColor& color) {
  for (KyrGeometry* object : objects_) {
    if (!object) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    object->PutColor(color.red, color.green, color.blue);
  }
}

void KyrAutoBaseGeometryContainer::NoShow() {
  for (KyrGeometry* object : objects_)
    if (!object) KyrOrxnull(__FILE__, __LINE__);
}
