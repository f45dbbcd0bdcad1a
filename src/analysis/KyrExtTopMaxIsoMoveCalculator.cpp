#include "KyrExtTopMaxIsoMoveCalculator.h"

#include <cmath>

#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrListTypes.h"
#include "KyrMathDirection.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrTolerance.h"
#include "KyrTopMaxIsoMoveCalculator.h"

namespace {
// The version of the calculator's own record sections.
constexpr short kSectionVersion = 1;
}  // namespace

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

void KyrExtTopMaxIsoMoveCalculator::WriteInputExt(KyrOrxStream& stream) {
  auto* calculator = dynamic_cast<KyrTopMaxIsoMoveCalculator*>(GetTopOperator());
  if (!calculator) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrExtTopOperator::WriteInput(stream);
  const KyrMathDirection axis = calculator->GetDisplacementAxis();
  stream.OpenWriteStreamHeader(kSectionVersion);
  stream.WriteShort(kSectionVersion, "iSpecVersion");
  stream.WriteDouble(axis.GetX(), "Axis_Xcoord");
  stream.WriteDouble(axis.GetY(), "Axis_Ycoord");
  stream.WriteDouble(axis.GetZ(), "Axis_Zcoord");
  stream.CloseWriteStreamHeader();
}

void KyrExtTopMaxIsoMoveCalculator::WriteTopOutputExt(KyrOrxStream&) {
  KYR_NOT_YET_BUILT("KyrExtTopMaxIsoMoveCalculator::WriteTopOutputExt");
}

void KyrExtTopMaxIsoMoveCalculator::ReadTopOutputExt(KyrOrxStream&) {
  KYR_NOT_YET_BUILT("KyrExtTopMaxIsoMoveCalculator::ReadTopOutputExt");
}

// A section version other than 1 is reported and the reading goes on.
bool KyrExtTopMaxIsoMoveCalculator::ReadReferenceOutput(KyrOrxStream& stream) {
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(kSectionVersion);
  short version = -1;
  stream.ReadShort(version, "iSpecVersion");
  if (version != kSectionVersion) KyrOrxnull(__FILE__, __LINE__);
  stream.ReadDouble(referenceAlong_, "ResultMaxDistancePos");
  stream.ReadDouble(referenceAgainst_, "ResultMaxDistanceNeg");
  stream.CloseReadStreamHeader(mark);
  return true;
}

bool KyrExtTopMaxIsoMoveCalculator::ValidateOutputExt(KyrOrxStream&, KyrOrxOutput&, int) {
  if (referenceAlong_ < 0.0 || referenceAgainst_ > 0.0) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  auto* calculator = dynamic_cast<KyrTopMaxIsoMoveCalculator*>(GetTopOperator());
  if (!calculator) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  double along = 0.0, against = 0.0;
  calculator->GetMaxComputedDisplacements(&along, &against);
  KyrGeoFactory* factory = GetFactory();
  const double tolerance =
      factory ? factory->GetResolution() : KyrGetDefaultTolerance().GetResolution();
  KyrOrxOutput& status = KyrOrxOutput::GetStatus();
  status << "   * DeplMaxPos : " << along << "  ( ref = " << referenceAlong_ << " )"
         << "\n";
  status << "   * DeplMaxNeg : " << against << "  ( ref = " << referenceAgainst_ << " )"
         << "\n";
  return std::fabs(referenceAlong_ - along) <= tolerance &&
         std::fabs(referenceAgainst_ - against) <= tolerance;
}

void KyrExtTopMaxIsoMoveCalculator::LoadInOutput(KyrOrxStream&, double&, double&, double&) {
  KYR_NOT_YET_BUILT("KyrExtTopMaxIsoMoveCalculator::LoadInOutput");
}

KyrTopOperator* KyrLoadTopMaxIsoMoveCalculator(KyrOrxStream&) {
  KYR_NOT_YET_BUILT("KyrLoadTopMaxIsoMoveCalculator");
}
