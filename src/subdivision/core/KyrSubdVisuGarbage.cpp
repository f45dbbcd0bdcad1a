#include "KyrSubdVisuGarbage.h"

#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrSubdSettings.h"

KyrSubdVisuGarbage::KyrSubdVisuGarbage() : objects_(4) {}

KyrSubdVisuGarbage::~KyrSubdVisuGarbage() {
  for (int i = 0; i < objects_.GetCount(); ++i) objects_[i]->Release();
}

void KyrSubdVisuGarbage::Append(KyrOrxObject* object) {
  if (!object) {
    KyrOrxnull();
    return;
  }
  object->AddRef();
  objects_.Add(object);
}

void KyrSubdVisuGarbage::Flush() {
  if (objects_.GetCount() == 0) return;
  KyrGeoFactory* factory = GetFactory();
  for (int i = 0; i < objects_.GetCount(); ++i) {
    KyrOrxObject* object = objects_[i];
    factory->Remove(object);
    object->Release();
  }
  objects_.RemoveAllFrom(0);
}
