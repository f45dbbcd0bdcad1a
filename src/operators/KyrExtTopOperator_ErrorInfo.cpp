#include <memory>
#include <new>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrGMTopErrorInfo.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxCatalogNames.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopOperator.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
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

// The cells of the domains of `location`, each traced back through `journal` (when given) to its
// first ancestors; only cells are kept, each once.
KyrListPtrKyrCell FirstCellsOf(KyrBody* location, const KyrOrxJournalList* journal) {
  KyrListPtrKyrCell cells;
  const int count = location ? location->GetNbDomains() : 0;
  for (int d = 1; d <= count; ++d) {
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(location->GetDomain(d));
    const int uses = domain ? domain->GetNbCellUses() : 0;
    for (int c = 1; c <= uses; ++c) {
      KyrCell* cell = domain->GetCell(c);
      if (!cell) continue;
      if (!journal) {
        if (cells.Locate(cell) == 0) cells.Append(cell);
        continue;
      }
      KyrListPtrKyrIOrxObject firsts;
      journal->FindFirsts(cell, firsts);
      for (int f = 1; f <= firsts.Size(); ++f) {
        auto* first = dynamic_cast<KyrCell*>(firsts[f]);
        if (first && cells.Locate(first) == 0) cells.Append(first);
      }
    }
  }
  return cells;
}

// A new body in the factory of `input` holding the domains of those `cells` that belong to
// `input`; null when none does. The domains are made by the create-domains tool with the
// operator's configuration and no journal.
KyrBody* RebuildOnInput(const KyrListPtrKyrCell& cells, KyrBody* input, const KyrTopData& data) {
  KyrListPtrKyrCell own;
  for (int c = 1; c <= cells.Size(); ++c) {
    KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(cells[c]);
    if (cell && input && cell->IsInside(input, nullptr, 0)) own.Append(cells[c]);
  }
  if (own.Size() == 0) return nullptr;
  KyrOrxObject* impl = input->GetBoundImplementation();
  auto* factory = impl ? dynamic_cast<KyrGeoFactory*>(impl->GetContainer()) : nullptr;
  KyrBody* body = factory ? factory->CreateBody(1, "KyrTopOpUpdateBodyInError") : nullptr;
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrRawCollint dimensions;
  dimensions.Append(1);
  KyrListPtrKyrDomain domains;
  const KyrTopData local(data.GetSoftwareConfiguration(), nullptr);
  if (KyrTopToolsCreateDomains* tool =
          KyrCreateTopCreateDomains(body, own, dimensions, &domains, local)) {
    try {
      tool->Run();
    } catch (...) {
      tool->Release();
      throw;
    }
    tool->Release();
  }
  return body;
}

void RemoveFromItsFactory(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetBoundImplementation() : nullptr;
  if (impl && impl->GetContainer() && !impl->IsBeingRemoved()) impl->GetContainer()->Remove(impl);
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
    if (KyrTopObjInternalError::IsNotYetBuilt(swallowed)) throw;
    swallowed.Flush();
  }
}

// Diagnoses located on bodies that are not inputs of the operator (intermediate bodies of the
// run) are moved onto new bodies made of the input cells those bodies come from.
void KyrExtTopOperator::KyrTopOpUpdateBodyInError(KyrTopOpInError* error,
                                                  KyrListPtrKyrBody* inputBodies,
                                                  KyrOrxJournalList* journal) {
  std::unique_ptr<KyrOrxJournalList> flattened;
  if (journal) {
    flattened.reset(journal->Duplicate());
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
  for (int i = 1; i <= diagnoses.Size(); ++i) {
    KyrOrxDiagnosis* diagnosis = diagnoses[i];
    if (!diagnosis) continue;
    KyrListPtrKyrBody locations, inputs, contexts;
    diagnosis->GetLocationWithInputBodies(locations, inputs, contexts, 0);
    KyrListPtrKyrBody newLocations, newInputs;
    bool rewritten = false;
    for (int j = 1; j <= locations.Size(); ++j) {
      KyrBody* location = locations[j];
      KyrBody* input = j <= inputs.Size() ? inputs[j] : nullptr;
      if (!input || operatorInputs.Locate(input) != 0) {
        newLocations.Append(location);
        newInputs.Append(input);
        continue;
      }
      rewritten = true;
      const KyrListPtrKyrCell cells = FirstCellsOf(location, flattened.get());
      bool made = false;
      for (int k = 1; k <= operatorInputs.Size(); ++k) {
        KyrBody* body = RebuildOnInput(cells, operatorInputs[k], topData_);
        if (!body) continue;
        newLocations.Append(body);
        newInputs.Append(operatorInputs[k]);
        made = true;
      }
      if (made) {
        RemoveFromItsFactory(location);
      } else {
        newLocations.Append(location);
        newInputs.Append(nullptr);
      }
    }
    if (rewritten) diagnosis->SetLocationWithInputBodies(newLocations, newInputs);
  }
}

void KyrExtTopOperator::Mayday_Decorate(int phase, KyrechAttribute* record) {
  KyrTopOperator* op = GetTopOperator();
  if (!op || !record) return;
  if (op->IsMultiResult()) return;
  if (phase != 0 && phase != 1) return;
  KYR_NOT_YET_BUILT("KyrExtTopOperator::Mayday_Decorate");
}
