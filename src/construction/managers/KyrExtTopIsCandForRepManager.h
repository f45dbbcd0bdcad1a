#pragma once

#include "KyrExtTopGenericServiceManager.h"

class KyrCell;

/// The extension of the service that tells whether one cell of the context body is a candidate
/// for reporting under a reporting type.
class KyrExtTopIsCandForRepManager : public KyrExtTopGenericServiceManager {
 public:
  /// The version of the record this service writes.
  static constexpr short kRecordVersion = 1;

  /// An extension with no cell (the loading form).
  KyrExtTopIsCandForRepManager(KyrGeoFactory* factory, const KyrTopData* data,
                               const char* identifier, KyrBody* body = nullptr);
  /// An extension asked about `cell` under `reportingType`.
  KyrExtTopIsCandForRepManager(KyrGeoFactory* factory, const KyrTopData* data,
                               const char* identifier, KyrBody* body, KyrCell* cell,
                               short reportingType);

  KyrCell* GetCellToCheck() const { return cell_; }
  short GetReportingType() const { return reportingType_; }

  /// The context body's check, then the cell's own answer. Answers 0.
  int RunOperator() override;
  unsigned char GetResult_IsCandForRep() override { return isCandidate_; }
  /// The base dump, then the inputs.
  void DumpExt(KyrOrxOutput& out) override;
  /// The cell is written as a list of one linked object inside a factory block.
  void WriteServiceInput(KyrOrxStream& stream) override;
  /// Version 1 is read, any other is a null report that reads nothing more; a missing object,
  /// or one that is not a cell, is a null report.
  void ReadServiceInput(KyrOrxStream& stream) override;
  void CreateStreamData(short streamLevel, short maxStreamLevel) override;

 protected:
  /// One result body per piece of the answer (see the service).
  void BuildResultBodies() override;

 public:

 private:
  short reportingType_ = -1;
  KyrCell* cell_ = nullptr;
  unsigned char isCandidate_ = 0;
};
