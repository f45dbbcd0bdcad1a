/*
 * Passes the hidden occurrences of a scan to an array owned by the caller, which the scanner holds
 * by reference and which must therefore outlive it.
 */
#include "KyrVqScanGetHiddenSubdOccurences.h"

#include "KyrSubdArrayOccurenceP.h"

KYR_DEFINE_POOL(KyrVqScanGetHiddenSubdOccurences, kyrorxPoolTEMP, 3)

KyrVqScanGetHiddenSubdOccurences::KyrVqScanGetHiddenSubdOccurences(
    KyrSubdArrayOccurenceP& occurrences)
    : occurrences_(occurrences) {}

KyrVqScanGetHiddenSubdOccurences::~KyrVqScanGetHiddenSubdOccurences() = default;

const char* KyrVqScanGetHiddenSubdOccurences::IsA() const {
  return "KyrVqScanGetHiddenSubdOccurences";
}

void KyrVqScanGetHiddenSubdOccurences::GetHiddenOccurences(KyrSubdArrayOccurenceP& occurrences) {
  // Emptying first makes each call replace the earlier result instead of adding to it.
  occurrences_.RemoveAllFrom(0);
  occurrences_.Concat(occurrences);
}
