#pragma once

/// Merges the verdict `added` of one more check into the verdict `diagnostic` of an output
/// check (0 success, 1 weak failure, 2 failure): the worse of the two stays.
inline int UpgradeCheckDiagnostic(int diagnostic, int added) {
  return added > diagnostic ? added : diagnostic;
}
