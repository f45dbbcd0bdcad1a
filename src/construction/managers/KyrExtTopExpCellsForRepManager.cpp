/*
 * Asks a kernel for the cells to report and gathers them in one list reached through cells_. That
 * list is either the caller's or one allocated here, and the run, the stream methods, the dump and
 * the result bodies go through the same pointer. Reading a record restores the two options and the
 * cells that a later run works with.
 */
#include "KyrExtTopExpCellsForRepManager.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVqTools.h"

// cells_ is initialised from ownedCells_, so ownedCells_ must stay declared before it in the
// class.
KyrExtTopExpCellsForRepManager::KyrExtTopExpCellsForRepManager(KyrGeoFactory* factory,
                                                               const KyrTopData* data,
                                                               const char* identifier,
                                                               KyrBody* body)
    : KyrExtTopGenericServiceManager(factory, data, identifier, body),
      ownedCells_(new KyrListPtrKyrCell),
      cells_(ownedCells_) {}

KyrExtTopExpCellsForRepManager::KyrExtTopExpCellsForRepManager(
    KyrGeoFactory* factory, const KyrTopData* data, const char* identifier, KyrBody* body,
    KyrListPtrKyrCell& cells, short listManagement, short selection)
    : KyrExtTopGenericServiceManager(factory, data, identifier, body),
      listManagement_(listManagement),
      selection_(selection),
      cells_(&cells) {}

KyrExtTopExpCellsForRepManager::~KyrExtTopExpCellsForRepManager() {
  // Null when the caller supplied the list, so that list is left alone.
  delete ownedCells_;
  ownedCells_ = nullptr;
  cells_ = nullptr;
}

int KyrExtTopExpCellsForRepManager::ModelNumberForPerformanceTest() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int level = Get_BOO_Versionning_OrxLevel("Imprint_DecorateBorderFaces");
    // 32000 lies outside 1 to 5, so an unset override selects the ordinary kernel in RunOperator.
    return level == -2 ? 32000 : level;
  });
}

int KyrExtTopExpCellsForRepManager::RunOperator() {
  // When the check fails the list keeps its content, yet the run still counts as computed and
  // answers 0.
  if (CheckContextBody()) {
    KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
    const int model = ModelNumberForPerformanceTest();
    if (model >= 1 && model <= 5)
      KyrVqTools::GetExpectedCellsForReporting_NewModel_Kernel(
          model, GetContextBody(), *cells_, listManagement_, selection_, configuration);
    else
      KyrVqTools::GetExpectedCellsForReporting_Kernel(GetContextBody(), *cells_, listManagement_,
                                                      selection_, configuration);
  }
  SetComputed();
  return 0;
}

void KyrExtTopExpCellsForRepManager::WriteServiceInput(KyrOrxStream& stream) {
  // ReadServiceInput takes the fields back in this order, so both methods have to change together.
  stream.WriteShort(kRecordVersion, "iVersion");
  stream.WriteShort(listManagement_, "listManage_0Define_1Append");
  stream.WriteShort(selection_, "sel_BordOnly0_Full1_FullNoNonBordVx2");
  KyrListPtrKyrIOrxObject cells;
  for (KyrCell* cell : *cells_) cells.Append(cell);
  WriteCellsInFactory(stream, cells);
}

void KyrExtTopExpCellsForRepManager::ReadServiceInput(KyrOrxStream& stream) {
  // Starts at a value that differs from kRecordVersion and is tested before anything is assigned,
  // so a refused record leaves the options and the cells as they were.
  short version = -1;
  stream.ReadShort(version, "iVersion");
  if (version != kRecordVersion) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  stream.ReadShort(listManagement_, "listManage_0Define_1Append");
  stream.ReadShort(selection_, "sel_BordOnly0_Full1_FullNoNonBordVx2");
  ReadCellsInFactory(stream, *cells_);
  CreateStreamData(version, kRecordVersion);
}

void KyrExtTopExpCellsForRepManager::CreateStreamData(short streamLevel, short) {
  MakeStreamData(streamLevel, 1);
}

void KyrExtTopExpCellsForRepManager::DumpExt(KyrOrxOutput& out) {
  KyrExtTopGenericServiceManager::DumpExt(out);
  KyrListPtrKyrIOrxObject cells;
  for (KyrCell* cell : *cells_) cells.Append(cell);
  DumpCells(out, "Cells to report:", cells);
  out << "listManage_0Define_1Append: " << listManagement_ << "\n";
  out << "sel_BordOnly0_Full1_FullNoNonBordVx2: " << selection_ << "\n";
}

void KyrExtTopExpCellsForRepManager::BuildResultBodies() {
  if (!cells_) return;
  int index = 0;
  for (KyrCell* cell : *cells_) {
    KyrListPtrKyrCell one;
    one.Append(cell);
    // The index is raised before use, so three cells get names built from 1, 2 and 3.
    AddResultBody(one, ResultName(++index, cell).c_str());
  }
}
