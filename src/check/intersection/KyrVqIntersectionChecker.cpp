/*
 * Holds what the intersection checkers have in common: two flags choosing the kinds of
 * intersection, modes kept in the shared check parameters, and the records and dumps that describe
 * them. Derived classes call these methods first or last around their own part, so records nest
 * from the base outwards. WriteInput and LoadInOutput are two sides of one format and have to
 * change together. The flags are read directly by the derived runs, while the two modes reach the
 * engine through the check parameters.
 */
#include "KyrVqIntersectionChecker.h"

#include <iomanip>
#include <sstream>
#include <string>

#include "KyrBody.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrTopOperator.h"
#include "KyrVqBody.h"
#include "KyrVqCheckerDumpLines.h"
#include "KyrVq_NOrx.h"

namespace {

// Saves `object` when the model-dump facility's switch `name` is on.
void DebugSave(const char* name, KyrIOrxObject* object) {
  // Null is accepted, so callers can pass a body or result without testing it first.
  if (!object) return;
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug(name, "", 0)) dump->Save(object, nullptr, "", 1);
}

KyrBody* BodyItf(KyrVqBody* body) {
  return body ? static_cast<KyrBody*>(body->GetInterface()) : nullptr;
}

}  // namespace

const KyrString KyrVqIntersectionChecker::_OperatorId("KyrIntersectionChecker");

KyrVqIntersectionChecker::KyrVqIntersectionChecker(KyrGeoFactory* factory, KyrBody* body)
    : KyrVqChecker(factory, body) {
  // Written to the parameters rather than to a member of this class, so the getter, the setter and
  // the engine's checks share one value.
  GetCheckParameters()->SetToleranceRestrictedMode(KyrSubdBooleanTrue);
}

KyrVqIntersectionChecker::~KyrVqIntersectionChecker() = default;

const char* KyrVqIntersectionChecker::GetOperatorId() const { return _OperatorId.CastToCharPtr(); }

// Adds nothing to the base run; derived runs that call it get the common start through this level.
int KyrVqIntersectionChecker::Run() { return KyrVqChecker::Run(); }

KyrSubdBoolean KyrVqIntersectionChecker::GetToleranceRestrictedMode() {
  return GetCheckParameters()->GetToleranceRestrictedMode();
}

void KyrVqIntersectionChecker::SetToleranceRestrictedMode(KyrSubdBoolean mode) {
  GetCheckParameters()->SetToleranceRestrictedMode(mode);
}

KyrSubdBoolean KyrVqIntersectionChecker::GetTopologicalResultMode() {
  return GetCheckParameters()->GetTopologicalResultMode();
}

void KyrVqIntersectionChecker::SetTopologicalResultMode(KyrSubdBoolean mode) {
  GetCheckParameters()->SetTopologicalResultMode(mode);
}

