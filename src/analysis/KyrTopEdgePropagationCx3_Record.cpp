// The record of the continuous edge chain: its declared inputs, its input section, its output
// section with the two diagnoses, the validation of a replayed run against the recorded
// diagnoses, its dumps and its loader.

#include <cmath>
#include <memory>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrRecordFields.h"
#include "KyrTolerance.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopEdgePropagationCx3.h"
#include "KyrVqReplayLoaders.h"

namespace {

// Written by WriteInput and also the highest version the loader accepts. Raising it lets newer
// records through KyrLoadTopEdgePropagation, so a new field needs its own version test there, as
// the orientation has for version 2.
constexpr short kInputVersion = 2;
// The readers below depend on two thresholds: from version 3 the block holds the two diagnosis
// codes, and from version 4 also their values.
constexpr short kOutputVersion = 4;
constexpr double kPi = 3.14159265358979323846;

// Gives 0 both for a null object and for one without a bound implementation, so the dumps can pass
// optional inputs unchecked.
int PersistentTag(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

// The position in the table is the code itself, so the order of the names is fixed. Codes outside
// 0..5 give an empty text instead of reading past the six entries. DumpDiagnosis ties units to
// codes 2 and 3 and has to follow a renumbering.
const char* DiagnosisName(int code) {
  static const char* const names[] = {"Empty Selection",         "Closed Selection",
                                      "Point Discontinuity",     "Angular Discontinuity",
                                      "Curvature Discontinuity", "Multiple Solution"};
  return code >= 0 && code <= 5 ? names[code] : "";
}

void DumpDiagnosis(KyrOrxOutput& out, const char* end, int code, double value) {
  out << end << code << " , " << DiagnosisName(code) << " , Diagnostic Value : " << value;
  if (code == 2) out << " mm";
  // The value is kept in radians and converted only for display: 0.1 prints as about 5.73 degrees.
  if (code == 3) out << " radian ( " << value * 180.0 / kPi << " degree ) ";
  out << " \n";
}

void DumpDiagnoses(KyrOrxOutput& out, int start, int end, double startValue, double endValue) {
  DumpDiagnosis(out, " Start Diagnosis : ", start, startValue);
  DumpDiagnosis(out, " End   Diagnosis : ", end, endValue);
}

}  // namespace

// Kinds follow the order in which the loader calls SetTolerance: 0 point, 1 tangency, 2 curvature.
// A kind other than 0 or 1 falls through to the curvature tolerance.
double KyrTopEdgePropagationCx3::GetToleranceOf(int kind) const {
  return kind == 0 ? pointTolerance_ : kind == 1 ? tangentTolerance_ : curvatureTolerance_;
}

void KyrTopEdgePropagationCx3::GetReferenceDiagnoses(int& start, int& end, double& startValue,
                                                     double& endValue) const {
  start = referenceStart_;
  end = referenceEnd_;
  startValue = referenceStartValue_;
  endValue = referenceEndValue_;
}

// The order of declaration matters: on replay the loader looks for the body, the edge and the face
// at positions 1, 2 and 3 of the uncopied objects.
void KyrTopEdgePropagationCx3::RequireDefinitionOfInputAndOutputObjects() {
  AddInputBody(body_, KyrTopCheckJournalType_NoCopyMode);
  AddInputObject(startEdge_, KyrTopCheckJournalType_NoCopyMode);
  // The optional face is declared last, so leaving it out does not shift the positions of the body
  // and the edge.
  if (referenceFace_) AddInputObject(referenceFace_, KyrTopCheckJournalType_NoCopyMode);
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrTopEdgePropagationCx3::WriteInput(KyrOrxStream& stream) {
  KyrTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kInputVersion, "iVersion");
  stream.WriteShort(boundaryMode_, "BoundaryMode");
  stream.WriteShort(static_cast<short>(continuity_), "Continuity");
  stream.WriteDouble(pointTolerance_, "PointTolerance");
  stream.WriteDouble(tangentTolerance_, "TangentTolerance");
  stream.WriteDouble(curvatureTolerance_, "CurvatureTolerance");
  // Only the presence of the face is recorded here. The loader uses this flag to decide whether a
  // third uncopied object is to be taken as the reference face.
  stream.WriteShort(referenceFace_ ? 1 : 0, "ReferenceFaceHasBeenDefined");
  stream.WriteShort(referenceOrientation_, "InitialReferenceOrientation");
  stream.CloseWriteStreamHeader();
}

void KyrTopEdgePropagationCx3::WriteTopOutput(KyrOrxStream& stream) {
  KyrTopOperator::WriteTopOutput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kOutputVersion, "iVersion");
  stream.WriteShort(static_cast<short>(startDiagnosis_), "StartDiagnosis");
  stream.WriteShort(static_cast<short>(endDiagnosis_), "EndDiagnosis");
  stream.WriteDouble(startDiagnosisValue_, "StartDiagnosisValue");
  stream.WriteDouble(endDiagnosisValue_, "EndDiagnosisValue");
  stream.CloseWriteStreamHeader();
}

