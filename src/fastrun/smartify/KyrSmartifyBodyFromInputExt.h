#pragma once

#include "KyrOrxPool.h"
#include "KyrSmartifyBodyExt.h"

class CellHashTableAssocList;
class KyrOrxJournalList;

/// Smartification of the result of an operation against the operation's own input bodies: a
/// result cell that the operation journal reports as a plain modification of one input cell
/// (one item, a modification without info, whose input cell no other item mentions) is put into
/// a couple with that input cell, unless one of the cells it bounds is excluded; so an
/// operation that left a cell unchanged gives back the input cell itself.
///
/// Exactly one body to smartify; its references are the first inputs then the second inputs.
class KyrSmartifyBodyFromInputExt : public KyrSmartifyBodyExt {
 public:
  KYR_DECLARE_POOL();

  KyrSmartifyBodyFromInputExt(KyrGeoFactory* factory, KyrTopData* data);
  ~KyrSmartifyBodyFromInputExt() override;

  /// Keeps the journal and the two input lists (null: empty) and adds `body` with them as its
  /// references; only while the extension has no body (else the engine's internal error).
  void Init(KyrBody* body, KyrOrxJournalList* journal, KyrListPtrKyrBody* firstInputs,
            KyrListPtrKyrBody* secondInputs);
  /// Whether a couple needs the adjacency check (set by the record only).
  unsigned char requireBidirectionalLinkOnAdjacencies_ = 0;

  /// "SmartifyBodyFromInput".
  static const char* const kOperatorId;
  const char* GetOperatorId() const override { return kOperatorId; }
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// Rewrites the last objects of `journal` through the substitutes into a journal inserted into
  /// it; keep items of inputs that were given are made inactive (all of them without second
  /// inputs).
  void UpdateJournalItems(KyrOrxJournalList* journal) override;
  /// The base checks, then the result stability (the first's verdict when the second passes).
  bool CheckAfterRun(KyrListValKyrString& passed, KyrListValKyrString& failed) override;
  void PrepareCouplesToCompare() override;
  void Dump_BeforeRun(KyrOrxOutput& out) override;
  void Dump_AfterRun(KyrOrxOutput& out) override;
  void WriteVariantInput(KyrOrxStream& stream) override;
  void ReadVariantInput(KyrOrxStream& stream, KyrGeoFactory* factory,
                        KyrListPtrKyrIOrxObject& first, KyrListPtrKyrIOrxObject& second,
                        KyrListPtrKyrIOrxObject& neutral) override;
  void SetComparisonOptions() override;
  void SetSubstitutionOptions() override;
  KyrAdaptiveHashTable* ComputeUntouchedCells() override;
  KyrAdaptiveHashTable* GetJournalCellsToSmartify(int i) override;
  KyrAdaptiveHashTable* GetJournalCellsOfReference(int i) override;

  KyrOrxJournalList* GetOperationJournal() const { return journal_; }
  const KyrListPtrKyrBody& GetFirstInputs() const { return firstInputs_; }
  const KyrListPtrKyrBody& GetSecondInputs() const { return secondInputs_; }
  /// The parent-to-children and child-to-parents tables of the operation (built on first use).
  CellHashTableAssocList* GetChildren();
  CellHashTableAssocList* GetParents();

 private:
  void BuildTables();

  KyrOrxJournalList* journal_ = nullptr;
  KyrListPtrKyrOrxJournal* items_ = nullptr;
  CellHashTableAssocList* children_ = nullptr;
  CellHashTableAssocList* parents_ = nullptr;
  KyrListPtrKyrBody firstInputs_;
  KyrListPtrKyrBody secondInputs_;
};
