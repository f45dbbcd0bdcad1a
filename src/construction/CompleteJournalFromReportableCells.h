#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrOrxJournalList;

/// The fast completion of a journal: completes `journal` in place from the reportable cells of
/// the input bodies `inputs` (their cells gone from `oldOutput` are deleted), the other bodies
/// `others` (their cells still in `oldOutput` are kept) and the old output `oldOutput` (null
/// allowed); see KyrVqCompleteJournalUsingBodies, to which it forwards.
void CompleteJournalFromReportableCells(KyrOrxJournalList& journal, KyrListPtrKyrBody& inputs,
                                        KyrListPtrKyrBody& others, KyrBody* oldOutput);
