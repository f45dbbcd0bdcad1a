/*
 * Links a calculator of the largest displacements of some faces of a body, both ways along an
 * axis, to the recording and replay of operators. The extension does no computing itself: it casts
 * its operator to the calculator and asks it for inputs and results. A record holds the base input
 * followed by the axis, and the base output followed by the two distances, so readers must keep
 * that order. On replay, the loader rebuilds the operator from the input, ReadTopOutputExt keeps
 * the recorded distances as a reference, and ValidateOutputExt compares them with the computed
 * ones.
 */
#include "KyrExtTopMaxIsoMoveCalculator.h"

#include <cmath>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrListTypes.h"
#include "KyrMathDirection.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrTolerance.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopData.h"
#include "KyrTopMaxIsoMoveCalculator.h"
#include "KyrTopOperItf.h"
#include "KyrVqReplayLoaders.h"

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
  // Answers 1 without computing anything when the operator is not such a calculator.
  return calculator ? calculator->RunOperator() : 1;
}

void KyrExtTopMaxIsoMoveCalculator::RequireDefinitionOfInputAndOutputObjects() {
  auto* calculator = dynamic_cast<KyrTopMaxIsoMoveCalculator*>(GetTopOperator());
  if (!calculator) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The loader counts on this division of the inputs: a single body that is not copied, no copied
  // object, and the faces as neutral objects. Changing a mode here would make it refuse the
  // records.
  AddInputBody(calculator->GetInputBody(), KyrTopCheckJournalType_NoCopyMode);
  const KyrListPtrKyrFace& faces = calculator->GetMobileFaces();
  for (int i = 1; i <= faces.Size(); ++i)
    if (faces[i]) AddInputObject(faces[i], KyrTopCheckJournalType_OtherInput);
  KyrExtTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrExtTopMaxIsoMoveCalculator::GetMaxReferenceDisplacements(double* along,
                                                                 double* against) const {
  // Both pointers are required, even from a caller interested in one value. What they receive are
  // the distances read from a record, not those of the last run.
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
  // The base input goes first and the axis follows in a section of its own; LoadInOutput reads
  // them back in this order.
  KyrExtTopOperator::WriteInput(stream);
  const KyrMathDirection axis = calculator->GetDisplacementAxis();
  stream.OpenWriteStreamHeader(kSectionVersion);
  stream.WriteShort(kSectionVersion, "iSpecVersion");
  stream.WriteDouble(axis.GetX(), "Axis_Xcoord");
  stream.WriteDouble(axis.GetY(), "Axis_Ycoord");
  stream.WriteDouble(axis.GetZ(), "Axis_Zcoord");
  stream.CloseWriteStreamHeader();
}

void KyrExtTopMaxIsoMoveCalculator::WriteTopOutputExt(KyrOrxStream& stream) {
  auto* calculator = dynamic_cast<KyrTopMaxIsoMoveCalculator*>(GetTopOperator());
  if (!calculator) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The qualified name calls the base class's writer directly, bypassing virtual dispatch.
  calculator->KyrTopOperator::WriteTopOutput(stream);
  double along = 0.0, against = 0.0;
  calculator->GetMaxComputedDisplacements(&along, &against);
  stream.OpenWriteStreamHeader(kSectionVersion);
  stream.WriteShort(kSectionVersion, "iSpecVersion");
  stream.WriteDouble(along, "ResultMaxDistancePos");
  stream.WriteDouble(against, "ResultMaxDistanceNeg");
  stream.CloseWriteStreamHeader();
}

void KyrExtTopMaxIsoMoveCalculator::ReadTopOutputExt(KyrOrxStream& stream) {
  auto* calculator = dynamic_cast<KyrTopMaxIsoMoveCalculator*>(GetTopOperator());
  if (!calculator) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The journal read here is not used, but the base part must still be consumed to bring the
  // stream to the distances behind it.
  KyrTopCheckJournal* reference = calculator->KyrTopOperator::ReadTopOutput(stream);
  if (reference) reference->Release();
  ReadReferenceOutput(stream);
}

// A section version other than 1 is reported and the reading goes on.
bool KyrExtTopMaxIsoMoveCalculator::ReadReferenceOutput(KyrOrxStream& stream) {
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(kSectionVersion);
  // Starts at a value that differs from the section version, so a read that leaves it unchanged is
  // reported too.
  short version = -1;
  stream.ReadShort(version, "iSpecVersion");
  if (version != kSectionVersion) KyrOrxnull(__FILE__, __LINE__);
  stream.ReadDouble(referenceAlong_, "ResultMaxDistancePos");
  stream.ReadDouble(referenceAgainst_, "ResultMaxDistanceNeg");
  stream.CloseReadStreamHeader(mark);
  return true;
}

bool KyrExtTopMaxIsoMoveCalculator::ValidateOutputExt(KyrOrxStream&, KyrOrxOutput&, int) {
  // The reference must have the right signs before it is compared: the distance along the axis is
  // zero or more, the one against it zero or less. A pair of 12 and -3 goes on to the comparison;
  // 12 and 3 is refused.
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
  // The resolution serves as an absolute tolerance on each distance. With 0.001, a reference of 5
  // accepts 5.0005 and rejects 5.002.
  const double tolerance =
      factory ? factory->GetResolution() : KyrGetDefaultTolerance().GetResolution();
  KyrOrxOutput& status = KyrOrxOutput::GetStatus();
  // Both pairs are written before the verdict, so the status output shows the values whether or
  // not they agree.
  status << "   * DeplMaxPos : " << along << "  ( ref = " << referenceAlong_ << " )"
         << "\n";
  status << "   * DeplMaxNeg : " << against << "  ( ref = " << referenceAgainst_ << " )"
         << "\n";
  return std::fabs(referenceAlong_ - along) <= tolerance &&
         std::fabs(referenceAgainst_ - against) <= tolerance;
}

// The reading counterpart of WriteInputExt. The axis comes back as three plain numbers, and
// scaling it to unit length is left to the caller.
void KyrExtTopMaxIsoMoveCalculator::LoadInOutput(KyrOrxStream& stream, KyrGeoFactory*& factory,
                                                 KyrTopData& data, KyrBodyFreezeMode& mode,
                                                 KyrListPtrKyrIOrxObject& copied,
                                                 KyrListPtrKyrIOrxObject& notCopied,
                                                 KyrBody*& output, KyrListPtrKyrIOrxObject& neutral,
                                                 double& x, double& y, double& z) {
  KyrTopOperator::LoadInOutput(stream, factory, data, mode, copied, notCopied, output, &neutral,
                               nullptr, nullptr);
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(kSectionVersion);
  short version = -1;
  stream.ReadShort(version, "iSpecVersion");
  if (version != kSectionVersion) KyrOrxnull(__FILE__, __LINE__);
  stream.ReadDouble(x, "Axis_Xcoord");
  stream.ReadDouble(y, "Axis_Ycoord");
  stream.ReadDouble(z, "Axis_Zcoord");
  stream.CloseReadStreamHeader(mark);
}

// Rebuilds a calculator from a recorded input. A record that does not fit is reported and gives
// null, while a KyrError raised during construction is passed on to the caller.
KyrTopOperator* KyrLoadTopMaxIsoMoveCalculator(KyrOrxStream& stream) {
  KyrTopData data;
  KyrBodyFreezeMode mode = KyrBodyFreezeMode_Off;
  KyrListPtrKyrIOrxObject copied, notCopied, neutral;
  KyrGeoFactory* factory = nullptr;
  KyrBody* output = nullptr;
  KyrVqReplayLoaders::RecordJournal journal(stream, data);
  double x = 0.0, y = 0.0, z = 0.0;
  KyrExtTopMaxIsoMoveCalculator::LoadInOutput(stream, factory, data, mode, copied, notCopied,
                                              output, neutral, x, y, z);
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The components are scaled to unit length: (0, 0, 2) has length 2 and gives (0, 0, 1). A zero
  // vector would divide by zero, so the X direction stands in for it.
  const double length = std::sqrt(x * x + y * y + z * z);
  const KyrMathDirection axis = length > 0.0 ? KyrMathDirection(x / length, y / length, z / length)
                                             : KyrMathDirection(1.0, 0.0, 0.0);
  KyrBody* body = notCopied.Size() == 1 ? dynamic_cast<KyrBody*>(notCopied[1]) : nullptr;
  // Mirrors what RequireDefinitionOfInputAndOutputObjects declares, and asks for at least one face
  // besides.
  if (copied.Size() != 0 || !body || neutral.Size() < 1) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrListPtrKyrFace faces;
  for (int i = 1; i <= neutral.Size(); ++i) {
    auto* face = dynamic_cast<KyrFace*>(neutral[i]);
    // A mobile object that is no face cannot be moved: the record is refused.
    if (!face) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    faces.Append(face);
  }
  // Declared outside the try block so that the handler can release an operator that was made
  // before the error.
  KyrTopMaxIsoMoveCalculator* op = nullptr;
  try {
    KyrTopOperItf* bridge = KyrTopOperItf::GetFullInstance();
    op =
        bridge ? bridge->MakeOperatorIsoMoveSimulator(factory, &data, &faces, body, axis) : nullptr;
    if (!op) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    op->SetFreezeMode(mode);
    op->DefineInputAndOutputObjects(copied, notCopied, output, &neutral);
  } catch (KyrError& error) {
    // The caller will not receive the operator, so it is released here before the error, now
    // naming this loader as its source, goes on.
    if (op) op->Release();
    error.SetSource("KyrExtTopMaxIsoMoveCalculator", __LINE__);
    throw;
  }
  // Reached only with a complete operator; the refusals and the rethrow above all leave without
  // handing the journal over.
  journal.HandOver();
  return op;
}
