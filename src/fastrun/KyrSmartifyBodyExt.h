#pragma once

#include "KyrContextForFastRun.h"
#include "KyrExtTopOperator.h"
#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrString.h"

class CellHashTableAssocList;
class KyrAdaptiveHashTable;
class KyrCompareTopoContext;
class KyrGeoFactory;
class KyrHashTableWithIntAssoc;
class KyrOrxJournalItem;
class KyrSoftwareConfiguration;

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

  // Read access.
  int GetNbBodiesToSmartify() const { return bodies_.Size(); }
  KyrBody* GetBodyToSmartify(int i) const;
  KyrBody* GetReferenceBody(int i, int j) const;
  int GetNbIdenticalPairs() const { return pairsA_ ? pairsA_->Size() : 0; }
  KyrCell* GetIdenticalA(int k) const { return (*pairsA_)[k]; }
  KyrCell* GetIdenticalB(int k) const { return (*pairsB_)[k]; }
  KyrHashTableWithIntAssoc* GetJournalInfoTable() const { return journalInfo_; }

  /// The number of smartification extensions constructed so far in the process.
  static int GetNbInstancesConstructed();

  // Operations the subclasses give.
  virtual void PrepareCouplesToCompare() = 0;
  virtual void SetComparisonOptions() {}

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
  KyrAdaptiveHashTable* treated_ = nullptr;
  KyrCompareTopoContext* context_ = nullptr;
  KyrHashTableWithIntAssoc* journalInfo_ = nullptr;
  int nbRetrieved_ = 0;
  KyrSmartificationStatus status_ = KyrSmartificationUnset;
  KyrString reason_;
};
