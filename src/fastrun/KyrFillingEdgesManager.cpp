#include "KyrFillingEdgesManager.h"

#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrCell.h"
#include "KyrFillingEdgeRecord.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

KyrFillingEdgesManager::KyrFillingEdgesManager(KyrSoftwareConfiguration* configuration)
    : configuration_(configuration),
      configurationLevel_(configuration ? static_cast<short>(configuration->GetOrxLevel(""))
                                        : short{0}) {}

KyrFillingEdgesManager::~KyrFillingEdgesManager() {
  if (byVertex_) {
    for (int i = 0; i < byVertex_->Size(); ++i)
      delete static_cast<KyrListPtrKyrCell*>(byVertex_->GetAssoc(i));
    delete byVertex_;
  }
  if (byPair_) {
    for (int i = 0; i < byPair_->Size(); ++i)
      delete static_cast<KyrFillingEdgeRecord*>(byPair_->Get(i));
    delete byPair_;
  }
}

bool KyrFillingEdgesManager::IsSymmetric() const {
  return configurationLevel_ >= KyrOrxVersionLevel_BooleanFastRun_PropagSymetry;
}

namespace {

[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

KyrCell* CellOf(KyrVqCell* cell) {
  return cell ? dynamic_cast<KyrCell*>(cell->GetInterface()) : nullptr;
}

bool IsVertex(KyrCell* cell) { return KyrOrxTopologyImpl::GetImplementVqVertex(cell) != nullptr; }

// The edges that follow `partner` in the ordered-mode list `list`, up to the next vertex; false
// when `partner` is not in the list.
bool EdgesAfter(KyrListPtrKyrCell* list, KyrCell* partner, std::vector<KyrVqEdge*>& edges) {
  if (!list) return false;
  for (int i = 1; i <= list->Size(); ++i) {
    if ((*list)[i] != partner) continue;
    for (int j = i + 1; j <= list->Size() && !IsVertex((*list)[j]); ++j)
      edges.push_back(KyrOrxTopologyImpl::GetImplementVqEdge((*list)[j]));
    return true;
  }
  return false;
}

}  // namespace

KyrFillingEdgeRecord* KyrFillingEdgesManager::LocateRecord(KyrVqVertex* from, KyrVqVertex* to,
                                                           bool create) {
  KyrFillingEdgeRecord probe(from, to);
  for (int i = 0; byPair_ && i < byPair_->Size(); ++i) {
    auto* record = static_cast<KyrFillingEdgeRecord*>(byPair_->Get(i));
    if (KyrFillingEdgeRecord::IsSamePair(record, &probe)) return record;
  }
  if (!create) return nullptr;
  if (!byPair_) byPair_ = new KyrAdaptiveHashTable();
  auto* record = new KyrFillingEdgeRecord(from, to);
  byPair_->Insert(record);
  return record;
}

void KyrFillingEdgesManager::AddFillingEdges(KyrVqVertex* from, KyrVqVertex* to, KyrPCurve*,
                                             KyrSubdArrayVqEdgeP& edges) {
  KyrCell* fromCell = CellOf(from);
  KyrCell* toCell = CellOf(to);
  if (!fromCell || !toCell || edges.GetCount() < 1) InternalError();
  for (int i = 0; i < edges.GetCount(); ++i)
    if (!edges[i]) InternalError();
  if (IsSymmetric()) {
    LocateRecord(from, to, true)->AddFillingEdges(from, to, edges.Data(), edges.GetCount());
    return;
  }
  if (!byVertex_) InternalError();
  auto* list = static_cast<KyrListPtrKyrCell*>(byVertex_->LocateAssoc(fromCell));
  if (!list) {
    list = new KyrListPtrKyrCell();
    byVertex_->Insert(fromCell, list);
  }
  list->Append(toCell);
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrCell* edge = CellOf(edges[i]);
    if (!edge) InternalError();
    list->Append(edge);
  }
}

bool KyrFillingEdgesManager::FindFillingEdges(KyrVqVertex* from, KyrVqVertex* to, KyrPCurve* pcurve,
                                              KyrSubdArrayVqEdgeP& edges) {
  if (IsSymmetric()) {
    KyrFillingEdgeRecord* record = byPair_ ? LocateRecord(from, to, false) : nullptr;
    return record && record->GetFillingEdges(from, to, pcurve, edges);
  }
  if (!byVertex_) return false;
  if (edges.GetCount() != 0) InternalError();
  KyrCell* fromCell = CellOf(from);
  KyrCell* toCell = CellOf(to);
  std::vector<KyrVqEdge*> found;
  if (EdgesAfter(static_cast<KyrListPtrKyrCell*>(byVertex_->LocateAssoc(fromCell)), toCell,
                 found)) {
    for (KyrVqEdge* edge : found) edges.Add(edge);
    return true;
  }
  if (EdgesAfter(static_cast<KyrListPtrKyrCell*>(byVertex_->LocateAssoc(toCell)), fromCell,
                 found)) {
    for (auto edge = found.rbegin(); edge != found.rend(); ++edge) edges.Add(*edge);
    return true;
  }
  return false;
}

void KyrFillingEdgesManager::FindOrCreateFillingEdges(KyrVqVertex*, KyrVqVertex*, KyrPCurve*,
                                                      KyrPointOnEdgeCurve*, KyrPointOnEdgeCurve*,
                                                      double, KyrSubdArrayVqEdgeP&,
                                                      KyrSubdArrayEdgeP&, KyrVqBody*,
                                                      KyrGeoFactory*) {
  KYR_NOT_YET_BUILT("KyrFillingEdgesManager::FindOrCreateFillingEdges");
}
