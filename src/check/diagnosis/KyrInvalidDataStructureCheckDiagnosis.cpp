/*
 * Builds on the common diagnosis implementation and changes what it says of itself: type 16,
 * invalid, with its dump left to the record.
 */
#include "KyrInvalidDataStructureCheckDiagnosis.h"

#include "KyrOrxOutput.h"

KyrInvalidDataStructureCheckDiagnosis::KyrInvalidDataStructureCheckDiagnosis(
    KyrIOrxObject* associated, unsigned char mustThrow, unsigned char mustDump,
    KyrCheckDiagnosis::MessageId id, const char* specificMessage)
    : KyrCheckDiagnosisImpl(associated, mustThrow, mustDump, id, specificMessage) {}

KyrInvalidDataStructureCheckDiagnosis::~KyrInvalidDataStructureCheckDiagnosis() = default;

void KyrInvalidDataStructureCheckDiagnosis::Dump(KyrOrxOutput& out) const { record_.Dump(out); }

const char* KyrInvalidDataStructureCheckDiagnosis::ClassName() const {
  // Type 9 returns the same text, so callers must tell the two kinds apart by type number and not
  // by name.
  return "KyrUnaccurateGeometryCheckDiagnosis";
}

unsigned KyrInvalidDataStructureCheckDiagnosis::GetType() const { return 16; }

unsigned char KyrInvalidDataStructureCheckDiagnosis::IsATypeOf(unsigned type) const {
  return type == 1 || type == 16;
}

unsigned char KyrInvalidDataStructureCheckDiagnosis::IsInvalid() const { return 1; }
