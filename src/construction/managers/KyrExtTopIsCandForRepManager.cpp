/*
 * Asks one cell whether it is a candidate for reporting in the context body, and records, dumps
 * and displays that question. The cell and the reporting type come from the constructor or from
 * ReadServiceInput, and RunOperator turns the kernel's answer into a flag of 0 or 1.
 * BuildResultBodies reads that flag, so it yields nothing until a run has answered yes.
 */
#include "KyrExtTopIsCandForRepManager.h"

#include "KyrCell.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrVqCell.h"

KyrExtTopIsCandForRepManager::KyrExtTopIsCandForRepManager(KyrGeoFactory* factory,
                                                           const KyrTopData* data,
                                                           const char* identifier, KyrBody* body)
    : KyrExtTopGenericServiceManager(factory, data, identifier, body) {}

KyrExtTopIsCandForRepManager::KyrExtTopIsCandForRepManager(KyrGeoFactory* factory,
                                                           const KyrTopData* data,
                                                           const char* identifier, KyrBody* body,
                                                           KyrCell* cell, short reportingType)
    : KyrExtTopGenericServiceManager(factory, data, identifier, body),
      reportingType_(reportingType),
      cell_(cell) {}

// With no context body, or no implementation behind the cell, the flag keeps its initial 0, so a
// question that could not be asked reads as "not a candidate". The extension is marked computed
// all the same.
int KyrExtTopIsCandForRepManager::RunOperator() {
  if (CheckContextBody()) {
    KyrVqCell* vq = cell_ ? KyrOrxTopologyImpl::GetImplementVqCell(cell_) : nullptr;
    if (!vq)
      KyrOrxnull(__FILE__, __LINE__);
    else
      isCandidate_ = vq->IsCandidateForReporting_Kernel(
                         GetContextBody(), reportingType_, GetTopData().GetSoftwareConfiguration())
                         ? 1
                         : 0;
  }
  SetComputed();
  return 0;
}

// The single cell travels as a list so that it can use the same factory block helper as services
// with many cells. ReadServiceInput expects this order of fields.
void KyrExtTopIsCandForRepManager::WriteServiceInput(KyrOrxStream& stream) {
  stream.WriteShort(kRecordVersion, "iVersion");
  stream.WriteShort(reportingType_, "reportingType");
  KyrListPtrKyrIOrxObject cells;
  cells.Append(cell_);
  WriteCellsInFactory(stream, cells);
}

void KyrExtTopIsCandForRepManager::ReadServiceInput(KyrOrxStream& stream) {
  short version = -1;
  stream.ReadShort(version, "iVersion");
  // Any other version stops before the reporting type and the cell are touched, and no stream data
  // is made.
  if (version != kRecordVersion) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  reportingType_ = -1;
  stream.ReadShort(reportingType_, "reportingType");
  KyrListPtrKyrCell cells;
  ReadCellsInFactory(stream, cells);
  // The list counts from 1, so cells[1] is its first entry. An empty list is reported and leaves
  // cell_ unchanged, which is null after the loading constructor; stream data is still created.
  if (cells.Size() == 1)
    cell_ = cells[1];
  else if (cells.Size() == 0)
    KyrOrxnull(__FILE__, __LINE__);
  CreateStreamData(version, kRecordVersion);
}

void KyrExtTopIsCandForRepManager::CreateStreamData(short streamLevel, short maxStreamLevel) {
  MakeStreamData(streamLevel, maxStreamLevel);
}

void KyrExtTopIsCandForRepManager::DumpExt(KyrOrxOutput& out) {
  KyrExtTopGenericServiceManager::DumpExt(out);
  KyrListPtrKyrIOrxObject cells;
  if (cell_) cells.Append(cell_);
  DumpCells(out, "Cell to check:", cells);
  out << "Reporting type: " << reportingType_ << "\n";
}

// A negative answer is expressed by having no result body at all. A positive one gives a single
// body, named without a number because index 0 is passed.
void KyrExtTopIsCandForRepManager::BuildResultBodies() {
  if (!isCandidate_ || !cell_) return;
  KyrListPtrKyrCell one;
  one.Append(cell_);
  AddResultBody(one, ResultName(0, cell_).c_str());
  // Colours the examined cell itself, not the body made from it.
  if (KyrOrxObject* impl = cell_->GetBoundImplementation()) impl->PutColor(0, 15, 0);
}
