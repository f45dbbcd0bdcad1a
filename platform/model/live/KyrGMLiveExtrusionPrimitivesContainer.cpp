/*
 * Owns primitives through raw pointers, which removal, clearing and destruction delete.
 */
#include "KyrGMLiveExtrusionPrimitivesContainer.h"

#include "KyrGMLiveExtrusionPrimitive.h"

KyrGMLiveExtrusionPrimitivesContainer::~KyrGMLiveExtrusionPrimitivesContainer() { RemoveAll(); }

void KyrGMLiveExtrusionPrimitivesContainer::AddPrimitive(KyrGMLiveExtrusionPrimitive* primitive) {
  if (primitive) primitives_.Append(primitive);
}

void KyrGMLiveExtrusionPrimitivesContainer::RmvExtrusionPrimitive(
    KyrGMLiveExtrusionPrimitive* primitive) {
  // Deletes only when RemoveValue reports a removal, so a primitive that is not held here stays
  // alive.
  if (primitive && primitives_.RemoveValue(primitive) != 0) delete primitive;
}

void KyrGMLiveExtrusionPrimitivesContainer::RemoveAll() {
  for (KyrGMLiveExtrusionPrimitive* primitive : primitives_) delete primitive;
  primitives_.RemoveAll();
  // Cleared with the list, so that IsRecognitionDone does not vouch for deleted primitives.
  done_ = false;
  result_ = 0;
}
