#pragma once

// The model's check-up of the bodies a kyrtopo command made or a boolean gave, by both of its
// entries: the factory's check-up around them and each body's own CheckUp.

#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxObject.h"
#include "KyrVqBody.h"
#include "KyrVqLog.h"
#include "KyrVq_CHECKUP.h"

/// The faults the factory's check-up finds around `objects` (KyrVqLog::check under `name`)
/// plus those each body among them finds by its own CheckUp (a report named `name`). 0 when
/// sound; every fault writes its line on the error output.
inline int KyrToolCheckUpFaults(KyrGeoFactory* factory, const KyrListPtrKyrIOrxObject& objects,
                                const char* name) {
  int faults = KyrVqLog::check(factory, objects, name);
  for (KyrIOrxObject* object : objects) {
    auto* body = dynamic_cast<KyrVqBody*>(object ? object->GetBoundImplementation() : nullptr);
    if (!body) continue;
    KyrVq_CHECKUP report(name, 0);
    faults += body->CheckUp(report);
  }
  return faults;
}
