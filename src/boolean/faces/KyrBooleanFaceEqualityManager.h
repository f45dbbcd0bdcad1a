#pragma once

#include <cstdint>
#include <vector>

#include "KyrListTypes.h"
#include "KyrSubdOperation.h"
#include "KyrSubdTypes.h"

class KyrAdaptiveHashTable;
class KyrCell;
class KyrCellHashTable;
class KyrDomain;
class KyrGeoFactory;
class KyrOrxHashTableWithAssoc;
class KyrOrxJournalList;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayVqEdgeP;
class KyrSubdMultiVolume;
class KyrSubdParameters;
class KyrVqBody;
class KyrVqDomain;
class KyrVqShell;
class KyrVqSmartBodyDuplicator;

/// The occurrences of one shared face in the working shells: three parallel lists, one entry per
/// occurrence (the working shell, the face's orientation in the operand shell, the operand 1 or
/// 2 whose shell it is).
class KyrSubdSharedFaceRecord {
 public:
  KyrSubdSharedFaceRecord() = default;
  KyrSubdSharedFaceRecord(const KyrSubdSharedFaceRecord&) = delete;
  KyrSubdSharedFaceRecord& operator=(const KyrSubdSharedFaceRecord&) = delete;

  void Append(KyrDomain* shell, short orientation, short operand);
  int Size() const { return shells_.Size(); }
  /// The values of entry `i` (from 1); each output may be null. Nothing outside 1..Size().
  void GetEntry(int i, KyrDomain** shell, short* orientation, short* operand) const;
  /// Whether one entry holds `shell`.
  bool HoldsShell(const KyrDomain* shell) const { return shells_.Locate(shell) != 0; }
  /// Gives entry `i` (from 1) the shell `shell`; nothing outside 1..Size().
  void ReplaceShell(int i, KyrDomain* shell);

 private:
  KyrListPtrKyrDomain shells_;
  std::vector<short> orientations_;
  std::vector<short> operands_;
};

/// The manager of the cells that both operands of a volume boolean share (the very same face,
/// edge or vertex object in both bodies): made by the activation of the operands, held by the
/// session parameters (`_FaceEqualityManager`) and released by the pipeline's clean-up.
///
/// At creation it finds the shared cells and mirrors every domain of both operands in a working
/// body whose shells hold every face but the shared ones; during the intersection it puts the
/// shared faces back by the operation and repairs what lies along shared edges and vertices;
/// after the build it reports the shared faces that did not survive and removes the working
/// body. The sets hold public cells and domains; none of them is owned, except the working body,
/// which lives in the factory until RemoveWorkingBody or Clear.
class KyrBooleanFaceEqualityManager {
 public:
  /// An empty manager (no table, no body): every query answers as for operands sharing nothing.
  KyrBooleanFaceEqualityManager() = default;
  ~KyrBooleanFaceEqualityManager();
  KyrBooleanFaceEqualityManager(const KyrBooleanFaceEqualityManager&) = delete;
  KyrBooleanFaceEqualityManager& operator=(const KyrBooleanFaceEqualityManager&) = delete;

  /// Makes the manager over `first` and `second`, with `firstCells` the public cells of the
  /// first operand (the manager takes the table over and frees it), initialises it, stores it in
  /// the current session parameters and in `out`, and answers 1. Without session parameters the
  /// table is freed, a null report is made and 0 answered. Errors of the initialisation leave
  /// nothing behind (the parameters' pointer is cleared) and are thrown again.
  static int Create(KyrVqBody* first, KyrVqBody* second, KyrCellHashTable* firstCells,
                    KyrBooleanFaceEqualityManager** out);
  /// The manager of the current session; null outside any session or when none was made.
  static KyrBooleanFaceEqualityManager* GetCurrent();
  /// Frees the manager held by the current session parameters and clears their pointer; nothing
  /// without session parameters or without manager.
  static void Release();

  /// 1 when the engine may duplicate the public cell `cell`, else 0 (a shared cell stays whole
  /// unless the repair found it incompatible).
  int LocateFace(KyrCell* cell);

