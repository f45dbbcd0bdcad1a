#include "KyrContextForFastRunBoxSolutionExtInterface.h"
#include "KyrExtTopOperator.h"
#include "KyrOrxJournalList.h"
#include "KyrTopOperator.h"

namespace {

// The black-box extension of `context`, null when it has none or is not a black box.
KyrContextForFastRunBoxSolutionExtInterface* BlackBoxOf(KyrContextForFastRun* context) {
  KyrContextForFastRunExt* extension = context ? context->GetExtensible() : nullptr;
  if (!extension || extension->GetFastRunSolution() != KyrFastRunSolutionBlackBox) return nullptr;
  return dynamic_cast<KyrContextForFastRunBoxSolutionExtInterface*>(extension);
}

}  // namespace

KyrFastRunStatus KyrExtTopOperator::CheckContextForFastRun() {
  KyrContextForFastRun* context = GetContextForFastRun();
  KyrContextForFastRunExt* extension = context ? context->GetExtensible() : nullptr;
  if (!extension) return KyrFastRunImpossible;
  KyrFastRunStatus status = KyrFastRunImpossible;
  if (KyrContextForFastRunBoxSolutionExtInterface* blackBox = BlackBoxOf(context)) {
    status = blackBox->CheckContextForFastRun();
  }
  if (status == KyrFastRunImpossible) {
    extension->SetFastRunStatusImpossible("Topo Status impossible for black box");
  }
  return status;
}

// The journal of the partial result describes the result the operator would have made, so it
// goes into the operator's journal with it; unused, both are given back.
int KyrExtTopOperator::FastRun() {
  KyrContextForFastRunBoxSolutionExtInterface* blackBox = BlackBoxOf(GetContextForFastRun());
  KyrTopOperator* op = GetTopOperator();
  if (!blackBox || !op) return 1;
  KyrBody* partialResult = nullptr;
  KyrOrxJournalList* partialJournal = nullptr;
  blackBox->ConstructPartialResult(partialResult, partialJournal);
  if (!partialResult || blackBox->PartialRunNeeded()) {
    delete partialJournal;
    return 1;
  }
  op->SetResult(partialResult);
  KyrOrxJournalList* journal = op->GetJournal();
  if (journal && partialJournal) {
    journal->InsertJournal(partialJournal);
  } else {
    delete partialJournal;
  }
  return 0;
}

// A context already judged impossible, or one with a fast-run solution of its own (not a black
// box), runs nothing here; a black box decides, and when it says possible the fast run is made.
KyrFastRunStatus KyrExtTopOperator::PrepareOrExecuteFastRun() {
  KyrContextForFastRun* context = GetContextForFastRun();
  KyrContextForFastRunExt* extension = context ? context->GetExtensible() : nullptr;
  if (!extension) return KyrFastRunUnset;
  if (extension->GetStatus() == KyrFastRunImpossible) return KyrFastRunImpossible;
  KyrContextForFastRunBoxSolutionExtInterface* blackBox = BlackBoxOf(context);
  if (!blackBox) return KyrFastRunImpossible;
  const KyrFastRunStatus decision = blackBox->CheckContextForFastRun();
  if (decision != KyrFastRunPossible) return decision;
  return FastRun() == 0 ? KyrFastRunPossible : KyrFastRunImpossible;
}
