#pragma once

class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxStream;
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

  // KyrTopData_Stream.cpp
  /// Writes the data as one header block of version 1: whether a configuration is held and its
  /// general level (per-name levels are not recorded), whether a journal is held and the journal
  /// tree (kind, children in order: nested journals recursively, items with their active mark,
  /// type, first and last objects and information number, then the internal journal). Objects
  /// are written as their tags; an object that is null, has no implementation or does not live
  /// in `factory` (when a factory is given) is written as tag 0.
  void Stream(KyrGeoFactory* factory, KyrOrxStream& stream) const;
  /// Reads a block written by Stream: the data then hold a new configuration of the recorded
  /// level (or none) and a new journal (or none) whose objects are found by tag in `factory`
  /// (null objects, and no object at all without factory, for tags not found). The journal is
  /// handed to the caller, who deletes it; the configuration and journal held before are let go
  /// (the journal is not deleted). `mode` is the reading mode of the callers (1). Throws
  /// KyrOrxStreamError for a damaged block: a count that is negative or larger than the bytes
  /// left in the block, a version this reader does not know (it knows 1), an unknown element
  /// kind; nothing is kept then.
  void UnStream(KyrGeoFactory* factory, KyrOrxStream& stream, int mode);

 private:
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  bool journalByOperator_ = false;
};
