#pragma once

#include <vector>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrOrxJournalList.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCheckJournalType.h"

namespace KyrShellWireJournalCheck {

/// Checks the operator's `journal` against its `result` and its `inputs`, each read in no-copy
/// mode, with the checker throwing on its errors for the time of the check. The checker reads
/// the journal without owning it. An error of the check goes on to the caller.
inline void CheckNoCopyJournal(KyrOrxJournalList* journal, KyrBody* result,
                               const std::vector<KyrBody*>& inputs) {
  auto* checker = new KyrTopCheckJournal(journal, result);
  KyrTopCheckJournal::SetThrowOnError(2);
  try {
    for (KyrBody* input : inputs) checker->AddInputBody(input, KyrTopCheckJournalType_NoCopyMode);
    checker->Check();
    KyrTopCheckJournal::UnsetThrowOnError();
  } catch (KyrError&) {
    KyrTopCheckJournal::UnsetThrowOnError();
    checker->Release();
    throw;
  }
  checker->Release();
}

}  // namespace KyrShellWireJournalCheck
