#pragma once

#include "KyrListTypes.h"
#include "KyrSubdOperation.h"
#include "KyrSubdTypes.h"

class KyrAdaptiveHashTable;
class KyrCell;
class KyrOrxJournalList;
class KyrVqBody;
class KyrVqShell;
class KyrVqSmartBodyDuplicator;

/// The manager of the cells that both operands of a volume boolean share: made by the
/// activation of the operands, held by the session parameters (`_FaceEqualityManager`) and
/// released by the pipeline's clean-up. Only what the pipeline calls is declared so far.
class KyrBooleanFaceEqualityManager {
 public:
  /// Frees the manager held by the current session parameters and clears their pointer; nothing
  /// without session parameters or without manager.
  static void Release();

  /// 1 when the engine may duplicate the public cell `cell`, else 0 (a shared cell stays whole
  /// unless the repair found it incompatible).
  int LocateFace(KyrCell* cell);

  // Owed by another step, stubbed here (src/boolean/KyrSubdBooleanPipeline_Owed.cpp).
  /// The body made of the operands' working domains.
  KyrVqBody* GetWorkingBody() const;
  /// The working domains of the first operand, then of the second.
  KyrListPtrKyrDomain* GetFirstWorkingDomains() const;
  KyrListPtrKyrDomain* GetSecondWorkingDomains() const;
  /// Keeps the skins of the inserted shared faces that `table` (fast-run shared faces, may be
  /// null) does not hold.
  void KeepInsertedSharedFaces(KyrAdaptiveHashTable* table);
  /// Reports deleted, in `journal` (may be null), the shared faces that were not inserted back.
  void ReportDeletedSharedFaces(KyrOrxJournalList* journal);
  /// Empties every table, list and record of the manager.
  void Clear();

  // Owed by another step, stubbed here (src/boolean/KyrSubdBooleanPipeline_Owed.cpp): what the
  // intersection and duplication of touched faces asks of the manager.
  /// Puts the shared faces back into the working shell `shell` for the operation `operation`.
  void AddSharedFacesToShell(KyrVqShell* shell, KyrSubdOperation operation);
  /// TRUE when at least one shared face was inserted, FALSE otherwise.
  KyrSubdBoolean HasInsertedSharedFaces() const;
  /// The three preparations of a smart duplication, in this order: the loops of the
  /// incompatible faces touched, the changed shells frozen, then touched.
  void TouchLoopsOfIncompatibleFaces(int value);
  void FreezeChangedShells();
  void TouchChangedShells(int value);
  /// Replaces in the manager's tables every shared face and cell by its duplicate through
  /// `duplicator`.
  void FollowDuplication(KyrVqSmartBodyDuplicator* duplicator);

  // Owed by another step, stubbed here (src/boolean/KyrSubdBooleanCleaner_Owed.cpp): what the
  // clean-up after an intersection reads of the manager.
  /// The shared edges: the public edges that both operands hold (not given away).
  KyrAdaptiveHashTable* GetSharedEdges() const;
};
