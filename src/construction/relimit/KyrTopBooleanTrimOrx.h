#pragma once

#include <exception>

#include "KyrListTypes.h"
#include "KyrTopBooleanTrim.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrRawCollint;
class KyrTopData;
class KyrTopologicalOperator;
struct KyrTopBooleanTrimDesignations;

/// The boolean trim (see KyrTopBooleanTrim). Body modes: 0 no body (a run does nothing and
/// answers 1), 1 two bodies (cut at construction, each run selects from a duplicate of the cut
/// body), 2 one body (a run removes lumps of it).
///
/// Errors: the errors of the cut, kept by the constructor and thrown by KyrCreateTopBooleanTrim;
/// KyrTopOpInError "TopObInBoolUnresolvedSpec_ERR_4502" ("KyrTopologicalObjects") when a group
/// of pairs designates no volume; the engine internal error 0x2000d for a missing cut body, cut
/// journal, composite shell or engine object, a skin that breaks the one-face rule below
/// "Boolean_AllowMultiFaceBoundarySkins", an unmatched modification item of a boundary face in
/// the older order, and boundary-face lists of different lengths.
/// Warning (warning mode 701): "TopObInBoolWarningKeepAndDelete_ERR_4707"
/// ("KyrTopologicalObjects") when a volume is designated both to keep and to remove; the result
/// is built all the same.
class KyrTopBooleanTrimOrx : public KyrTopBooleanTrim {
 public:
  /// The operator on `factory` with `data` (its configuration is the operator's); with both
  /// bodies they are cut against each other here. An error of the cut is kept (see
  /// GetConstructionError), never thrown. No configuration in `data`: the engine internal error.
  KyrTopBooleanTrimOrx(KyrGeoFactory* factory, const KyrTopData& data, KyrBody* first,
                       KyrBody* second);
  /// Cleans and removes the cut and intermediate bodies, deletes both journals and, when the
  /// operator owns them, the designation lists. A result not taken stays in its factory.
  ~KyrTopBooleanTrimOrx() override;

  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  // KyrTopBooleanTrim.
  KyrBody* GetResult(KyrOrxJournalList*& journal) override;
  using KyrTopBooleanTrim::GetResult;
  void SetCells(KyrListPtrKyrCell* cellsToRemove, KyrListPtrKyrCell* cellsToKeep,
                KyrListPtrKyrCell* cellsToRemoveByAdjacent,
                KyrListPtrKyrCell* cellsAdjacentForRemove, KyrRawCollint* cellsForRemoveSelection,
                KyrListPtrKyrCell* cellsToKeepByAdjacent, KyrListPtrKyrCell* cellsAdjacentForKeep,
                KyrRawCollint* cellsForKeepSelection) override;
  void SetCells(KyrListPtrKyrCell* cellsToRemove, KyrListPtrKyrCell* cellsToKeep,
                KyrListPtrKyrCell* cellsToRemoveByAdjacent,
                KyrListPtrKyrCell* cellsAdjacentForRemove,
                KyrListPtrKyrCell* cellsToKeepByAdjacent,
                KyrListPtrKyrCell* cellsAdjacentForKeep) override;
  void SetComplementMode(int mode) override { complementMode_ = mode; }
  KyrBody* GetIntermediateBody(KyrOrxJournalList* journal) override;
  void GetSelectedVolumes(KyrListPtrKyrCell& kept, KyrListPtrKyrCell& removed) override;
  /// The operator deletes the eight designation lists when it goes (a replay loader's lists).
  void TakeListsOwnership() { ownsLists_ = 1; }

