/*
 * Keeps a two-way link between a topology cell and a decomposition-graph object: the cell's
 * dynamic object points to the graph object, which is told its cell through SetCell. Linking
 * creates the dynamic object on demand, the getters only read it, and unlinking clears both sides
 * before the block may be freed.
 */
#include "KyrVqTopologyDynObject.h"

#include "KyrOrxnull.h"
#include "KyrSubdGraphObject.h"
#include "KyrVqCell.h"
#include "KyrVqExactOrDynamicCast.h"
#include "KyrVqTopology.h"

void KyrVqTopologyDynObject::Clear() {
  // Only this side is reset; the graph object gets no SetCell call here, unlike in
  // UnlinkGraphObject.
  nextDomainForOldStream = nullptr;
  graphObject = nullptr;
  oriVsGraphObject = 2;
  KyrOrxDynObject::Clear();
}

bool KyrVqTopologyDynObject::IsUseless() const {
  // The orientation is not tested, since it has meaning only beside a graph object.
  return !nextDomainForOldStream && !graphObject && KyrOrxDynObject::IsUseless();
}

namespace {
// The topology block of `cell`'s dynamic object, null when it has none or a plain platform
// one (the blocks made for topologies are of this very class).
KyrVqTopologyDynObject* RecordOf(const KyrVqTopology* cell) {
  return cell ? KyrVqExactOrDynamicCast<KyrVqTopologyDynObject>(cell->GetDynObject()) : nullptr;
}
}  // namespace

void KyrVqTopologyDynObject::LinkGraphObject(KyrVqCell* cell, KyrSubdGraphObject* object,
                                             int orientation) {
  if (!cell || !object) {
    KyrOrxnull();
    return;
  }
  if (!cell->GetDynObject()) cell->CreateDynObject();
  KyrVqTopologyDynObject* record = RecordOf(cell);
  if (!record) {
    KyrOrxnull();
    return;
  }
  record->graphObject = object;
  // An orientation of 5, for example, is stored as 2.
  record->oriVsGraphObject =
      (orientation == 1 || orientation == -1 || orientation == 0) ? orientation : 2;
  object->SetCell(cell);
}

KyrSubdGraphObject* KyrVqTopologyDynObject::GetGraphObject(const KyrVqTopology* cell) {
  const KyrVqTopologyDynObject* record = RecordOf(cell);
  return record ? record->graphObject : nullptr;
}

int KyrVqTopologyDynObject::GetOriVsGraphObject(const KyrVqTopology* cell) {
  const KyrVqTopologyDynObject* record = RecordOf(cell);
  if (!record || !record->graphObject) return 2;
  const int o = record->oriVsGraphObject;
  return (o == 1 || o == -1 || o == 0) ? o : 2;
}

void KyrVqTopologyDynObject::UnlinkGraphObject(KyrVqTopology* cell, KyrSubdGraphObject* object) {
  KyrVqTopologyDynObject* record = RecordOf(cell);
  if (record && record->graphObject) {
    KyrSubdGraphObject* held = record->graphObject;
    held->SetCell(nullptr);
    // Must precede the useless test, because IsUseless answers false while graphObject is set.
    record->graphObject = nullptr;
    record->oriVsGraphObject = 2;
    if (cell->DynObjectIsUseless()) cell->DeleteDynObject();
  }
  // Runs even when the cell had no record.
  if (object) object->SetCell(nullptr);
}
