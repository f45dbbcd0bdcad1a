/*
 * Marks an object with a tangency warning, found among its attributes by dynamic type. Put and
 * Remove both go through Find, so Put adds a warning only where none is found.
 */
#include "KyrOrxAttrTangentCrvCrvWarning.h"

#include "KyrOrxObject.h"

KyrOrxAttrTangentCrvCrvWarning::KyrOrxAttrTangentCrvCrvWarning()
    : KyrOrxAttribute("KyrOrxAttrTangentCrvCrvWarning") {}

KyrOrxAttrTangentCrvCrvWarning* KyrOrxAttrTangentCrvCrvWarning::Find(const KyrOrxObject* object) {
  if (!object) return nullptr;
  for (KyrOrxAttribute* a : object->GetAttributes())
    if (auto* warning = dynamic_cast<KyrOrxAttrTangentCrvCrvWarning*>(a)) return warning;
  return nullptr;
}

KyrOrxAttrTangentCrvCrvWarning* KyrOrxAttrTangentCrvCrvWarning::Put(KyrOrxObject* object) {
  if (!object) return nullptr;
  if (KyrOrxAttrTangentCrvCrvWarning* found = Find(object)) return found;
  auto* warning = new KyrOrxAttrTangentCrvCrvWarning();
  object->AddAttribute(warning);
  warning->Release();  // the object's chain holds the only reference
  return warning;
}

bool KyrOrxAttrTangentCrvCrvWarning::Remove(KyrOrxObject* object) {
  KyrOrxAttrTangentCrvCrvWarning* found = Find(object);
  // Find answers null for a null object, so the test on found also keeps object from being
  // dereferenced then.
  return found && object->RemoveAttribute(found);
}