// Shared by the replay and by the dump of a record. A block older than version 3 leaves every
// reference field untouched, and a version 3 block fills the codes but leaves the two reference
// values as they were.
void KyrTopEdgePropagationCx3::ReadReferenceDiagnoses(KyrOrxStream& stream) {
  KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1), [&] {
    short version = -1, start = 0, end = 0;
    stream.ReadShort(version, "iVersion");
    if (version < 3) return;
    stream.ReadShort(start, "StartDiagnosis");
    stream.ReadShort(end, "EndDiagnosis");
    referenceStart_ = start;
    referenceEnd_ = end;
    referenceVersion_ = version;
    if (version >= 4) {
      stream.ReadDouble(referenceStartValue_, "StartDiagnosisValue");
      stream.ReadDouble(referenceEndValue_, "EndDiagnosisValue");
    }
    // Set last, so a read that throws on the way does not mark the reference as present.
    // ValidateTopOutput compares diagnoses only when this is set.
    referenceRead_ = 1;
  });
}

void KyrTopEdgePropagationCx3::DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int version) {
  // Older records have no diagnoses to show, so nothing is read from the stream and no heading is
  // printed.
  if (version < 3) return;
  ReadReferenceDiagnoses(stream);
  out << " --------------------------\n";
  out << " Reference edge propagation diagnoses : \n";
  DumpDiagnoses(out, referenceStart_, referenceEnd_, referenceStartValue_, referenceEndValue_);
}

KyrTopCheckJournal* KyrTopEdgePropagationCx3::ReadTopOutput(KyrOrxStream& stream) {
  KyrTopCheckJournal* reference = KyrTopOperator::ReadTopOutput(stream);
  try {
    ReadReferenceDiagnoses(stream);
  } catch (...) {
    // The journal has already been obtained from the base class and cannot reach the caller once
    // the error goes on, so its reference is given back here.
    if (reference) reference->Release();
    throw;
  }
  return reference;
}

// Runs every comparison that applies and reports each one, even after a failure. The answer is
// true only when the base validation and all the verdicts agree.
bool KyrTopEdgePropagationCx3::ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) {
  bool valid = KyrTopOperator::ValidateTopOutput(reference, out);
  if (!referenceRead_) return valid;
  // Folds one comparison into `valid`. A later success cannot turn an earlier failure back into a
  // pass.
  auto verdict = [&](bool ok, const char* bad, const char* good) {
    out << (ok ? good : bad) << "\n\n";
    valid = valid && ok;
  };
  verdict(startDiagnosis_ == referenceStart_, " Invalid start diagnosis ",
          " Valid start diagnosis ");
  verdict(endDiagnosis_ == referenceEnd_, " Invalid end diagnosis ", " Valid end diagnosis ");
  if (referenceVersion_ < 4) return valid;  // the block carries no values
  const KyrGeoFactory* factory = GetFactory();
  // The relative epsilon comes from the factory's own tolerance when there is a factory, otherwise
  // from the default one.
  const double f =
      (factory ? factory->GetTolerance() : KyrTolerance::Default()).GetEpsgForRelativeTest();
  // The allowed gap scales with the recorded value: with a reference of 2.0 and an epsilon of
  // 0.001, a difference of up to 0.002 passes. A reference of 0 leaves no gap, so only an equal
  // value passes.
  verdict(std::fabs(startDiagnosisValue_ - referenceStartValue_) <= referenceStartValue_ * f,
          " Invalid start diagnosis value ", " Valid start diagnosis value ");
  verdict(std::fabs(endDiagnosisValue_ - referenceEndValue_) <= referenceEndValue_ * f,
          " Invalid end diagnosis value ", " Valid end diagnosis value ");
  return valid;
}

void KyrTopEdgePropagationCx3::Dump(KyrOrxOutput& out) {
  KyrTopOperator::Dump(out);
  out << "Operator that propagate a edge\n";
  out << "- Input body     : " << PersistentTag(body_) << "\n";
  out << "- Initial edge   : " << PersistentTag(startEdge_) << "\n";
  if (referenceFace_) {
    out << "- Reference Face        : " << PersistentTag(referenceFace_) << "\n";
    out << "- Reference Orientation : " << referenceOrientation_ << "\n";
  } else {
    out << "- No reference face defined \n";
  }
  out << "- Boundary mode    : " << (boundaryMode_ ? "yes" : "no") << "\n";
  out << "- Continuity mode     : "
      << (continuity_ <= 0   ? " C0 "
          : continuity_ == 1 ? " C1 "
                             : " C2 ")
      << "\n";
  out << "- Point tolerance     : " << pointTolerance_ << " mm \n";
  // The tangency tolerance is listed from C1 on and the curvature tolerance only from C2 on, so a
  // C0 dump shows the point tolerance alone.
  if (continuity_ >= 1)
    out << "- Tangency tolerance  : " << tangentTolerance_ << " radians , ( "
        << tangentTolerance_ * 180.0 / kPi << " degree ) \n";
  if (continuity_ >= 2) out << "- Curvature tolerance : " << curvatureTolerance_ << "\n";
}

