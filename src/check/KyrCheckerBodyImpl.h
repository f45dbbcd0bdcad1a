#pragma once

#include <memory>
#include <vector>

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrVqChecker.h"

class KyrBody;
class KyrCellHashTable;
class KyrGeoFactory;
class KyrMathBox;
class KyrOrxHashTableWithAssoc;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxVoBOptionControl;
class KyrRawCollint;
class KyrSubdArrayOccurenceP;
class KyrSubdMultiVolume;

/// The extension of the body checker (KyrCheckerBody): whether a body is valid as a whole. A run
/// fills the subdivision engine with the body, chooses what to check (the whole body, the cells
/// given, or what appeared since a previous valid body) and runs three checks in order: the
/// intersections between pairs of cells, the interiority of the domains of volumes and faces,
/// and the connection of the faces. Its logical result is TRUE for a valid body, FALSE when a
/// check failed; with keep invalid cells set the failures are listed (the two cells of each
/// failed pair, the two domains of each interiority error).
///
/// Unless the check is exhaustive (SetExhaustiveCheck, or bit 0x80 of the VoB option word), each
/// check stops at its first failure and the later checks are skipped. Pairs of cells of one
/// invariant solid block are never checked.
///
/// Errors: the engine's internal error 0x2000d for a missing body, operator, factory or
/// multi-volume at run, old and new cells lists of different numbers, a missing occurrence in a
/// pair, a model vertex that is collected or has no point. A missing object met while checking
/// (a cell, its implementation, its subdivision volume or face) is a null report and makes that
/// check fail. A platform error of the run is traced and goes on to the caller; the logical
/// result then stays as it was.
class KyrCheckerBodyImpl : public KyrVqChecker {
 public:
  KYR_DECLARE_POOL();

  /// The extension checking `body` on `factory`; the cells of `cells` (may be null) are the
  /// first cells to check and set local check.
  KyrCheckerBodyImpl(KyrGeoFactory* factory, KyrBody* body, KyrListPtrKyrCell* cells);
  /// Frees the copies of the lists, the tables, boxes and reference tags, and a multi-volume
  /// still held.
  ~KyrCheckerBodyImpl() override;

  /// "AutoIntersectionChecker".
  static const KyrString _OperatorId;
  const char* GetOperatorId() const override;

  // Options (KyrCheckerBodyImpl.cpp).
  /// Appends `cells` (null: nothing) to the cells to check; local check on.
  void SetCellsToCheck(KyrListPtrKyrCell* cells);
  void SetKeepInvalidCells(unsigned char keep) { keepInvalidCells_ = keep; }
  unsigned char GetKeepInvalidCells() const { return keepInvalidCells_; }
  void SetExhaustiveCheck(unsigned char exhaustive) { exhaustive_ = exhaustive; }
  /// TRUE with a VoB option word of bit 0x80, otherwise the exhaustive flag.
  unsigned char GetExhaustiveCheck() const;
  /// Stores `body` (not owned): with a body, dynamic and local check on; null clears dynamic
  /// check only.
  void SetPreviousValidBody(KyrBody* body);
  KyrBody* GetPreviousValidBody() const { return previousValidBody_; }
  /// Dynamic and local check on; with both lists, a copy of each becomes a correspondence (an
  /// empty list is a valid side).
  void AddCorrespondenceOldCellsNewCells(KyrListPtrKyrCell* oldCells, KyrListPtrKyrCell* newCells);
  int GetNbOfCorrespondence() const { return static_cast<int>(newCells_.size()); }
  /// Appends the `index`-th (from 1) old and new cells to the two lists; out of range: a null
  /// report and the lists unchanged.
  void GetCorrespondenceOldCellsNewCells(KyrListPtrKyrCell& oldCells, KyrListPtrKyrCell& newCells,
                                         int index) const;
  /// The `index`-th old-cells list; out of range: a null report and null.
  KyrListPtrKyrCell* GetCorrespondingPreviouslyValidCells(int index) const;
  /// The `index`-th new-cells list; out of range: a null report and null.
  KyrListPtrKyrCell* GetNewCellsToCheck(int index) const;
  /// Local check on; a copy of `cells` (null: none) becomes a block.
  void AddInvariantSolidBlock(KyrListPtrKyrCell* cells);
  int GetNbOfSolidBlocks() const { return static_cast<int>(blocks_.size()); }
  /// The `index`-th block; out of range: a null report and null.
  KyrListPtrKyrCell* GetInvariantSolidBlock(int index) const;
  void SetVoBOptionControl(KyrOrxVoBOptionControl* control) { vobControl_ = control; }
  KyrOrxVoBOptionControl* GetVoBOptionControl() const { return vobControl_; }
  void SetVoBModifiedEdges(KyrCellHashTable* edges) { vobModifiedEdges_ = edges; }
  /// The result lists, appended to the given ones.
  void GetInvalidCells(KyrListPtrKyrCell& cells) const { cells.Append(invalidCells_); }
  void GetInvalidIntersections(KyrListPtrKyrCell& cells) const {
    cells.Append(invalidIntersections_);
  }
  void GetDisconnectionsIssues(KyrListPtrKyrCell& cells) const {
    cells.Append(disconnectionIssues_);
  }
  void GetInterioritiesIssues(KyrListPtrKyrDomain& domains) const {
    domains.Append(interiorityIssues_);
  }
  /// The cells to check.
  const KyrListPtrKyrCell& GetCellsToCheck() const { return cellsToCheck_; }
  unsigned char IsDynamicCheck() const { return dynamic_; }
  unsigned char IsLocalCheck() const { return local_; }
  /// Null: the body checker builds no topological result.
  KyrVqBody* GetTopologicalResult() override { return nullptr; }

