#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrMathTransformation;
class KyrPersistentBody;
class KyrRawColldouble;
class KyrOrxHashTableWithAssoc;
class KyrPersistentFace;
class KyrOrxJournalList;
class KyrPersistentExtTopOperator;

/// The inputs of a live operator as its declarative agents read them: a global transformation of
/// the result (owned, null when none), the journal of that transformation (not owned) and whether
/// the datum manifold carrier may create declarative manifolds; the persistent-cell
/// infrastructure keeps one carrier per persistent operator, with the operator it belongs to and
/// whether it is up to date.
class KyrtfoAgentInputDataCarrier {
 public:
  /// Everything empty: no operator, not up to date.
  KyrtfoAgentInputDataCarrier() = default;
  /// A carrier of `op` (not owned), not up to date.
  explicit KyrtfoAgentInputDataCarrier(KyrPersistentExtTopOperator* op) : operator_(op) {}
  /// A deep copy: the transformations, offset pairs, journals and lists are the copy's own; the
  /// operator, flags and allowed dangling cell manifolds are the same.
  KyrtfoAgentInputDataCarrier(const KyrtfoAgentInputDataCarrier& other);
  KyrtfoAgentInputDataCarrier& operator=(const KyrtfoAgentInputDataCarrier&) = delete;
  /// Deletes the tables with their transformations and pairs, the global transformation, the
  /// journals it owns and the lists (not the instance transformations).
  virtual ~KyrtfoAgentInputDataCarrier();

  KyrMathTransformation* GetGlobalTransformation() const { return transformation_; }
  /// Copies `transformation` into the carrier's own transformation (made on first need).
  void SetGlobalTransformation(const KyrMathTransformation& transformation);
  KyrOrxJournalList* GetJournalForTransfo() const { return journal_; }
  /// Keeps `journal` (not owned).
  void SetJournalForTransfo(KyrOrxJournalList* journal);
  bool GetForbidDMCreationFromDatumManifoldCarrier() const { return forbidDatumCreation_; }
  void SetForbidDMCreationFromDatumManifoldCarrier(bool forbid) { forbidDatumCreation_ = forbid; }

  // Modes of the live operation (byte flags, false in a new carrier).
  unsigned char GetDuplicationMode() const { return duplicationMode_; }
  void SetDuplicationMode(bool on) { duplicationMode_ = on ? 1 : 0; }
  unsigned char GetIsOffset() const { return isOffset_; }
  void SetIsOffset(bool on) { isOffset_ = on ? 1 : 0; }
  unsigned char GetShellMode() const { return shellMode_; }
  void SetShellMode(bool on) { shellMode_ = on ? 1 : 0; }

  /// The table from persistent faces to their transformations (owned with its transformations),
  /// null when none.
  KyrOrxHashTableWithAssoc* GetPersistentFaceToTransfo() const { return faceToTransfo_; }
  /// Deletes every transformation of the held table and that table, then takes `table`.
  void SetPersistentFaceToTransfo(KyrOrxHashTableWithAssoc* table);
  /// The transformation of `face`, null when it has none or there is no table.
  KyrMathTransformation* GetTransfo(KyrPersistentFace* face) const;

  /// The cell manifolds that may lose their image in the operation (not owned).
  void GetAllowedDanglingCMList(KyrListPtrKyrCellManifold& manifolds) const {
    manifolds = allowedDangling_;
  }
  void SetAllowedDanglingCMList(const KyrListPtrKyrCellManifold& manifolds) {
    allowedDangling_ = manifolds;
  }
  /// Appends `manifolds`, then removes duplicates.
  void AppendAllowedDanglingCMList(const KyrListPtrKyrCellManifold& manifolds) {
    allowedDangling_.Append(manifolds);
    allowedDangling_.RemoveDuplicates();
  }