void KyrTopEdgePropagationCx3::DumpOutput(KyrOrxOutput& out) {
  KyrTopOperator::DumpOutput(out);
  out << " --------------------------\n";
  out << " Edge propagation diagnoses : \n";
  // Uses the same layout as the reference diagnoses, so the two dumps can be compared line by
  // line.
  DumpDiagnoses(out, startDiagnosis_, endDiagnosis_, startDiagnosisValue_, endDiagnosisValue_);
}

// Beyond the common protocol: the body is B[1], the start edge B[2] and the reference face B[3]
// when the record says one was given. The common section is read through a test-scenario scale
// manager, which the operator then owns; the point tolerance is a length and follows the
// manager's ratio, the tangency and curvature tolerances do not. The boundary mode is set only
// when it is on; the reference face with its recorded orientation (1 before version 2). An
// operator that cannot be made gives null without report.
KyrOrxOperator* KyrLoadTopEdgePropagation(KyrOrxStream& stream) {
  const char* id = KyrTopEdgePropagationCx3::GetDefaultOperatorId();
  // Declared before the common section, which receives its raw pointer, so it is destroyed after
  // that section on the early exits.
  std::unique_ptr<KyrOrxNoxScaleManager> scale(KyrCreateNoxScaleManager());
  KyrVqReplayLoaders::CommonSection common(stream, nullptr, scale.get());
  if (!common.factory) return KyrVqReplayLoaders::Refuse(id, "no factory");

  // These values stand when the record does not supply a field. The version starts at -1, so an
  // empty block is refused below.
  short version = -1, boundary = 0, continuity = 0, hasFace = 0, orientation = 1;
  double tolerances[3] = {0.0, 0.0, 0.0};
  KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1), [&] {
    if (stream.GetNumberOfBytesToRead() > 0) stream.ReadShort(version, "iVersion");
    // This return leaves only the lambda. The same test is repeated after the header has been
    // read, and that one refuses the record.
    if (version < 1 || version > kInputVersion) return;
    stream.ReadShort(boundary, "BoundaryMode");
    stream.ReadShort(continuity, "Continuity");
    stream.ReadDouble(tolerances[0], "PointTolerance");
    stream.ReadDouble(tolerances[1], "TangencyTolerance");
    stream.ReadDouble(tolerances[2], "CurvatureTolerance");
    stream.ReadShort(hasFace, "ReferenceFaceHasBeenDefined");
    if (version >= 2) stream.ReadShort(orientation, "InitialReferenceOrientation");
  });
  if (version < 1 || version > kInputVersion)
    return KyrVqReplayLoaders::Refuse(id, "record version outside 1..2");
  // Must come before the scale manager is released to the operator, since `scale` is null
  // afterwards. With a ratio of 10, a recorded point tolerance of 0.001 becomes 0.01.
  tolerances[0] *= scale->GetScaleRatio();
  // Positions start at 1. A list that is too short or an object of another type gives null, which
  // is passed on to the creation function.
  KyrBody* body =
      common.notCopied.Size() >= 1 ? dynamic_cast<KyrBody*>(common.notCopied[1]) : nullptr;
  KyrEdge* edge =
      common.notCopied.Size() >= 2 ? dynamic_cast<KyrEdge*>(common.notCopied[2]) : nullptr;
  KyrFace* face = hasFace != 0 && common.notCopied.Size() >= 3
                      ? dynamic_cast<KyrFace*>(common.notCopied[3])
                      : nullptr;

  KyrTopEdgePropagation* op = KyrCreateTopEdgePropagation(common.factory, &common.data, body, edge);
  if (!op) return nullptr;
  try {
    // Ownership moves only when there is an extension to take the manager. Otherwise `scale` keeps
    // it and deletes it on return.
    if (KyrExtTopOperator* extension = op->GetTopExtensible(true))
      extension->SetOrxNoxScaleManager(scale.release());
    if (boundary != 0) op->SetBoundaryMode(1);
    op->SetContinuity(continuity);
    for (int kind = 0; kind < 3; ++kind) op->SetTolerance(kind, tolerances[kind]);
    if (face) op->SetReferenceFace(face, orientation);
  } catch (...) {
    op->Release();
    throw;
  }
  // Reached only when the operator is completely set up. The null return and the rethrow above
  // both leave without handing the journal over.
  common.journal.HandOver();
  return op;
}
