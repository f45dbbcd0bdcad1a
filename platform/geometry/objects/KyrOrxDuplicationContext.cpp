/*
 * Owns the clonable-attribute records handed to it and deletes them in insertion order when it
 * dies.
 */
#include "KyrOrxDuplicationContext.h"

#include "KyrExtClonableAttributes.h"

KyrOrxDuplicationContext::~KyrOrxDuplicationContext() {
  for (KyrExtClonableAttributes* record : records_) delete record;
}

void KyrOrxDuplicationContext::AddClonableAttributes(KyrExtClonableAttributes* record) {
  if (record) records_.push_back(record);
}