  /// The table from persistent faces to their offset values (owned with its pairs), null when
  /// none. A pair is two lists of doubles, the first values then the second (shell mode) ones.
  KyrOrxHashTableWithAssoc* GetPersistentFaceToOffsetValue() const { return faceToOffset_; }
  /// Replaces the table pointer (the held table is left to the caller).
  void SetPersistentFaceToOffsetValue(KyrOrxHashTableWithAssoc* table) { faceToOffset_ = table; }
  /// Gives every face of `faces` a new pair copying the two lists (a face that had a pair gets
  /// the new one in place of it) and sets the is-offset flag; 0, or 0x80004005 for an empty face
  /// list or empty first values. A null face raises the invalid-internal-data error.
  long SetPersistentFaceToOffsetValue(const KyrListPtrKyrPersistentFace& faces,
                                      const KyrRawColldouble& first, const KyrRawColldouble& second);
  /// The pair of `face` (the first list, the second following it), null when none.
  KyrRawColldouble* GetOffsetValues(KyrPersistentFace* face) const;

  /// The instance transformations (the list owned, not its transformations) and the instance
  /// numbers (owned), null when none. Setting a list when one is held deletes the held one
  /// and keeps a new list of the given items.
  KyrListPtrKyrMathTransformation* GetInstanceTransformationList() const { return instanceTransfos_; }
  void SetInstanceTransformationList(const KyrListPtrKyrMathTransformation& list);
  KyrListValShort* GetInstanceNumberList() const { return instanceNumbers_; }
  void SetInstanceNumberList(const KyrListValShort& list);

  /// The journal of the shell (owned; the held one is deleted when another is set).
  KyrOrxJournalList* GetShellJournal() const { return shellJournal_; }
  void SetShellJournal(KyrOrxJournalList* journal);

  bool GetLocalBuild() const { return localBuild_; }
  void SetLocalBuild(bool on) { localBuild_ = on; }
  bool GetDeclarativeOpeMode() const { return declarativeOpeMode_; }
  void SetDeclarativeOpeMode(bool on) { declarativeOpeMode_ = on; }

  /// The operator's input body, input persistent body (index 1) and input persistent bodies,
  /// work bodies included; nothing without operator.
  KyrBody* GetInputBody() const;
  KyrPersistentBody* GetInputPersistentBody() const;
  void GetAllInputPersistentBody(KyrListPtrKyrPersistentBody& bodies) const;
  const KyrPersistentExtTopOperator* GetOperatorForCheckBeforeRematch() const { return operator_; }

  KyrPersistentExtTopOperator* GetPersistentOperator() const { return operator_; }
  /// Whether `op` is the operator of the carrier.
  bool RightOperator(const KyrPersistentExtTopOperator* op) const { return op == operator_; }
  /// 1 when the carrier has no operator, else 0.
  unsigned char EmptyOperator() const { return operator_ ? 0 : 1; }
  bool IsUpdated() const { return upToDate_ != 0; }
  void SetUpdated(bool updated) { upToDate_ = updated ? 1 : 0; }
  /// Clears the up-to-date mark.
  void ResetAgentInputDataCarrier() { upToDate_ = 0; }

  KYR_DECLARE_POOL();

 private:
  KyrOrxHashTableWithAssoc* faceToTransfo_ = nullptr;
  unsigned char duplicationMode_ = 0;
  unsigned char isOffset_ = 0;
  unsigned char shellMode_ = 0;
  KyrMathTransformation* transformation_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  bool ownsJournal_ = false;
  bool forbidDatumCreation_ = false;
  KyrPersistentExtTopOperator* operator_ = nullptr;
  // A new carrier is up to date; the persistent-cell infrastructure clears the mark before a
  // run and has the operator update a carrier whose mark is cleared.
  unsigned char upToDate_ = 1;
  KyrListPtrKyrCellManifold allowedDangling_;
  KyrOrxHashTableWithAssoc* faceToOffset_ = nullptr;
  KyrListPtrKyrMathTransformation* instanceTransfos_ = nullptr;
  KyrListValShort* instanceNumbers_ = nullptr;
  KyrOrxJournalList* shellJournal_ = nullptr;
  bool localBuild_ = false;
  bool declarativeOpeMode_ = false;
};
