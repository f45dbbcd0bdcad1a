/*
 * Hands out serial numbers from one file-local counter, incremented before use, so 0 means none
 * was given yet.
 */
#include "KyrVqBnddIter.h"

namespace {
uint32_t sLastSerial = 0;
}  // namespace

KYR_DEFINE_POOL(KyrVqBnddIter, kyrorxPoolTEMP, 3)

KyrVqBnddIter::KyrVqBnddIter() : serial_(++sLastSerial) {}

KyrVqBnddIter::~KyrVqBnddIter() { value_ = 0; }

uint32_t KyrVqBnddIter::GetLastSerial() { return sLastSerial; }
