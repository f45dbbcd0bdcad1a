#include "KyrTolerance.h"

#include "KyrOrxnull.h"

namespace {
// Stores `value` in `target` when it is a positive number; otherwise reports and keeps the
// former value, since a null or negative tolerance would make every comparison meaningless.
void SetPositive(double& target, double value) {
  if (!(value > 0.0)) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  target = value;
}
}  // namespace

const KyrTolerance& KyrTolerance::Default() {
  static const KyrTolerance kDefault;
  return kDefault;
}

void KyrTolerance::SetResolution(double value) { SetPositive(resolution_, value); }

void KyrTolerance::SetModelSize(double value) { SetPositive(modelSize_, value); }

void KyrTolerance::SetInfiniteLength(double value) { SetPositive(infiniteLength_, value); }

void KyrTolerance::SetAngleTolerance(double value) { SetPositive(angleTolerance_, value); }