  /// The body made of the operands' working domains (null once removed).
  KyrVqBody* GetWorkingBody() const { return workingBody_; }
  /// The working domains of the first operand, then of the second, in the order of the operand
  /// body's domains.
  KyrListPtrKyrDomain* GetFirstWorkingDomains() const { return firstWorkingDomains_; }
  KyrListPtrKyrDomain* GetSecondWorkingDomains() const { return secondWorkingDomains_; }
  /// The cells that both operands hold (public cells; null before the initialisation).
  KyrAdaptiveHashTable* GetSharedCells() const { return sharedCells_; }
  /// The shared edges: the public edges that both operands hold (not given away).
  KyrAdaptiveHashTable* GetSharedEdges() const { return sharedEdges_; }
  /// The shared faces and those of them put back into a working shell.
  KyrAdaptiveHashTable* GetSharedFaces() const { return sharedFaces_; }
  KyrAdaptiveHashTable* GetInsertedSharedFaces() const { return insertedSharedFaces_; }
  /// The shared vertices, the edges bounding shared faces, the incompatible cells.
  KyrAdaptiveHashTable* GetSharedVertices() const { return sharedVertices_; }
  KyrAdaptiveHashTable* GetSharedFaceBoundaryEdges() const { return boundaryEdges_; }
  KyrAdaptiveHashTable* GetIncompatibleCells() const { return incompatibleCells_; }
  /// The working shells whose face count differs from that of the operand shell they mirror.
  KyrAdaptiveHashTable* GetChangedShells() const { return changedShells_; }
  /// The working shells made for the first operand, then for the second.
  KyrListPtrKyrDomain* GetFirstWorkingShells() const { return firstWorkingShells_; }
  KyrListPtrKyrDomain* GetSecondWorkingShells() const { return secondWorkingShells_; }
  /// The record of the shared public face `face`, null when it has none.
  KyrSubdSharedFaceRecord* GetRecord(KyrCell* face) const;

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
  /// Repairs the intersection objects of `occurrences` that lie along the shared edges and
  /// vertices, and marks the shared cells it cannot reconcile incompatible.
  void RepairAfterIntersection(KyrSubdArrayOccurenceP& occurrences, KyrSubdMultiVolume* first,
                               KyrSubdMultiVolume* second);
  /// The report-done state, then the is-scar state, of every edge bounding a shared face.
  void SetReportDoneOnSharedFaceEdges(short value);
  void SetIsScarOnSharedFaceEdges(short value);
  /// Keeps the skins of the inserted shared faces that `table` (fast-run shared faces, may be
  /// null) does not hold: their position (the propagated one), last position and action become
  /// KEEP.
  void KeepInsertedSharedFaces(KyrAdaptiveHashTable* table);
  /// Reports deleted, in `journal` (may be null), the shared faces that were not inserted back.
  void ReportDeletedSharedFaces(KyrOrxJournalList* journal);
  /// Removes the working body from its factory.
  void RemoveWorkingBody();
  /// Clears the touched marks of the shared cells (and, from its level on, of the loops of the
  /// shared faces).
  void ResetSharedCells();
  /// The shared edges one of whose engine edges lies on a face of an intersection skin bounded
  /// by `shell`: appended to `edges` (once per such engine edge) and inserted in `cells`
  /// (public edges); either output may be null.
  void CollectSharedEdgesOfShell(KyrVqShell* shell, KyrSubdArrayVqEdgeP* edges,
                                 KyrCellHashTable* cells);
  /// Empties every table, list and record of the manager and removes the working body.
  void Clear();

 private:
  void Initialise();
  // Sorts the shared cells into the faces, edges, vertices and shared-face boundary edges.
  void SortSharedCells();
  // Mirrors the domains of `body` (operand 1 or 2) into the working body.
  void MirrorDomains(KyrVqBody* body, short operand);
  // A new working shell mirroring `shell`, filled; recorded among the changed shells when its
  // face count differs.
  KyrVqShell* MirrorShell(KyrVqShell* shell, short operand, short location);
  void FillShell(KyrVqShell* working, KyrVqShell* shell, short operand);
  int CachedLevel();
  bool InHotFixWindow(int level) const;

  KyrGeoFactory* factory_ = nullptr;
  KyrSubdParameters* parameters_ = nullptr;
  KyrVqBody* firstBody_ = nullptr;
  KyrVqBody* secondBody_ = nullptr;
  KyrCellHashTable* firstCells_ = nullptr;
  KyrCellHashTable* secondCells_ = nullptr;
  KyrCellHashTable* firstFaces_ = nullptr;
  KyrCellHashTable* secondFaces_ = nullptr;
  KyrListPtrKyrDomain* firstLoops_ = nullptr;
  KyrAdaptiveHashTable* sharedCells_ = nullptr;
  KyrAdaptiveHashTable* sharedFaces_ = nullptr;
  KyrAdaptiveHashTable* insertedSharedFaces_ = nullptr;
  KyrAdaptiveHashTable* boundaryEdges_ = nullptr;
  KyrAdaptiveHashTable* sharedEdges_ = nullptr;
  KyrAdaptiveHashTable* sharedVertices_ = nullptr;
  KyrListPtrKyrDomain* firstWorkingDomains_ = nullptr;
  KyrListPtrKyrDomain* secondWorkingDomains_ = nullptr;
  KyrListPtrKyrDomain* firstWorkingShells_ = nullptr;
  KyrListPtrKyrDomain* secondWorkingShells_ = nullptr;
  KyrVqBody* workingBody_ = nullptr;
  KyrAdaptiveHashTable* changedShells_ = nullptr;
  KyrOrxHashTableWithAssoc* records_ = nullptr;
  KyrAdaptiveHashTable* incompatibleCells_ = nullptr;
  uint16_t cachedLevel_ = 65535;
};
