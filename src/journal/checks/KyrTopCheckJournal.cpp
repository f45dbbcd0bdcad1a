/*
 * Makes the checker's meta-class once, on the first call, over the parent's, and defines the
 * identifier its constructors hand to the base class.
 */
#include "KyrTopCheckJournal.h"

#include "KyrObjectModel.h"
#include "KyrTopOperator.h"

const KyrOrxVirtualMetaClass* KyrTopCheckJournal::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopCheckJournal", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrString KyrTopCheckJournal::_OperatorId("TopCheckJournal");
