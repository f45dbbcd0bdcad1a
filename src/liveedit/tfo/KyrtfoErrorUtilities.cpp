#include "KyrtfoErrorUtilities.h"

#include "KyrOrxDiagnosis.h"
#include "KyrTopOpInError.h"

// Every diagnosis is visited, as the platform's diagnosis list is walked whole.
unsigned char KyrtfoErrorUtilities::IsTopErrorContains(const KyrTopOpInError& error,
                                                       const char* messageId) {
  if (!messageId) return 0;
  unsigned char found = 0;
  const KyrListPtrKyrOrxDiagnosis& diagnoses = error.GetDiagnosisList(1);
  for (int i = 1; i <= diagnoses.Size(); ++i) {
    const KyrOrxDiagnosis* diagnosis = diagnoses[i];
    if (diagnosis && diagnosis->GetMessageId() == messageId) found = 1;
  }
  return found;
}
