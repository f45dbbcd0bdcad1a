/*
 * Keeps two curve parameters in increasing order however they are given: (5, 2) is stored as low
 * 2, high 5, and kVerifyOrder merely adds a null report to the swap.
 */
#include "KyrCrvLimits.h"

#include "KyrOrxnull.h"

KyrCrvLimits::KyrCrvLimits(const KyrCrvParam& first, const KyrCrvParam& second, int verification) {
  if (second < first) {
    if (verification == kVerifyOrder) KyrOrxnull(__FILE__, __LINE__);
    low_ = second;
    high_ = first;
  } else {
    low_ = first;
    high_ = second;
  }
}

// Both ends count as inside, and a positive tolerance widens them.
bool KyrCrvLimits::IsContaining(const KyrCrvParam& param, double tolerance) const {
  const double t = param.GetParam();
  return t >= low_.GetParam() - tolerance && t <= high_.GetParam() + tolerance;
}
