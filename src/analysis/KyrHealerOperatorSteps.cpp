#include "KyrHealerOperatorSteps.h"

#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxContainer.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrVqBody.h"
#include "KyrVq_NOrx.h"

KyrVqBody* KyrHealerOperatorSteps::BodyToHeal(KyrGeoFactory* factory, KyrBody* body) {
  if (!factory) KyrSubdBlockThrowInternalError();
  ::SetFactory(factory);  // the engine-wide factory
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq) KyrSubdBlockThrowInternalError();
  return vq;
}

void KyrHealerOperatorSteps::RefuseUnlessOne(int count, KyrVqBody* work) {
  if (count == 1) return;
  if (work)
    if (KyrOrxContainer* container = work->GetContainer()) container->Remove(work);
  KyrSubdBlockThrowInternalError();
}

void KyrHealerOperatorSteps::DumpBodyToHeal(const char* name, KyrVqBody* body) {
  KyrVq_NOrx* dump = body ? KyrVq_NOrx::GetDebug(name) : nullptr;
  if (!dump) return;
  KyrListPtrKyrIOrxObject objects;
  objects.Append(body->GetInterface());
  dump->SaveObjects(objects);
}
