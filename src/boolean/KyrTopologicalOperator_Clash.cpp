// The clash test of the toolbox: whether two bodies share some matter.

#include "KyrBody.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrTopologicalOperator.h"

int KyrTopologicalOperator::IsClashing(KyrBody* first, KyrBody* second, int /*mode*/) {
  if (!first || !second) KyrSubdBlockThrowInternalError(0x2000d);
  KyrBody* common = Inter(first, second, nullptr);
  const int clash = common && common->GetNbDomains() > 0 ? 1 : 0;
  if (common && common != first && common != second) {
    // The intersection body is frozen: it leaves its factory as it is.
    KyrOrxObject* impl = common->GetImpl();
    if (KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr) container->Remove(impl);
  }
  return clash;
}
