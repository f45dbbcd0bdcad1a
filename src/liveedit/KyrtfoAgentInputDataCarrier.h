#pragma once

class KyrMathTransformation;
class KyrOrxJournalList;

/// The data that a live operation hands to the agents of the cell-manifolds manager: a global
/// transformation of the result (owned, null when none), the journal of that transformation
/// (not owned) and whether the datum manifold carrier may create declarative manifolds.
class KyrtfoAgentInputDataCarrier {
 public:
  /// Everything empty.
  KyrtfoAgentInputDataCarrier() = default;
  /// Copies the transformation into a new one, the journal into a new journal, and the flag.
  KyrtfoAgentInputDataCarrier(const KyrtfoAgentInputDataCarrier& other);
  KyrtfoAgentInputDataCarrier& operator=(const KyrtfoAgentInputDataCarrier&) = delete;
  /// Deletes the transformation and the journal copied by the copy constructor.
  virtual ~KyrtfoAgentInputDataCarrier();

  KyrMathTransformation* GetGlobalTransformation() const { return transformation_; }
  /// Copies `transformation` into the carrier's own transformation (made on first need).
  void SetGlobalTransformation(const KyrMathTransformation& transformation);
  KyrOrxJournalList* GetJournalForTransfo() const { return journal_; }
  /// Keeps `journal` (not owned).
  void SetJournalForTransfo(KyrOrxJournalList* journal);
  bool GetForbidDMCreationFromDatumManifoldCarrier() const { return forbidDatumCreation_; }
  void SetForbidDMCreationFromDatumManifoldCarrier(bool forbid) { forbidDatumCreation_ = forbid; }

 private:
  KyrMathTransformation* transformation_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  bool ownsJournal_ = false;
  bool forbidDatumCreation_ = false;
};
