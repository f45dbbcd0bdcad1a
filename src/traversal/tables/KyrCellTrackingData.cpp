/*
 * Keeps the correspondence records between the cells of two bodies and answers questions about
 * them. AddTrackingData builds one record per tracked cell and hands its ownership to the table
 * records_, which GetRecord and GetCorrespondenceStatus then read. GetCommonCells uses no record:
 * it intersects the cells found below the given ones in the topology. The two request functions
 * answer from environment switches whose values are cached after the first read.
 */
#include "KyrCellTrackingData.h"

#include <algorithm>
#include <cstdlib>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrListPtrOf.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrVqCell.h"

namespace {
constexpr int kFailure = static_cast<int>(0x80004005u);

// The persistent tag of `object`, or its tag in its factory when it was given none.
int PersistentTagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  if (!impl) return 0;
  return impl->GetPersistentTag() != 0 ? impl->GetPersistentTag() : impl->GetTag();
}

KyrReadOnce<bool> gMultiRequested;
KyrReadOnce<bool> gPertinentRequested;
}  // namespace

bool CellTrackingDataInOut::IsEqual(const CellTrackingDataInOut& other) const {
  // An incomplete record is equal to nothing, not even to itself.
  if (!trackedCell || !fromBody || !toBody) return false;
  if (!other.trackedCell || !other.fromBody || !other.toBody) return false;
  // The listed cells take no part, so two records with the same tags and kind but different lists
  // are duplicates of each other.
  return kind == other.kind && PersistentTagOf(trackedCell) == PersistentTagOf(other.trackedCell) &&
         PersistentTagOf(fromBody) == PersistentTagOf(other.fromBody) &&
         PersistentTagOf(toBody) == PersistentTagOf(other.toBody);
}

KyrCellTrackingData::KyrCellTrackingData() = default;

KyrCellTrackingData::~KyrCellTrackingData() = default;

void KyrCellTrackingData::AddTrackingData(KyrCell* trackedCell, KyrBody* fromBody, KyrBody* toBody,
                                          const KyrListPtrKyrCell& cells, unsigned char kind) {
  if (cells.Size() == 0) return;
  auto record = std::make_unique<CellTrackingDataInOut>();
  record->trackedCell = trackedCell;
  record->fromBody = fromBody;
  record->toBody = toBody;
  record->kind = kind;
  std::vector<KyrCell*> kept;
  // These lists count from 1, so Size() is itself a valid index.
  for (int i = 1; i <= cells.Size(); ++i)
    if (cells[i]) kept.push_back(cells[i]);
  if (!kept.empty()) record->cells = std::move(kept);
  records_.Insert(std::move(record));
}

const CellTrackingDataInOut* KyrCellTrackingData::GetRecord(int index) const {
  if (index < 0 || index >= GetRecordCount()) return nullptr;
  return records_.Get(index);
}

int KyrCellTrackingData::GetCorrespondenceStatus(KyrBody* fromBody, KyrBody* toBody) const {
  if (!fromBody || !toBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return -1;
  }
  int records = 0;
  // Bodies are matched by pointer here, not by tag as in IsEqual, and records of both kinds count.
  for (const auto& record : records_)
    if (record->fromBody == fromBody && record->toBody == toBody) ++records;
  int vertices = 0, edges = 0, faces = 0, volumes = 0;
  fromBody->GetCellNumbers(&vertices, &edges, &faces, &volumes);
  // Volumes are left out of the sum: a box with 8 vertices, 12 edges and 6 faces needs exactly 26
  // records to answer 1.
  return records == vertices + edges + faces ? 1 : -1;
}

int KyrCellTrackingData::GetCommonCells(const KyrListPtrKyrCell& cells, short dimension,
                                        KyrListPtrKyrCell& common) {
  if (cells.Size() == 0) return kFailure;
  common.RemoveAll();
  if (cells.Size() == 1) return 0;
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrVqCell* vq = cells[i] ? KyrOrxTopologyImpl::GetImplementVqCell(cells[i]) : nullptr;
    if (!vq) {
      KyrOrxnull(__FILE__, __LINE__);
      common.RemoveAll();
      return kFailure;
    }
    KyrListPtrKyrCell below;
    vq->GetAllCells(below, dimension);
    // The first cell seeds the result and the later ones only filter it, so the order is that of
    // the first cell. Edges with vertices {v1, v2} and {v2, v3} give {v1, v2}, then {v2}.
    if (i == 1) {
      for (KyrCell* cell : below)
        if (cell && common.Locate(cell) == 0) common.Append(cell);
    } else {
      KyrListPtrKyrCell kept;
      for (KyrCell* cell : common)
        if (below.Locate(cell) != 0) kept.Append(cell);
      common = kept;
    }
    if (common.Size() == 0) return 0;
  }
  return 0;
}

bool KyrCellTrackingData::IsMultiCellTrackingDataRequested() {
  return gMultiRequested.Get([] {
    const char* value = KyrGetEnv("KyrOrxMultiCellTrackingData");
    return value && std::atoi(value) == 1;
  });
}

bool KyrCellTrackingData::IsPertinentCellRecordRequested() {
  return gPertinentRequested.Get([] {
    return KyrOrxDebugAvailable() &&
           KyrMathDebug::_stringGetEnv("KyrOrxCellTrackerRecordPertinentCell") != nullptr;
  });
}
