#pragma once

// The checks every row of the drawn curved families makes of a result body beyond its volume:
// the model's check-up around the result and its operands, and the body checker on the result;
// and the row's faults written one a line.

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrTestCheckUp.h"
#include "boolean/KyrBodyCheckerFaults.h"

namespace KyrCurvedRowChecks {

/// Adds to `faults`, each after `order`, what the check-up finds around `result`, `a` and `b`
/// (under `label`) and what the body checker finds in `result`.
inline void AddCheckFaults(KyrGeoFactory& factory, KyrBody* result, KyrBody* a, KyrBody* b,
                           const char* label, const std::string& order,
                           std::vector<std::string>& faults) {
  KyrListPtrKyrIOrxObject checked;
  for (KyrBody* body : {result, a, b}) checked.Append(body);
  if (const int found = KyrTestCheckUpFaults(&factory, checked, label))
    faults.push_back(order + "check-up: " + std::to_string(found) + " faults");
  if (const std::string found = KyrBodyCheckerFaults(factory, result); !found.empty())
    faults.push_back(order + "body checker: invalid (" + found + ")");
}

/// The faults one a line (empty when there are none).
inline std::string Lines(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  return text;
}

}  // namespace KyrCurvedRowChecks
