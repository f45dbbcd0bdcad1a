#pragma once

#include "KyrExtTopGenericServiceManager.h"
#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrRawCollKyrLONG32.h"

/// The extension of the cell-neighbours service: the cells whose neighbours are asked with
/// their orientations and the version of generic naming of the request, and the neighbours
/// found with their companion values.
class KyrExtTopCellNeighboursManager : public KyrExtTopGenericServiceManager {
 public:
  /// An extension with no request.
  KyrExtTopCellNeighboursManager(KyrGeoFactory* factory, const KyrTopData* data,
                                 const char* identifier);
  /// An extension asked for the neighbours of copies of `cells` with `orientations`, under the
  /// generic-naming version `version`.
  KyrExtTopCellNeighboursManager(KyrGeoFactory* factory, const KyrTopData* data,
                                 const char* identifier, const KyrListPtrKyrCell& cells,
                                 const KyrRawCollint& orientations, short version);
  /// The same question about the cells of `body`.
  KyrExtTopCellNeighboursManager(KyrGeoFactory* factory, const KyrTopData* data,
                                 const char* identifier, KyrBody* body,
                                 const KyrListPtrKyrCell& cells,
                                 const KyrRawCollint& orientations, short version);

  /// The version of the record this service writes.
  static constexpr short kRecordVersion = 1;

  /// Whether the kernel said the order of the neighbours cannot be trusted.
  unsigned char GetUnstableOrder() const { return unstable_; }
  /// The context body's check, then the neighbours kernel of its implementation, with the
  /// recording of non-manifold reorderings raised (it stays raised: the output check of the
  /// reorderings reads and clears them). Answers 0.
  int RunOperator() override;
  /// Appends the neighbour cells and the cells per neighbour domain, and gives the
  /// unstable-order byte.
  void GetResult_CellNeighbours(KyrListPtrKyrCell& cells, KyrRawCollKyrLONG32& sizes,
                                unsigned char& unstable) override;
  /// The base dump, then the inputs.
  void DumpExt(KyrOrxOutput& out) override;
  void WriteServiceInput(KyrOrxStream& stream) override;
  /// Version 1 is read, any other is a null report that reads nothing more. The number of
  /// orientations is checked against the bytes left before any is read (KyrOrxStreamError 5).
  void ReadServiceInput(KyrOrxStream& stream) override;
  void CreateStreamData(short streamLevel, short maxStreamLevel) override;
  /// "WARNING : Unstable order" when the order is unstable, then "Neighbours Cells :" and, for
  /// each neighbour domain, "Domain #" and its number followed by its cells, one a line.
  void DumpOutputExt(KyrOrxOutput& out) override;
  /// Makes the result bodies, then judges the reorderings of non-manifold edges recorded by
  /// the run: with the order unstable they are dropped; otherwise each one of at least four
  /// cells must pass the circle-intersection check, the first failure writing
  /// "ReorderingCheckKO" to the standard output and answering 2. The reorderings are dropped
  /// in every case; 0 otherwise.
  int CheckOutput(KyrOrxOutput& out) override;

 protected:
  /// One result body per neighbour domain, of its cells in order.
  void BuildResultBodies() override;

 public:

  short GetVersionGN() const { return versionGN_; }
  const KyrListPtrKyrCell& GetInputCells() const { return inputCells_; }
  const KyrRawCollint& GetInputOrientations() const { return inputOrientations_; }
  KyrListPtrKyrCell& GetNeighbourCells() { return neighbourCells_; }
  KyrRawCollint& GetResultCollection() { return resultCollection_; }
  int GetState() const { return state_; }
  void SetState(int state) { state_ = state; }

 private:
  short versionGN_ = 0;
  KyrListPtrKyrCell inputCells_;
  KyrRawCollint inputOrientations_;
  KyrListPtrKyrCell neighbourCells_;
  KyrRawCollint resultCollection_;
  int state_ = 0;
  unsigned char unstable_ = 0;
};
