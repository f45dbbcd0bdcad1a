/*
 * Holds one reference on each of up to three temporary objects and disposes of them when the
 * holder dies. The three setters share Hold, which exchanges the object in a slot together with
 * its reference.
 */
#include "KyrSubdTemporaryGeometry.h"

#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"

KyrSubdTemporaryGeometry::~KyrSubdTemporaryGeometry() {
  KyrOrxObject* held[] = {curve_, firstPoint_, secondPoint_};
  // GetFactory raises when no factory is set, so HasFactory is asked first.
  if (HasFactory() == KyrSubdBooleanTrue) {
    KyrGeoFactory* factory = GetFactory();
    for (KyrOrxObject* object : held)
      if (object) factory->Remove(object);
  }
  // Releasing after all the removals keeps each object alive while the factory takes it out.
  for (KyrOrxObject* object : held)
    if (object) object->Release();
  curve_ = firstPoint_ = secondPoint_ = nullptr;
}

void KyrSubdTemporaryGeometry::Hold(KyrOrxObject*& slot, KyrOrxObject* object) {
  if (!object) KyrSubdBlockThrowInternalError();
  if (object == slot) return;
  if (slot) slot->Release();
  slot = object;
  slot->AddRef();
}

void KyrSubdTemporaryGeometry::SetCurve(KyrOrxObject* curve) { Hold(curve_, curve); }

void KyrSubdTemporaryGeometry::SetFirstPoint(KyrOrxObject* point) { Hold(firstPoint_, point); }

void KyrSubdTemporaryGeometry::SetSecondPoint(KyrOrxObject* point) { Hold(secondPoint_, point); }
