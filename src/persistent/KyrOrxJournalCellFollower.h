#pragma once

#include "KyrCellFollower.h"
#include "KyrTopJournalSpy.h"

class KyrCellHashTable;
class KyrOrxJournalList;

/// The cell follower of an ordinary operation: it answers from the operation's modeler journal
/// through a copy of a journal spy. Without a journal every answer is empty.
class KyrOrxJournalCellFollower : public KyrCellFollower {
 public:
  KyrOrxJournalCellFollower(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                            const KyrListPtrKyrBody& inputBodies, KyrBody* outputBody,
                            KyrOrxJournalList* journal, const KyrTopJournalSpy& spy);
  KyrOrxJournalCellFollower(const KyrOrxJournalCellFollower&) = default;
  KyrOrxJournalCellFollower& operator=(const KyrOrxJournalCellFollower&) = default;
  ~KyrOrxJournalCellFollower() override;

  KyrOrxJournalCellFollower* GetAsOrxJournalCellFollower() override { return this; }
  void GetImageCells(const KyrListPtrKyrCell& cells, KyrListPtrKyrCell& out) override;
  void GetImageCellsByCreation(const KyrListPtrKyrCell& cells, KyrListPtrKyrCell& out) override;
  /// The direct parents of `cell` through the journal that lie in an input body, each with the
  /// first input body holding it. When no direct parent lies in an input body (the parents are
  /// copies the operator made of its inputs and worked on), the input cells of the same
  /// dimension at the ends of the cell's chains in the journal.
  void GetParentCells(KyrCell* cell, KyrListPtrKyrCell& parents, KyrListPtrKyrBody& bodies,
                      unsigned char& hasInfo, int& info) override;
  /// The cell itself.
  void GetRelatedInputCells(KyrCell* cell, KyrBody* body, KyrListPtrKyrCell& out) override;
  /// The images through modification orders only.
  void GetCellsRepresentationsInOutputBody(const KyrListPtrKyrCell& cells,
                                           KyrListPtrKyrCell& out) override;
  int RetrieveEdgeImages(const KyrListPtrKyrEdge& edges, KyrListPtrKyrEdge& out) override;
  /// The created cells of the journal, appended.
  void GetCreatedCells(KyrListPtrKyrCell& out) override;
  void GetSharedAndModifiedCells(KyrListPtrKyrCell& out) override;
  KyrCellFollower* Clone() override;
  int GetCuttingCellsFromSubDivJournalItem(KyrListPtrKyrEdge& edges,
                                           KyrListPtrKyrVertex& vertices) override;

  /// No journal, or a journal without entry.
  bool IsOrxJournalEmpty() const;
  /// The output cells that the journal reports (not owned).
  void SetReportingCells(KyrListPtrKyrCell* cells) { reportingCells_ = cells; }
  /// All cells of the output body (not owned): membership becomes a table lookup.
  void SetOutputBodyCellHashTable(const KyrCellHashTable* cells) { outputCells_ = cells; }

  KYR_DECLARE_POOL();

 private:
  /// Whether `cell` belongs to the output body.
  bool InOutput(KyrCell* cell) const;
  /// Whether one of `parents` lies inside one of the input bodies.
  bool HasParentInAnInput(const KyrListPtrKyrCell& parents) const;
  /// Appends to `out` the cells of `candidates` in the output body, each once.
  void KeepInOutput(const KyrListPtrKyrCell& candidates, KyrListPtrKyrCell& out) const;
  /// Empties `out`, then whether there is a journal to follow into an output body; a missing
  /// output body is a null report.
  bool StartFollowing(KyrListPtrKyrCell& out) const;

  KyrOrxJournalList* journal_;
  KyrTopJournalSpy spy_;
  KyrListPtrKyrCell* reportingCells_ = nullptr;
  const KyrCellHashTable* outputCells_ = nullptr;
};
