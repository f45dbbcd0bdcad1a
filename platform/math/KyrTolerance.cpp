/*
 * Guards the writes to a set of model tolerances. Each setter passes its own field and the
 * object's error count to one helper, which either stores the value or reports and counts the
 * refusal. A caller therefore learns of a refusal from the count, not from the setter, and one
 * count covers all the fields.
 */
#include "KyrTolerance.h"

#include "KyrOrxnull.h"

namespace {
// Stores `value` in `target` when it is a positive number; otherwise reports, counts the error
// and keeps the former value, since a null or negative tolerance would make every comparison
// meaningless.
void SetPositive(double& target, int& errorCount, double value) {
  // Written as a negated comparison so that NaN, which compares false with everything, is refused
  // along with zero and negatives.
  if (!(value > 0.0)) {
    ++errorCount;
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  target = value;
}
}  // namespace

const KyrTolerance& KyrTolerance::Default() {
  // Built on the first call and shared by every later caller, so the reference stays valid until
  // static destruction.
  static const KyrTolerance kDefault;
  return kDefault;
}

void KyrTolerance::SetResolution(double value) { SetPositive(resolution_, errorCount_, value); }

void KyrTolerance::SetModelSize(double value) { SetPositive(modelSize_, errorCount_, value); }

void KyrTolerance::SetInfiniteLength(double value) {
  SetPositive(infiniteLength_, errorCount_, value);
}

void KyrTolerance::SetAngleTolerance(double value) {
  SetPositive(angleTolerance_, errorCount_, value);
}

void KyrTolerance::SetEpsgForLengthTest(double value) {
  SetPositive(epsgForLengthTest_, errorCount_, value);
}

void KyrTolerance::SetEpsgForRelativeTest(double value) {
  SetPositive(epsgForRelativeTest_, errorCount_, value);
}

void KyrTolerance::SetParametricMargin(double value) {
  SetPositive(parametricMargin_, errorCount_, value);
}

void KyrTolerance::SetInternalTolerance(double value) {
  SetPositive(internalTolerance_, errorCount_, value);
}

// The comparison is exact, so values that differ only by rounding make two tolerances unequal.
bool KyrTolerance::operator==(const KyrTolerance& other) const {
  return resolution_ == other.resolution_ && modelSize_ == other.modelSize_ &&
         infiniteLength_ == other.infiniteLength_ && angleTolerance_ == other.angleTolerance_ &&
         epsgForLengthTest_ == other.epsgForLengthTest_ &&
         epsgForRelativeTest_ == other.epsgForRelativeTest_ &&
         parametricMargin_ == other.parametricMargin_ &&
         internalTolerance_ == other.internalTolerance_;
}
