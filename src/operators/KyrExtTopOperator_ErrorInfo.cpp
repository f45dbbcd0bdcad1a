#include <new>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrGMTopErrorInfo.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxCatalogNames.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrTopOpInError.h"
#include "KyrTopOperator.h"
#include "KyrVqOrxOperatorRunTransaction.h"

namespace {

constexpr int kWarningOn = 701;
constexpr int kWarningOff = 702;
constexpr int kFailure = static_cast<int>(0x80004005u);

int LocalModeOf(const KyrExtGeoOperator& extension) {
  if (extension.HasModeFlag(KyrExtGeoOperator::kFlagWarningOn)) return kWarningOn;
  if (extension.HasModeFlag(KyrExtGeoOperator::kFlagWarningAdvanced)) return 703;
  return kWarningOff;
}

}  // namespace

// The over-model-size warning of a result body: appended only for a frozen result, when the
// kind asks for the model-size check and the body reaches beyond the model box.
int KyrExtTopOperator::AdvancedCheckAndAppendWarning(int kind, KyrBody* body) {
  if (!body || freezeMode_ != KyrBodyFreezeMode_On || (kind & 1) == 0) return 0;
  KYR_NOT_YET_BUILT("KyrExtTopOperator::AdvancedCheckAndAppendWarning");
  return kFailure;
}

void KyrExtTopOperator::CreateErrorInfo(const KyrError* error, int flag) {
  if (!error || GetErrorInfo()) return;
  const char* className = error->ClassName();
  if (KyrErrorNameIs(className, KyrGMTopErrorInfo::_TopOpInErrorName.CastToCharPtr()) ||
      KyrErrorNameIs(className, KyrGMTopErrorInfo::_OrxDiagnosisName.CastToCharPtr())) {
    auto* info = new KyrGMTopErrorInfo(error, static_cast<unsigned char>(flag));
    if (!info) KYR_THROW(KyrOrxNoMoreMemory());
    SetErrorInfo(info);
    return;
  }
  KyrExtGeoOperator::CreateErrorInfo(error, flag);
}

// Relocation must never fail the caller: its errors are swallowed here.
void KyrExtTopOperator::UpdateError(KyrError* error) {
  if (!error && LocalModeOf(*this) == kWarningOff) return;
  if (error && !error->IsAKindOf("KyrTopOpInError")) return;
  try {
    KyrTopOpUpdateBodyInError(static_cast<KyrTopOpInError*>(error), nullptr, nullptr);
  } catch (KyrError& swallowed) {
    swallowed.Flush();
  }
}

// Diagnoses located on bodies that are not inputs of the operator (intermediate bodies of the
// run) are moved onto new bodies made of the input cells those bodies come from.
void KyrExtTopOperator::KyrTopOpUpdateBodyInError(KyrTopOpInError* error,
                                                  KyrListPtrKyrBody* inputBodies,
                                                  KyrOrxJournalList* journal) {
  KyrOrxJournalList* flattened = nullptr;
  if (journal) {
    flattened = journal->Duplicate();
    if (!flattened) KYR_THROW(KyrOrxNoMoreMemory());
    flattened->SetConfiguration(topData_.GetSoftwareConfiguration());
    flattened->Tass();
  }
  KyrListPtrKyrOrxDiagnosis diagnoses;
  if (error) {
    diagnoses.Append(error->GetDiagnosisList(1));
  } else {
    auto* transaction = static_cast<KyrVqOrxOperatorRunTransaction*>(GetRunTransaction());
    if (transaction && transaction->GetWarningMode() == kWarningOn &&
        transaction->IsStoreWarningInTransactionAllowed())
      transaction->ReadWarningDiagnosis(diagnoses);
    else
      diagnoses.Append(warnings_);
  }
  KyrListPtrKyrBody operatorInputs;
  if (inputBodies) {
    operatorInputs.Append(*inputBodies);
  } else {
    KyrListPtrKyrBody copyBodies, noCopyBodies;
    ReadInputBodies(copyBodies, noCopyBodies);
    operatorInputs.Append(copyBodies);
    operatorInputs.Append(noCopyBodies);
  }
  bool relocationNeeded = false;
  for (int i = 1; i <= diagnoses.Size() && !relocationNeeded; ++i) {
    if (!diagnoses[i]) continue;
    KyrListPtrKyrBody locations, inputs, contexts;
    diagnoses[i]->GetLocationWithInputBodies(locations, inputs, contexts, 0);
    for (int j = 1; j <= inputs.Size(); ++j) {
      KyrBody* input = inputs[j];
      if (input && operatorInputs.Locate(input) == 0) relocationNeeded = true;
    }
  }
  delete flattened;
  if (relocationNeeded) KYR_NOT_YET_BUILT("KyrExtTopOperator::KyrTopOpUpdateBodyInError");
}

void KyrExtTopOperator::Mayday_Decorate(int phase, KyrechAttribute* record) {
  KyrTopOperator* op = GetTopOperator();
  if (!op || !record) return;
  if (op->IsMultiResult()) return;
  if (phase != 0 && phase != 1) return;
  KYR_NOT_YET_BUILT("KyrExtTopOperator::Mayday_Decorate");
}
