#include "KyrExtTopMaxIsoMoveCalculator.h"

#include "KyrNotYetBuilt.h"
#include "KyrTopMaxIsoMoveCalculator.h"

const KyrString KyrExtTopMaxIsoMoveCalculator::_OperatorId("TopMaxIsoMoveCalculator");

const char* KyrExtTopMaxIsoMoveCalculator::GetOperatorId() const {
  return _OperatorId.CastToCharPtr();
}

int KyrExtTopMaxIsoMoveCalculator::RunOperator() {
  auto* calculator = dynamic_cast<KyrTopMaxIsoMoveCalculator*>(GetTopOperator());
  return calculator ? calculator->RunOperator() : 1;
}

void KyrExtTopMaxIsoMoveCalculator::WriteInputExt(KyrOrxStream&) {
  KYR_NOT_YET_BUILT("KyrExtTopMaxIsoMoveCalculator::WriteInputExt");
}
