#include "KyrSurface.h"

#include "KyrOrxQueryManager.h"
#include "KyrOrxnull.h"

// The surfaces of this platform (planes) are made of no other geometry: a useful-limits query
// that reached one with its limits, which the query recorded when it accepted them, ends there.
void KyrSurface::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager* manager,
                                const KyrSurLimits&) {
  if (!manager) KyrOrxnull(__FILE__, __LINE__);
}
