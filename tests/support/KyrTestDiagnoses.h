#pragma once

// The diagnoses a check collected, read back in order for tests to compare.

#include <string>
#include <vector>

#include "KyrCheckDiagnosis.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrSubdCheckParameters.h"

namespace KyrTestDiagnoses {

/// One diagnosis: its message number and its specific message ("" when it has none).
struct Finding {
  int message;
  std::string text;
};

/// The diagnoses collected in `check`, in order (none when it holds no list).
inline std::vector<Finding> FindingsOf(const KyrSubdCheckParameters& check) {
  std::vector<Finding> found;
  KyrCheckDiagnosisList* list = check.GetDiagnosisList();
  if (!list) return found;
  list->InitDiagnosis();
  while (KyrCheckDiagnosis* d = list->NextDiagnosis()) {
    const char* text = d->GetSpecificMessage();
    found.push_back({static_cast<int>(d->GetMessageId()), text ? text : ""});
  }
  return found;
}

/// The message numbers of the diagnoses collected in `check`, in order.
inline std::vector<int> MessageNumbersOf(const KyrSubdCheckParameters& check) {
  std::vector<int> numbers;
  for (const Finding& f : FindingsOf(check)) numbers.push_back(f.message);
  return numbers;
}

}  // namespace KyrTestDiagnoses
