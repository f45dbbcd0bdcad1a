/*
 * Converts the duplicator's answer, where 1 means copied, into the operator convention, where 0
 * means success.
 */
#include "KyrVqSmartBodyDuplicatorExt.h"

#include "KyrOrxnull.h"
#include "KyrVqSmartBodyDuplicator.h"

int KyrVqSmartBodyDuplicatorExt::RunOperator() {
  auto* duplicator = dynamic_cast<KyrVqSmartBodyDuplicator*>(GetOperator());
  if (!duplicator) {
    KyrOrxnull(__FILE__, __LINE__);
    return 1;
  }
  return duplicator->RunOperator() == 1 ? 0 : 1;
}
