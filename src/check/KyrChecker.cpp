/*
 * Gives callers a public operator whose work is done by an attached extension. Nearly every method
 * fetches the extension through GetCheckerExtensible and forwards to it, so modes, inputs and
 * results live there and not in this class. Modes and the logical result change form on the way:
 * ToByte turns the engine's three-valued boolean into a byte and FromByte does the reverse. Both
 * refuse a value that has no counterpart.
 */
#include "KyrChecker.h"

#include "KyrBody.h"
#include "KyrObjectModel.h"
#include "KyrOrxStream.h"
#include "KyrSubdInternalError.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqChecker.h"

KyrChecker::KyrChecker(KyrGeoFactory* factory, KyrTopData* data, KyrVqChecker* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension, nullptr) {}

KyrChecker::~KyrChecker() = default;

const KyrOrxVirtualMetaClass* KyrChecker::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  // The pointer is filled on the first call and reused afterwards, so later calls answer the same
  // object. The parent's meta-class is obtained as an argument, hence before this one is
  // constructed.
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrChecker", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrChecker::GetMetaClass() const { return StaticMetaClass(); }

const char* KyrChecker::GetOperatorId() const { return GetCheckerExtensible()->GetOperatorId(); }

// The cast is made anew on each call. A missing extension or one of another type ends in the
// internal error, which is why the forwarding methods use the result without a null test.
KyrVqChecker* KyrChecker::GetCheckerExtensible() const {
  auto* extension = dynamic_cast<KyrVqChecker*>(GetTopExtensible(false));
  if (!extension) KyrSubdBlockThrowInternalError(0x2000d);
  return extension;
}

// Takes an int so that an unset or unknown state arrives as it is and is refused, instead of being
// read as TRUE for being nonzero.
unsigned char KyrChecker::ToByte(int value) {
  if (value == KyrSubdBooleanTrue) return 1;
  if (value == KyrSubdBooleanFalse) return 0;
  KyrSubdBlockThrowInternalError(0x2000d);
  return 0;
}

// The match is exact: 2 is refused, although a plain C++ conversion to bool would make it true.
KyrSubdBoolean KyrChecker::FromByte(unsigned char value) {
  if (value == 1) return KyrSubdBooleanTrue;
  if (value == 0) return KyrSubdBooleanFalse;
  KyrSubdBlockThrowInternalError(0x2000d);
  return KyrSubdBooleanUnset;
}

KyrBody* KyrChecker::GetBodyToCheck() const { return GetCheckerExtensible()->GetBodyToCheck(); }

KyrCheckDiagnosisList* KyrChecker::GetCheckDiagnosisList() const {
  return GetCheckerExtensible()->GetCheckDiagnosisList();
}

int KyrChecker::GetNbDiagnoses() const { return GetCheckerExtensible()->GetNbDiagnoses(); }

const KyrCheckDiagnosis* KyrChecker::GetDiagnosis(int index) const {
  return GetCheckerExtensible()->GetDiagnosis(index);
}

unsigned char KyrChecker::GetDiagnosisMode() const {
  return ToByte(GetCheckerExtensible()->GetDiagnosisMode());
}

unsigned char KyrChecker::GetFullCheckMode() const {
  return ToByte(GetCheckerExtensible()->GetFullCheckMode());
}

// A check that has not set its result has no byte form, so a caller must run the operator before
// reading it.
unsigned char KyrChecker::GetLogicalResult() const {
  return ToByte(GetCheckerExtensible()->GetLogicalResult());
}

double KyrChecker::GetTolerance() const { return GetCheckerExtensible()->GetTolerance(); }

void KyrChecker::SetDiagnosisMode(unsigned char mode) {
  GetCheckerExtensible()->SetDiagnosisMode(FromByte(mode));
}

void KyrChecker::SetFullCheckMode(unsigned char mode) {
  GetCheckerExtensible()->SetFullCheckMode(FromByte(mode));
}

void KyrChecker::SetStabilizeConfusion(unsigned char flag) {
  GetCheckerExtensible()->SetStabilizeConfusion(FromByte(flag));
}

// The extension answers an implementation body, while callers work with the public interface. A
// null result is tested first because GetInterface is called through it.
KyrBody* KyrChecker::GetResult() {
  KyrVqBody* result = GetCheckerExtensible()->GetTopologicalResult();
  return result ? static_cast<KyrBody*>(result->GetInterface()) : nullptr;
}

bool KyrChecker::IsRecordable() const { return GetCheckerExtensible()->IsRecordable(); }

void KyrChecker::WriteInput(KyrOrxStream& stream) { GetCheckerExtensible()->WriteInput(stream); }

// The common part is written before the extension's record. The order is part of the stream's
// layout, so a reader has to take the two in the same sequence.
void KyrChecker::WriteTopOutput(KyrOrxStream& stream) {
  KyrTopOperator::WriteTopOutput(stream);
  GetCheckerExtensible()->WriteOutput(stream);
}

unsigned char KyrChecker::ValidateOutput(KyrOrxStream& stream, KyrOrxOutput& out, int n) {
  return GetCheckerExtensible()->ValidateOutput(stream, out, n);
}

void KyrChecker::DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int n) {
  GetCheckerExtensible()->DumpOutput(stream, out, n);
}

void KyrChecker::DumpOutput(KyrOrxOutput& out) { GetCheckerExtensible()->DumpOutput(out); }

void KyrChecker::Dump(KyrOrxOutput& out) { GetCheckerExtensible()->Dump(out); }

void KyrChecker::RequireDefinitionOfInputAndOutputObjects() {
  GetCheckerExtensible()->RequireDefinitionOfInputAndOutputObjects();
}

void KyrChecker::Dump(std::ostream& stream) const { GetCheckerExtensible()->Dump(stream); }