KyrSubdBoolean KyrVqIntersectionChecker::GetCheckOnlySelfIntersection() const {
  // Derived from the opposite flag instead of being stored. With both checks on, both "only"
  // getters answer FALSE; after SetCheckOnlySelfIntersection this one answers TRUE and the domains
  // one FALSE.
  return checkDomainsIntersection_ == KyrSubdBooleanFalse ? KyrSubdBooleanTrue
                                                          : KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrVqIntersectionChecker::GetCheckOnlyDomainsIntersection() const {
  return checkSelfIntersection_ == KyrSubdBooleanFalse ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

void KyrVqIntersectionChecker::SetCheckOnlySelfIntersection() {
  // Both flags are written each time, so the last "only" call wins and the two setters can never
  // leave both checks off together.
  checkSelfIntersection_ = KyrSubdBooleanTrue;
  checkDomainsIntersection_ = KyrSubdBooleanFalse;
}

void KyrVqIntersectionChecker::SetCheckOnlyDomainsIntersection() {
  checkDomainsIntersection_ = KyrSubdBooleanTrue;
  checkSelfIntersection_ = KyrSubdBooleanFalse;
}

KyrVqBody* KyrVqIntersectionChecker::GetTopologicalResult() {
  // Returning here leaves resultGivenOut_ untouched, so a request made with the mode off does not
  // change who owns the result body.
  if (GetTopologicalResultMode() == KyrSubdBooleanFalse) return nullptr;
  // Marked before the result is fetched, hence also when there turns out to be no result body.
  resultGivenOut_ = 1;
  KyrVqBody* result = GetResultBody();
  // A result without domains is not saved, but it is still returned to the caller.
  if (result && result->GetNbDomains() > 0) DebugSave("GetTopologicalResult", BodyItf(result));
  DebugSave("BodyToCheckAtGetTopologicalResult", GetBodyToCheck());
  DebugSave("GetResultAtGetTopologicalResult", GetResult());
  return result;
}

// ---- Records ----------------------------------------------------------------------------

void KyrVqIntersectionChecker::WriteInput(KyrOrxStream& stream) {
  // The base record has to come first, because LoadInOutput calls the base reader before it opens
  // this record.
  KyrVqChecker::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(1, "iVersion");
  stream.WriteShort(static_cast<short>(GetTopologicalResultMode()), "TopologicalResultMode");
  stream.WriteShort(static_cast<short>(GetToleranceRestrictedMode()), "ToleranceRestrictedMode");
  // Each "only" field is taken from the opposite flag. Both checks on gives -1 and -1;
  // self-intersection only gives 1 and -1; domains only gives -1 and 1.
  stream.WriteShort(checkDomainsIntersection_ == KyrSubdBooleanFalse ? 1 : -1,
                    "CheckOnlySelfIntersection");
  stream.WriteShort(checkSelfIntersection_ == KyrSubdBooleanFalse ? 1 : -1,
                    "CheckOnlyDomainsIntersection");
  stream.CloseWriteStreamHeader();
}

void KyrVqIntersectionChecker::WriteOutput(KyrOrxStream& stream) {
  KyrVqChecker::WriteOutput(stream);
  // A derived class that calls this method and then writes its own version record leaves two such
  // records after the base output, which the matching chain of ReadReferenceOutput calls consumes
  // one by one.
  WriteVersionOneOutput(stream);
}

void KyrVqIntersectionChecker::WriteVersionOneOutput(KyrOrxStream& stream) {
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(1, "iVersion");
  stream.CloseWriteStreamHeader();
}

unsigned char KyrVqIntersectionChecker::ReadReferenceOutput(KyrOrxStream& stream) {
  if (!KyrVqChecker::ReadReferenceOutput(stream)) return 0;
  return ReadVersionOneOutput(stream);
}

unsigned char KyrVqIntersectionChecker::ReadVersionOneOutput(KyrOrxStream& stream) {
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  // Starts at a value that is not accepted, so a version left unset by the reading is refused.
  short version = -1;
  stream.ReadShort(version, "iVersion");
  if (version != 1) return 0;
  stream.CloseReadStreamHeader(mark);
  return 1;
}

unsigned char KyrVqIntersectionChecker::ValidateOutput(KyrOrxStream& stream, KyrOrxOutput& out,
                                                       int n) {
  return KyrVqChecker::ValidateOutput(stream, out, n);
}

void KyrVqIntersectionChecker::RequireDefinitionOfInputAndOutputObjects() {
  KyrVqChecker::RequireDefinitionOfInputAndOutputObjects();
}

void KyrVqIntersectionChecker::LoadInOutput(
    KyrOrxStream& stream, KyrGeoFactory*& factory, KyrTopData& data, KyrBodyFreezeMode& mode,
    KyrSubdBoolean& diagnosisMode, KyrSubdBoolean& stabilizeConfusion,
    KyrSubdBoolean& fullCheckMode, int& topologicalResultMode, int& toleranceRestrictedMode,
    int& checkOnlySelfIntersection, int& checkOnlyDomainsIntersection,
    KyrListPtrKyrIOrxObject& first, KyrListPtrKyrIOrxObject& second, KyrBody*& body,
    KyrOrxNoxScaleManager* scale) {
  // Fills the outputs common to the checkers and brings the stream to the record written by this
  // class's WriteInput.
  KyrVqChecker::LoadInOutput(stream, factory, data, mode, diagnosisMode, stabilizeConfusion,
                             fullCheckMode, first, second, body, scale);
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1;
  stream.ReadShort(version, "iVersion");
  // The fields are stored as shorts while the outputs are ints, so they are read into temporaries
  // and widened; a stored -1 stays -1. The outputs are assigned only after the record is closed,
  // in the order in which the fields were read.
  short values[4] = {0, 0, 0, 0};
  stream.ReadShort(values[0], "TopologicalResultMode");
  stream.ReadShort(values[1], "ToleranceRestrictedMode");
  stream.ReadShort(values[2], "CheckOnlySelfIntersection");
  stream.ReadShort(values[3], "CheckOnlyDomainsIntersection");
  if (version != 1) KyrOrxnull(__FILE__, __LINE__);
  stream.CloseReadStreamHeader(mark);
  topologicalResultMode = values[0];
  toleranceRestrictedMode = values[1];
  checkOnlySelfIntersection = values[2];
  checkOnlyDomainsIntersection = values[3];
}

// ---- Dumps ------------------------------------------------------------------------------

void KyrVqIntersectionChecker::ModeLine(KyrOrxOutput& out, const char* name, int value) {
  KyrVqCheckerModeLine(out, name, value);
}

void KyrVqIntersectionChecker::RuleLine(KyrOrxOutput& out, char c) {
  out << std::string(95, c).c_str() << "\n";
}

void KyrVqIntersectionChecker::DomainLine(KyrOrxOutput& out, long tag, int uses, const char* one,
                                          const char* many, bool singular,
                                          KyrSubdBoolean status) const {
  std::ostringstream counts;
  // Formatted in a local stream, so the widths do not touch the state of out. Tag 42 with 6 uses
  // gives 42 right-aligned in 7 columns and 6 in 5 columns, followed by the word for the uses. No
  // line end is written; the caller adds it.
  counts << "     " << std::setw(7) << tag << " (" << std::setw(5) << uses << " "
         << (singular ? one : many) << ") ";
  out << counts.str().c_str();
  // With the self-intersection check off the line ends after the counts, and the status is not
  // looked at, so even a value refused below passes.
  if (checkSelfIntersection_ != KyrSubdBooleanTrue) return;
  if (status == KyrSubdBooleanFalse) {
    out << " Not Self Intersecting";
  } else if (status == KyrSubdBooleanTrue) {
    out << "     Self intersecting";
  } else if (status == KyrSubdBooleanUnset) {
    out << " Not Checked";
  } else {
    KyrSubdBlockThrowInternalError(0x2000d);
  }
}

void KyrVqIntersectionChecker::Dump(KyrOrxOutput& out) {
  KyrVqChecker::Dump(out);
  out << "--------KyrVqIntersectionChecker information-----------------"
      << "\n";
  ModeLine(out, "TopologicalResultMode", GetTopologicalResultMode());
  ModeLine(out, "ToleranceRestricted", GetToleranceRestrictedMode());
  // Goes through the getters, so the dump shows the "only" view of the flags: two False lines mean
  // that both checks are on.
  ModeLine(out, "CheckOnlySelfIntersection", GetCheckOnlySelfIntersection());
  ModeLine(out, "CheckOnlyDomainsIntersection", GetCheckOnlyDomainsIntersection());
  RuleLine(out, '-');
}
