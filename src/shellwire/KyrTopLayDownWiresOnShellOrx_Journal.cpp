// The journal of the lay-down of wires: the items of the simplification chained to the cells the
// laid cells come from, the deletion items of the cells of a duplicated wire body, the cleaning
// of the items and the optional check at the end of the run.

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDuplicatedWireJournal.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxJournalScan.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrShellWireJournalCheck.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdOpenWireEnds.h"
#include "KyrTopData.h"
#include "KyrTopLayDownWiresOnShellOrx.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

// The item types that consume their first objects: modification, subdivision and absorption.
bool Consumes(int type) {
  return type == KyrOrxJournal::Modification || type == KyrOrxJournal::Subdivision ||
         type == KyrOrxJournal::Absorption;
}

// One step back through `maker`, for `object` among the first objects of `item`: the maker's
// first objects join `origins`, once each; when `item` consumes, `object` is taken off the
// maker's last objects, and a maker left with none goes into `emptied`.
void ChainThroughMaker(KyrOrxJournalItem* item, KyrOrxJournalItem* maker, KyrIOrxObject* object,
                       KyrListPtrKyrIOrxObject& origins,
                       std::vector<KyrOrxJournalItem*>& emptied) {
  const KyrListPtrKyrIOrxObject& from = maker->GetFirstObjs();
  for (int m = 1; m <= from.Size(); ++m)
    if (!origins.Locate(from[m])) origins.Append(from[m]);
  if (!Consumes(item->GetType())) return;
  KyrListPtrKyrIOrxObject left(maker->GetLastObjs());
  left.RemoveValue(object);
  maker->SetLastObjs(left);
  if (left.Size() == 0) emptied.push_back(maker);
}

void ReportDeleted(KyrOrxJournalList* journal, KyrIOrxObject* object) {
  KyrListPtrKyrIOrxObject deleted;
  deleted.Append(object);
  journal->ReportDeletion(deleted);
}

}  // namespace

void KyrTopLayDownWiresOnShellOrx::ChainSimplificationItems(int laidItems) {
  if (!_Journal) KyrSubdBlockThrowInternalError();
  std::vector<KyrOrxJournalItem*> items;
  _Journal->CollectItems(items, true);
  if (laidItems < 0 || laidItems > static_cast<int>(items.size()))
    KyrSubdBlockThrowInternalError();
  // The laid cells, with the lay-down items that made them.
  std::unordered_map<const KyrIOrxObject*, std::vector<KyrOrxJournalItem*>> makers;
  for (int i = 0; i < laidItems; ++i) {
    KyrOrxJournalItem* item = items[i];
    if (!item->IsActive() || !KyrJournalItemMakes(item->GetType())) continue;
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    for (int k = 1; k <= lasts.Size(); ++k)
      if (!item->HasFirst(lasts[k])) makers[lasts[k]].push_back(item);
  }
  std::vector<KyrOrxJournalItem*> emptied;
  for (std::size_t i = laidItems; i < items.size(); ++i) {
    KyrOrxJournalItem* item = items[i];
    if (!item->IsActive() || !KyrJournalItemMakes(item->GetType())) continue;
    const KyrListPtrKyrIOrxObject firsts(item->GetFirstObjs());
    KyrListPtrKyrIOrxObject origins;
    bool chained = false;
    for (int k = 1; k <= firsts.Size(); ++k) {
      auto found = makers.find(firsts[k]);
      if (found == makers.end()) {
        if (!origins.Locate(firsts[k])) origins.Append(firsts[k]);
        continue;
      }
      chained = true;
      for (KyrOrxJournalItem* maker : found->second)
        ChainThroughMaker(item, maker, firsts[k], origins, emptied);
      if (Consumes(item->GetType())) makers.erase(found);
    }
    if (chained) item->SetFirstObjs(origins);
  }
  // A cell the simplification made and itself takes up again (the copy of a laid vertex at the
  // junction of a merged edge and a kept one, merged into the merged edge's end) stands, in the
  // items that take it up, for what it was made from, whichever item the simplifier wrote first.
  std::unordered_map<const KyrIOrxObject*, KyrOrxJournalItem*> made;
  for (std::size_t i = laidItems; i < items.size(); ++i) {
    KyrOrxJournalItem* item = items[i];
    if (!item->IsActive() || !KyrJournalItemMakes(item->GetType())) continue;
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    for (int k = 1; k <= lasts.Size(); ++k)
      if (!item->HasFirst(lasts[k])) made.emplace(lasts[k], item);
  }
  for (std::size_t i = laidItems; i < items.size(); ++i) {
    KyrOrxJournalItem* item = items[i];
    if (!item->IsActive() || !KyrJournalItemMakes(item->GetType())) continue;
    // Each pass goes one step back; a chain is no longer than the simplifier's items.
    for (std::size_t pass = laidItems; pass < items.size(); ++pass) {
      const KyrListPtrKyrIOrxObject firsts(item->GetFirstObjs());
      KyrListPtrKyrIOrxObject origins;
      bool chained = false;
      for (int k = 1; k <= firsts.Size(); ++k) {
        auto found = made.find(firsts[k]);
        if (found == made.end() || found->second == item) {
          if (!origins.Locate(firsts[k])) origins.Append(firsts[k]);
          continue;
        }
        chained = true;
        ChainThroughMaker(item, found->second, firsts[k], origins, emptied);
        if (Consumes(item->GetType())) made.erase(found);
      }
      if (!chained) break;
      item->SetFirstObjs(origins);
    }
  }
  // What is left starting only from laid cells that no lay-down item made (the inner vertices
  // of the laid wire, which the lay-down does not report) speaks of cells that leave with the
  // intermediate result: it goes, as the lay-down reports no such vertex of its own result.
  KyrVqBody* laid = _Result;
  for (std::size_t i = laidItems; laid && i < items.size(); ++i) {
    KyrOrxJournalItem* item = items[i];
    if (!item->IsActive() || !KyrJournalItemMakes(item->GetType())) continue;
    if (std::find(emptied.begin(), emptied.end(), item) != emptied.end()) continue;
    const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
    bool onlyLaid = firsts.Size() > 0;
    for (int k = 1; onlyLaid && k <= firsts.Size(); ++k) {
      auto* cell = dynamic_cast<KyrCell*>(firsts[k]);
      onlyLaid = cell && KyrBodyHoldsCell(laid, cell);
    }
    if (onlyLaid) emptied.push_back(item);
  }
  for (KyrOrxJournalItem* item : emptied) _Journal->RemoveReport(item);
}

