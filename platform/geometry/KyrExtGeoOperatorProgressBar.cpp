/*
 * Follows operator to extension to bar, answering null at the first link that is missing.
 */
#include "KyrExtGeoOperatorProgressBar.h"

#include "KyrExtGeoOperator.h"
#include "KyrOrxOperator.h"

KyrOrxProgressBar* KyrExtGeoOperatorGetProgressBarNoCreation(const KyrOrxOperator* op) {
  KyrExtGeoOperator* extension = op ? op->GetExtensible() : nullptr;
  return extension ? extension->GetProgressBar() : nullptr;
}
