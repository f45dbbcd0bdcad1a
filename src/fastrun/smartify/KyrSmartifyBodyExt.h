#pragma once

#include "KyrContextForFastRun.h"
#include "KyrExtTopOperator.h"
#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrString.h"

#include <string>
#include <vector>

class CellHashTableAssocList;
class HashTableAssocList;
class HashTableAssocUpwardLinks;
class KyrAdaptiveHashTable;
class KyrCompareTopoContext;
class KyrGeoFactory;
class KyrHashTableWithIntAssoc;
class KyrOrxJournalItem;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrSoftwareConfiguration;
class KyrSubstituteManager;

/// The extension of the smartification operator: the bodies to smartify with their reference
/// bodies, the couples of cells that may be identical (filled by the subclasses), the identical
/// pairs found by comparing them, and the status with its failure reasons ("Impossible" reasons
/// accumulate, joined by " - ").
///
/// Couples: couple k says that the cells of A-list k (cells of a body to smartify) may be
/// identical to the cells of B-list k (cells of the references). A pair is identical when the
/// comparison context finds the two cells the same and, when the journal-info table exists, both
/// carry the same info number or neither carries one. A cell is paired at most once.
class KyrSmartifyBodyExt : public KyrExtTopOperator {
 public:
  /// An extension working in `factory` under `configuration` (held while the extension lives).
  KyrSmartifyBodyExt(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration);
  ~KyrSmartifyBodyExt() override;

  // Inputs.
  void AddBodyToSmartify(KyrBody* body, KyrBody* reference);
  void AddBodyToSmartify(KyrBody* body, const KyrListPtrKyrBody& references);
  /// Appends the couple ([a], [b]) when both cells are given.
  void AddCoupleToCompare(KyrCell* a, KyrCell* b);
  /// Appends copies of both lists when neither is empty.
  void AddCoupleToCompare(const KyrListPtrKyrCell& a, const KyrListPtrKyrCell& b);
  /// Associates every last object of every item carrying an info with the info's number.
  void FillJournalInfoTable(const KyrListPtrOf<KyrOrxJournalItem>& items);

  // Status.
  /// Appends `reason` to the failure reasons and makes the status Impossible (a status Done
  /// already raises the engine's internal error).
  void SetStatusImpossible(const KyrString& reason);
  /// The status; the number of retrieved first-level elements and the failure reason are
  /// written where given.
  KyrSmartificationStatus GetStatus(int* nbRetrieved, KyrString* reason) const;

  // Comparison of the couples.
  /// Compares the couples: single-cell couples as pairs, the others as groups.
  void CompareCouples();
  /// Tries the pair (a, b): TRUE when it became an identical pair.
  unsigned char TryPair(KyrCell* a, KyrCell* b);
  /// The comparison context, made on first need.
  KyrCompareTopoContext* GetCompareContext();

  /// The surfaces that the result must keep as the same objects (a non-surface is traced and
  /// reported as a null, then the list is copied whole).
  void SetObjectsToKeep(const KyrListPtrKyrIOrxObject& objects);
  void SetDoJournaling(unsigned char on) { doJournaling_ = on; }
  void SetFullJournal(unsigned char on) { fullJournal_ = on; }
  unsigned char GetDoJournaling() const { return doJournaling_; }

