#include "KyrTopBodyTools.h"

// Without a flag the box of the input body is not carried over: the new body computes its own.
long KyrTopBodyTools::CreateFullSmartBody(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                          KyrBody*& result) {
  return CreateFullSmartBody(configuration, body, result, 0);
}
