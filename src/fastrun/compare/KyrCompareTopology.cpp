/*
 * Wraps the comparison of two objects in a topological operator. KyrCreateCompareTopology checks
 * the arguments, the constructor packs the objects and the context into an extension handed to the
 * base operator, and GetOutcome reads the verdict back from that extension, since the operator
 * holds no verdict of its own.
 */
#include "KyrCompareTopology.h"

#include "KyrCompareTopoContext.h"
#include "KyrCompareTopologyExt.h"
#include "KyrObjectModel.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrTopData.h"

KyrCompareTopology::KyrCompareTopology(KyrGeoFactory* factory, const KyrTopData& data,
                                       KyrIOrxObject* first, KyrIOrxObject* second,
                                       KyrCompareTopoContext* context)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On,
                     new KyrCompareTopologyExt(first, second, context),
                     _OperatorId.CastToCharPtr()) {}

KyrCompareTopology::~KyrCompareTopology() = default;

const KyrOrxVirtualMetaClass* KyrCompareTopology::StaticMetaClass() {
  // The static local is initialised once, on the first call, and fetching the parent's meta-class
  // there makes sure that one exists first.
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrCompareTopology", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrCompareTopology::GetMetaClass() const { return StaticMetaClass(); }

const KyrString KyrCompareTopology::_OperatorId("KyrCompareTopology");

const char* KyrCompareTopology::GetOperatorId() const { return _OperatorId.CastToCharPtr(); }

KyrCompareTopologyOutcome KyrCompareTopology::GetOutcome() const {
  // The cast gives null both for a missing extension and for one of another type, so either case
  // ends in the internal error.
  auto* extension = dynamic_cast<KyrCompareTopologyExt*>(GetTopExtensible(false));
  if (!extension) KyrSubdBlockThrowInternalError(0x2000d);
  return extension->GetOutcome();
}

KyrCompareTopology* KyrCreateCompareTopology(KyrGeoFactory* factory, const KyrTopData* data,
                                             KyrIOrxObject* first, KyrIOrxObject* second,
                                             KyrCompareTopoContext* context) {
  bool complete = true;
  // The loop does not stop at the first null: with factory and context both missing, two reports
  // are made before null is returned. The dereference of data below relies on this check.
  for (const void* needed : {static_cast<const void*>(factory), static_cast<const void*>(data),
                             static_cast<const void*>(first), static_cast<const void*>(second),
                             static_cast<const void*>(context)}) {
    if (!needed) {
      KyrOrxnull(__FILE__, __LINE__);
      complete = false;
    }
  }
  if (!complete) return nullptr;
  return new KyrCompareTopology(factory, *data, first, second, context);
}
