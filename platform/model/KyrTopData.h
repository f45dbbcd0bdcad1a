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
  /// A copy holding the same configuration (with a reference of its own), the same journal and
  /// the same journal-creation mark.
  KyrTopData(const KyrTopData& other);
  /// Takes the configuration, journal and journal-creation mark of `other`, releasing the
  /// configuration held before.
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
  /// Whether the operator that receives the data must create the journal itself (and manage its
  /// life) when the data hold none; false until set.
  bool IsJournalToBeCreatedByOperator() const { return journalByOperator_; }
  /// Sets or clears that mark.
  void SetJournalToBeCreatedByOperator(bool on) { journalByOperator_ = on; }

 private:
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  bool journalByOperator_ = false;
};