  // The run (KyrSmartifyBodyExt_Run.cpp).
  /// Exactness check, couples, comparison, substitution and results; answers 0 (the outcome is
  /// the status).
  int RunOperator() override;
  bool Is_PolyInputs_Allowed() override { return true; }
  bool Is_MixedPolyExactInputs_Allowed() override { return true; }
  /// Substitutes the identical cells and makes the results (the substitution step of the run).
  void Substitute();
  /// Result i (null when none was stored).
  KyrBody* GetSmartifiedResult(int i) const;
  /// Result i; a copy of substitution journal i goes into `journal` when both exist.
  KyrBody* GetSmartifiedBody(int i, KyrOrxJournalList* journal) const;
  /// With exactly one body to smartify: result 1, its substitution journal moved into
  /// `journal` (when given and present); otherwise null.
  KyrBody* TakeSingleResult(KyrOrxJournalList* journal);
  /// Substitution journal i (null when none), still owned by the extension.
  KyrOrxJournalList* GetSubstitutionJournal(int i) const;
  /// The substitute manager of the run (null before the substitution step).
  KyrSubstituteManager* GetSubstituteManager() const { return manager_; }
  /// Rewrites the items of `journal` through the substitutes of `manager` (first objects, last
  /// objects or both); rewritten items are reported into a new journal, given back through
  /// `rewritten` or else inserted into `journal`, and made inactive. Answers how many items
  /// were rewritten.
  static int RewriteJournalThroughSubstitutes(KyrOrxJournalList* journal,
                                              KyrSubstituteManager* manager,
                                              unsigned char firsts, unsigned char lasts,
                                              KyrOrxJournalList** rewritten);
  /// Declares the bodies to smartify (kind 33), their references (34) and the objects to keep
  /// (32) as inputs of the operator.
  void RequireDefinitionOfInputAndOutputObjects() override;

  // Per-body caches, made on first request and kept for the run.
  /// The faces of the shells, edges of the wires and vertices of the vertex domains of body i.
  KyrAdaptiveHashTable* GetDomainCells(int i);
  KyrAdaptiveHashTable* GetReferenceDomainCells(int i);
  HashTableAssocUpwardLinks* GetUpwardLinks(int i);
  HashTableAssocUpwardLinks* GetReferenceUpwardLinks(int i);
  /// The faces, free edges (lowest domain dimension below 3) and free vertices (below 2) of the
  /// upward links of body i.
  KyrListPtrKyrCell* GetCandidateCells(int i);
  short GetLowestDomainDimension(int i);
  /// The subclass's journal cells of body i (an absent answer raises the internal error).
  KyrAdaptiveHashTable* GetJournalCellsToSmartifyOf(int i);
  KyrAdaptiveHashTable* GetJournalCellsOfReferenceOf(int i);
  /// The union of the journal cells to smartify of every body.
  KyrAdaptiveHashTable* GetAllJournalCellsToSmartify();
  /// The subclass's untouched cells (an absent answer raises the internal error).
  KyrAdaptiveHashTable* GetUntouchedCells();
  /// The points that the vertex uses of the bodies to smartify, and of the references, hold.
  KyrAdaptiveHashTable* GetPointsOfBodiesToSmartify();
  KyrAdaptiveHashTable* GetPointsOfReferences();
  /// The cells of body i that the local scan gave (null outside the local scan mode).
  KyrAdaptiveHashTable* GetLocalScanCells(int i) const;

  // Read access.
  int GetNbBodiesToSmartify() const { return bodies_.Size(); }
  KyrBody* GetBodyToSmartify(int i) const;
  KyrBody* GetReferenceBody(int i, int j) const;
  int GetNbIdenticalPairs() const { return pairsA_ ? pairsA_->Size() : 0; }
  /// The number of distinct cells of the A-lists of all couples.
  int GetNbComparedCells() const;
  int GetNbCouples() const { return couplesA_ ? couplesA_->Size() : 0; }
  const KyrListPtrKyrCell& GetCoupleA(int k) const { return *(*couplesA_)[k]; }
  const KyrListPtrKyrCell& GetCoupleB(int k) const { return *(*couplesB_)[k]; }
  short GetLevel() const { return level_; }
  KyrGeoFactory* GetGeoFactory() const { return factory_; }
  KyrSoftwareConfiguration* GetConfiguration() const { return configuration_; }
  const KyrListPtrKyrIOrxObject& GetObjectsToKeep() const { return objectsToKeep_; }
  KyrCell* GetIdenticalA(int k) const { return (*pairsA_)[k]; }
  KyrCell* GetIdenticalB(int k) const { return (*pairsB_)[k]; }
  KyrHashTableWithIntAssoc* GetJournalInfoTable() const { return journalInfo_; }

