#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrRawColl.h"

class KyrBody;
class KyrMathTransformation;
class KyrPersistentBody;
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
  /// Copies the transformation into a new one, the journal into a new journal, the flag, the
  /// operator and the up-to-date mark.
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

  KyrPersistentExtTopOperator* GetPersistentOperator() const { return operator_; }
  /// Whether `op` is the operator of the carrier.
  bool RightOperator(const KyrPersistentExtTopOperator* op) const { return op == operator_; }
  /// 1 when the carrier has no operator, else 0.
  unsigned char EmptyOperator() const { return operator_ ? 0 : 1; }
  bool IsUpdated() const { return upToDate_ != 0; }
  void SetUpdated(bool updated) { upToDate_ = updated ? 1 : 0; }
  /// Clears the up-to-date mark.
  void ResetAgentInputDataCarrier() { upToDate_ = 0; }

  // Offsets and duplication.
  /// The two lists of offset values the operator gives `face`; false (and nothing written)
  /// when it gives none.
  bool GetOffsetValues(KyrPersistentFace* face, KyrRawColldouble& first,
                       KyrRawColldouble& second) const;
  /// Gives `face` the offset values `first` and `second` (replacing earlier ones).
  void SetOffsetValues(KyrPersistentFace* face, const KyrRawColldouble& first,
                       const KyrRawColldouble& second);
  /// Without a list of that kind, a new list receives the entries; with one, that list is
  /// deleted and the carrier is left without any (the entries are not taken).
  void SetInstanceNumberList(const KyrListValShort& numbers);
  void SetInstanceTransformationList(const KyrListPtrKyrMathTransformation& transformations);
  /// Null when none.
  const KyrListValShort* GetInstanceNumberList() const { return instanceNumbers_; }
  const KyrListPtrKyrMathTransformation* GetInstanceTransformationList() const {
    return instanceTransformations_;
  }
  /// Deletes the held shell journal and takes `journal` (owned from then on).
  void SetShellJournal(KyrOrxJournalList* journal);
  KyrOrxJournalList* GetShellJournal() const { return shellJournal_; }

  // The operator's inputs (null or nothing without operator).
  KyrBody* GetInputBody() const;
  KyrPersistentBody* GetInputPersistentBody() const;
  /// Appends the operator's input persistent bodies.
  void GetAllInputPersistentBody(KyrListPtrKyrPersistentBody& bodies) const;

  KYR_DECLARE_POOL();

 private:
  struct FaceOffsets;
  FaceOffsets* offsets_ = nullptr;
  KyrListValShort* instanceNumbers_ = nullptr;
  KyrListPtrKyrMathTransformation* instanceTransformations_ = nullptr;
  KyrOrxJournalList* shellJournal_ = nullptr;
  KyrOrxHashTableWithAssoc* faceToTransfo_ = nullptr;
  unsigned char duplicationMode_ = 0;
  unsigned char isOffset_ = 0;
  unsigned char shellMode_ = 0;
  KyrMathTransformation* transformation_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  bool ownsJournal_ = false;
  bool forbidDatumCreation_ = false;
  KyrPersistentExtTopOperator* operator_ = nullptr;
  unsigned char upToDate_ = 0;
  KyrListPtrKyrCellManifold allowedDangling_;
};
