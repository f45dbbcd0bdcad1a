/*
 * Runs the cell-grouping question and carries it through record, dump and result bodies. The cells
 * and the two options come from the constructor or from ReadServiceInput. RunOperator hands them
 * to the kernel, which fills one flat list of cells and a list of group sizes. Both the caller's
 * answer and BuildResultBodies rely on those two lists staying in step, so neither may be
 * reordered alone.
 */
#include "KyrExtTopGrpCellsManager.h"

#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrVqBody.h"

KyrExtTopGrpCellsManager::KyrExtTopGrpCellsManager(KyrGeoFactory* factory, const KyrTopData* data,
                                                   const char* identifier, KyrBody* body)
    : KyrExtTopGenericServiceManager(factory, data, identifier, body) {}

KyrExtTopGrpCellsManager::KyrExtTopGrpCellsManager(KyrGeoFactory* factory, const KyrTopData* data,
                                                   const char* identifier, KyrBody* body,
                                                   const KyrListPtrKyrCell& cells,
                                                   unsigned char nonManifold, unsigned char imprint)
    : KyrExtTopGenericServiceManager(factory, data, identifier, body),
      inputCells_(cells),
      nonManifold_(nonManifold),
      imprint_(imprint) {}

// The extension is marked computed even when the context body's check yields nothing; the kernel
// is then skipped and the answer lists stay as they were.
int KyrExtTopGrpCellsManager::RunOperator() {
  if (KyrVqBody* vq = CheckContextBody())
    vq->GroupCells_Kernel(&inputCells_, groupSizes_, groupedCells_, nonManifold_, imprint_,
                          GetTopData().GetSoftwareConfiguration());
  SetComputed();
  return 0;
}

// Appends without clearing, so a caller that reuses its lists keeps the earlier entries.
void KyrExtTopGrpCellsManager::GetResult_GrpCells(KyrListPtrKyrCell& cells,
                                                  KyrRawCollKyrLONG32& sizes) {
  for (KyrCell* cell : groupedCells_) cells.Append(cell);
  for (int i = 1; i <= groupSizes_.Size(); ++i) sizes.Append(groupSizes_[i]);
}

// The order of fields is the format: ReadServiceInput reads them in the same sequence.
void KyrExtTopGrpCellsManager::WriteServiceInput(KyrOrxStream& stream) {
  stream.WriteShort(kRecordVersion, "iVersion");
  stream.WriteBoolean(nonManifold_ != 0, "considerNonManifold");
  stream.WriteBoolean(imprint_ != 0, "considerImprint");
  KyrListPtrKyrIOrxObject cells;
  for (KyrCell* cell : inputCells_) cells.Append(cell);
  WriteCellsInFactory(stream, cells);
}

void KyrExtTopGrpCellsManager::ReadServiceInput(KyrOrxStream& stream) {
  short version = -1;
  stream.ReadShort(version, "iVersion");
  // Leaving here keeps the options and cells as constructed and makes no stream data.
  if (version < 1 || version > kRecordVersion) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  bool nonManifold = false;
  bool imprint = false;
  stream.ReadBoolean(nonManifold, "considerNonManifold");
  // A version 1 record has no such field, and reading it there would eat into the cells that
  // follow.
  if (version >= 2) stream.ReadBoolean(imprint, "considerImprint");
  nonManifold_ = nonManifold ? 1 : 0;
  imprint_ = imprint ? 1 : 0;
  ReadCellsInFactory(stream, inputCells_);
  // Comes after the recorded options are stored, so that an override replaces them and not the
  // reverse.
  OverrideOptions(KyrGetEnv("HijackLoadGrpCell"), nonManifold_, imprint_);
  CreateStreamData(version, kRecordVersion);
}

void KyrExtTopGrpCellsManager::CreateStreamData(short streamLevel, short maxStreamLevel) {
  MakeStreamData(streamLevel, maxStreamLevel);
}

void KyrExtTopGrpCellsManager::DumpExt(KyrOrxOutput& out) {
  KyrExtTopGenericServiceManager::DumpExt(out);
  KyrListPtrKyrIOrxObject cells;
  for (KyrCell* cell : inputCells_) cells.Append(cell);
  DumpCells(out, "Cells to group:", cells);
  out << "ConsiderNonManifold: " << TrueOrFalse(nonManifold_) << "\n";
  out << "ConsiderImprint:     " << TrueOrFalse(imprint_) << "\n";
}

// Cuts the flat list back into groups with one running, 1-based position: sizes 2 and 3 put cells
// 1 to 2 in Group_1 and cells 3 to 5 in Group_2. The bound on that position stops the loop if the
// sizes add up to more cells than there are.
void KyrExtTopGrpCellsManager::BuildResultBodies() {
  int next = 1;
  std::vector<std::pair<KyrBody*, KyrListPtrKyrCell>> made;
  for (int g = 1; g <= groupSizes_.Size(); ++g) {
    KyrListPtrKyrCell group;
    for (int k = 0; k < groupSizes_[g] && next <= groupedCells_.Size(); ++k)
      group.Append(groupedCells_[next++]);
    const std::string name = "Group_" + std::to_string(g);
    // An empty group gives no body but still uses up its number: sizes 2, 0, 1 give Group_1 and
    // Group_3, coloured at 0 and 0.5 because only bodies made are counted.
    if (KyrBody* body = AddResultBody(group, name.c_str())) made.emplace_back(body, group);
  }
  ColourGraded(made);
}