  /// The number of smartification extensions constructed so far in the process.
  static int GetNbInstancesConstructed();

  // Operations the subclasses give.
  /// The journal cells that have no counterpart on the reference side (-1 after a null report
  /// here).
  virtual int GetNbNonPersistentJournalCells();
  /// Rewrites `journal` with the substitutions of the run (nothing here).
  virtual void UpdateJournalItems(KyrOrxJournalList* journal);
  /// The checks after a run: the names of the passed and failed checks.
  virtual bool CheckAfterRun(KyrListValKyrString& passed, KyrListValKyrString& failed);
  virtual void PrepareCouplesToCompare() = 0;
  /// Reports into substitution journal i each visited cell that took another cell.
  virtual void FillSubstitutionJournal(int i);
  virtual void SetComparisonOptions() {}
  virtual void SetSubstitutionOptions() {}
  /// New sets, owned by the caller; null here.
  virtual KyrAdaptiveHashTable* ComputeUntouchedCells() { return nullptr; }
  virtual KyrAdaptiveHashTable* GetJournalCellsToSmartify(int) { return nullptr; }
  virtual KyrAdaptiveHashTable* GetJournalCellsOfReference(int) { return nullptr; }
  // Checks and dumps (KyrSmartifyBodyExt_Checks.cpp).
  /// The result checks: "Body stability at resolution" (the results mapped onto the bodies) and,
  /// with `journals`, "Journal stability" (each journal rewritten by UpdateJournalItems mapped
  /// onto itself).
  bool CheckResultStability(KyrListPtrKyrOrxJournal* journals, KyrListValKyrString& passed,
                            KyrListValKyrString& failed);
  /// "Check not allowed replacements": every cell to follow of a body that its journal did not
  /// allow to replace is still in the result.
  bool CheckNotAllowedReplacements(KyrListValKyrString& passed, KyrListValKyrString& failed);
  /// "CheckObjectsToKeep": an object to keep inside an input object lies inside its substitute.
  bool CheckObjectsToKeep(KyrListValKyrString& passed, KyrListValKyrString& failed);
  /// Runs CheckAfterRun and writes each verdict (" : OK" or " : KO"); a check diagnostic of the
  /// platform: 0 when all passed, else 2.
  int CheckOutputExt(KyrOrxOutput& out);
  /// The name of a verdict of body i: `name`, with " (#i)" when there are several bodies.
  KyrString VerdictName(const char* name, int i) const;
  /// The output record: the number of retrieved first-level elements, and its check at replay.
  void WriteTopOutputExt(KyrOrxStream& stream);
  /// Reads the expected number (a version other than 1 is a null report; the number stays -1).
  void ReadTopOutputExt(KyrOrxStream& stream);
  bool ValidateTopOutputExt(KyrOrxOutput& out);
  int GetExpectedNbRetrieved() const { return expectedNbRetrieved_; }
  /// The number of cells (every dimension) of `a` that are cells of `b` too.
  static int CountCellsInCommon(KyrBody* a, KyrBody* b);
  /// "Class tag" of an object for the dumps ("NULL 0" for null).
  static std::string NameOf(const KyrIOrxObject* object);
  /// "DumpInput :" on the status output, the extension's common dump and Dump_BeforeRun into
  /// `out`, then "finished." and an empty line on the status output.
  void Dump(KyrOrxOutput& out) override;
  /// The same with "DumpOutput :", the common output dump and Dump_AfterRun.
  void DumpOutput(KyrOrxOutput& out) override;
  virtual void Dump_BeforeRun(KyrOrxOutput& out);
  virtual void Dump_AfterRun(KyrOrxOutput& out);
  virtual void SaveTestScenarioBeforeRun() {}
  virtual void SaveTestScenarioAfterRun() {}
  /// The variant's own block of the operator record (the framework's WriteInput of the
  /// extension is the common record and keeps its name).
  virtual void ReadVariantInput(KyrOrxStream& stream, KyrGeoFactory* factory,
                                KyrListPtrKyrIOrxObject& first, KyrListPtrKyrIOrxObject& second,
                                KyrListPtrKyrIOrxObject& neutral) {
    (void)stream, (void)factory, (void)first, (void)second, (void)neutral;
  }
  virtual void WriteVariantInput(KyrOrxStream&) {}
  /// The objects to keep as a list of linked objects inside a factory block (label ""); the
  /// reader also takes the older layout of this library, a count and the persistent tags.
  void WriteObjectsToKeep(KyrOrxStream& stream) const;
  void ReadObjectsToKeep(KyrOrxStream& stream, KyrGeoFactory* factory);
  /// Journals read from a record, deleted with the extension.
  void AdoptJournal(KyrOrxJournalList* journal) { adoptedJournals_.push_back(journal); }

