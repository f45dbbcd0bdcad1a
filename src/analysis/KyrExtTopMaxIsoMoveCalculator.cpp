#include "KyrExtTopMaxIsoMoveCalculator.h"

#include "KyrFace.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrTopMaxIsoMoveCalculator.h"

const KyrString KyrExtTopMaxIsoMoveCalculator::_OperatorId("TopMaxIsoMoveCalculator");

const char* KyrExtTopMaxIsoMoveCalculator::GetOperatorId() const {
  return _OperatorId.CastToCharPtr();
}

int KyrExtTopMaxIsoMoveCalculator::RunOperator() {
  auto* calculator = dynamic_cast<KyrTopMaxIsoMoveCalculator*>(GetTopOperator());
  return calculator ? calculator->RunOperator() : 1;
}

void KyrExtTopMaxIsoMoveCalculator::RequireDefinitionOfInputAndOutputObjects() {
  auto* calculator = dynamic_cast<KyrTopMaxIsoMoveCalculator*>(GetTopOperator());
  if (!calculator) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  AddInputBody(calculator->GetInputBody(), KyrTopCheckJournalType_NoCopyMode);
  const KyrListPtrKyrFace& faces = calculator->GetMobileFaces();
  for (int i = 1; i <= faces.Size(); ++i)
    if (faces[i]) AddInputObject(faces[i], KyrTopCheckJournalType_OtherInput);
  KyrExtTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrExtTopMaxIsoMoveCalculator::GetMaxReferenceDisplacements(double* along,
                                                                 double* against) const {
  if (!along || !against) KyrSubdBlockThrowInternalError(0x2000d);
  *along = referenceAlong_;
  *against = referenceAgainst_;
}

void KyrExtTopMaxIsoMoveCalculator::WriteInputExt(KyrOrxStream&) {
  KYR_NOT_YET_BUILT("KyrExtTopMaxIsoMoveCalculator::WriteInputExt");
}

void KyrExtTopMaxIsoMoveCalculator::WriteTopOutputExt(KyrOrxStream&) {
  KYR_NOT_YET_BUILT("KyrExtTopMaxIsoMoveCalculator::WriteTopOutputExt");
}

void KyrExtTopMaxIsoMoveCalculator::ReadTopOutputExt(KyrOrxStream&) {
  KYR_NOT_YET_BUILT("KyrExtTopMaxIsoMoveCalculator::ReadTopOutputExt");
}

bool KyrExtTopMaxIsoMoveCalculator::ReadReferenceOutput(KyrOrxStream&) {
  KYR_NOT_YET_BUILT("KyrExtTopMaxIsoMoveCalculator::ReadReferenceOutput");
}

bool KyrExtTopMaxIsoMoveCalculator::ValidateOutputExt(KyrOrxStream&, KyrOrxOutput&, int) {
  KYR_NOT_YET_BUILT("KyrExtTopMaxIsoMoveCalculator::ValidateOutputExt");
}

void KyrExtTopMaxIsoMoveCalculator::LoadInOutput(KyrOrxStream&, double&, double&, double&) {
  KYR_NOT_YET_BUILT("KyrExtTopMaxIsoMoveCalculator::LoadInOutput");
}

KyrTopOperator* KyrLoadTopMaxIsoMoveCalculator(KyrOrxStream&) {
  KYR_NOT_YET_BUILT("KyrLoadTopMaxIsoMoveCalculator");
}
