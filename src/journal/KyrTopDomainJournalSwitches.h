#pragma once

/// The environment switches of the journal of domains, each read once per process (on when the
/// variable is defined, whatever its value). Private to the domain graph and the domain tracker.
namespace KyrTopDomainJournalSwitches {
enum Switch {
  kGraphDebug,            ///< "KyrTopDomainGraphDebug"
  kNoEmptyJournal,        ///< "KyrComputeDomainJournal_Inactivate_EmptyDomainJournal"
  kActivateEvolution2,    ///< "KyrComputeDomainJournal_ActivateEvolution_2"
  kActivateEvolution5,    ///< "KyrComputeDomainJournal_ActivateEvolution_5"
  kActivateEvolution7,    ///< "KyrComputeDomainJournal_ActivateEvolution_7"
  kInactivateEvolution1,  ///< "KyrComputeDomainJournal_InactivateEvolution_1"
  kInactivateEvolution3,  ///< "KyrComputeDomainJournal_InactivateEvolution_3"
  kInactivateEvolution4,  ///< "KyrComputeDomainJournal_InactivateEvolution_4"
  kInactivateEvolution5,  ///< "KyrComputeDomainJournal_InactivateEvolution_5"
  kInactivateEvolution6,  ///< "KyrComputeDomainJournal_InactivateEvolution_6"
  kCount
};
/// Whether `which` is on.
bool IsOn(Switch which);
}  // namespace KyrTopDomainJournalSwitches
