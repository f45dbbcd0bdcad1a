#include "KyrSubdBooleanRunGuards.h"

namespace KyrSubdBooleanRun {

// Saves the bodies of both lists under the debug switch `name`, when it is on.
void SaveBodies(const char* name, const KyrListPtrKyrBody& first, const KyrListPtrKyrBody& second) {
  KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug(name);
  if (!dump) return;
  KyrListPtrKyrIOrxObject objects;
  for (const KyrListPtrKyrBody* list : {&first, &second}) {
    for (int i = 1; i <= list->Size(); ++i) objects.Append((*list)[i]);
  }
  dump->SaveObjects(objects);
}

}  // namespace KyrSubdBooleanRun
