#pragma once

class KyrCell;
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
