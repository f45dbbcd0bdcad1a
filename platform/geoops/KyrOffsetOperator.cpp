/*
 * Wraps one exact surface offset as an operator: the constructor stores the operands, the run
 * builds the surface, and GetResult hands it out afterwards.
 */
#include "KyrOffsetOperator.h"

#include "KyrAnalyticOffset.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"

KyrOffsetOperator::KyrOffsetOperator(KyrGeoFactory* factory,
                                     KyrSoftwareConfiguration* configuration, KyrSurface* surface,
                                     double value, const KyrSurLimits& limits)
    : KyrGeoOperator(factory, configuration, "KyrOffsetOperator"),
      surface_(surface),
      value_(value),
      limits_(limits) {
  // RunOperator dereferences the factory untested and relies on this check.
  if (!factory || !surface)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateOffsetOperator");
}

KyrOffsetOperator::~KyrOffsetOperator() = default;

int KyrOffsetOperator::RunOperator() {
  // The limits passed are the operator's own copy, so the caller's may be gone by now. If Make
  // throws, result_ keeps its previous value.
  result_ = KyrAnalyticOffset::Make(*GetFactory(), surface_, value_, &limits_);
  return 0;
}

KyrSurface* KyrOffsetOperator::GetResult() const {
  RequireRun("KyrOffsetOperator::GetResult");
  return result_;
}

KyrOffsetOperator* KyrCreateOffsetOperator(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration,
                                           KyrSurface* surface, double value,
                                           const KyrSurLimits& limits) {
  // Null operands are refused by the constructor, and new then frees the memory.
  return new KyrOffsetOperator(factory, configuration, surface, value, limits);
}
