// The switches of the journal of domains, read once each.

#include "KyrTopDomainJournalSwitches.h"

#include "KyrEnvironment.h"
#include "KyrReadOnce.h"

bool KyrTopDomainJournalSwitches::IsOn(Switch which) {
  // The order follows the enum Switch, whose value is the index here; a name out of place would
  // make one switch answer for another.
  static const char* const kNames[kCount] = {
      "KyrTopDomainGraphDebug",
      "KyrComputeDomainJournal_Inactivate_EmptyDomainJournal",
      "KyrComputeDomainJournal_ActivateEvolution_2",
      "KyrComputeDomainJournal_ActivateEvolution_5",
      "KyrComputeDomainJournal_ActivateEvolution_7",
      "KyrComputeDomainJournal_InactivateEvolution_1",
      "KyrComputeDomainJournal_InactivateEvolution_3",
      "KyrComputeDomainJournal_InactivateEvolution_4",
      "KyrComputeDomainJournal_InactivateEvolution_5",
      "KyrComputeDomainJournal_InactivateEvolution_6"};
  static KyrReadOnce<bool> values[kCount];
  // kCount and values outside the enum answer false before either array is indexed.
  if (which < 0 || which >= kCount) return false;
  // Asking for one switch reads no other variable.
  return values[which].Get([&] { return KyrGetEnv(kNames[which]) != nullptr; });
}
