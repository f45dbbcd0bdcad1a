#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrOrxJournalList;

/// The fast completion of a journal: completes `journal` in place from the reportable cells of
/// the input bodies `inputs`, the other bodies `others` and the old output `oldOutput` (null
/// allowed).
void CompleteJournalFromReportableCells(KyrOrxJournalList& journal, KyrListPtrKyrBody& inputs,
                                        KyrListPtrKyrBody& others, KyrBody* oldOutput);
