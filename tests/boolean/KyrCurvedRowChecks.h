#pragma once

// The steps every row of the drawn curved families takes: the boolean run in one order through
// the public operator, the members not built yet it met and the error it raised taken as faults;
// the checks of a result body beyond its volume (the model's check-up around the result and its
// operands, the body checker on the result); and the row's faults written one a line.

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "boolean/KyrBodyCheckerFaults.h"
#include "boolean/KyrTouchingTableRows.h"

namespace KyrCurvedRowChecks {

/// Runs `op` on `a` and `b` (`b` first when `bFirst`), adding to `faults`, each after `order`,
/// the members not built yet the run met and the error it raised. Answers the result; `failed`
/// tells whether the run raised an error.
inline KyrBody* RunOrder(KyrGeoFactory& factory, KyrTouchingTable::Op op, KyrBody* a, KyrBody* b,
                         bool bFirst, const std::string& order, std::vector<std::string>& faults,
                         bool& failed) {
  ForgetOwedMembersMet();
  std::string error;
  KyrBody* result = KyrTouchingTable::RunBoolean(factory, KyrTouchingTable::EntryOf(op),
                                                 bFirst ? b : a, bFirst ? a : b, error);
  if (!NoOwedMemberMet())
    faults.push_back(order + "met members not built yet: " + KyrNotYetBuiltHooks::MembersMet());
  failed = !error.empty();
  if (failed) faults.push_back(order + "the boolean fails: " + error);
  return result;
}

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
