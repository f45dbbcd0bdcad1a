#include "KyrTopGatherWarningDiagnoses.h"

#include <new>

#include "KyrError.h"
#include "KyrOrxCatalogNames.h"
#include "KyrOrxDiagnosis.h"
#include "KyrTopOpInError.h"

// An empty diagnosis stands for every diagnosis of its identifier that follows it, so those are
// dropped; the ones before it are kept, since only what follows is redundant.
KyrTopOpInError* KyrTopGatherWarningDiagnoses(KyrListPtrKyrOrxDiagnosis& warnings) {
  const int count = warnings.Size();
  if (count < 1) return nullptr;
  KyrListPtrKyrOrxDiagnosis kept;
  for (int i = 1; i <= count; ++i) {
    KyrOrxDiagnosis* diagnosis = warnings[i];
    if (!diagnosis) continue;
    kept.Append(diagnosis);
    if (!diagnosis->IsEmpty()) continue;
    const int errorId = diagnosis->GetErrorId();
    for (int j = i + 1; j <= count; ++j) {
      KyrOrxDiagnosis* later = warnings[j];
      if (later && later->GetErrorId() == errorId) {
        later->Release();
        warnings[j] = nullptr;
      }
    }
  }
  warnings.RemoveAll();
  if (kept.Size() == 0) return nullptr;
  KyrTopOpInError* error = new (std::nothrow)
      KyrTopOpInError("TopOpInWarning_ERR_5011", kKyrTopologicalOperatorsCatalog);
  if (!error) {
    for (int i = 1; i <= kept.Size(); ++i) kept[i]->Release();
    KYR_THROW(KyrOrxNoMoreMemory());
  }
  error->SetDiagnosisList(kept);
  return error;
}
