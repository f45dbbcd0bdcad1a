// Copies and moves of modeler objects through the clone and transformation managers.

#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrTransfoManager.h"

KyrOrxObject* KyrOrxObject::CreateOfSameType(KyrOrxContainer* target) const {
  if (!target) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The null target is turned away first, so the virtual NewSameType is never asked to build
  // without a container.
  KyrOrxObject* made = NewSameType(target);
  if (!made) KyrOrxnull(__FILE__, __LINE__);
  return made;
}

KyrIOrxObject* KyrOrxObject::Clone(KyrCloneManager&) {
  KyrOrxnull(__FILE__, __LINE__);
  return nullptr;
}

KyrIOrxObject* KyrOrxObject::CloneAndMove3D(KyrTransfoManager& manager) {
  // Clone is virtual: a class that leaves it to the base ends here with two null reports, one from
  // Clone and one from the check below.
  KyrIOrxObject* copy = Clone(manager);
  KyrOrxObject* impl = copy ? copy->GetBoundImplementation() : nullptr;
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  impl->IsModified();
  return copy;
}

void KyrOrxObject::Move3D(KyrTransfoManager&) { KyrOrxnull(__FILE__, __LINE__); }

void KyrOrxObject::ReframeDesignRange(double scale, KyrCloneManager& manager) {
  const KyrGeoFactory* factory = GetFactory();
  // An object without a factory has no scale to compare, so only the manager's answer counts. With
  // a factory at scale 1.0, a `scale` of 1.0 changes nothing, while 1000.0 goes on to
  // ReframeDesignLimits.
  const bool changing =
      manager.FactoryScaleIsChanging() || (factory && factory->GetScale() != scale);
  if (!changing) return;
  KyrOrxAttribute* attribute = ReframeDesignLimits(scale, &manager);
  if (!attribute) return;
  AddAttribute(attribute);
  // AddAttribute holds its own reference, so the one received from ReframeDesignLimits is given up
  // here.
  attribute->Release();
}

KyrOrxAttribute* KyrOrxObject::ReframeDesignLimits(double, KyrCloneManager*) { return nullptr; }