 private:
  void CompareGroups(KyrListPtrOf<KyrListPtrKyrCell>& groupsA,
                     KyrListPtrOf<KyrListPtrKyrCell>& groupsB);
  /// For each cell of `cellsA`, the cells of `cellsB` whose minimal vertex lies within the
  /// factory's resolution of its own (a new table, the caller deletes it).
  CellHashTableAssocList* SearchCandidatesByMinimalVertex(const KyrListPtrKyrCell& cellsA,
                                                          const KyrListPtrKyrCell& cellsB);

  KyrGeoFactory* factory_;
  KyrSoftwareConfiguration* configuration_;
  short level_ = -1;
  KyrListPtrKyrBody bodies_;
  KyrListPtrOf<KyrListPtrKyrBody> references_;  // owned lists
  KyrListPtrOf<KyrListPtrKyrCell>* couplesA_ = nullptr;
  KyrListPtrOf<KyrListPtrKyrCell>* couplesB_ = nullptr;
  KyrListPtrKyrCell* pairsA_ = nullptr;
  KyrListPtrKyrCell* pairsB_ = nullptr;
  void WholeBodyCloneMode();
  void LocalCloneMode();
  void LocalScanMode();
  void MakeResults();
  template <typename T>
  T* CacheSlot(std::vector<T*>& cache, int i);

  KyrAdaptiveHashTable* treated_ = nullptr;
  KyrSubstituteManager* manager_ = nullptr;
  HashTableAssocList* sameObjects_ = nullptr;
  KyrListPtrKyrIOrxObject objectsToKeep_;
  unsigned char doJournaling_ = 1;
  unsigned char fullJournal_ = 0;
  std::vector<KyrBody*> results_;
  std::vector<KyrOrxJournalList*> substitutionJournals_;
  std::vector<KyrAdaptiveHashTable*> domainCells_, referenceDomainCells_;
  std::vector<HashTableAssocUpwardLinks*> upwardLinks_, referenceUpwardLinks_;
  std::vector<KyrListPtrKyrCell*> candidateCells_;
  std::vector<short> lowestDimension_;
  std::vector<KyrAdaptiveHashTable*> journalCells_, journalCellsOfReference_;
  std::vector<KyrAdaptiveHashTable*> localScanCells_;
  KyrAdaptiveHashTable* allJournalCells_ = nullptr;
  KyrAdaptiveHashTable* untouched_ = nullptr;
  KyrAdaptiveHashTable* pointsOfBodies_ = nullptr;
  KyrAdaptiveHashTable* pointsOfReferences_ = nullptr;
  KyrCompareTopoContext* context_ = nullptr;
  KyrHashTableWithIntAssoc* journalInfo_ = nullptr;
  int nbRetrieved_ = 0;
  int expectedNbRetrieved_ = -1;
  std::vector<KyrOrxJournalList*> adoptedJournals_;
  KyrSmartificationStatus status_ = KyrSmartificationUnset;
  KyrString reason_;
};
