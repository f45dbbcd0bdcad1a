// The check-up of a factory's model around given objects.

#include "KyrVqLog.h"

#include "KyrListTypes.h"
#include "KyrVqCheckRules.h"

int KyrVqLog::check(KyrGeoFactory* factory, const KyrListPtrKyrIOrxObject& objects,
                    const char* text) {
  KyrVqCheckRules rules(factory, text);
  for (int i = 1; i <= objects.Size(); ++i) rules.Object(objects[i]);
  return rules.Faults();
}
