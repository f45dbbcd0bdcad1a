/*
 * Gives the black-box context neutral answers: the fast run counts as impossible, and the
 * remaining operations do nothing or answer 0.
 */
#include "KyrContextForFastRunBoxSolutionExtInterface.h"

int KyrContextForFastRunBoxSolutionExtInterface::GetFastRunSolution() {
  return KyrFastRunSolutionBlackBox;
}

KyrFastRunStatus KyrContextForFastRunBoxSolutionExtInterface::CheckContextForFastRun() {
  return KyrFastRunImpossible;
}

// Leaves both pointers as the caller set them, so they must be initialised before the call.
void KyrContextForFastRunBoxSolutionExtInterface::ConstructPartialResult(KyrBody*&,
                                                                         KyrOrxJournalList*&) {}

unsigned char KyrContextForFastRunBoxSolutionExtInterface::PartialRunNeeded() { return 0; }

int KyrContextForFastRunBoxSolutionExtInterface::GetScenarioType() { return 0; }

void KyrContextForFastRunBoxSolutionExtInterface::SetScenarioMaxFastRunnable(int) {}