  // KyrTopBooleanTrimOrx_Run.cpp
  /// The run: 1 in body mode 0; otherwise 0 with the result made (none when the cut body has
  /// no domain or nothing stays). Errors as the class comment says; the inputs are then cleaned
  /// of engine data and no result stays.
  int RunOperator();
  int RunOneBody() override;
  /// Releases the engine data that the cut left on the volumes of `body`: mode 1 (after the
  /// cut) releases the scars and takes out the boundary faces of the intersection skins,
  /// turning the modification items of their input faces into deletions (in the cut journal
  /// below KyrOrxVersionLevel_Trim_SearchModifyOrderForSimplifiedFaces, after each run from it
  /// on); mode 0 (at destruction) detaches the boundary faces and releases the engine volumes.
  void Clean(KyrBody* body, int mode);
  /// Turns, in the result journal, the modification item of each old boundary face into its
  /// new face into a deletion of the old face; a pair without such an item changes nothing. No
  /// result journal, lists of different lengths or a null face: the engine internal error.
  void FixBoundaryFaceJournal();

  // KyrTopBooleanTrimOrx_Record.cpp
  static const char* GetDefaultOperatorId();
  const char* GetOperatorId() const override;
  /// The common dump, then the two bodies, the six cell lists and the group sizes between the
  /// START and END lines. A missing body or cell list: the engine internal error.
  void Dump(KyrOrxOutput& out) override;
  /// The common input record, then a factory block with "iVersion" 2, the six cell lists, the
  /// two group-size counts and the group sizes.
  void WriteInput(KyrOrxStream& stream) override;
  bool IsRecordable() const override { return true; }
  /// Declares both bodies as copied inputs (kind 33), then the base's outputs.
  void RequireDefinitionOfInputAndOutputObjects() override;

  // What the operator holds.
  int GetBodyMode() const { return bodyMode_; }
  int GetRunCount() const { return runCount_; }
  int GetComplementMode() const { return complementMode_; }
  KyrBody* GetCutBody() const { return cutBody_; }
  KyrOrxJournalList* GetCutJournal() const { return cutJournal_; }
  /// The error the cut raised at construction (null pointer when none).
  const std::exception_ptr& GetConstructionError() const { return constructionError_; }
  /// Marks the construction error as thrown by the creation function.
  void SetCreationThrows() { creationThrows_ = 1; }
  const KyrListPtrKyrCell& GetOldBoundaryFaces() const { return oldBoundaryFaces_; }
  const KyrListPtrKyrCell& GetNewBoundaryFaces() const { return newBoundaryFaces_; }

 protected:
  // The state of the operator, open to the classes that derive from it (a replay that rebuilds
  // an operator on a recorded cut sets the cut body, its journal and its lists).

  /// The designations as the toolbox's trim selection reads them. Pairs whose two lists differ
  /// in length: the engine internal error.
  void FillDesignations(KyrTopBooleanTrimDesignations& d) const;
  /// The keep-and-delete check of the run (warning mode 701); never throws.
  void WarnKeepAndDelete(KyrTopologicalOperator* toolbox, KyrTopBooleanTrimDesignations& d);

  KyrBody* firstBody_ = nullptr;
  KyrBody* secondBody_ = nullptr;
  KyrListPtrKyrCell* _CellsToRemove = nullptr;
  KyrListPtrKyrCell* _CellsToKeep = nullptr;
  KyrListPtrKyrCell* _CellsToRemoveByAdjacent = nullptr;
  KyrListPtrKyrCell* _CellsAdjacentForRemove = nullptr;
  KyrRawCollint* _CellsForRemoveSelection = nullptr;
  KyrListPtrKyrCell* _CellsToKeepByAdjacent = nullptr;
  KyrListPtrKyrCell* _CellsAdjacentForKeep = nullptr;
  KyrRawCollint* _CellsForKeepSelection = nullptr;
  short ownsLists_ = 0;
  KyrBody* cutBody_ = nullptr;
  KyrOrxJournalList* cutJournal_ = nullptr;
  KyrBody* resultBody_ = nullptr;
  KyrOrxJournalList* resultJournal_ = nullptr;
  KyrBody* intermediateBody_ = nullptr;
  KyrListPtrKyrCell cutCells_[3];
  KyrListPtrKyrCell intermediateCells_[3];
  int runCount_ = 0;
  int bodyMode_ = 0;
  KyrListPtrKyrCell oldBoundaryFaces_;
  KyrListPtrKyrCell newBoundaryFaces_;
  std::exception_ptr constructionError_;
  int creationThrows_ = 0;
  int complementMode_ = 0;
};
