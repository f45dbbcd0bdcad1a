/*
 * Keeps report pointers and their hash keys in two parallel vectors and searches them linearly,
 * calling IsEqual only where the stored key matches.
 */
#include "KyrVqHashTableOfExplicitReport.h"

#include "KyrExplicitReport.h"
#include "KyrOrxnull.h"

KYR_DEFINE_POOL(KyrVqHashTableOfExplicitReport, kyrorxPoolTEMP, 32)

KyrVqHashTableOfExplicitReport::KyrVqHashTableOfExplicitReport(int buckets) {
  // The bucket count only reserves space; it does not limit the size.
  reports_.reserve(buckets > 0 ? static_cast<std::size_t>(buckets) : 0u);
}

bool KyrVqHashTableOfExplicitReport::Insert(KyrExplicitReport* report) {
  if (!report) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (Locate(report)) return false;
  reports_.push_back(report);
  // The key is taken once, at insertion, and must share its report's index because Locate reads
  // both vectors with one subscript.
  keys_.push_back(report->HashKey());
  return true;
}

KyrExplicitReport* KyrVqHashTableOfExplicitReport::Locate(const KyrExplicitReport* report) const {
  if (!report) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const unsigned key = report->HashKey();
  for (std::size_t k = 0; k < reports_.size(); ++k)
    if (keys_[k] == key && reports_[k]->IsEqual(report) == 0) return reports_[k];
  return nullptr;
}