void KyrTopLayDownWiresOnShellOrx::ReportWireBodyDeletions(KyrBody* wireBody) {
  KyrVqBody* vq = wireBody ? KyrOrxTopologyImpl::GetImplementVqBody(wireBody) : nullptr;
  if (!vq) KyrSubdBlockThrowInternalError();
  for (int i = 1; i <= wireBody->GetNbDomains(); ++i) {
    KyrDomain* domain = wireBody->GetDomain(i);
    // The type test: only a wire has a wire implementation.
    if (!domain || !KyrOrxTopologyImpl::GetImplementVqWire(domain)) continue;
    ReportWireDeletions(static_cast<KyrWire*>(domain));
  }
}

void KyrTopLayDownWiresOnShellOrx::ReportWireDeletions(KyrWire* wire) {
  KyrVqWire* vq = wire ? KyrOrxTopologyImpl::GetImplementVqWire(wire) : nullptr;
  if (!_Journal || !vq) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_LayDown_JournalModification")
                    : 0;
  const bool mayKeep = _ReportAllWireDeletions != 1 && _InitialWireBody &&
                       level >= KyrOrxVersionLevel_LayDown_JournalModification;
  for (int i = 1; i <= vq->GetNbCellUses(); ++i) {
    KyrVqCell* cell = vq->GetCellImpl(i);
    auto* edge = cell ? static_cast<KyrCell*>(cell->GetInterface()) : nullptr;
    if (!edge) KyrSubdBlockThrowInternalError();
    if (mayKeep && KyrBodyHoldsCell(_InitialWireBody, edge)) continue;
    ReportDeleted(_Journal, edge);
  }
  ReportWireEndDeletions(wire);
}

void KyrTopLayDownWiresOnShellOrx::ReportWireEndDeletions(KyrWire* wire) {
  KyrVqWire* vq = wire ? KyrOrxTopologyImpl::GetImplementVqWire(wire) : nullptr;
  if (!vq || !_Journal) KyrSubdBlockThrowInternalError();
  KyrSubdOpenWireEnds ends;
  if (!KyrSubdRetrieveOpenWireEnds(vq, ends)) return;
  for (KyrVqVertex* vertex : {ends.start, ends.end})
    if (vertex->OnlyUsedBy(vq) == KyrSubdBooleanTrue)
      ReportDeleted(_Journal, static_cast<KyrCell*>(vertex->GetInterface()));
}

// The end of the journal's run: compaction (or, from the level of the projection of edges on
// edges, the compaction with the repeated deletion items removed), the deletions of the cells of
// a duplicated wire body, and the check against the inputs and the result when asked.
void KyrTopLayDownWiresOnShellOrx::FinishJournal() {
  if (!_Journal) return;
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level =
      configuration
          ? configuration->GetOrxLevel("Orx_Versionning_LayDown_Journal_SharedTopology")
          : 0;
  if (level < KyrOrxVersionLevel_Projection_ProjEdgeEdge)
    _Journal->Tass();
  else
    KyrScanItems(_Journal, KyrTestDeletion, KyrJournalScan_Flatten | KyrJournalScan_Remove);
  if (level >= KyrOrxVersionLevel_LayDown_Journal_SharedTopology && _BodiesActivated) {
    if (_InitialWireBody) KyrChainDuplicationItems(_Journal, _WireBody, _InitialWireBody);
    if (!_ProjectedWire)
      ReportWireBodyDeletions(static_cast<KyrBody*>(_WireBody->GetInterface()));
    else
      ReportWireDeletions(static_cast<KyrWire*>(_ProjectedWire->GetInterface()));
    _Journal->Tass();
  }
  if (_CheckJournal != 1) return;
  if (!_Result || !_InitialWireBody) KyrSubdBlockThrowInternalError();
  KyrShellWireJournalCheck::CheckNoCopyJournal(
      _Journal, static_cast<KyrBody*>(_Result->GetInterface()),
      {static_cast<KyrBody*>(_ShellBody->GetInterface()),
       static_cast<KyrBody*>(_InitialWireBody->GetInterface())});
}
