/*
 * Builds the operator's class descriptor on first request, with KyrTopOperator's as its parent,
 * and returns that same descriptor afterwards.
 */
#include "KyrTopToolsDuplicateDomains.h"

#include "KyrObjectModel.h"
#include "KyrTopOperator.h"

const KyrOrxVirtualMetaClass* KyrTopToolsDuplicateDomains::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)  // kept until the process ends
    meta = new KyrOrxVirtualMetaClass("KyrTopToolsDuplicateDomains",
                                      KyrTopOperator::StaticMetaClass());
  return meta;
}
