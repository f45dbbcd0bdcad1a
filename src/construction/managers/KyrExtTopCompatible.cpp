/*
 * Casts the attached operator dynamically, so an operator of another type is reported and answered
 * like a missing one.
 */
#include "KyrExtTopCompatible.h"

#include "KyrOrxnull.h"
#include "KyrTopCompatible.h"

KYR_DEFINE_POOL(KyrExtTopCompatible, kyrorxPoolTEMP, 16)

int KyrExtTopCompatible::RunOperator() {
  auto* op = dynamic_cast<KyrTopCompatible*>(GetOperator());
  if (!op) {
    KyrOrxnull("KyrExtTopCompatible", __LINE__);
    return 1;
  }
  return op->RunOperator() == 1 ? 0 : 1;
}
