#pragma once

class KyrOrxJournalList;
class KyrSoftwareConfiguration;

/// The topological data of an operation: the software configuration that fixes the level of its
/// algorithms and the journal of cells it reports into. The data holds a reference on the
/// configuration while it holds it; the journal is the caller's and is neither counted nor
/// deleted here. Either may be null.
class KyrTopData {
 public:
  /// Data of `configuration` (a reference is taken when not null) and `journal`.
  explicit KyrTopData(KyrSoftwareConfiguration* configuration = nullptr,
                      KyrOrxJournalList* journal = nullptr);
  /// A copy holding the same configuration (with a reference of its own) and the same journal.
  KyrTopData(const KyrTopData& other);
  /// Takes the configuration and journal of `other`, releasing the configuration held before.
  KyrTopData& operator=(const KyrTopData& other);
  /// Releases the configuration.
  ~KyrTopData();

  /// The software configuration (null when none).
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const { return configuration_; }
  /// Holds `configuration` (referenced when not null) instead of the current one (released).
  void SetSoftwareConfiguration(KyrSoftwareConfiguration* configuration);
  /// The journal (null when none).
  KyrOrxJournalList* GetJournal() const { return journal_; }
  /// Sets the journal (not counted, not owned).
  void SetJournal(KyrOrxJournalList* journal) { journal_ = journal; }

 private:
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
};
