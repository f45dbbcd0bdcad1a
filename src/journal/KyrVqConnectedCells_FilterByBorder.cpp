// Filtering sets of edges by a set of faces: what is left of each set once the edges that do not
// lie in one of the faces are taken out.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopoDebug.h"
#include "KyrVqCell.h"
#include "KyrVqConnectedCells.h"

void KyrVqConnectedCells::CommonCells(KyrListPtrKyrConnectedCellsIterator&,
                                      KyrListPtrKyrConnectedCellsIterator&) {
  KYR_NOT_YET_BUILT("KyrVqConnectedCells::CommonCells");
}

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
    if (kept.Size() == set->Size()) {
      KyrVqConnectedCells* whole = Create();
      try {
        whole->QuickDefineConnectedCells(kept, body_, keptOrientations);
      } catch (...) {
        delete whole;
        throw;
      }
      filtered.Append(whole);
    } else {
      GroupCells(kept, body_, filtered, nullptr, 1, nullptr);
    }
  }
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::_TemporaryInactivated) return;
  KyrTopoDebug* debug = KyrTopoDebug::_Debug;
  KyrTopoDebug::ConnectedCellsList given;
  KyrTopoDebug::ConnectedCellsList made;
  for (KyrConnectedCellsIterator* set : sets) given.Append(dynamic_cast<KyrVqConnectedCells*>(set));
  for (KyrConnectedCellsIterator* set : filtered)
    made.Append(dynamic_cast<KyrVqConnectedCells*>(set));
  debug->DebugCommonCells(given, made);
}
