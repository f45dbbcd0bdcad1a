#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrCell;
class KyrCellHashTable;
class KyrFace;
class KyrIOrxObject;
class KyrOrxCellTracker;
class KyrOrxJournalList;
class KyrRawCollint;
class KyrSoftwareConfiguration;

/// Answers what a cell became in an operator's journal (its images) or what it came from (its
/// parents), through the modes the persistent cells need: the dimension looked up, only
/// modification orders, only items of given informations, no cells of several parents, the face
/// that carries a spied edge's curve, and so on. An attached cell tracker replaces the journal
/// search. The static queries read whole journals. Holds no journal nor result between queries;
/// the lists given to the setters must outlive their use.
class KyrTopJournalSpy {
 public:
  explicit KyrTopJournalSpy(KyrSoftwareConfiguration* configuration);
  KyrTopJournalSpy(const KyrTopJournalSpy&) = default;
  KyrTopJournalSpy& operator=(const KyrTopJournalSpy&) = default;
  /// Puts the modes back to empty values; frees nothing.
  virtual ~KyrTopJournalSpy();

  /// The images of `cell` in `journal` (`out` emptied first).
  virtual void SpyCell(KyrCell* cell, KyrOrxJournalList* journal, KyrListPtrKyrCell& out);
  /// The parents of `cell` in `journal` (`out` emptied first).
  void SpyCellParents(KyrCell* cell, KyrOrxJournalList* journal, KyrListPtrKyrCell& out);
  /// The images of every cell appended to `out`, repeats removed.
  void SpyCells(const KyrListPtrKyrCell& cells, KyrOrxJournalList* journal, KyrListPtrKyrCell& out);

  void SetInfoToKeep(KyrRawCollint* infos) { InfoToKeep = infos; }
  /// -1: the spied cell's dimension; -2: any; else that dimension.
  void SetLookedUpDimension(int dimension) { LookedUpDimension = dimension; }
  void SetCreationMode(bool on) { CreationMode = on; }
  void SetIgnoreObjectsWithMoreThanOneParent(bool on) { IgnoreObjectsWithMoreThanOneParent = on; }
  void SetListOfCellsToIgnoreInCreatedObjects(const KyrListPtrKyrCell* cells) {
    CellsToIgnoreInCreatedObjects = cells;
  }
  void SetParentFaceUVBoxShouldBeContainedInsideChildFaceUVBox(bool on) {
    ParentFaceUVBoxShouldBeContainedInsideChildFaceUVBox = on;
  }
  void SetChooseTheFaceWhichContainThePline(bool on) { ChooseTheFaceWhichContainThePline = on; }
  void SetChildEdgeShouldHaveAPLineOnParentFace(bool on) {
    ChildEdgeShouldHaveAPLineOnParentFace = on;
  }
  void SetJournalCopyMode(bool on) { JournalCopyMode = on; }
  bool GetJournalCopyMode() const { return JournalCopyMode; }
  void SetFollowOnlyUsingModifyOrders(bool on) { FollowOnlyUsingModifyOrders = on; }
  bool IsFollowerOnlyUsingModifyOrdersSet() const { return FollowOnlyUsingModifyOrders; }
  void SetCellsToTakeIntoAccount(const KyrListPtrKyrCell* cells) { CellsToTakeIntoAccount = cells; }
  void SetSortingCellsInCaseOfMultipleImages(const KyrListPtrKyrCell* cells) {
    SortingCellsInCaseOfMultipleImages = cells;
  }
  void AttachCellTracker(KyrOrxCellTracker* tracker) { CellTracker = tracker; }
  void DetachCellTracker() { CellTracker = nullptr; }
  bool IsUsingCellTracker() const { return CellTracker != nullptr; }
  void SetCellTrackerContext(KyrBody* inputBody, KyrBody* outputBody) {
    CellTrackerInputBody = inputBody;
    CellTrackerOutputBody = outputBody;
  }

  /// Inputs and outputs of the modification, subdivision and absorption items whose cells have
  /// `dimension` (-1 any); `inputs` is not emptied, `outputs` is.
  void GetModifiedCells(KyrOrxJournalList* journal, int dimension, KyrListPtrKyrCell& inputs,
                        KyrListPtrKyrCell& outputs);
  /// The groups of two or more cells of exactly `dimension` that absorption items unite, and
  /// their sizes.
  void GetUnionedCells(KyrOrxJournalList* journal, int dimension, KyrListPtrKyrCell& cells,
                       KyrRawCollint& groupSizes);

  /// The cells created by creation items, split into those made from something (from some cell
  /// when `splitByParents`) and the others.
  static void GetCreatedCells(KyrOrxJournalList* journal, KyrListPtrKyrCell& withCellParents,
                              KyrListPtrKyrCell& others, bool splitByParents);
  /// The cells of `dimension` created from one of `parents`.
  static void GetCreatedCells(KyrOrxJournalList* journal, const KyrListPtrKyrCell& parents,
                              KyrListPtrKyrCell& out, int dimension);
  static void GetCreatedCells(KyrOrxJournalList* journal, int dimension, KyrCellHashTable& out);
  /// The same appended to `out`.
  static void GetCreatedCells(KyrOrxJournalList* journal, int dimension, KyrListPtrKyrCell& out);
  static void GetCreatedCellsWithSpecificInfo(KyrOrxJournalList* journal, int dimension,
                                              const KyrListPtrKyrCell& parents, int info,
                                              KyrListPtrKyrCell& out);
  static void GetCreatedCellsWithoutInfo(KyrOrxJournalList* journal, int dimension,
                                         const KyrListPtrKyrCell& parents, KyrListPtrKyrCell& out);
  static void GetModifiedCellsWithSpecificInfo(KyrOrxJournalList* journal, int dimension, int info,
                                               KyrListPtrKyrCell& out);
  static void GetOutputModifiedCells(KyrOrxJournalList* journal, int dimension,
                                     KyrCellHashTable& out);

  KYR_DECLARE_POOL();

 private:
  /// Direction 0: images; 1: parents.
  void FollowThroughJournal(KyrCell* cell, KyrOrxJournalList* journal, KyrListPtrKyrCell& out,
                            int direction);
  bool IsATerminalObject(KyrIOrxObject* object, KyrOrxJournalList* journal, int direction);
  bool CheckIfParentFaceIsIncludedInsideChildFace(KyrFace* parent, KyrFace* child);
  int ParentRequest() const;

  KyrRawCollint* InfoToKeep = nullptr;
  int LookedUpDimension = -1;
  bool CreationMode = false;
  bool IgnoreObjectsWithMoreThanOneParent = false;
  const KyrListPtrKyrCell* CellsToIgnoreInCreatedObjects = nullptr;
  bool ParentFaceUVBoxShouldBeContainedInsideChildFaceUVBox = false;
  bool ChooseTheFaceWhichContainThePline = false;
  bool ChildEdgeShouldHaveAPLineOnParentFace = false;
  bool JournalCopyMode = true;
  bool FollowOnlyUsingModifyOrders = false;
  const KyrListPtrKyrCell* CellsToTakeIntoAccount = nullptr;
  const KyrListPtrKyrCell* SortingCellsInCaseOfMultipleImages = nullptr;
  KyrSoftwareConfiguration* SoftwareConfiguration;
  KyrOrxCellTracker* CellTracker = nullptr;
  KyrBody* CellTrackerInputBody = nullptr;
  KyrBody* CellTrackerOutputBody = nullptr;
};
