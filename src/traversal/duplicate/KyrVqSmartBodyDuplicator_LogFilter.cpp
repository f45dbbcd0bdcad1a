// The log filter of the model's smart body duplicator: a fixed block of at most kMaxLogFilters
// distinct values, made on first need and written with the operator's record.

#include <new>

#include "KyrError.h"
#include "KyrVqSmartBodyDuplicator.h"

int KyrVqSmartBodyDuplicator::AddLogFilter(unsigned value) {
  for (int i = 0; i < nbLogFilters_; ++i)
    if (logFilters_[i] == value) return 1;
  if (nbLogFilters_ >= kMaxLogFilters) return 0;
  if (!logFilters_) {
    logFilters_ = new (std::nothrow) unsigned[kMaxLogFilters];
    if (!logFilters_) KYR_THROW(KyrOrxNoMoreMemory());
  }
  logFilters_[nbLogFilters_++] = value;
  return 1;
}

void KyrVqSmartBodyDuplicator::ResetLogFilter() {
  delete[] logFilters_;
  logFilters_ = nullptr;
  nbLogFilters_ = 0;
}

unsigned KyrVqSmartBodyDuplicator::GetLogFilter(int index) const {
  return index >= 0 && index < nbLogFilters_ ? logFilters_[index] : 0u;
}
