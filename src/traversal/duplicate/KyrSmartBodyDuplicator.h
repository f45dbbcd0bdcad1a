#pragma once

#include "KyrIOrxSmartBodyDuplicator.h"
#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrCell;
class KyrDomain;
class KyrExtTopOperator;
class KyrOrxVirtualMetaClass;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrTopData;

/// The public base of the smart body duplicators: an operator that copies its initial bodies
/// into a result body of the same factory, sharing every cell that was not touched. It keeps
/// the options that the model classes read while they copy: full duplication, the lying-on
/// mode, whether touched marks pass to the copies and whether untouched domains may be reused.
///
/// Settings read at construction: the lying-on mode is 1 when the debug switch "KyrLyingOnDup"
/// is positive (with the platform's debugging available), else 2; untouched domains may be
/// reused when the environment variable "KyrSmartOptimizedInCaseOfNoTouch" begins with "1"
/// (read once per process). With topological data whose configuration exists, the levels of
/// "Orx_Versionning_SmartDuplicate_LyingOnLinks" and
/// "Orx_Versionning_SmartDuplicate_OptimizedInCaseOfNoTouch" at or above their constants
/// turn on the lying-on mode 1 and the reuse of untouched domains.
///
/// The duplicator reports its copies into the local journal of its extension and hands that
/// journal over to the caller's journal (the journal of the topological data) after each run
/// and at destruction.
///
/// Reference counted; the duplicator holds a reference on each initial body and on the result
/// body. It presents KyrIOrxSmartBodyDuplicator through QueryInterface.
class KyrSmartBodyDuplicator : public KyrTopOperator {
 public:
  /// A duplicator in `factory` with the topological data `data` (its configuration and journal)
  /// and the extension `extension` (taken over; null: a plain topological extension).
  KyrSmartBodyDuplicator(KyrGeoFactory* factory, const KyrTopData& data,
                         KyrExtTopOperator* extension = nullptr);
  /// A duplicator in `factory` reporting into `journal` (may be null), without configuration:
  /// the version levels do not apply. `extension` as above.
  KyrSmartBodyDuplicator(KyrGeoFactory* factory, KyrOrxJournalList* journal,
                         KyrExtTopOperator* extension = nullptr);
  /// Releases the initial bodies and the result body, then hands what the local journal still
  /// holds over to the caller's journal.
  ~KyrSmartBodyDuplicator() override;
  /// The class's meta-class, made on first use over that of KyrTopOperator.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override { return StaticMetaClass(); }

  /// KYR_S_OK with the duplicator's interface (and a reference on the duplicator) for the
  /// interface identifier of KyrIOrxSmartBodyDuplicator; otherwise the base answer.
  long QueryInterface(const KyrIID& iid, void** out) override;

  /// The factory the duplicator works in.
  KyrGeoFactory* GetFactory() const { return factory_; }
  /// Lists `body` with a reference, unless it is null or listed already.
  void AddInitialBody(KyrBody* body);
  /// Copies the list of initial bodies into `bodies` (emptied first).
  void GetInitialBodies(KyrListPtrKyrBody& bodies) const;
  /// The result body, null when none.
  KyrBody* GetResultBody() const { return resultBody_; }
  /// The journal the duplicator reports into, null when none.
  KyrOrxJournalList* GetJournal() const { return journal_; }

  /// Full duplication: 1 asks the model classes to copy every edge and vertex.
  void SetFullDuplication(short full) { fullDuplication_ = full; }
  short GetFullDuplication() const { return fullDuplication_; }
  /// The lying-on mode: 1 lying-on links are duplicated with the cells, 2 they are not.
  void SetDuplicateLyingOn(int mode) { lyingOnMode_ = mode; }
  int GetDuplicateLyingOn() const { return lyingOnMode_; }
  /// Whether the model classes give the copies the touched marks of the input cells.
  void TransferTouch(bool transfer) { transferTouch_ = transfer; }
  bool TransferTouch() const { return transferTouch_; }
  /// Allows the shortcut that reuses untouched domains.
  void SetOptimizedInCaseOfNoTouch() { optimizedInCaseOfNoTouch_ = true; }

  /// The interface cell of the copy of `cell`, or `cell` itself when it was not copied; null
  /// for a null cell or one without model cell.
  virtual KyrCell* GetDuplicatedCell(KyrCell* cell) const = 0;
  /// The same lookup, kept for older callers.
  virtual KyrCell* GetDuplicatedCellOldVersion(KyrCell* cell) const = 0;
  /// Empties the log filter.
  virtual void ResetLogFilter() = 0;
  /// Adds `value` to the log filter; answers 1 when the value is in the filter afterwards, 0
  /// when the filter is full and the value was not recorded.
  virtual int AddLogFilter(unsigned value) = 0;
  /// The interface domain of the copy of `domain`, or `domain` itself when it was not copied;
  /// null for a null domain or one without model domain.
  virtual KyrDomain* GetDuplicatedDomain(KyrDomain* domain) const = 0;

 protected:
  /// Makes `body` the result body and the operator's result, with a reference (the former one
  /// is released).
  void SetResultBody(KyrBody* body);
  /// Moves the items of the local journal into the caller's journal; nothing when the
  /// duplicator reports straight into the caller's journal or has none.
  void HandOverLocalJournal();
  /// Whether untouched domains may be reused.
  bool optimizedInCaseOfNoTouch_ = false;

 private:
  friend void KyrSmartBodyDuplicator_ForbidOptimizedInCaseOfNoTouch(KyrSmartBodyDuplicator*);

  /// The interface, presented by the duplicator and counted on it.
  class Interface : public KyrIOrxSmartBodyDuplicator {
   public:
    explicit Interface(KyrSmartBodyDuplicator* owner) : owner_(owner) {}
    unsigned long AddRef() override { return owner_->AddRef(); }
    unsigned long Release() override { return owner_->Release(); }
    KyrSmartBodyDuplicator* GetImplementation() const override { return owner_; }
    void SetFullDuplication(short full) override { owner_->SetFullDuplication(full); }
    short GetFullDuplication() const override { return owner_->GetFullDuplication(); }

   private:
    KyrSmartBodyDuplicator* owner_;
  };

  void ReadSettings(const KyrTopData* data);
  void SetUp(KyrGeoFactory* factory, const KyrTopData& data, KyrExtTopOperator* extension);

  KyrGeoFactory* factory_;
  KyrListPtrKyrBody initialBodies_;
  KyrBody* resultBody_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  short fullDuplication_ = 0;
  int lyingOnMode_ = 2;
  bool transferTouch_ = true;
  Interface interface_{this};
};

/// Forbids the shortcut that reuses untouched domains on `duplicator` (null: nothing).
void KyrSmartBodyDuplicator_ForbidOptimizedInCaseOfNoTouch(KyrSmartBodyDuplicator* duplicator);
