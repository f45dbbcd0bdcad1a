/*
 * Gives the topological operator its run-time identity: a meta-class placed under that of
 * KyrTopOperator, and a fixed identifier string.
 */
#include "KyrTopologicalOperator.h"

#include "KyrObjectModel.h"
#include "KyrTopOperator.h"

const KyrOrxVirtualMetaClass* KyrTopologicalOperator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopologicalOperator",
        KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

// Static initialisers in other source files cannot count on this string being constructed before
// they run.
const KyrString KyrTopologicalOperator::_OperatorId("KyrTopologicalOperator");
