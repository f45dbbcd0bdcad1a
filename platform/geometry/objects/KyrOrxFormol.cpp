/*
 * Holds one reference per lock and gives them back in reverse order of locking.
 */
#include "KyrOrxFormol.h"

#include "KyrOrxObject.h"

KyrOrxFormol::~KyrOrxFormol() {
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) (*it)->Release();
}

void KyrOrxFormol::lock(KyrOrxObject* object) {
  if (!object) return;
  object->AddRef();
  objects_.push_back(object);
}
