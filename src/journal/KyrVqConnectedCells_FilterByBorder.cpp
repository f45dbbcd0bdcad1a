// Filtering sets by a set of faces: the edges the faces share with other sets of faces, and what
// is left of each set of edges once the edges that do not lie in one of the faces are taken out.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopoDebug.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqConnectedCells.h"

namespace {

// The common-cells hook of the topology debug object, told the given sets and the sets made.
void CallCommonCellsHook(KyrListPtrKyrConnectedCellsIterator& sets,
                         KyrListPtrKyrConnectedCellsIterator& made) {
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::_TemporaryInactivated) return;
  KyrTopoDebug::ConnectedCellsList given;
  KyrTopoDebug::ConnectedCellsList out;
  for (KyrConnectedCellsIterator* set : sets) given.Append(dynamic_cast<KyrVqConnectedCells*>(set));
  for (KyrConnectedCellsIterator* set : made) out.Append(dynamic_cast<KyrVqConnectedCells*>(set));
  KyrTopoDebug::_Debug->DebugCommonCells(given, out);
}

}  // namespace

// Puts the faces of all the given sets in one hash table, then walks the boundary of this set's
// own faces and keeps a boundary cell as soon as one face around it is in that table.
void KyrVqConnectedCells::CommonCells(KyrListPtrKyrConnectedCellsIterator& sets,
                                      KyrListPtrKyrConnectedCellsIterator& common) {
  // Cleared before the checks, so an early return leaves the answer empty.
  common.RemoveAll();
  if (dimension_ != 2) return;
  int total = 0;
  for (KyrConnectedCellsIterator* set : sets) {
    if (!set || set->GetDimension() != 2) return;
    total += set->Size();
  }
  // A face held by two sets counts twice in the total, so sets of 3 and 4 faces size the table for
  // 7 even when they overlap.
  KyrCellTagHashTable table(total);
  for (KyrConnectedCellsIterator* set : sets)
    for (int i = 1; i <= set->Size(); ++i) table.Insert((*set)[i]);
  KyrVqBody* vqBody = body_ ? KyrOrxTopologyImpl::GetImplementVqBody(body_) : nullptr;
  if (vqBody && vqBody->GetUpwardLinksBody() != vqBody)
    vqBody->EnsureInverseCache(vqBody, "ConnectedCells", 1);
  KyrListPtrKyrCell kept;
  for (int f = 1; f <= cells_.Size(); ++f) {
    KyrVqCell* face = cells_[f] ? KyrOrxTopologyImpl::GetImplementVqCell(cells_[f]) : nullptr;
    if (!face) {
      KyrOrxnull();
      continue;
    }
    KyrListPtrKyrCell boundary;
    face->GetAllCells(boundary, 1);
    for (KyrCell* cell : boundary) {
      KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
      if (!impl) {
        KyrOrxnull();
        continue;
      }
      KyrCell* itf = static_cast<KyrCell*>(impl->GetInterface());
      // An edge between two faces of this set turns up once from each; comparing the interface
      // pointer keeps it once. Positions start at 1, so 0 means absent.
      if (kept.Locate(itf) > 0) continue;
      KyrListPtrKyrCell bounded;
      impl->SensitiveGetBoundedCellsOnSide(2, body_, bounded);
      for (KyrCell* around : bounded)
        if (table.Locate(around)) {
          kept.Append(itf);
          break;
        }
    }
  }
  // The kept cells need not touch each other, so they may come out as several sets.
  if (kept.Size() > 0) GroupCells(kept, body_, common, nullptr, 1, nullptr);
  CallCommonCellsHook(sets, common);
}

// Each set of edges has three outcomes. Of 5 edges, 5 kept give one new set with the same
// orientations, 3 kept are grouped again and may fall into several sets, and 0 kept add nothing.
void KyrVqConnectedCells::FilterByBorder(KyrListPtrKyrConnectedCellsIterator& sets,
                                         KyrListPtrKyrConnectedCellsIterator& filtered) {
  filtered.RemoveAll();
  if (dimension_ != 2) return;
  for (int s = 1; s <= sets.Size(); ++s) {
    KyrConnectedCellsIterator* set = sets[s];
    if (!set) {
      KyrOrxnull();
      continue;
    }
    if (set->GetDimension() != 1) return;
    KyrListPtrKyrCell kept;
    // Runs parallel to the kept edges: both lists grow together, so position i speaks of the same
    // edge in each.
    KyrRawCollKyrLONG32 keptOrientations;
    for (int i = 1; i <= set->Size(); ++i) {
      KyrCell* edge = (*set)[i];
      KyrVqCell* impl = edge ? KyrOrxTopologyImpl::GetImplementVqCell(edge) : nullptr;
      if (!impl) {
        KyrOrxnull();
        continue;
      }
      bool inside = false;
      for (int f = 1; f <= cells_.Size() && !inside; ++f)
        inside = impl->IsInside(body_, cells_[f], 1) != 0;
      if (!inside) continue;
      kept.Append(edge);
      keptOrientations.Append(set->Orientation(i));
    }
    if (kept.Size() == 0) continue;
    // Skipped null edges still count in the set's size, so a set holding one takes the regrouping
    // branch.
    if (kept.Size() == set->Size()) {
      KyrVqConnectedCells* whole = Create();
      try {
        whole->QuickDefineConnectedCells(kept, body_, keptOrientations);
      } catch (...) {
        // Until it is appended, the new set belongs to this block alone and would leak if its
        // definition threw.
        delete whole;
        throw;
      }
      filtered.Append(whole);
    } else {
      // Removing edges can break a chain apart, hence the new grouping, which gets no
      // orientations.
      GroupCells(kept, body_, filtered, nullptr, 1, nullptr);
    }
  }
  CallCommonCellsHook(sets, filtered);
}
