// The record of the recomposition of shells and its replay loader.

#include <cstdint>
#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrExtRecomposeShells.h"
#include "KyrFace.h"
#include "KyrFastRunFromFirstRun.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRecomposeShells.h"
#include "KyrShell.h"
#include "KyrTopData.h"
#include "KyrVqReplayLoaders.h"

namespace {

constexpr const char* kId = KyrRecomposeShells::kOperatorId;
constexpr short kRecordVersion = 2;
constexpr short kOldestVersion = 1;

template <class List>
int32_t NonNullCount(const List& list) {
  int32_t count = 0;
  for (int i = 1; i <= list.Size(); ++i) count += list[i] ? 1 : 0;
  return count;
}

// Takes the next `count` entries of `objects` from the running position `position` (1-based)
// into `list`, as long as the list of objects lasts; an entry of another type is a null report
// and is left out.
template <class T, class List>
void TakeEntries(const KyrListPtrKyrIOrxObject& objects, int& position, int32_t count, List& list) {
  for (int32_t i = 0; i < count && position <= objects.Size(); ++i, ++position) {
    auto* entry = dynamic_cast<T*>(objects[position]);
    if (!entry) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    list.Append(entry);
  }
}

int32_t ReadGroupCount(KyrOrxStream& stream, const char* label) {
  int32_t count = 0;
  stream.ReadLong(count, label);
  return count > 0 ? count : 0;
}

}  // namespace

void KyrRecomposeShells::WriteInput(KyrOrxStream& stream) {
  KyrExtRecomposeShells& ext = RequireRecomposeExtension();
  KyrTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kRecordVersion, "iVersion");
  stream.WriteLong(NonNullCount(ext.GetShellsToKeep()), "NbShellToKeep");
  stream.WriteLong(NonNullCount(ext.GetShellsToRemove()), "NbShellToRemove");
  stream.WriteLong(NonNullCount(ext.GetFacesToKeep()), "NbFacesToKeep");
  stream.WriteLong(NonNullCount(ext.GetFacesToRemove()), "NbFacesToRemove");
  stream.WriteLong(NonNullCount(ext.GetCellsToKeep()), "NbCellsToKeep");
  stream.WriteLong(NonNullCount(ext.GetCellsToRemove()), "NbCellsToRemove");
  stream.WriteBoolean(ext.GetRemoveInternalShellsMode() != 0, "RemoveInternalShells");
  stream.CloseWriteStreamHeader();
}

// The shells, faces and cells are the uncopied inputs of the record, group after group in the
// order of the counts; a group that finds the list exhausted stops there, and the later groups
// take nothing.
KyrOrxOperator* KyrLoadRecomposeShells(KyrOrxStream& stream) {
  // The common section is read through the test scenario's scale manager, which the operator
  // then owns: its reference is read back at the same scale.
  std::unique_ptr<KyrOrxNoxScaleManager> scale(KyrCreateNoxScaleManager());
  KyrVqReplayLoaders::CommonSection common(stream, nullptr, scale.get());
  if (!common.factory) return KyrVqReplayLoaders::Refuse(kId, "no factory");

  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = 1;
  stream.ReadShort(version, "iVersion");
  if (version < kOldestVersion || version > kRecordVersion) {
    stream.CloseReadStreamHeader(mark);
    return KyrVqReplayLoaders::Refuse(kId, "record version outside 1..2");
  }
  KyrListPtrKyrShell shellsToKeep, shellsToRemove;
  KyrListPtrKyrFace facesToKeep, facesToRemove;
  KyrListPtrKyrCell cellsToKeep, cellsToRemove;
  int position = 1;
  TakeEntries<KyrShell>(common.notCopied, position, ReadGroupCount(stream, "NbShellToKeep"),
                        shellsToKeep);
  TakeEntries<KyrShell>(common.notCopied, position, ReadGroupCount(stream, "NbShellToRemove"),
                        shellsToRemove);
  bool removeInternal = false;
  int32_t facesToKeepCount = 0, facesToRemoveCount = 0, cellsToKeepCount = 0,
          cellsToRemoveCount = 0;
  if (version >= 2) {
    facesToKeepCount = ReadGroupCount(stream, "NbFacesToKeep");
    TakeEntries<KyrFace>(common.notCopied, position, facesToKeepCount, facesToKeep);
    facesToRemoveCount = ReadGroupCount(stream, "NbFacesToRemove");
    TakeEntries<KyrFace>(common.notCopied, position, facesToRemoveCount, facesToRemove);
    cellsToKeepCount = ReadGroupCount(stream, "NbCellsToKeep");
    TakeEntries<KyrCell>(common.notCopied, position, cellsToKeepCount, cellsToKeep);
    cellsToRemoveCount = ReadGroupCount(stream, "NbCellsToRemove");
    TakeEntries<KyrCell>(common.notCopied, position, cellsToRemoveCount, cellsToRemove);
    stream.ReadBoolean(removeInternal, "RemoveInternalShells");
  }
  stream.CloseReadStreamHeader(mark);

  KyrIOrxObject* first = common.copied.Size() > 0 ? common.copied[1] : nullptr;
  auto* body = first && first->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode)
                   ? dynamic_cast<KyrBody*>(first)
                   : nullptr;
  KyrRecomposeShells* op = KyrCreateRecomposeShells(common.factory, common.data, body);
  if (!op) return KyrVqReplayLoaders::Refuse(kId, "no operator made");
  SetOrxNoxScaleManager(op, scale.release());
  op->SetShellsToKeep(shellsToKeep);
  op->SetShellsToRemove(shellsToRemove);
  if (version >= 2) {
    if (facesToKeepCount > 0) op->SetShellsToKeep(facesToKeep);
    if (facesToRemoveCount > 0) op->SetShellsToRemove(facesToRemove);
    if (cellsToKeepCount > 0) op->SetCellsToKeep(cellsToKeep);
    if (cellsToRemoveCount > 0) op->SetCellsToRemove(cellsToRemove);
    if (removeInternal) op->RemoveInternalShells();
  }
  op->SetFreezeMode(common.mode);
  op->DefineInputAndOutputObjects(common.copied, common.notCopied, common.output, nullptr);
  common.journal.HandOver();
  return op;
}
