/*
 * Links a body to the bodies it comes from, either a whole list or a single one. The target is
 * resolved first, so nothing is recorded without it.
 */
#include "KyrBody.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopBodyTools.h"
#include "KyrVqBody.h"

void KyrTopBodyTools::ChainingSmart(const KyrListPtrKyrBody& origins, KyrBody* body) {
  KyrVqBody* target = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!target) return;
  for (int i = 1; i <= origins.Size(); ++i) {
    KyrBody* origin = origins[i];
    if (!origin) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrVqBody* source = KyrOrxTopologyImpl::GetImplementVqBody(origin);
    // Origins recorded earlier in the walk stay recorded, and the later ones are not looked at.
    if (!source) return;
    target->AddOriginOfSmartLegacy(source);
  }
}

void KyrTopBodyTools::ChainingSmart(KyrBody* origin, KyrBody* body) {
  KyrVqBody* target = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  KyrVqBody* source = origin ? KyrOrxTopologyImpl::GetImplementVqBody(origin) : nullptr;
  if (target && source) target->AddOriginOfSmartLegacy(source);
}
