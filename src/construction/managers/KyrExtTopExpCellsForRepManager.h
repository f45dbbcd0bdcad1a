#pragma once

#include "KyrExtTopGenericServiceManager.h"
#include "KyrListTypes.h"

/// The extension of the service that lists the cells a journal of the context body must
/// report: how the list is filled (0 define, 1 append), which cells are selected (0 border only,
/// 1 full, 2 full without the vertices off the border), and the list filled: the caller's, or
/// the extension's own when the question was loaded.
class KyrExtTopExpCellsForRepManager : public KyrExtTopGenericServiceManager {
 public:
  /// The version of the record this service writes.
  static constexpr short kRecordVersion = 1;

  /// An extension that fills a list of its own, empty (the loading form).
  KyrExtTopExpCellsForRepManager(KyrGeoFactory* factory, const KyrTopData* data,
                                 const char* identifier, KyrBody* body = nullptr);
  /// An extension that fills the caller's `cells` (which must outlive it).
  KyrExtTopExpCellsForRepManager(KyrGeoFactory* factory, const KyrTopData* data,
                                 const char* identifier, KyrBody* body, KyrListPtrKyrCell& cells,
                                 short listManagement, short selection);
  /// Deletes the owned list.
  ~KyrExtTopExpCellsForRepManager() override;

  /// The list in use: the caller's or the owned one.
  KyrListPtrKyrCell& GetCells() { return *cells_; }
  short GetListManagement() const { return listManagement_; }
  short GetSelection() const { return selection_; }

  /// The context body's check, then the kernel of expected cells; the new-model kernel when
  /// the performance-simulation model in force is 1 to 5. Answers 0.
  int RunOperator() override;
  /// The base dump, then the inputs.
  void DumpExt(KyrOrxOutput& out) override;
  void WriteServiceInput(KyrOrxStream& stream) override;
  /// Version 1 is read, any other is a null report that reads nothing more.
  void ReadServiceInput(KyrOrxStream& stream) override;
  /// The max stream level is always 1, whatever is given.
  void CreateStreamData(short streamLevel, short maxStreamLevel) override;

 protected:
  /// One result body per piece of the answer (see the service).
  void BuildResultBodies() override;

 public:

  /// The performance-simulation model in force (0 when none): the versioning override of
  /// "Imprint_DecorateBorderFaces", read once, 32000 when none is set.
  static int ModelNumberForPerformanceTest();

 private:
  short listManagement_ = 0;
  short selection_ = 0;
  KyrListPtrKyrCell* ownedCells_ = nullptr;
  KyrListPtrKyrCell* cells_ = nullptr;
};
