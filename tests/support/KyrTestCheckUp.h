#pragma once

// The model's check-up of the bodies a test made or a boolean gave, by both of its entries.

#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxObject.h"
#include "KyrVqBody.h"
#include "KyrVqLog.h"
#include "KyrVq_CHECKUP.h"

/// The faults of the model around `objects`: those the factory's check-up finds (KyrVqLog::check
/// under `name`) plus those each body among them finds by its own CheckUp (a report named
/// `name`). 0 when sound; every fault writes its line on the error output.
inline int KyrTestCheckUpFaults(KyrGeoFactory* factory, const KyrListPtrKyrIOrxObject& objects,
                                const char* name) {
  int faults = KyrVqLog::check(factory, objects, name);
  for (int i = 1; i <= objects.Size(); ++i) {
    KyrIOrxObject* object = objects[i];
    KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
    auto* body = dynamic_cast<KyrVqBody*>(impl);
    if (!body) continue;
    KyrVq_CHECKUP report(name, 0);
    faults += body->CheckUp(report);
  }
  return faults;
}
