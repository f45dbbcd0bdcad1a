// A fast-run context built from a first run, so that a replay can test the fast run of an
// operator without a recorded context; and the scale manager handed to a replayed operator.

#include "KyrFastRunFromFirstRun.h"

#include "KyrBody.h"
#include "KyrContextForFastRun.h"
#include "KyrContextForFastRunExt.h"
#include "KyrExtTopOperator.h"
#include "KyrOrxnull.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopOperator.h"

namespace {

// Every input body, to copy then not copied, as its own old and new input.
void AddInputsAsThemselves(KyrContextForFastRunExt* context, const KyrTopCheckJournalData& data) {
  for (KyrBody* body : data.copyModeInputBodies) context->AddInput(body, body);
  for (KyrBody* body : data.noCopyModeInputBodies) context->AddInput(body, body);
}

}  // namespace

KyrContextForFastRun* KyrExtTopOperator::NoxGenerateFastRunContextFromFirstRun() {
  if (GetContextForFastRun()) return nullptr;
  KyrTopOperator* op = GetTopOperator();
  if (!op) return nullptr;
  Redefinition();
  KyrTopCheckJournalData* data = GetTopCheckJournalData(false);
  if (!data) return nullptr;
  KyrContextForFastRun* context = GetOrCreateContextForFastRun();
  if (!context) return nullptr;
  SetAllContextResults(context, op);
  if (KyrContextForFastRunExt* extension = context->GetExtensible()) {
    AddInputsAsThemselves(extension, *data);
  } else {
    KyrOrxnull(__FILE__, __LINE__);
  }
  return context;
}

void KyrExtTopOperator::NoxFillFastRunContextFromFirstRun(KyrContextForFastRun* context) {
  KyrTopOperator* op = GetTopOperator();
  if (!context || !op) {
    if (!context) KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  Redefinition();
  KyrTopCheckJournalData* data = GetTopCheckJournalData(false);
  if (!data) return;
  KyrContextForFastRunExt* extension = context->GetExtensible();
  if (!extension) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  extension->SetAllContextResults(op);
  AddInputsAsThemselves(extension, *data);
}

void KyrExtTopOperator::SetAllContextResults(KyrContextForFastRun* context, KyrTopOperator* op) {
  KyrContextForFastRunExt* extension = context ? context->GetExtensible() : nullptr;
  if (!extension || !op) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  extension->SetOldResult(op->GetResult(), op->GetJournal(), 1);
}

void SetOrxNoxScaleManager(KyrTopOperator* op, KyrOrxNoxScaleManager* manager) {
  if (!op) return;
  if (KyrExtTopOperator* ext = op->GetTopExtensible(true)) ext->SetOrxNoxScaleManager(manager);
}
