#include "KyrCurve.h"

#include "KyrCrvLimits.h"
#include "KyrEdgeCurve.h"
#include "KyrIOrxObject.h"
#include "KyrLimitedCurve.h"
#include "KyrMapX.h"
#include "KyrOrxQueryManager.h"
#include "KyrOrxnull.h"

// A useful-limits query that reached a curve with `limits` goes on to the curves that this one is
// made of: an edge curve hands each direct member the same stretch read through the member's map
// (a member that is an edge curve goes on in turn), a limited curve hands its basis the stretch
// itself (they share one parameter). Lines, circles and p-curves are made of no other curve: the
// query ends there (a p-curve's surface is given its limits by the loops, when the query asks for
// surface limits). Other kinds of query reach no curve with limits and go no further.
void KyrCurve::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager* manager,
                              const KyrCrvLimits& limits) {
  if (!manager) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (manager->GetRequestKind() != KyrOrxQueryManager::kUsefulLimits) return;
  KyrIOrxObject* self = GetInterface();
  const auto offer = [&](KyrCurve* curve, const KyrCrvLimits& stretch) {
    if (!curve || curve == this) return;
    KyrIOrxObject* itf = curve->GetInterface();
    if (itf && manager->AcceptLimits(itf, stretch)) curve->PropagateQuery(self, manager, stretch);
  };
  if (const auto* edgeCurve = dynamic_cast<const KyrEdgeCurve*>(this)) {
    for (int i = 1; i <= edgeCurve->GetNumberOfCurves(); ++i)
      offer(edgeCurve->GetCurve(i), edgeCurve->GetMap(i).Apply(limits));
  } else if (const auto* limited = dynamic_cast<const KyrLimitedCurve*>(this)) {
    offer(limited->GetBasis(), limits);
  }
}
