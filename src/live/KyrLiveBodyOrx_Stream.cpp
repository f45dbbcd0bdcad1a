// The live body's record: its links go as the attribute's linked objects (the platform writes
// the records of the manifold objects with them), its fields are a version, the DRep options
// and, from level 1712, the label index table. Reading rebuilds what the links imply: the cells'
// cell manifolds, the counters and the groups' back pointers.

#include "KyrBody.h"
#include "KyrDRepLabelIndexTable.h"
#include "KyrDRepOptions.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxObject.h"
#include "KyrIOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "live/KyrCellManifold.h"
#include "live/KyrManifoldGroups.h"

namespace {
constexpr short kRecordVersion = 3;

// Whether `link` is of a kind a live body holds: a cell manifold, a manifold (declarative
// manifolds and cell-manifold groups), a manifold group or an H-geometry.
bool IsLiveBodyContent(const KyrIOrxObject* link) {
  for (unsigned code : {0x1100003u, 0x1600003u, 0x1300003u, 0x1400003u})
    if (link->IsImplementationOfType(code)) return true;
  return false;
}
}  // namespace

void KyrLiveBodyOrx::GetStreamLinks(KyrListPtrKyrIOrxObject& links) const {
  links.RemoveAll();
  for (KyrIOrxObject* link : links_) links.Append(link);
}

// A link whose object was not written at the stream's level reads as null: it is not linked.
void KyrLiveBodyOrx::SetStreamLinks(const KyrListPtrKyrIOrxObject& links) {
  links_.clear();
  for (int i = 1; i <= links.Size(); ++i)
    if (links[i]) links_.push_back(links[i]);
}

void KyrLiveBodyOrx::Stream(KyrOrxStream& stream) const {
  stream.WriteShort(kRecordVersion, "Version");
  KyrDRepOptions::Stream(stream, options_);
  if (stream.GetLevel() >= kKyrOrxStreamLevelDRepLabels)
    const_cast<KyrLiveBodyOrx*>(this)->GetLabelIndexTable()->Stream(stream);
}

// A link of another kind is damage: the record is refused.
void KyrLiveBodyOrx::UnStream(KyrOrxStream& stream) {
  for (KyrIOrxObject* link : links_)
    if (!IsLiveBodyContent(link))
      stream.GetImpl()->FailInRecord(KyrOrxStreamError::kBadReference,
                                     "a link of the live body that no live body holds");
  short version = 0;
  stream.ReadShort(version, "Version");
  if (version >= 2) SetDRepOptions(KyrDRepOptions::UnStreamAndCreate(stream));
  if (stream.GetLevel() >= kKyrOrxStreamLevelDRepLabels) {
    KyrOrxObject* body = body_ ? body_->GetImpl() : nullptr;
    GetLabelIndexTable()->UnStream(stream, body ? body->GetContainer() : nullptr);
  }
  KyrListPtrKyrCellManifold manifolds;
  GetCellManifolds(manifolds, -1);
  for (int i = 1; i <= manifolds.Size(); ++i) {
    if (!manifolds[i]) continue;
    KyrListPtrKyrCell cells;
    manifolds[i]->GetCells(cells);
    for (int c = 1; c <= cells.Size(); ++c)
      if (cells[c]) cellManager_.AttachCellManifoldToKyrCell(manifolds[i], cells[c], 0);
  }
  KyrListPtrKyrDeclarativeManifold declaratives;
  GetDeclarativeManifolds(declaratives);
  declarativeCount_ = declaratives.Size();
  groupCount_ = -1;
  KyrListPtrKyrCellManifoldGroup groups;
  GetCellManifoldGroups(groups);
  groupCount_ = groups.Size();
  for (int i = 1; i <= groups.Size(); ++i)
    if (groups[i]) SetupBackwardPointersToGroup(groups[i]);
}
