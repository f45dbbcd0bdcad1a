#pragma once

#include <vector>

#include "KyrOrxPool.h"
#include "KyrSmartifyBodyExt.h"

class CellHashTableAssocList;
class KyrHashTableWithIntAssoc;
class KyrOrxJournalList;
class ListOfListOfIntegers;

/// Smartification of bodies each against its own reference body, both made from common inputs:
/// the journal to smartify (inputs to body) and the reference journal (inputs to reference) put
/// cells into couples when they derive them from the same parents, give them the same journal
/// info number, or put them on the same geometry. Cells that both journals mention are shared
/// already and never compared.
///
/// The journal tables (items, child-to-parents, info numbers) are built once per body on first
/// use and kept: bodies and journals must not change once the run has started. Writing a cache
/// slot twice, or a missing journal, raises the engine's internal error.
class KyrSmartifyBodyUsingJournalsExt : public KyrSmartifyBodyExt {
 public:
  KYR_DECLARE_POOL();

  KyrSmartifyBodyUsingJournalsExt(KyrGeoFactory* factory, KyrTopData* data);
  ~KyrSmartifyBodyUsingJournalsExt() override;

  /// Adds `body` with its one `reference` and the two journals.
  void AddBodyWithJournals(KyrBody* body, KyrBody* reference, KyrOrxJournalList* journal,
                           KyrOrxJournalList* referenceJournal);
  /// For body i, the body indices whose journals to smartify give the journal cells of i
  /// (a reference is held; null: each body its own journal).
  void SetJournalCrossDependency(ListOfListOfIntegers* groups);
  ListOfListOfIntegers* GetJournalCrossDependency() const { return crossDependency_; }

  /// "SmartifyBodyUsingJournals".
  static const char* const kOperatorId;
  const char* GetOperatorId() const override { return kOperatorId; }
  void RequireDefinitionOfInputAndOutputObjects() override;
  int GetNbNonPersistentJournalCells() override;
  /// Rewrites the first and last objects of `journal` through the substitutes; the rewritten
  /// items go into a journal inserted into `journal`. Nothing before a substitution.
  void UpdateJournalItems(KyrOrxJournalList* journal) override;
  /// The base checks, then the result stability (the first's verdict when the second passes).
  bool CheckAfterRun(KyrListValKyrString& passed, KyrListValKyrString& failed) override;
  void PrepareCouplesToCompare() override;
  void Dump_BeforeRun(KyrOrxOutput& out) override;
  void Dump_AfterRun(KyrOrxOutput& out) override;
  /// The files of a stand-alone test case of this smartification, when the traces ask for one
  /// ("SAVE=directory+case", see KyrSmartifyTestScenario): before the run the model file of
  /// both bodies and every geometry their journals name, the two journal files and a test
  /// function expecting 0 cells in common; after it, the test function expecting the cells the
  /// result shares with the reference. Each code file gets the registration line too. More than
  /// one body to smartify raises the engine's internal error.
  void SaveTestScenarioBeforeRun() override;
  void SaveTestScenarioAfterRun() override;
  void WriteVariantInput(KyrOrxStream& stream) override;
  void ReadVariantInput(KyrOrxStream& stream, KyrGeoFactory* factory,
                        KyrListPtrKyrIOrxObject& first, KyrListPtrKyrIOrxObject& second,
                        KyrListPtrKyrIOrxObject& neutral) override;
  void SetComparisonOptions() override;
  void SetSubstitutionOptions() override;
  KyrAdaptiveHashTable* ComputeUntouchedCells() override;
  KyrAdaptiveHashTable* GetJournalCellsToSmartify(int i) override;
  KyrAdaptiveHashTable* GetJournalCellsOfReference(int i) override;

  // Journal tables of body i (built on first use).
  KyrListPtrKyrOrxJournal* GetItemsToSmartify(int i);
  KyrListPtrKyrOrxJournal* GetReferenceItems(int i);
  CellHashTableAssocList* GetParentsToSmartify(int i);
  CellHashTableAssocList* GetReferenceParents(int i);
  KyrHashTableWithIntAssoc* GetInfoNumbersToSmartify(int i);
  KyrHashTableWithIntAssoc* GetReferenceInfoNumbers(int i);
  /// Every key of every child-to-parents table to smartify.
  KyrAdaptiveHashTable* GetAllJournalCellsOfJournals();

 private:
  KyrOrxJournalList* JournalOf(const std::vector<KyrOrxJournalList*>& journals, int i) const;
  KyrListPtrKyrOrxJournal* Items(std::vector<KyrListPtrKyrOrxJournal*>& cache,
                                 const std::vector<KyrOrxJournalList*>& journals, int i);
  CellHashTableAssocList* Parents(std::vector<CellHashTableAssocList*>& cache,
                                  KyrListPtrKyrOrxJournal* items, int i);
  KyrHashTableWithIntAssoc* InfoNumbers(std::vector<KyrHashTableWithIntAssoc*>& cache,
                                        KyrListPtrKyrOrxJournal* items, int i);
  template <typename T>
  T*& Slot(std::vector<T*>& cache, int i);
  void OldCriteria(int i);
  void NewCriteria(int i);
  void CompareCellGroups(int i, KyrListPtrKyrCell& x, KyrListPtrKyrCell& y,
                         bool sameInfoNumber, int dimension, bool withoutParents);

  std::vector<KyrOrxJournalList*> journals_;
  std::vector<KyrOrxJournalList*> referenceJournals_;
  std::vector<KyrListPtrKyrOrxJournal*> items_, referenceItems_;
  std::vector<CellHashTableAssocList*> parents_, referenceParents_;
  std::vector<KyrHashTableWithIntAssoc*> infoNumbers_, referenceInfoNumbers_;
  KyrAdaptiveHashTable* allJournalCells_ = nullptr;
  ListOfListOfIntegers* crossDependency_ = nullptr;
};
