#include "KyrVqTopologyDynObject.h"

#include "KyrOrxnull.h"
#include "KyrSubdGraphObject.h"
#include "KyrVqCell.h"
#include "KyrVqTopology.h"

void KyrVqTopologyDynObject::Clear() {
  nextDomainForOldStream = nullptr;
  graphObject = nullptr;
  oriVsGraphObject = 2;
  KyrOrxDynObject::Clear();
}

bool KyrVqTopologyDynObject::IsUseless() const {
  return !nextDomainForOldStream && !graphObject && KyrOrxDynObject::IsUseless();
}

namespace {
KyrVqTopologyDynObject* RecordOf(const KyrVqTopology* cell) {
  return cell ? dynamic_cast<KyrVqTopologyDynObject*>(cell->GetDynObject()) : nullptr;
}
}  // namespace

void KyrVqTopologyDynObject::LinkGraphObject(KyrVqTopology* cell, KyrSubdGraphObject* object,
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
  record->oriVsGraphObject =
      (orientation == 1 || orientation == -1 || orientation == 0) ? orientation : 2;
  object->SetCell(dynamic_cast<KyrVqCell*>(cell));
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
    record->graphObject = nullptr;
    record->oriVsGraphObject = 2;
    if (cell->DynObjectIsUseless()) cell->DeleteDynObject();
  }
  if (object) object->SetCell(nullptr);
}
