#pragma once

#include "KyrExtTopGenericServiceManager.h"
#include "KyrListTypes.h"
#include "KyrRawCollKyrLONG32.h"

/// The extension of the cell-grouping service: the cells to group under two options (whether
/// shared cells must connect across non-manifold places, whether imprinted ones count), the
/// grouped cells and the sizes of the groups.
class KyrExtTopGrpCellsManager : public KyrExtTopGenericServiceManager {
 public:
  /// The version of the record this service writes.
  static constexpr short kRecordVersion = 2;

  /// An extension with empty lists (the loading form).
  KyrExtTopGrpCellsManager(KyrGeoFactory* factory, const KyrTopData* data,
                           const char* identifier, KyrBody* body = nullptr);
  /// An extension asked to group copies of `cells` of `body`.
  KyrExtTopGrpCellsManager(KyrGeoFactory* factory, const KyrTopData* data,
                           const char* identifier, KyrBody* body, const KyrListPtrKyrCell& cells,
                           unsigned char nonManifold, unsigned char imprint);

  KyrListPtrKyrCell& GetInputCells() { return inputCells_; }
  KyrListPtrKyrCell& GetGroupedCells() { return groupedCells_; }
  KyrRawCollKyrLONG32& GetGroupSizes() { return groupSizes_; }
  unsigned char GetConsiderNonManifold() const { return nonManifold_; }
  unsigned char GetConsiderImprint() const { return imprint_; }

  /// The context body's check, then the grouping kernel of its implementation. Answers 0.
  int RunOperator() override;
  /// Appends the grouped cells and the group sizes.
  void GetResult_GrpCells(KyrListPtrKyrCell& cells, KyrRawCollKyrLONG32& sizes) override;
  /// The base dump, then the inputs.
  void DumpExt(KyrOrxOutput& out) override;
  void WriteServiceInput(KyrOrxStream& stream) override;
  /// Versions 1 and 2 are read (version 1 holds no imprint option, which is then false); any
  /// other is a null report and reads nothing more. "HijackLoadGrpCell" overrides the options.
  void ReadServiceInput(KyrOrxStream& stream) override;
  void CreateStreamData(short streamLevel, short maxStreamLevel) override;

 protected:
  /// One result body per piece of the answer (see the service).
  void BuildResultBodies() override;

 public:

 private:
  KyrListPtrKyrCell inputCells_;
  unsigned char nonManifold_ = 0;
  unsigned char imprint_ = 0;
  KyrListPtrKyrCell groupedCells_;
  KyrRawCollKyrLONG32 groupSizes_;
};