  // The run (KyrCheckerBodyImpl_Run.cpp).
  /// The check of the body; answers 0.
  int Run() override;
  /// Makes a subdivision vertex on every model vertex of the multi-volume (inside the difference
  /// box when there is one).
  void CreateSubdVertices();
  /// Unlinks and frees those vertices.
  void ReleaseSubdVertices();
  /// Fills the tables of what is to check.
  void PrepareCellsToCheck();
  /// The intersection check of the pairs of cells: TRUE when none intersect.
  KyrSubdBoolean CheckIntersections();
  /// Whether the pair (`a`, `b`) is to check after the difference boxes.
  unsigned char FilterPairByBoxes(KyrCell* a, KyrCell* b);
  /// The face pairs of the hybrid clash check into `first` and `second`: TRUE when it was made.
  KyrSubdBoolean GetVoBFacePairs(KyrBody* body, KyrSubdArrayOccurenceP* first,
                                 KyrSubdArrayOccurenceP* second);
  /// The interiority check of the domains of the volumes and faces to check.
  KyrSubdBoolean CheckInteriorities();
  /// The connection check of the faces to check.
  KyrSubdBoolean CheckConnections();

  // Records and dumps (KyrCheckerBodyImpl_Record.cpp).
  /// The operator's common input, then the options and the shape of the cell lists; sets keep
  /// invalid cells to 1.
  void WriteInput(KyrOrxStream& stream) override;
  /// Declares the body to check (kind 33), then the previous valid body, the cells to check,
  /// the old cells, the new cells and the cells of the blocks (kind 32).
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The logical result and, with keep invalid cells, the tags of the listed cells and domains.
  void WriteOutput(KyrOrxStream& stream) override;
  /// Reads a reference output (versions 1 to 4); FALSE for another version.
  unsigned char ReadReferenceOutput(KyrOrxStream& stream) override;
  /// Compares the run with the reference last read (the stream is not read); TRUE when they
  /// match. `n` below 4 compares only the logical result and the invalid cells.
  unsigned char ValidateOutput(KyrOrxStream& stream, KyrOrxOutput& out, int n) override;
  /// Reads the reference output from `stream` and dumps it (`n` from 1 to 4).
  void DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int n) override;
  /// Dumps the result lists.
  void DumpOutput(KyrOrxOutput& out) override;
  /// Dumps the options and lists.
  void Dump(KyrOrxOutput& out) override;

  /// The reference tags read (null until read).
  KyrRawCollint* GetReferenceInvalidCells() const { return refInvalidCells_.get(); }
  KyrRawCollint* GetReferenceIntersections() const { return refIntersections_.get(); }
  KyrRawCollint* GetReferenceInteriorities() const { return refInteriorities_.get(); }
  KyrRawCollint* GetReferenceDisconnections() const { return refDisconnections_.get(); }

 private:
  using CellLists = std::vector<std::unique_ptr<KyrListPtrKyrCell>>;
  /// Logs the options of the check in `out` in Dump's form.
  void DumpCells(KyrOrxOutput& out, const KyrListPtrKyrCell& cells) const;
  /// Whether `cell` has a block table in the table of cells to check.
  KyrCellHashTable* BlockTableOf(KyrCell* cell) const;
  /// Whether checking goes on after a failure.
  bool GoesOn(KyrSubdBoolean answer) const;
  /// Empties the multi-volume and hands it over to the garbage collector.
  void DropMultiVolume();

  KyrSubdMultiVolume* multiVolume_ = nullptr;
  KyrListPtrKyrCell cellsToCheck_{2};
  KyrListPtrKyrCell invalidCells_;
  KyrListPtrKyrCell invalidIntersections_;
  KyrListPtrKyrDomain interiorityIssues_;
  KyrListPtrKyrCell disconnectionIssues_;
  unsigned char dynamic_ = 0;
  unsigned char local_ = 0;
  unsigned char keepInvalidCells_ = 1;
  unsigned char exhaustive_ = 0;
  std::unique_ptr<KyrRawCollint> refInvalidCells_;
  std::unique_ptr<KyrRawCollint> refIntersections_;
  std::unique_ptr<KyrRawCollint> refInteriorities_;
  std::unique_ptr<KyrRawCollint> refDisconnections_;
  KyrBody* previousValidBody_ = nullptr;
  CellLists newCells_;
  CellLists oldCells_;
  CellLists blocks_;
  std::unique_ptr<KyrOrxHashTableWithAssoc> cellsTable_;
  std::unique_ptr<KyrCellHashTable> volumesToCheck_;
  std::unique_ptr<KyrCellHashTable> facesToCheck_;
  std::unique_ptr<KyrCellHashTable> appearedFaces_;
  std::unique_ptr<KyrOrxHashTableWithAssoc> domainsToCheck_;
  std::unique_ptr<KyrMathBox> differenceBox_;
  std::unique_ptr<KyrOrxHashTableWithAssoc> faceDifferenceBoxes_;
  std::unique_ptr<KyrOrxHashTableWithAssoc> facesToFilter_;
  KyrListPtrKyrCell differenceCells_{20};
  KyrSubdArrayOccurenceP* createdVertices_ = nullptr;
  std::vector<std::unique_ptr<KyrCellHashTable>> blockTables_;
  KyrOrxVoBOptionControl* vobControl_ = nullptr;
  KyrCellHashTable* vobModifiedEdges_ = nullptr;
  double resolution_ = 0.0;
};
