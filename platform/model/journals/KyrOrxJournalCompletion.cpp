/*
 * Holds the inputs of a journal completion and settles who owns its result, while the completing
 * work is left to Run in derived classes. The creation function at the end finds a concrete
 * completion through the function registry, so this code needs no link to the library that
 * supplies it.
 */
#include "KyrOrxJournalCompletion.h"

#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"

KyrOrxJournalCompletion::~KyrOrxJournalCompletion() {
  // The comparison protects the caller's journal, should the result be that same object.
  if (!journalIsModifiable_ && !resultTaken_ && resultJournal_ != journal_) delete resultJournal_;
  resultJournal_ = nullptr;
  SetConfiguration(nullptr);
}

// Appends, so repeated calls add up, whereas the old output and journal setters replace.
void KyrOrxJournalCompletion::SetBody(KyrBody* body) { inputBodies_.Append(body); }

void KyrOrxJournalCompletion::SetBodiesList(const KyrListPtrKyrBody& bodies) {
  inputBodies_.Append(bodies);
}

void KyrOrxJournalCompletion::SetOtherBodiesList(const KyrListPtrKyrBody& bodies) {
  otherBodies_.Append(bodies);
}

void KyrOrxJournalCompletion::SetOldOutput(KyrBody* body) { oldOutput_ = body; }

void KyrOrxJournalCompletion::SetJournal(KyrOrxJournalList* journal) { journal_ = journal; }

void KyrOrxJournalCompletion::SetJournalIsModifiable(unsigned char modifiable) {
  journalIsModifiable_ = modifiable;
}

void KyrOrxJournalCompletion::SetOperationType(OperationType type) { operationType_ = type; }

// Marks the result as taken even while it is null, so call it after Run.
KyrOrxJournalList* KyrOrxJournalCompletion::GetResult() {
  resultTaken_ = 1;
  return resultJournal_;
}

// The new configuration is referenced before the old one is released, so that setting the
// configuration already held never destroys it.
void KyrOrxJournalCompletion::SetConfiguration(KyrSoftwareConfiguration* configuration) {
  if (configuration) configuration->AddRef();
  if (configuration_) configuration_->Release();
  configuration_ = configuration;
}

KyrOrxJournalCompletion* KyrCreateOrxJournalCompletion(const KyrListPtrKyrBody& inputs,
                                                       KyrBody* oldOutput,
                                                       KyrOrxJournalList* journal,
                                                       KyrSoftwareConfiguration* configuration) {
  // The registered function must have exactly this signature, because the cast checks nothing.
  auto maker = reinterpret_cast<KyrOrxJournalCompletionMaker>(
      KyrOrxFunctionRegistry::Find(kKyrOrxJournalCompletionLibrary, kKyrOrxJournalCompletionMaker));
  return maker ? maker(inputs, oldOutput, journal, configuration) : nullptr;
}
