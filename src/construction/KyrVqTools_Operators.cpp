/*
 * Hands a freeze mode or topological data over to an operator known only by its general type, and
 * silently does nothing when that operator is null or is not a topological one.
 */
#include "KyrExtTopOperator.h"
#include "KyrOrxOperator.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrVqTools.h"

void KyrVqTools::TransferFreezeMode(KyrOrxOperator* op, KyrBodyFreezeMode mode) {
  KyrTopOperator* topOperator = op ? op->IsTopological() : nullptr;
  if (topOperator) topOperator->SetFreezeMode(mode);
}

void KyrVqTools::TransferTopData(KyrOrxOperator* op, const KyrTopData* data) {
  if (!op || !data) return;
  KyrTopOperator* topOperator = op->IsTopological();
  KyrExtTopOperator* extension = topOperator ? topOperator->GetTopExtensible(true) : nullptr;
  if (extension) extension->SetTopData(*data);
}
