/*
 * Marks a common diagnosis as inaccurate geometry, type 9, which is reported but not counted as
 * invalid; the dump comes from the record.
 */
#include "KyrUnaccurateGeometryCheckDiagnosis.h"

#include "KyrOrxOutput.h"

KyrUnaccurateGeometryCheckDiagnosis::KyrUnaccurateGeometryCheckDiagnosis(
    KyrIOrxObject* associated, unsigned char mustThrow, unsigned char mustDump,
    KyrCheckDiagnosis::MessageId id, const char* specificMessage)
    : KyrCheckDiagnosisImpl(associated, mustThrow, mustDump, id, specificMessage) {}

KyrUnaccurateGeometryCheckDiagnosis::~KyrUnaccurateGeometryCheckDiagnosis() = default;

void KyrUnaccurateGeometryCheckDiagnosis::Dump(KyrOrxOutput& out) const { record_.Dump(out); }

const char* KyrUnaccurateGeometryCheckDiagnosis::ClassName() const {
  return "KyrUnaccurateGeometryCheckDiagnosis";
}

unsigned KyrUnaccurateGeometryCheckDiagnosis::GetType() const { return 9; }

unsigned char KyrUnaccurateGeometryCheckDiagnosis::IsATypeOf(unsigned type) const {
  // Only 1 and 9 succeed. Type 16 shares this class name but not this number, so a test for 16
  // fails here.
  return type == 1 || type == 9;
}

unsigned char KyrUnaccurateGeometryCheckDiagnosis::IsInvalid() const { return 0; }
