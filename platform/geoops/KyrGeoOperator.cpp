/*
 * Connects the extension's run to an operator's own RunOperator and tracks whether its results may
 * be read. KyrGeoOperatorExt sets hasRun_ only after a zero status, and RequireRun raises kNotRun
 * while the flag is false.
 */
#include "KyrGeoOperator.h"

#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoOperatorsError.h"

/// The extension of every geometric operator: its run is the operator's RunOperator.
class KyrGeoOperatorExt : public KyrExtGeoOperator {
 public:
  explicit KyrGeoOperatorExt(KyrGeoOperator* op) : KyrExtGeoOperator(op) {}

  int RunOperator() override {
    auto* op = static_cast<KyrGeoOperator*>(GetOperator());
    // Cleared before the work starts, so a run that throws leaves the results refused even when an
    // earlier run succeeded.
    op->hasRun_ = false;
    const int status = op->RunOperator();
    op->hasRun_ = status == 0;
    return status;
  }
};

KyrGeoOperator::KyrGeoOperator(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                               const char* identifier, int skill)
    : KyrOrxOperator(identifier, configuration), skill_(skill) {
  SetFactory(factory);
}

KyrGeoOperator::~KyrGeoOperator() = default;

void KyrGeoOperator::Remove() { Release(); }

KyrExtGeoOperator* KyrGeoOperator::CreateExtensible() { return new KyrGeoOperatorExt(this); }

void KyrGeoOperator::ThrowUnsupportedOperands(const char* creator) {
  throw KyrGeoOperatorsError(KyrGeoOperatorsError::kUnsupportedOperands, creator);
}

void KyrGeoOperator::RequireRun(const char* member) const {
  if (!hasRun_) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kNotRun, member);
}
