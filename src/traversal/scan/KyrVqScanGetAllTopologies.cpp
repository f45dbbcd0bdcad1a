/*
 * Copies the whole visited array into a new table, storing the implementation objects themselves
 * rather than their public interfaces.
 */
#include "KyrVqScanGetAllTopologies.h"

#include <new>

#include "KyrError.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrVqScanGetAllTopologies, kyrorxPoolTEMP, 3)

KyrVqScanGetAllTopologies::KyrVqScanGetAllTopologies(KyrOrxObjectHashTable** result)
    : result_(result) {}

KyrVqScanGetAllTopologies::~KyrVqScanGetAllTopologies() = default;

const char* KyrVqScanGetAllTopologies::IsA() const { return "KyrVqScanGetAllTopologies"; }

void KyrVqScanGetAllTopologies::statistics(int count, KyrVqTopology** visited) {
  if (!result_) return;
  // The nothrow form gives null on failure, which becomes the platform's error; *result_ is
  // written only once the table is filled.
  auto* table = new (std::nothrow) KyrOrxObjectHashTable(count);
  if (!table) KYR_THROW(KyrOrxNoMoreMemory());
  for (int i = 0; i < count; ++i) table->Insert(visited[i]);
  *result_ = table;
}
