#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrRawCollint;
class KyrTopData;

/// The boolean trim: two bodies are cut against each other when the operator is made, and a run
/// keeps, among the volumes of the cut, those that the designations select (cells of the inputs
/// whose images designate volumes, and pairs of cells designating the volumes of the first
/// cell's images that meet the second's). The volumes of the cut (the intermediate body) and the
/// selection can be looked at before the run; the designations can change and the operator run
/// again from the same cut. With one body a run removes lumps of it. Made by
/// KyrCreateTopBooleanTrim.
class KyrTopBooleanTrim : public KyrTopOperator {
 public:
  /// The result body with the journal of the run inserted into `journal`.
  KyrBody* GetResult(KyrOrxJournalList*& journal) override = 0;
  using KyrTopOperator::GetResult;

  /// Designates the volumes: cells to remove and to keep, the remove pairs (first cells and
  /// second cells, one list each, same length) with the sizes of their consecutive groups, and
  /// the keep pairs likewise. The lists are kept, not copied; any may be null. A null group-size
  /// list makes all pairs of its kind one group.
  virtual void SetCells(KyrListPtrKyrCell* cellsToRemove, KyrListPtrKyrCell* cellsToKeep,
                        KyrListPtrKyrCell* cellsToRemoveByAdjacent,
                        KyrListPtrKyrCell* cellsAdjacentForRemove,
                        KyrRawCollint* cellsForRemoveSelection,
                        KyrListPtrKyrCell* cellsToKeepByAdjacent,
                        KyrListPtrKyrCell* cellsAdjacentForKeep,
                        KyrRawCollint* cellsForKeepSelection) = 0;
  /// The same without group sizes (each kind of pairs forms one group).
  virtual void SetCells(KyrListPtrKyrCell* cellsToRemove, KyrListPtrKyrCell* cellsToKeep,
                        KyrListPtrKyrCell* cellsToRemoveByAdjacent,
                        KyrListPtrKyrCell* cellsAdjacentForRemove,
                        KyrListPtrKyrCell* cellsToKeepByAdjacent,
                        KyrListPtrKyrCell* cellsAdjacentForKeep) = 0;
  /// 0: the next run keeps the selected volumes; 1: it keeps the others. Reset to 0 by each run.
  virtual void SetComplementMode(int mode) = 0;
  /// The run on one body: its lumps designated to go are removed. Answers 0.
  virtual int RunOneBody() = 0;
  /// The volumes of the cut, as a frozen body owned by the operator (made at the first call); with
  /// `journal`, the journal of the cut is copied into it (at every call). No cut: the engine
  /// internal error 0x2000d.
  virtual KyrBody* GetIntermediateBody(KyrOrxJournalList* journal) = 0;
  /// The volumes of the intermediate body that the designations keep and remove, appended to
  /// `kept` and `removed`. Before GetIntermediateBody: the engine internal error 0x2000d.
  virtual void GetSelectedVolumes(KyrListPtrKyrCell& kept, KyrListPtrKyrCell& removed) = 0;

 protected:
  /// The base on `factory` with `data`, freeze mode 1 and the extension through which the run
  /// reaches the operator.
  KyrTopBooleanTrim(KyrGeoFactory* factory, const KyrTopData& data);
};

/// The boolean trim of `first` and `second` (either may be null) on `factory` with `data`. The
/// factory found is that of the first given body, else `factory` when none is given; it and
/// `factory` must exist (else the engine internal error 0x2000d). Null when the two bodies lie in
/// different factories, or in another factory than `factory`. A cut that fails deletes the
/// operator and its error is thrown.
KyrTopBooleanTrim* KyrCreateTopBooleanTrim(KyrGeoFactory* factory, const KyrTopData& data,
                                           KyrBody* first, KyrBody* second);
