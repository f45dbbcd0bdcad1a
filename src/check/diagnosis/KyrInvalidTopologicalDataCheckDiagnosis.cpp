/*
 * Marks a common diagnosis as invalid topological data, type 6, while construction goes to the
 * base class and dumping to the record.
 */
#include "KyrInvalidTopologicalDataCheckDiagnosis.h"

#include "KyrOrxOutput.h"

KyrInvalidTopologicalDataCheckDiagnosis::KyrInvalidTopologicalDataCheckDiagnosis(
    KyrIOrxObject* associated, unsigned char mustThrow, unsigned char mustDump,
    KyrCheckDiagnosis::MessageId id, const char* specificMessage)
    : KyrCheckDiagnosisImpl(associated, mustThrow, mustDump, id, specificMessage) {}

KyrInvalidTopologicalDataCheckDiagnosis::~KyrInvalidTopologicalDataCheckDiagnosis() = default;

void KyrInvalidTopologicalDataCheckDiagnosis::Dump(KyrOrxOutput& out) const { record_.Dump(out); }

const char* KyrInvalidTopologicalDataCheckDiagnosis::ClassName() const {
  return "KyrInvalidTopologicalDataCheckDiagnosis";
}

unsigned KyrInvalidTopologicalDataCheckDiagnosis::GetType() const { return 6; }

unsigned char KyrInvalidTopologicalDataCheckDiagnosis::IsATypeOf(unsigned type) const {
  // A test for 1 or 6 succeeds. A test for 16 fails, although that kind is invalid too, so the
  // type test cannot replace IsInvalid.
  return type == 1 || type == 6;
}

unsigned char KyrInvalidTopologicalDataCheckDiagnosis::IsInvalid() const { return 1; }
