#include "KyrVq_FREEZE.h"

#include "KyrOrxObject.h"
#include "KyrOrxnull.h"

namespace {
long sReports = 0;
}  // namespace

KyrOrxFrozenObjectError::KyrOrxFrozenObjectError(const char* method)
    : KyrInputError("FrozenObject", "KyrGeometricObjects") {
  AddParameter(method ? method : "");
}

KYR_DEFINE_ERROR_CLASS(KyrOrxFrozenObjectError, KyrInputError)

bool KyrVq_FREEZE::IsRefused(const KyrOrxObject* object) {
  return object && object->IsFrozen() && !object->IsInTemporaryChange();
}

void KyrVq_FREEZE::Error(const KyrOrxObject* object, const char* method) {
  if (!object) {
    KyrOrxnull();
    return;
  }
  ++sReports;
  KYR_THROW(KyrOrxFrozenObjectError(method));
}

long KyrVq_FREEZE::Count() { return sReports; }
