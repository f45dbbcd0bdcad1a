#pragma once

#include <unordered_map>
#include <vector>

class KyrCell;
class KyrIOrxObject;
class KyrOrxJournalItem;
class KyrOrxJournalList;
class KyrVqBody;

/// Whether `cell` is one of the cells of `body`.
bool KyrBodyHoldsCell(KyrVqBody* body, KyrCell* cell);

/// Whether journal items of `type` make objects out of others: creation, modification,
/// subdivision and absorption.
bool KyrJournalItemMakes(int type);

/// The journal of a run on a wire body duplicated by the activation of its bodies: the creation
/// items of the duplication make cells of `duplicate` from cells of `initial`, the body as given;
/// a later creation, modification, subdivision or absorption item that starts from a cell of the
/// duplicate starts, in its place, from the cells that cell was made from. The duplication's own
/// items, and the deletions of the duplicate's cells, stay as written.
void KyrChainDuplicationItems(KyrOrxJournalList* journal, KyrVqBody* duplicate, KyrVqBody* initial);

/// The makers of copies: for each copy, the item that made it from the cells it stands for.
using KyrCopyMakers = std::unordered_map<const KyrIOrxObject*, KyrOrxJournalItem*>;

/// The creation, modification, subdivision and absorption items of `journal` that start from a
/// copy of `makers` start, in its place, from the first objects of the copy's maker. The makers
/// themselves stay as written. Whether an item was changed is not told: the copies still named
/// afterwards are found with the journal's own searches.
void KyrChainItemsToMakers(KyrOrxJournalList* journal, const KyrCopyMakers& makers);

/// The subdivisions of cells of `inputs` whose pieces of `dimension` (1 edges, 2 faces) are no
/// cells of `result` and are taken further by no other active item: such a piece leaves the
/// item, which keeps its other pieces. An item that would be left without piece stays as it is.
void KyrDropPiecesLeftOut(KyrOrxJournalList* journal, KyrVqBody* result,
                          const std::vector<KyrIOrxObject*>& inputs, int dimension);
