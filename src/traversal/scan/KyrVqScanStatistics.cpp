/*
 * Hands the objects visited by a scan, less the start object, to the caller as a count and a new
 * array.
 */
#include "KyrVqScanStatistics.h"

#include <new>

#include "KyrError.h"
#include "KyrOrxnull.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrVqScanStatistics, kyrorxPoolTEMP, 3)

KyrVqScanStatistics::KyrVqScanStatistics(int* count, KyrVqTopology*** objects)
    : count_(count), objects_(objects) {}

KyrVqScanStatistics::~KyrVqScanStatistics() = default;

const char* KyrVqScanStatistics::IsA() const { return "KyrVqScanStatistics"; }

void KyrVqScanStatistics::statistics(int count, KyrVqTopology** visited) {
  // A count of 5 keeps 4, copied from visited[1] to visited[4]; counts of 0 and 1 both keep 0.
  int kept = count > 1 ? count - 1 : 0;
  if (kept > 0 && !visited) {
    KyrOrxnull();
    kept = 0;
  }
  // The outputs are set before the allocation, so if that throws, the count is already written and
  // the array pointer is null.
  if (count_) *count_ = kept;
  if (!objects_) return;
  *objects_ = nullptr;
  if (kept == 0) return;
  auto* array = new (std::nothrow) KyrVqTopology*[kept];
  if (!array) KYR_THROW(KyrOrxNoMoreMemory());
  for (int i = 0; i < kept; ++i) array[i] = visited[i + 1];
  *objects_ = array;
}
