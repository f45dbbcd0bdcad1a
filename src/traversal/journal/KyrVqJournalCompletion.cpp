/*
 * Chooses and fills the journal completion for an operation, and makes that choice reachable by
 * name. Registration is a side effect of initializing a file-level constant, so it happens when
 * the library's static objects are set up, not on a call. The configuration's level decides the
 * operation type once, at creation.
 */
#include "KyrVqJournalCompletion.h"

#include "KyrContextForFastRunExt.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVqPassiveJournalCompletion.h"

namespace {
constexpr const char* kDeleteForCreationName =
    "Orx_Versionning_JournalCompletion_DeleteForCreation";

// The platform's KyrCreateOrxJournalCompletion finds the creation function by name.
const bool kMakerRegistered = [] {
  // The cast to void* drops the signature, so the compiler cannot notice if Create's parameters
  // change and callers found through the registry do not.
  KyrOrxFunctionRegistry::Register(kKyrOrxJournalCompletionLibrary, kKyrOrxJournalCompletionMaker,
                                   reinterpret_cast<void*>(&KyrVqJournalCompletion::Create));
  return true;
}();
}  // namespace

KyrVqJournalCompletion::KyrVqJournalCompletion(KyrSoftwareConfiguration* configuration) {
  SetConfiguration(configuration);
}

int KyrVqJournalCompletion::DeleteForCreationLevel(const KyrSoftwareConfiguration* configuration) {
  return configuration ? configuration->GetOrxLevel(kDeleteForCreationName) : 0;
}

KyrOrxJournalCompletion* KyrVqJournalCompletion::Create(const KyrListPtrKyrBody& inputs,
                                                        KyrBody* oldOutput,
                                                        KyrOrxJournalList* journal,
                                                        KyrSoftwareConfiguration* configuration) {
  // Tested before the arguments, so in this mode a null journal or configuration still gives a
  // passive completion, without a null report.
  if (KyrContextForFastRunExt::GetDoJournalCompletionBeforeRun())
    return new KyrVqPassiveJournalCompletion();
  if (!configuration || !journal) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  auto* completion = new KyrVqJournalCompletion(configuration);
  completion->inputBodies_ = inputs;
  completion->oldOutput_ = oldOutput;
  completion->journal_ = journal;
  // The comparison is strict: a level equal to the keep-item level already selects deletion and
  // keep.
  completion->operationType_ =
      DeleteForCreationLevel(configuration) < KyrOrxVersionLevel_JournalCompletion_KeepItem
          ? kDeletionCompletion
          : kDeletionAndKeepCompletion;
  completion->journalIsModifiable_ = 1;
  completion->resultTaken_ = 0;
  return completion;
}
