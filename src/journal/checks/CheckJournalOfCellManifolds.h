#pragma once

// The judgement of a journal of cell manifolds, asked by the journal checker that follows the
// public-framework rules.

#include <iosfwd>

#include "KyrListTypes.h"

class KyrBody;
class KyrOrxJournalList;
class KyrUnicodeString;

/// Judges `journal` (a working copy, which may be tidied) against the cell manifolds of the
/// result body and of the input bodies given in copy and no-copy mode, writing the verdict and
/// the detailed reports (HTML when `html` is on; `level` 1 numbers the checks in the verdict).
/// Answers 0 when the journal passes, 2 when it fails, 1 when the check was abandoned.
int CheckJournalOfCellManifolds(KyrOrxJournalList* journal, unsigned char level,
                                const KyrUnicodeString* featureName, std::ostream* detail,
                                std::ostream* verdict, KyrBody* result,
                                KyrListPtrKyrBody* copyBodies, KyrListPtrKyrBody* noCopyBodies,
                                unsigned char html);
