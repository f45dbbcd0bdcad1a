// The chaining of the items of a run on a duplicated wire body to the cells the duplicate's
// cells were made from.

#include "KyrDuplicatedWireJournal.h"

#include <unordered_map>
#include <vector>

#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrVqBody.h"

namespace {

constexpr unsigned int kEdgeType = 0x8011005;
constexpr unsigned int kFaceType = 0x8012005;

}  // namespace

// Membership is by pointer identity, so a distinct cell of the same geometry does not count. The
// Kyr lists run from 1 to Size() inclusive, here and in the loops below.
bool KyrBodyHoldsCell(KyrVqBody* body, KyrCell* cell) {
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, -1);
  for (int i = 1; i <= cells.Size(); ++i)
    if (cells[i] == cell) return true;
  return false;
}

bool KyrJournalItemMakes(int type) {
  return type == KyrOrxJournal::Creation || type == KyrOrxJournal::Modification ||
         type == KyrOrxJournal::Subdivision || type == KyrOrxJournal::Absorption;
}

// Works in two passes: this one only reads the journal to find which item made each cell of the
// duplicate, then KyrChainItemsToMakers rewrites the items that start from those cells.
void KyrChainDuplicationItems(KyrOrxJournalList* journal, KyrVqBody* duplicate,
                              KyrVqBody* initial) {
  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items, true);
  KyrCopyMakers makers;
  for (KyrOrxJournalItem* item : items) {
    if (!item->IsActive() || item->GetType() != KyrOrxJournal::Creation) continue;
    const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    // One product per item lets each map entry pair a single copy with its item; an item without
    // sources would give nothing to chain to.
    if (firsts.Size() == 0 || lasts.Size() != 1) continue;
    auto* made = dynamic_cast<KyrCell*>(lasts[1]);
    // A cell that both bodies share is no copy, so it must not be replaced by its sources.
    if (!made || !KyrBodyHoldsCell(duplicate, made) || KyrBodyHoldsCell(initial, made)) continue;
    bool fromInitial = true;
    for (int k = 1; k <= firsts.Size(); ++k) {
      auto* source = dynamic_cast<KyrCell*>(firsts[k]);
      fromInitial = fromInitial && source && KyrBodyHoldsCell(initial, source);
    }
    // One source that is no cell of the initial body rules the item out. If two items make the
    // same cell, emplace keeps the first.
    if (fromInitial) makers.emplace(made, item);
  }
  KyrChainItemsToMakers(journal, makers);
}

// Replaces copies one level deep. If c1 was made from a, and c2 from a and b, an item starting
// from c1, x, c2 ends up starting from a, x, b.
void KyrChainItemsToMakers(KyrOrxJournalList* journal, const KyrCopyMakers& makers) {
  if (makers.empty()) return;
  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items, true);
  // The makers' own items start from the cells as given: nothing to chain in them.
  for (KyrOrxJournalItem* item : items) {
    if (!item->IsActive() || !KyrJournalItemMakes(item->GetType())) continue;
    const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
    KyrListPtrKyrIOrxObject origins;
    bool chained = false;
    for (int k = 1; k <= firsts.Size(); ++k) {
      auto found = makers.find(firsts[k]);
      // The second test keeps a maker that lists its own product among its first objects from
      // being chained to itself.
      if (found == makers.end() || found->second == item) {
        if (!origins.Locate(firsts[k])) origins.Append(firsts[k]);
        continue;
      }
      chained = true;
      const KyrListPtrKyrIOrxObject& from = found->second->GetFirstObjs();
      for (int m = 1; m <= from.Size(); ++m)
        if (!origins.Locate(from[m])) origins.Append(from[m]);
    }
    // The list is set only after the loop, because firsts may refer to the item's own list; items
    // without a copy are not written.
    if (chained) item->SetFirstObjs(origins);
  }
}

void KyrDropPiecesLeftOut(KyrOrxJournalList* journal, KyrVqBody* result,
                          const std::vector<KyrIOrxObject*>& inputs, int dimension) {
  const unsigned int pieceType = dimension == 2 ? kFaceType : kEdgeType;
  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items, true);
  KyrListPtrKyrCell resultCells;
  result->GetAllCells(resultCells, dimension);
  auto isInput = [&inputs](const KyrIOrxObject* object) {
    for (const KyrIOrxObject* input : inputs)
      if (input == object) return true;
    return false;
  };
  auto inResult = [&resultCells](KyrIOrxObject* object) {
    auto* cell = dynamic_cast<KyrCell*>(object);
    return cell && resultCells.Locate(cell) != 0;
  };
  // A piece that another active item starts from must stay, or the link from the input to that
  // item's products would be lost.
  auto takenFurther = [&items](const KyrOrxJournalItem* by, const KyrIOrxObject* object) {
    for (const KyrOrxJournalItem* other : items)
      if (other != by && other->IsActive() && other->HasFirst(object)) return true;
    return false;
  };
  for (KyrOrxJournalItem* item : items) {
    if (!item->IsActive() || item->GetType() != KyrOrxJournal::Subdivision) continue;
    const KyrListPtrKyrIOrxObject& olds = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& news = item->GetLastObjs();
    // An item with no old objects, or with one that is not an input, is left alone.
    bool fromInputs = olds.Size() > 0;
    for (int i = 1; i <= olds.Size() && fromInputs; ++i) fromInputs = isInput(olds[i]);
    if (!fromInputs) continue;
    KyrListPtrKyrIOrxObject kept;
    bool dropped = false;
    for (int i = 1; i <= news.Size(); ++i) {
      KyrIOrxObject* piece = news[i];
      // Null pieces and pieces of another type are kept. If e is split into e1, e2 and e3, with e1
      // in the result and e2 taken further, only e3 goes.
      if (piece && piece->IsImplementationOfType(pieceType) && !inResult(piece) &&
          !takenFurther(item, piece))
        dropped = true;
      else
        kept.Append(piece);
    }
    if (dropped && kept.Size() > 0) item->SetLastObjs(kept);
  }
}
