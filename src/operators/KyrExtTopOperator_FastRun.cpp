#include "KyrBody.h"
#include "KyrContextForFastRunBoxSolutionExtInterface.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrTopOperator.h"

namespace {

// The black-box extension of `context`, null when it has none or is not a black box.
KyrContextForFastRunBoxSolutionExtInterface* BlackBoxOf(KyrContextForFastRun* context) {
  KyrContextForFastRunExt* extension = context ? context->GetExtensible() : nullptr;
  if (!extension || extension->GetFastRunSolution() != KyrFastRunSolutionBlackBox) return nullptr;
  return dynamic_cast<KyrContextForFastRunBoxSolutionExtInterface*>(extension);
}

// Appends to `target` copies of the children of `source`, in order: new items with the same
// objects, information and active mode, nested journals duplicated whole, and the items of the
// internal journal appended to the target's. `source` keeps its own children, so that deleting
// it afterwards leaves the target untouched.
void CopyJournalItems(const KyrOrxJournalList& source, KyrOrxJournalList& target) {
  for (KyrOrxJournal* child = source.Next(nullptr); child; child = source.Next(child)) {
    if (const KyrOrxJournalList* nested = child->CastToReportList()) {
      target.InsertJournal(nested->Duplicate());
      continue;
    }
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item) continue;
    KyrOrxJournalItem* copy = item->DuplicateItem();
    copy->SetActiveMode(item->IsActive());
    target.InsertItem(copy);
    copy->RemoveReference();
  }
  target.CopyInternalJournals(source);
}

// Takes the body the fast run made out of `factory` when the run left it unused: still the body
// in hand (a context that put another in its place took charge of it) and holding no domain (a
// body the context filled is left as it is: its cells may be in use elsewhere).
void DiscardUnusedBody(KyrGeoFactory* factory, KyrBody* made, KyrBody* inHand) {
  if (!made || made != inHand || made->GetNbDomains() != 0) return;
  factory->Remove(made->GetBoundImplementation());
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

// The fast run of a black-box context. The extension makes an empty body and journal first and
// the context computes the fast-run result into them; it may put a body or journal of its own in
// their place, and then takes charge of the one it was given. The journal left after the call is
// the extension's to delete, whatever the outcome: its items are copied into the operator's
// journal when the body becomes the result. A call that makes no result answers 1, never 0, so
// that PrepareOrExecuteFastRun cannot take a missing result for a fast run made.
int KyrExtTopOperator::FastRun() {
  KyrContextForFastRun* context = GetContextForFastRun();
  KyrContextForFastRunExt* extension = context ? context->GetExtensible() : nullptr;
  KyrGeoFactory* factory = GetFactory();
  if (!extension || !factory) {
    KyrOrxnull();
    return 1;
  }
  // A context with a fast-run solution of its own makes its result inside the operator's run.
  KyrContextForFastRunBoxSolutionExtInterface* blackBox = BlackBoxOf(context);
  if (!blackBox) return 1;
  KyrTopOperator* op = GetTopOperator();
  if (!op) return 1;

  KyrBody* made = factory->CreateBody(1, "", __FILE__, __LINE__);
  KyrBody* body = made;
  KyrOrxJournalList* journal = new KyrOrxJournalList(GetTopData().GetSoftwareConfiguration());
  blackBox->ConstructPartialResult(body, journal);

  if (!journal || !body) {
    KyrOrxnull();
    delete journal;
    DiscardUnusedBody(factory, made, body);
    return 1;
  }
  int status = 0;
  if (blackBox->PartialRunNeeded()) {
    status = PartialRun(body, journal);
  } else {
    op->SetResult(body);
    if (KyrOrxJournalList* target = op->GetJournal()) CopyJournalItems(*journal, *target);
  }
  delete journal;
  return status;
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
