/*
 * Answers which groups of cells a vertex of a body bounds, and records the question for a replay.
 * RunOperator checks the body and the vertex and fills groups_, which the extension owns. From
 * these groups BuildResultBodies makes the result bodies through the generic service base.
 * WriteServiceInput and ReadServiceInput carry the vertex behind a version number, and must keep
 * the same order.
 */
#include "KyrExtTopVertexBoundedCellsManager.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrExtTopVertexBoundedCells_Query.h"
#include "KyrOrxBoundedCellGroup.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"

namespace {
const char* const kOperatorId = "GenService_VertexBoundedCells";
}  // namespace

KyrExtTopVertexBoundedCellsManager::KyrExtTopVertexBoundedCellsManager(KyrGeoFactory* factory,
                                                                       const KyrTopData* data,
                                                                       KyrBody* body)
    : KyrExtTopGenericServiceManager(factory, data, kOperatorId, body), groups_(0) {}

KyrExtTopVertexBoundedCellsManager::KyrExtTopVertexBoundedCellsManager(KyrGeoFactory* factory,
                                                                       const KyrTopData* data,
                                                                       KyrBody* body,
                                                                       KyrCell* vertex)
    : KyrExtTopGenericServiceManager(factory, data, kOperatorId, body),
      inputVertex_(vertex),
      groups_(0) {}

KyrExtTopVertexBoundedCellsManager::~KyrExtTopVertexBoundedCellsManager() {
  inputVertex_ = nullptr;
  DeleteGroups();
}

// Emptying the list after the deletions leaves no dangling pointers, so both a new run and the
// destructor can call this.
void KyrExtTopVertexBoundedCellsManager::DeleteGroups() {
  for (KyrOrxBoundedCellGroup* group : groups_) delete group;
  groups_.RemoveAll();
}

int KyrExtTopVertexBoundedCellsManager::RunOperator() {
  // The body's check makes its own null report; a missing vertex, or a cell of the model that
  // is not a vertex, makes one here.
  KyrVqBody* body = CheckContextBody();
  KyrVqCell* vertex = inputVertex_ ? KyrOrxTopologyImpl::GetImplementVqCell(inputVertex_) : nullptr;
  // A vertex is a cell of dimension 0; a cell of any other dimension is reported like a missing
  // one.
  if (!vertex || vertex->GetDimension() != 0) KyrOrxnull(__FILE__, __LINE__);
  if (body && vertex && vertex->GetDimension() == 0) {
    // Earlier groups go only once the input has passed, and pointers handed out by
    // GetResult_VertexBoundedCells end with them.
    DeleteGroups();
    KyrTopGN_ComputeVertexBoundedCells(GetContextBody(), inputVertex_, groups_,
                                       GetTopData().GetSoftwareConfiguration());
  }
  // The computed mark and the answer 0 do not depend on the input test above.
  SetComputed();
  return 0;
}

void KyrExtTopVertexBoundedCellsManager::GetResult_VertexBoundedCells(
    KyrListPtrKyrOrxBoundedCellGroup& groups) {
  // The caller's list is replaced, not extended. The groups in it still belong to this extension:
  // the caller must not delete them, nor use them after the next computation or the extension's
  // end.
  groups.RemoveAll();
  groups.Append(groups_);
}

void KyrExtTopVertexBoundedCellsManager::WriteServiceInput(KyrOrxStream& stream) {
  stream.WriteShort(kRecordVersion, "iVersion");
  KyrListPtrKyrIOrxObject cells;
  cells.Append(inputVertex_);
  WriteCellsInFactory(stream, cells);
}

void KyrExtTopVertexBoundedCellsManager::ReadServiceInput(KyrOrxStream& stream) {
  short version = -1;
  stream.ReadShort(version, "iVersion");
  // A record of another version is refused before its cells are read, and no stream data is made
  // for it.
  if (version != kRecordVersion) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrCell cells;
  ReadCellsInFactory(stream, cells);
  // The list counts from 1, so cells[1] is the only cell; an empty or longer list is reported and
  // leaves the vertex as it was.
  if (cells.Size() == 1)
    inputVertex_ = cells[1];
  else
    KyrOrxnull(__FILE__, __LINE__);
  CreateStreamData(version, kRecordVersion);
}

void KyrExtTopVertexBoundedCellsManager::CreateStreamData(short streamLevel, short maxStreamLevel) {
  MakeStreamData(streamLevel, maxStreamLevel);
}

void KyrExtTopVertexBoundedCellsManager::DumpExt(KyrOrxOutput& out) {
  KyrExtTopGenericServiceManager::DumpExt(out);
  KyrListPtrKyrIOrxObject cells;
  if (inputVertex_) cells.Append(inputVertex_);
  DumpCells(out, "Vertex:", cells);
}

void KyrExtTopVertexBoundedCellsManager::BuildResultBodies() {
  // Null groups are skipped here, and groups without cells drop out in AddResultBody.
  for (KyrOrxBoundedCellGroup* group : groups_)
    if (group) AddResultBody(group->GetBoundedCells());
}
