#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCellHashTable;
class KyrOrxJournalList;

/// Completes `journal` after an operation: every reportable cell of a body of `deletions` that
/// is no longer in `result` (null allowed) gets a deletion item, one item per dimension for all
/// such cells; every reportable cell of a body of `keeps` still in `result` gets a keeping item.
/// Cells the journal already accounts for (active items of types 23 to 26) are not deleted again,
/// cells it already keeps (type 27) are not kept again. When every body is an exact topology
/// the bodies are read by one topology scan (KyrScanTopoJournal); otherwise their expected cells
/// for reporting are compared (KyrVqCompleteJournalUsingFollowedCells). Null bodies in the lists
/// are skipped. A single skin deletion body without keep body reports its vanished border edges
/// too (see KyrScanTopoJournal). Throws the engine internal error on a malformed body.
void KyrVqCompleteJournalUsingBodies(KyrOrxJournalList& journal, KyrListPtrKyrBody& deletions,
                                     KyrListPtrKyrBody& keeps, KyrBody* result);

/// Completes `journal` from followed cells: every cell of `keeps` that is in `results` and not
/// kept by the journal gets a keeping item; the cells of `deletions` that are neither in
/// `results` nor accounted for by the journal get one deletion item, when there are any.
void KyrVqCompleteJournalUsingFollowedCells(KyrOrxJournalList& journal,
                                            const KyrCellHashTable& deletions,
                                            const KyrCellHashTable& keeps,
                                            const KyrCellHashTable& results);
