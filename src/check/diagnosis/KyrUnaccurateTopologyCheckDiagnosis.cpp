/*
 * Adds a measured gap to the common diagnosis and answers as type 8, not invalid; the other
 * arguments go straight to the base class.
 */
#include "KyrUnaccurateTopologyCheckDiagnosis.h"

KyrUnaccurateTopologyCheckDiagnosis::KyrUnaccurateTopologyCheckDiagnosis(
    KyrIOrxObject* associated, double gap, unsigned char mustThrow, unsigned char mustDump,
    KyrCheckDiagnosis::MessageId id, const char* specificMessage)
    : KyrCheckDiagnosisImpl(associated, mustThrow, mustDump, id, specificMessage), gap_(gap) {}

KyrUnaccurateTopologyCheckDiagnosis::~KyrUnaccurateTopologyCheckDiagnosis() = default;

// Only the record is dumped, and it never receives the gap, so GetGap is the way to obtain that
// value.
void KyrUnaccurateTopologyCheckDiagnosis::Dump(KyrOrxOutput& out) const { record_.Dump(out); }

const char* KyrUnaccurateTopologyCheckDiagnosis::ClassName() const {
  return "KyrUnaccurateTopologyCheckDiagnosis";
}

unsigned KyrUnaccurateTopologyCheckDiagnosis::GetType() const { return 8; }

unsigned char KyrUnaccurateTopologyCheckDiagnosis::IsATypeOf(unsigned type) const {
  return type == 1 || type == 8;
}

unsigned char KyrUnaccurateTopologyCheckDiagnosis::IsInvalid() const { return 0; }
