/*
 * Creates the implementation behind the abstract context type, checking both arguments first
 * because the constructor hands the factory on without a check of its own.
 */
#include "KyrCompareTopoContext.h"

#include "KyrCompareTopoContextImp.h"
#include "KyrOrxnull.h"

KyrCompareTopoContext::~KyrCompareTopoContext() = default;

KyrCompareTopoContext* KyrCompareTopoContext::Create(KyrGeoFactory* factory,
                                                     KyrSoftwareConfiguration* configuration) {
  if (!factory || !configuration) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return new KyrCompareTopoContextImp(factory, configuration);
}
